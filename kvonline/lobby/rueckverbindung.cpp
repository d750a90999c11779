/*
 * Arranges for another peer to connect back to this client, and does the same for others. A client
 * with a C mark and a port sends its name, address and port as a "?T" request to a linked peer and
 * repeats it after 15 s while unconfirmed. On the other side a request is either handed on to the
 * best suited C-marked peer as "STEST", or carried out by noting a connection to the given address
 * and answering "S-DONE". Clients without a C mark instead send their own address to the listed V
 * players.
 */
#include "kvonline/lobby/rueckverbindung.h"

#include "kvonline/peer/felder.h"

namespace kvonline::lobby {

namespace {

// Peers from this build on pass a test on, and take one passed on.
constexpr int kWeitergabeBuild = 3130;

}  // namespace

TRueckverbindung::TRueckverbindung(peer::TNetzDienste& dienste, peer::TPeerNetz& netz)
    : D(dienste), N(netz) {}

// The own number must be valid before this is called, since it indexes the player list. The slot
// itself may be any value, as it is checked first. Equal addresses are accepted when the own one
// is 127.0.0.1.
bool TRueckverbindung::Anfragbar(int slot) const {
    if (!peer::TPeerNetz::IstGueltigeNummer(slot) || slot == N.EigeneNummer || !N.SlotVerbunden(slot))
        return false;
    const peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(slot)];
    const std::string& eigeneWan = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].WanIP;
    // A peer behind the same public address cannot call back from outside.
    return !s.WanIP.empty() && !s.Port.empty() && (s.WanIP != eigeneWan || eigeneWan == "127.0.0.1");
}

void TRueckverbindung::RueckverbindungAnfordern(int slot) {
    try {
        if (!N.EigeneNummerGueltig()) return;
        const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
        // Without a port there is nothing to connect back to; setting the confirmation stops
        // RueckverbindungPruefen from asking again.
        if (e.Port.empty()) {
            N.RueckverbindungBestaetigt = true;
            return;
        }
        if (!e.CMarke) return;
        const std::string anfrage = "?T" + e.Name + "&" + e.WanIP + "&" + e.Port + "&";
        const int erster = slot == -1 ? N.Routen.ChatServerNummer(false) : slot;
        // A false result from SendeBefehlAn counts as sent. If the preferred peer fails, the slots
        // are tried in ascending order until one takes the request.
        bool gesendet = Anfragbar(erster) && !N.SendeBefehlAn(36, erster, anfrage);
        for (int i = 0; i < peer::kSlots && !gesendet; ++i)
            gesendet = Anfragbar(i) && !N.SendeBefehlAn(36, i, anfrage);
        // The time is set only after a successful send, so a failed attempt does not start a new
        // 15 s wait.
        if (gesendet) RueckverbindungAngefordertUm = D.ServerZeitGMT();
    } catch (...) {
        D.ExceptionProtokollieren("RueckverbindungAnfordern");
    }
}

void TRueckverbindung::RueckverbindungPruefen() {
    if (N.RueckverbindungBestaetigt) return;
    // Times are in days, so 15.0 / 86400.0 is 15 s; 0 means that no request has gone out yet.
    if (RueckverbindungAngefordertUm == 0 ||
        D.ServerZeitGMT() - RueckverbindungAngefordertUm > 15.0 / 86400.0)
        RueckverbindungAnfordern(-1);
}

bool TRueckverbindung::BitteEinCUmVerbindung(const std::string& anfrage) {
    try {
        std::string rest = anfrage;
        std::string name = peer::NaechstesFeld(rest);
        // The mark must come off, or the comparison below would not recognise the requester among
        // the players.
        if (name.rfind("?T", 0) == 0) name.erase(0, 2);
        const std::string ip = peer::NaechstesFeld(rest);
        int beste = -1;
        for (int i = 0; i < peer::kSlots; ++i) {
            const peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(i)];
            if (i == N.EigeneNummer || !N.SlotVerbunden(i) || !s.CMarke || s.Build < kWeitergabeBuild ||
                s.WanIP == ip || s.Name == name)
                continue;
            const peer::TSpielerin* b =
                beste >= 0 ? &N.Spielerinnen[static_cast<std::size_t>(beste)] : nullptr;
            // The highest PCsOhneC wins, then the lowest MittelPing: of 3/80, 5/120 and 5/60 the
            // last is chosen. On a full tie the lower slot stays.
            if (!b || s.PCsOhneC > b->PCsOhneC || (s.PCsOhneC == b->PCsOhneC && s.MittelPing < b->MittelPing))
                beste = i;
        }
        if (beste < 0 || !N.EigeneNummerGueltig()) return false;
        // The request travels on unchanged, "?T" included. The result true means that it was
        // passed on, not that the test succeeded.
        N.Routen.SendeDatenPaketAn(N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name,
                                   N.Spielerinnen[static_cast<std::size_t>(beste)].Name, "STEST&" + anfrage,
                                   true, false);
        return true;
    } catch (...) {
        D.ExceptionProtokollieren("BitteEinCUmVerbindung");
        return false;
    }
}

// Expects the fields without the leading "STEST&"; if one of the three is empty, nothing is noted
// and no answer goes out.
void TRueckverbindung::ServerTest(const std::string& daten) {
    try {
        std::string rest = daten;
        const std::string name = peer::NaechstesFeld(rest), ip = peer::NaechstesFeld(rest),
                          port = peer::NaechstesFeld(rest);
        if (name.empty() || ip.empty() || port.empty() || !N.EigeneNummerGueltig()) return;
        N.TriggerConnectionVormerken(name, ip, port, "STEST");
        // The connection is noted under the name as received, but the answer needs the plain
        // player name, so "?T" is cut off here.
        N.Routen.SendeDatenPaketAn(N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name,
                                   name.rfind("?T", 0) == 0 ? name.substr(2) : name, "S-DONE", true, false);
    } catch (...) {
        D.ExceptionProtokollieren("ServerTest");
    }
}

void TRueckverbindung::VAdresseSenden(const std::string& name) {
    if (!N.EigeneNummerGueltig()) return;
    const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
    if (e.Name.empty()) return;
    N.Routen.SendeDatenPaketAn(e.Name, name, "V&" + e.WanIP + "&" + e.Port, true, false);
}

// Runs only without a C mark, the opposite condition to RueckverbindungAnfordern. Entries with an
// empty name are skipped.
void TRueckverbindung::VAdresseAnVServer() {
    if (!N.EigeneNummerGueltig() || N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].CMarke) return;
    for (const auto& v : N.VS.VSpielerinnen)
        if (!v.Name.empty()) VAdresseSenden(v.Name);
}

}  // namespace kvonline::lobby
