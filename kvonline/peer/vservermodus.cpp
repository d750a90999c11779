// The relay-server mode of the own tables: the switches of [VServer] in werte.txt, the own flag
// announced to every player known, and the count of PCs without the C mark that decides whether a
// C-marked PC may organise games.

#include <algorithm>
#include <filesystem>
#include <set>

#include "kvonline/peer/peernetz.h"

namespace kvonline::peer {

std::string IPNetzPraefix(const std::string& adresse) {
    std::string aus;
    std::size_t p = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t punkt = adresse.find('.', p);
        if (punkt == std::string::npos) break;
        aus += adresse.substr(p, punkt - p + 1);
        p = punkt + 1;
    }
    return aus;
}

void TPeerNetz::VServerWerteLaden() {
    ImmerMitC = D.WerteDatei().ReadBool("VServer", "ImmerMitC", false) ? 1 : 0;
    PingProblemEin = D.WerteDatei().ReadBool("VServer", "PingProblem", true) ? 1 : 0;
}

bool TPeerNetz::IstVServerEingeschaltet() {
    try {
        return D.WerteDatei().ReadBool("VServer", "Einschalten", false);
    } catch (...) {
        return false;
    }
}

bool TPeerNetz::IstAutoVServer() {
    return D.WerteDatei().ReadBool("VServer", "AutoVServer4", true);
}

void TPeerNetz::AutoVServerSetzen(bool an) {
    D.WerteDatei().WriteBool("VServer", "AutoVServer4", an);
}

void TPeerNetz::VServerEinschalten() {
    if (!D.IstOnline() || !EigeneGueltig()) return;
    Eigene().VServer = true;
    VServerEinSenden();
}

void TPeerNetz::VServerEinSenden() {
    if (!EigeneGueltig()) return;
    const auto& e = Eigene();
    const std::string text = std::string("VServerEin&") + (e.VServer ? "1" : "0") + "&" +
                             (ImmerMitC ? "1" : "0") + "&" + (e.VermittlungsFlag ? "1" : "0");
    std::set<std::string> namen;
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (i != EigeneNummer && SlotVerbunden(i) && !sp.Name.empty() && sp.Name[0] != '?')
            namen.insert(sp.Name);
    }
    for (const auto& c : CRouten.CSpielerinnen)
        if (!c.Name.empty()) namen.insert(c.Name);
    for (const auto& v : VS.VSpielerinnen)
        if (!v.Name.empty()) namen.insert(v.Name);
    namen.erase(e.Name);
    for (const auto& n : namen) Routen.SendeDatenPaketAn(e.Name, n, text, true, false);
}

void TPeerNetz::WennServerDannVServerEinschalten() {
    try {
        auto& w = D.WerteDatei();
        if (!w.ReadString("VServer", "VSWSAutoEin", "").empty()) return;
        D.ProtokollZeile(0, "Schalte \"Wenn Server dann VServer\" ein.");
        w.WriteBool("VServer", "ServerWillVServer3", true);
        w.WriteString("VServer", "VSWSAutoEin", "1");
        w.UpdateFile();
    } catch (...) {
        D.ExceptionProtokollieren("EvtWennServerDannVServerEinschalten");
    }
}

int TPeerNetz::MaxAnzahlLeuteGesehen() {
    int m = 0;
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i))
            m = std::max<int>(m, Spielerinnen[static_cast<std::size_t>(i)].Leute);
    return m;
}

int TPeerNetz::AnzahlPCsOhneC() {
    std::set<std::string> namen;
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (i != EigeneNummer && SlotVerbunden(i) && !sp.Name.empty() &&
            sp.Name.find('?') == std::string::npos && !sp.CMarke)
            namen.insert(sp.Name);
    }
    return static_cast<int>(namen.size());
}

TPeerNetz::TPCsOhneC TPeerNetz::GenugPCsOhneC() {
    TPCsOhneC r;
    const bool ein = IstVServerEingeschaltet();
    if (D.IstOnline()) {
        r.MaxGesehen = MaxAnzahlLeuteGesehen();
        r.Anzahl = AnzahlPCsOhneC() + (EigeneGueltig() && !Eigene().CMarke ? 1 : 0);
        r.Prozent = r.MaxGesehen <= 0 ? 0 : static_cast<int>(r.Anzahl * 100.0 / r.MaxGesehen + 0.5);
        r.Genug = r.Anzahl > 15 || (r.Anzahl > 4 && r.Prozent >= 40);
    }
    r.Genug = r.Genug || ein;
    return r;
}

std::string TPeerNetz::PortlisteDatei() {
    return D.DatenOrdner() + "portliste.txt";
}

void TPeerNetz::PortlisteErzeugen() {
    D.ProtokollZeile(0, "Evt Portliste erzeugen");
    try {
        const std::string datei = PortlisteDatei();
        if (std::filesystem::exists(datei)) return;
        const std::string lan = GetLANIP();
        const int port = ListenerPort();
        if (lan.empty() || port == 0) return;
        common::TMeinIniFile liste(datei);
        liste.WriteInteger(lan, "Port", port);
        liste.UpdateFile();
    } catch (...) {
        // Errors on the port list are not reported.
    }
}

}  // namespace kvonline::peer
