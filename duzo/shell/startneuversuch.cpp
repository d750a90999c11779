/*
 * Starts the tournament game set for an online table and, at the organiser, tries a second time
 * when not everyone has started. A first start arms a one-shot timer; if that runs out too early
 * for someone, the organiser stops taking commands, clears its own stream and sends ENS to the
 * connected seats. Each client does the same and answers EOK. Once no connected seat is missing, a
 * countdown runs, ACC opens the commands again just before its end, and the game is started anew.
 * The steps share StartProblemZeit, RestartLaeuft and EOKErhalten, and they rely on this order.
 */
#include "duzo/shell/startneuversuch.h"

#include "duzo/network/netzspiel.h"
#include "duzo/network/tcp.h"
#include "duzo/network/turnierspiel.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/shelldienste.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/tischnetz.h"

namespace duzo::shell {

// Numbers 31 to 36 borrow the menu entry of another number, so 33 gives 15 and 36 gives 29, while
// the remaining numbers up to 45 are their own entry. A result of 0 makes TurnierSpielStarten log
// the number and start nothing.
int TurnierSpielMenuNummer(int nummer) {
    switch (nummer) {
        case 33:
            return 15;
        case 32:
            return 22;
        case 35:
            return 23;
        case 34:
            return 28;
        case 36:
            return 29;
        case 31:
            return 30;
        case 42:
        case 43:
        case 44:
            return 0;  // the personal Schieber "Duzo 1" to "Duzo 3": not offered at an online table here
        default:
            return nummer >= 1 && nummer <= 45 ? nummer : 0;
    }
}

namespace {

// The unfinished game a tournament number may resume: its kind, its Coiffeur form, and the
// tournament number its log carries; a kind of -1 resumes nothing.
struct TUnfertigesSpiel {
    int Modus = -1, Coiffeur = 0, Nummer = 0;
};

// The kind, form and number returned here must all equal those in a log before
// PasstNichtFertigesSpiel accepts it. A number not listed keeps the kind -1, and the caller then
// skips the search.
TUnfertigesSpiel UnfertigesSpielZu(int n) {
    switch (n) {
        case 1:
        case 26:
            return {Differenzler, 0, n};
        case 15:
        case 28:
        case 33:
        case 34:
        case 37:
        case 45:
            return {AlveraSchieber, 0, n};
        case 22:
        case 32:
            return {AlveraSchieber, Coiff2, n};
        case 29:
        case 36:
            // Number 36 searches under 29 too, because TurnierSpielStarten sets the table's number
            // to 29 for both.
            return {MisereMolotow, 0, 29};
        case 30:
        case 31:
            return {MisereMolotow, 0, n};
        default:
            return {};
    }
}

}  // namespace

// Both timers stay off until a start or a restart arms them. Their callbacks hold this object's
// address, so it must not move while they can fire.
TStartNeuversuch::TStartNeuversuch(TTavolinaForm& form, TTischNetz& netz) : F(form), N(netz) {
    StartProblemTimer.SetEnabled(false);
    NeuStartTimer.SetEnabled(false);
    StartProblemTimer.OnTimer = [this] { StartProblemTimerTick(); };
    NeuStartTimer.OnTimer = [this] { NeuStartTimerTick(); };
}

bool TStartNeuversuch::RestartErlaubt() const {
    return F.OnlineTisch().JassProblemRestart;
}

bool TStartNeuversuch::AlleGestartet() const {
    return N.Spiel().AlleGestartet;
}

// With neustart set, this is the second try: no unfinished game is offered, the earlier
// MisMoloWeisen is kept and the start watch is not armed again, so a restart that fails does not
// lead to another one from here.
void TStartNeuversuch::TurnierSpielStarten(bool neustart, bool testSpiel) {
    // The online client's number is the table's: the organiser sends it with the game (99).
    const int nummer = F.OnlineTisch().Turnier().TurnierSpielNummer;
    F.Tisch.TurnierSpielNummer = nummer;
    N.InfoKanalSenden("StarteTurnierSpiel " + std::to_string(nummer), 110);
    if (!neustart && !testSpiel && F.OnlineTisch().AutoSpiel) {
        N.InfoKanalSenden("Automatisches Spiel: wer ist da?", 111);
        for (int p = 2; p <= 4; ++p)
            if (N.Tcp().IstPositionVerbunden(p)) N.InfoKanalSenden(F.Tisch.Name(p) + " ist da.", 112);
        // The same players' unfinished game of this number is resumed in place of a new one.
        const TUnfertigesSpiel u = UnfertigesSpielZu(nummer);
        // True comes back only after the organiser agreed and the loading was called, so going on
        // would start a new game over the loaded one. The return also leaves the start watch
        // unarmed.
        if (u.Modus >= 0 && N.NichtFertigesSpielAnbieten(u.Modus, u.Coiffeur, u.Nummer)) {
            N.InfoKanalSenden("Wir laden ein altes Spiel", 113);
            return;
        }
    }
    N.InfoKanalSenden("Starte das Spiel " + std::to_string(nummer), 114);
    const int menu = TurnierSpielMenuNummer(nummer);
    if (menu == 0) {
        F.FehlerLog.FehlerLoggen("StarteTurnierSpiel unbekannt n=" + std::to_string(nummer));
        return;
    }
    // Both numbers use menu entry 29 and differ here in MisMoloWeisen: 1 for 29, 0 for 36. The
    // first start also stores the value in the copy, from which a restart takes it back.
    if (nummer == 29 || nummer == 36) {
        if (neustart) {
            F.Tisch.MisMoloWeisen = F.Tisch.MisMoloWeisenKopie;
            N.InfoKanalSenden("Neustart! MisMoloWeisen : " + std::to_string(F.Tisch.MisMoloWeisen), 115);
        } else {
            F.Tisch.MisMoloWeisen = F.Tisch.MisMoloWeisenKopie = nummer == 29 ? 1 : 0;
        }
        F.Tisch.TurnierSpielNummer = 29;
    }
    F.Fenster.NetzVarianteStarten(menu);
    std::string name = SpielartName(F.Tisch.Modus);
    const auto coiffeur = F.Tisch.RegelnAktuell().CoiffeurArt;
    if (F.Tisch.Modus == TurnierSchieber && coiffeur != Kein)
        name = coiffeur == Coiff2 ? "Coiffeur" : "Coiffeur-Schieber";
    N.InfoKanalSenden("Turnierspiel " + name + " wird gestartet.", 116);
    if (!neustart) StartProblemUeberwachen();
    F.Tisch.SetzeStatusBox("Turnierspiel " + name + " wird gestartet.");
}

// Only the organiser of a networked game watches the start, and only where the table allows a
// restart.
void TStartNeuversuch::StartProblemUeberwachen() {
    network::TTcp& t = N.Tcp();
    if (!RestartErlaubt() || !t.IstNetzSpiel() || !t.IstServer()) return;
    F.BefehlPosten(HWM_FORMULARESCHLIESSEN, 0);
    StartProblemTimer.SetEnabled(false);
    StartProblemTimer.SetEnabled(true);
    // The time also serves as a mark: StartNeuVersuchen does nothing while it is 0, and
    // StartProblemTimerTick puts it back to 0 once everyone has started.
    StartProblemZeit = F.Uhr.GetTickCount();
    N.InfoKanalSenden("Wir sind Server - Startproblem Timer läuft", 56);
}

// Each path switches the timer off, so one start is judged once. A program that is no longer the
// organiser does nothing more.
void TStartNeuversuch::StartProblemTimerTick() {
    N.InfoKanalSenden("StartProblemTimer BEGIN", 269);
    if (!N.Tcp().IstServer()) {
        StartProblemTimer.SetEnabled(false);
        N.InfoKanalSenden("StartProblemTimer ausschalten, da wir nicht Server sind", 269);
        return;
    }
    N.InfoKanalSenden("StartProblemTimer", 269);
    StartProblemTimer.SetEnabled(false);
    if (AlleGestartet()) {
        StartProblemZeit = 0;
        return;
    }
    if (RestartErlaubt()) StartNeuVersuchen();
}

void TStartNeuversuch::StartNeuVersuchen() {
    network::TTcp& t = N.Tcp();
    if (!t.IstNetzSpiel() || !t.IstServer() || StartProblemZeit == 0) return;
    RestartLaeuft = true;
    N.InfoKanalSenden("STARTPROBLEM! - Restart Versuch", 62);
    // Old answers are wiped before ENS goes out; otherwise an EOK from an earlier try would count
    // for this one.
    EOKErhalten.fill(false);
    N.InfoKanalSenden("Problem beim Starten - Versuche Restart!", 63);
    t.BefehleAnnehmen = false;
    DatenStromDatenInit();
    for (int s = 2; s <= 4; ++s)
        if (t.IstAndererSitzVerbunden(s)) t.Senden(s, network::MeldungWort, "ENS", true);
}

// Clears only the line and buffers of this program's own seat and marks that seat as connected.
// The organiser runs it before sending ENS, a client before answering. Without a seat from 1 to 4
// nothing is touched.
void TStartNeuversuch::DatenStromDatenInit() {
    network::TTcp& t = N.Tcp();
    const int e = t.EigenerSitz;
    if (e < 1 || e > 4) return;
    t.LeitungZuruecksetzen(e);
    t.SitzVerbunden[static_cast<std::size_t>(e)] = 1;
    t.SendePufferLeeren(e);
    t.EmpfangsPufferLeeren(e);
    F.Dienste.InfoPufferAnfuegen("InitDatenStromDaten");
}

// True means the word was one of the three and needs no further handling, even when it was ignored
// because of its sender or this program's role. ENS and ACC take effect only when they come from
// the organiser's seat to a client, EOK only at the organiser.
bool TStartNeuversuch::WortEmpfangen(const network::NEWmeldtype& m) {
    if (m.M != network::MeldungWort || m.ARG.size() != 3 || m.V < 1 || m.V > 4) return false;
    network::TTcp& t = N.Tcp();
    if (m.ARG == "ENS") {
        // Only the organiser clears the table's streams.
        if (m.V == network::TTcp::ServerSitz && !t.IstServer()) {
            DatenStromDatenInit();
            // Sent after the clearing, so that EOK tells the organiser this client's stream has
            // already been reset.
            t.Senden(network::TTcp::ServerSitz, network::MeldungWort, "EOK", true);
            t.BefehleAnnehmen = false;
        }
        return true;
    }
    if (m.ARG == "EOK") {
        if (t.IstServer()) EOKPruefen(m.V);
        return true;
    }
    if (m.ARG == "ACC") {
        if (m.V == network::TTcp::ServerSitz && !t.IstServer()) {
            N.InfoKanalSenden("Akzeptiere wieder Befehle", 130);
            t.BefehleAnnehmen = true;
        }
        return true;
    }
    return false;
}

void TStartNeuversuch::StatusAnAlle(const std::string& text) {
    F.Tisch.SetzeStatusBox(text);
    N.Tcp().SendenAnAlle(network::MeldungStatusText, "ST" + text);
}

// Answers are stored by seat but checked by position, with PositionSitz translating between them.
// If positions 2 and 3 are connected and only the seat at 3 has answered, the name at 2 is
// reported as awaited. Positions without a connection are not waited for.
void TStartNeuversuch::EOKPruefen(int sitz) {
    network::TTcp& t = N.Tcp();
    if (!t.IstNetzSpiel() || sitz < 1 || sitz > 4) return;
    EOKErhalten[static_cast<std::size_t>(sitz)] = true;
    std::string namen;
    for (int p = 2; p <= 4; ++p) {
        const int s = t.PositionSitz[static_cast<std::size_t>(p)];
        if (t.IstPositionVerbunden(p) && s >= 1 && s <= 4 && !EOKErhalten[static_cast<std::size_t>(s)])
            namen += (namen.empty() ? "" : ", ") + F.Tisch.Name(p);
    }
    if (!namen.empty()) {
        N.InfoKanalSenden("ReStartversuch - Warten auf " + namen + ".", 57);
        F.Tisch.SetzeStatusBox("2. Startversuch - Warten auf " + namen + ".");
        t.SendenAnAlle(network::MeldungStatusText, "STReStartversuch - Warten auf " + namen + ".");
        return;
    }
    N.InfoKanalSenden("Alle melden bereit für den zweiten Startversuch.", 58);
    StatusAnAlle("Alle melden bereit für den ReStartversuch.");
    N.InfoKanalSenden("Alle melden bereit für den ReStartversuch.", 59);
    if (F.Tisch.TurnierSpielNummer <= 0) {
        F.Tisch.SetzeStatusBox("Alle sind bereit - Wähle nun ein Spiel aus dem Menu Duzo! aus.");
        const std::string org = F.Tisch.Name(1);
        t.SendenAnAlle(
            network::MeldungStatusText,
            "ST" + (org.empty() ? std::string("Alle sind bereit - Der Spielorganisator wählt ein Spiel aus.")
                                : "Alle sind bereit - " + org + " wählt ein Spiel aus."));
        return;
    }
    // The ticks count this down to 4, 3, 2, 1 and 0, and the fifth one starts the game. A repeated
    // EOK with nobody missing sets it back to 5.
    NeustartZaehler = 5;
    NeuStartTimer.SetEnabled(false);
    NeuStartTimer.SetEnabled(true);
}

// Before counting, each tick checks whether the restart is still wanted: it ends the countdown if
// this program is not the organiser, the restart is over or everyone has started after all.
void TStartNeuversuch::NeuStartTimerTick() {
    N.InfoKanalSenden("NeuStartTimer BEGIN", 270);
    auto aus = [&](const std::string& text) {
        NeuStartTimer.SetEnabled(false);
        N.InfoKanalSenden(text, 270);
    };
    if (!N.Tcp().IstServer()) return aus("NeuStartTimer ausschalten, da wir nicht Server sind");
    if (!RestartLaeuft) return aus("Restart läuft nicht mehr");
    if (AlleGestartet()) return aus("InternetStart war OK");
    --NeustartZaehler;
    N.InfoKanalSenden("Restart in " + std::to_string(NeustartZaehler) + "sec", 270);
    if (NeustartZaehler > 0)
        StatusAnAlle("Neustartversuch in " + std::to_string(NeustartZaehler) + " Sekunden.");
    // Done one tick ahead, so that ACC can reach the clients before the commands of the new start
    // do.
    if (NeustartZaehler == 1) BefehleWiederAnnehmen();
    if (NeustartZaehler > 0) return;
    // The mark and the timer are both cleared before the game starts, so the countdown cannot run
    // on into it.
    RestartLaeuft = false;
    N.InfoKanalSenden("Neustartversuch jetzt!", 270);
    StatusAnAlle("Neustartversuch");
    N.InfoKanalSenden("Jetzt Neustart!", 270);
    NeuStartTimer.SetEnabled(false);
    TurnierSpielStarten(true, false);
}

// Undoes the block set by StartNeuVersuchen here and, through ACC, the one each connected client
// set on ENS.
void TStartNeuversuch::BefehleWiederAnnehmen() {
    network::TTcp& t = N.Tcp();
    N.InfoKanalSenden("Akzeptiere wieder Befehle", 61);
    t.BefehleAnnehmen = true;
    for (int s = 2; s <= 4; ++s)
        if (t.IstAndererSitzVerbunden(s)) t.Senden(s, network::MeldungWort, "ACC", true);
}

}  // namespace duzo::shell
