#include "duzo/shell/programmnetzdienste.h"

#include <algorithm>
#include <cstdio>
#include "common/ansitext.h"
#include "common/datumzeit.h"
#include "duzo/shell/tavolinaform.h"

namespace duzo::shell {

// A new networked table: the connection wizard comes up with the link's sockets and timers.
void TProgrammNetzDienste::JetztVerbinden(int schritt, int zeigen, int vserver) {
    InfoKanalSenden("JetztVerbinden BEGIN", 0);
    InfoKanalSenden(
        "JetztVerbinden Zeige Fenster:" + std::to_string(zeigen) + " VServer:" + std::to_string(vserver), 0);
    network::TTcp& t = TischLink();
    if (vserver == 0) t.VServerRolle = network::VSKein;
    FTischNetz->Bereitmachen();
    t.VServerModusAktiv = vserver != 0;
    InfoKanalSenden(t.NetzSpielAktiv ? "tcp ist OK" : "tcpok = FALSE!!", 0);
    // connection wizard: its pages for the organiser and the clients are shown (step, show flag)
    // Driven by the online client, the wizard takes the role the client gave without a page.
    if (schritt == 4 && t.OnlineOrganisatorRolle)
        t.AlsOrganisatorWarten(3);
    else if (schritt == 4 && !FOrganisatorAdresse.empty())
        t.AlsClientVerbinden(FOrganisatorAdresse, FOrganisatorPort);
    InfoKanalSenden("JetztVerbinden END", 0);
}

bool TProgrammNetzDienste::TischLinkBefehl(int befehl, const std::vector<std::string>& felder,
                                           const std::string& text) {
    network::TTcp& t = TischLink();
    auto feld = [&](std::size_t i) { return i < felder.size() ? felder[i] : std::string(); };
    switch (befehl) {
        case 200:
            t.OnlineOrganisatorRolle = true;
            FTischNetz->OnlineNameWert = feld(0);
            F.MeldungsfensterSchliessenAnfordern(4);
            return true;
        case 202:
            t.OnlineOrganisatorRolle = false;
            FOrganisatorAdresse = feld(0);
            FOrganisatorPort = feld(1);
            FTischNetz->OnlineNameWert = feld(2);
            F.MeldungsfensterSchliessenAnfordern(4);
            return true;
        case 226:
            t.SendeBasisPorts();
            return true;
        case 231:
            t.SendeListenPort(feld(0), feld(1));
            return true;
        case 233:
            t.ClientVerbindeMit(feld(0), feld(1));
            return true;
        case 241:
            F.FensterWiederherstellen();
            t.VerbindungPruefenAnfordern(true);
            return true;
        case 249:
            break;
        default:
            return false;
    }
    const std::string wort = feld(0);
    if (wort == "VSDATA IN") {
        // The packet's bytes as they came: the text after the word, back in the wire's code page.
        const std::size_t a = text.find('&');
        if (a != std::string::npos) t.VsDatenEmpfangen(common::Utf8ZuAnsi(text.substr(a + 1)));
    } else if (wort == "STARTKNOPF PROBLEM: RESET") {
        InfoKanalSenden("STARTKNOPF PROBLEM: RESET durch " + feld(1), 0);
        t.JetztVerbindungResetten();
    } else if (wort == "MELDUNGVIAONLINE") {
        FTischNetz->Seitenkanal().MeldungViaOnlineBearbeiten(
            text.substr(std::min(text.size(), wort.size() + 1)));
    } else if (wort == "DuzoProblem") {
        t.ProblemMarkeSetzen(feld(1) + "&" + feld(2));
    } else if (wort == "WiederaufbauTimer anhalten") {
        InfoKanalSenden(wort, 0);
        t.WiederaufbauTimerAnhalten();
    } else {
        return false;
    }
    return true;
}

void TProgrammNetzDienste::SchreibeTurnierResultat(const ProSitz<std::int32_t>& punkte,
                                                   const ProSitz<std::int32_t>& raenge) {
    std::int32_t p[4], r[4];
    for (int s = 1; s <= 4; ++s) {
        p[s - 1] = punkte[s];
        r[s - 1] = raenge[s];
    }
    F.OnlineTisch().SchreibeTurnierResultat(p, r);
}

void TProgrammNetzDienste::MeldeSpielBeimServerAn() {
    F.OnlineTisch().MeldeSpielBeimServerAn();
}

void TProgrammNetzDienste::TurnierRang4Merken(int runde, int kartenGespielt) {
    F.OnlineTisch().TurnierRang4Merken(runde, kartenGespielt);
}

void TProgrammNetzDienste::TechInfosSenden(int nummer, const std::string& weg) {
    F.OnlineTisch().TechInfosSenden(nummer, weg);
}

std::string TProgrammNetzDienste::StatusblattVerbindungen() {
    std::string s = TischLink().Statusblatt();
    for (const auto& m : FTischNetz->Zugestellt) s += "MELD " + m + "\r\n";
    return s;
}

// Networked play ends: this program leaves the table and the link closes its sockets.
void TProgrammNetzDienste::InternetAbbruch(int grund) {
    network::TTcp& t = TischLink();
    if (!t.VerbindungBereit()) return;
    if (t.IstNetzSpiel()) t.LeitungGeschlossenMelden(grund);
    // networked game: the abort's questions, reports and the table's return to offline play
    FTischNetz->Beenden();
}

// ---------------------------------------------------------------- networked game

// The organiser's choice: a new game's first deal, then the variant to the clients.
void TProgrammNetzDienste::ServerWaehltSpiel(int nummer) {
    if (!IstServer()) return;
    TTisch& tisch = F.Tisch;
    tisch.SitzVersatz = 0;
    tisch.Geber.Verteilungen.NeuesSpiel();
    tisch.GebenKontextAuffrischen(tisch.GebenKontext);
    tisch.Geber.Verteilungen.KartenverteilungErzeugen(1, -1, tisch.Spiel, tisch.RegelnAktuell(),
                                                      tisch.GebenKontext);
    const common::TDatumTeile t = common::DecodeDateTime(F.Uhr.SystemzeitUTC());
    char code[32];
    std::snprintf(code, sizeof code, "%04d%02d%02d-%02d%02d%02d-", t.Jahr, t.Monat, t.Tag, t.Stunde, t.Minute,
                  t.Sekunde);
    FTischNetz->SpielCode = code + FTischNetz->OnlineName();
    NetzSpiel().ServerWaehltSpiel(nummer, tisch.TurnierSpielNummer, FTischNetz->SpielCode,
                                  F.Uhr.GetTickCount());
    tisch.Programm().AblaufcodeZeileMerken("KVCODE=" + FTischNetz->SpielCode);
    tisch.Programm().AblaufcodeZeileMerken("Turnierspielnummer=" + std::to_string(tisch.TurnierSpielNummer));
    tisch.Programm().AblaufcodeZeileMerken(std::string("kvOnlineModus=") +
                                           (IstOnlineVerbunden() ? "1" : "0"));
}

// Cards as the wire codes them: (suit + 1) * 10 + rank.
void TProgrammNetzDienste::SendeKarte(const TSpielSituation& spiel, int runde, int slot) {
    const int p = spiel.AmZug;
    if (!IstSitz(p) || !IstSlot(slot) || !NetzSpiel().LokalePosition(p)) return;
    const TKarte& k = spiel.Hand[p][slot];
    NetzSpiel().SendeKarte(p, spiel.StichNr, runde, (k.Farbe + 1) * 10 + k.Wert);
}

int TProgrammNetzDienste::FremdeKarte(const TSpielSituation& spiel) {
    const int p = spiel.AmZug;
    if (!IstSitz(p)) return 0;
    const int code = NetzSpiel().Karte(p, spiel.StichNr, F.Tisch.Runde);
    if (code == 0) return 0;
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = spiel.Hand[p][slot];
        if (!k.Gespielt && k.Farbe + 1 == code / 10 && k.Wert == code % 10) return slot;
    }
    F.FehlerLog.FehlerLoggen("FremdeKarte: Karte " + std::to_string(code) + " nicht in der Hand von " +
                             std::to_string(p));
    return 0;
}

void TProgrammNetzDienste::SendeTrumpfAnsage(int position, int trumpf) {
    NetzSpiel().SendeTrumpfAnsage(position, trumpf, F.Tisch.RundenKennung(), 0);
}

int TProgrammNetzDienste::RundenMeldungVonSitz(int sitz) {
    return F.Tisch.TrumpfAnsageLesen(sitz);
}

}  // namespace duzo::shell

namespace duzo::shell {

// ---------------------------------------------------------------- Weis and Sidi Barrani

void TProgrammNetzDienste::SendeWeisKartenWahl(const std::string& wort) {
    if (IstNetzSpiel() && wort.rfind("MWK", 0) == 0) FTischNetz->Regeln().SendeWeisKartenWahl(wort.substr(3));
}

std::string TProgrammNetzDienste::NetzWeisText(int position) {
    const network::TNetzRegeln& r = FTischNetz->Regeln();
    std::string karten;
    for (int k : r.WeisKarten(position)) karten += std::to_string(k / 10) + std::to_string(k % 10);
    const auto macht = r.WeisMacht(position);
    return "r=" + std::to_string(std::max(macht.Runde, 0)) +
           " h=" + std::to_string(r.WeisHoehe(position).Wert) + " WM=" + std::to_string(macht.Wert) +
           " K=" + karten;
}

void TProgrammNetzDienste::SendeSidiGebot(int runde, int nr, int sitz, const TSidiNetzGebot& gebot) {
    if (!IstNetzSpiel() || !IstSitz(sitz) || (!IstServer() && !NetzSpiel().LokalePosition(sitz))) return;
    network::TNetzSidiGebot g;
    g.Position = sitz;
    g.Runde = runde;
    g.Nr = nr;
    g.Punkte = std::max(gebot.Gebot.Punkte, 0);
    g.Trumpf = gebot.Gebot.Trumpf;
    g.Misere = gebot.Gebot.Misere != 0;
    g.Richtung = gebot.Richtung;
    FTischNetz->Regeln().SendeSidiGebot(g);
}

std::optional<TTischLink::TSidiNetzGebot> TProgrammNetzDienste::SidiGebotVon(int runde, int nr, int sitz) {
    if (!IstNetzSpiel()) return std::nullopt;
    const auto g = FTischNetz->Regeln().SidiGebot(runde, nr, sitz);
    if (!g) return std::nullopt;
    TSidiNetzGebot n;
    n.Gebot.Sitz = sitz;
    n.Gebot.Punkte = g->Punkte;
    n.Gebot.Trumpf = static_cast<byte>(g->Trumpf);
    n.Gebot.Misere = g->Misere ? 1 : 0;
    n.Richtung = static_cast<byte>(g->Richtung);
    return n;
}

}  // namespace duzo::shell
