/*
 * Builds one long text that lays out the table's state for a problem report. StatusblattText
 * appends to a single string from top to bottom: the caller's header values, then the table's own
 * fields, with two helpers adding the Coiffeur tables and the Sidi Barrani bids to the same
 * string. The text is the only result; storing it is left to the caller. Seat numbers taken from
 * the game are checked for 1 to 4 before they are turned into names, so that a half-set game can
 * still be printed.
 */
#include "duzo/shell/statusblatt.h"

#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

namespace {

// Line end of the sheet: carriage return plus line feed, as Windows text editors expect it.
const char* const kNL = "\r\n";

// The Coiffeurjass table of both teams, then the totals: the Coiffeurjass teams' (S1, S2) and the
// Coiffeur-Schieber teams' (S3, S4).
void CoiffeurTeile(std::string& s, const TTisch& t) {
    // The Schieber object is read whatever game kind runs, so this part is printed even when no
    // Coiffeur is being played.
    const TSchieber& sch = t.Schieber();
    for (int team = 1; team <= 2; ++team) {
        s += "Coiff Team " + std::to_string(team) + kNL;
        // Rows count from 1, and a team's rows share one text line, for example "R1=80 R2=0 " for
        // a team with 80 points in its first row.
        for (int zeile = 1; zeile <= kCoiffeurjassZeilen; ++zeile)
            s +=
                "R" + std::to_string(zeile) + "=" + std::to_string(sch.CoiffeurjassPunkte[team][zeile]) + " ";
        s += kNL;
    }
    // Index 0 is a filler so that total[i] belongs to the label S plus i. A Coiffeurjass total
    // needs the own points, the opponents' points and the scoring; a Coiffeur-Schieber total needs
    // just its table.
    const std::int32_t total[5] = {
        0,
        CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte, sch.CoiffeurjassWertung, 1),
        CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte, sch.CoiffeurjassWertung, 2),
        CoiffeurTeamTotal(sch.CoiffeurTabelle, 1), CoiffeurTeamTotal(sch.CoiffeurTabelle, 2)};
    s += std::string("Coiff ZwiRes") + kNL;
    for (int i = 1; i <= 4; ++i) s += "S" + std::to_string(i) + "=" + std::to_string(total[i]) + " ";
    s += kNL;
}

// One bid as text. With 60 points and both marks at 0 it reads as the trump name followed by "
// G=60 D=0 M=0".
std::string SidiBlattGebot(const TSidiGebot& g) {
    return std::string(TrumpfName(g.Trumpf)) + " G=" + std::to_string(g.Punkte) +
           " D=" + std::to_string(static_cast<int>(g.Gedoppelt)) +
           " M=" + std::to_string(static_cast<int>(g.Misere));
}

// The contract and the four seats' latest bids of both round parities.
void SidiBarraniTeil(std::string& s, const TSidiAuktion& auktion) {
    // The std::string around the literal is needed because two char pointers cannot be joined with
    // +.
    s += std::string("SIDI BARRANI") + kNL;
    // Both parities are printed, not just the current round's, so two bidding records follow each
    // other: the contract first, then the bids of seats 1 to 4.
    for (int p = 0; p <= 1; ++p) {
        const TSidiBietRunde& r = auktion.Der(p);
        s += "DefinitiverSidiTrumpf[" + std::to_string(p) + "] = " + SidiBlattGebot(r.Kontrakt) + kNL;
        for (int sitz = 1; sitz <= 4; ++sitz)
            s += "NetzSidiBarraniTrumpf[" + std::to_string(p) + "," + std::to_string(sitz) +
                 "] = " + SidiBlattGebot(r.Gebote[sitz]) + kNL;
    }
}

}  // namespace

// The order of the appends is the layout of the sheet, so a new value goes where it should be
// read. Parts that depend on a mode or a link carry their own condition; the others are printed in
// every state of the game.
std::string StatusblattText(const TStatusblattKopf& k, duzo::TTisch& t) {
    std::string s;
    // Captures s by reference, so each call appends one whole line with its line end. Parts that
    // build a line in several steps write to s directly and add kNL themselves.
    auto zeile = [&s](const std::string& z) { s += z + kNL; };
    zeile("Windows Version " + k.WindowsVersion);
    zeile(k.Produkt + " Version " + k.Version);
    zeile("Freier Speicher in % : " + std::to_string(k.FreierSpeicher));
    zeile("");
    zeile("Statusblatt von " + k.EigenerName);
    zeile("===============================");
    zeile("");
    zeile("Windows Shutdown : " + std::to_string(k.WindowsShutdownZaehler));
    zeile("Windows Boot     : 0 0=normal, 1=abgesichert, 2=abgesichert+Netzwerk");
    // The info buffer can span several lines. It goes in unchanged under its heading, and the
    // doubled line end leaves a blank line after it.
    s += std::string("Infos: ") + kNL + k.InfoPuffer + kNL + kNL;
    s += std::string("Ablaufcode: ") + kNL + k.Ablaufcode + kNL + "Ablaufcode Ende" + kNL + kNL;
    zeile("Ablauf:" + t.StatusVerlaufText());
    zeile("Aktueller Status = " + std::string(StatusName(t.TischStatus)));
    zeile("");
    zeile("Debug Code       = " + k.DebugCode);
    zeile("");
    zeile("trumpflookahead = " + std::to_string(k.TrumpfLookahead));
    zeile("Trumpf:" + std::string(TrumpfName(t.Spiel.Trumpf)));
    zeile("Coiffeur c_1tr[]");
    // The entries are indexed by the last digit of the round, so the trump of round 13 stands
    // under R3.
    for (int i = 0; i < 10; ++i)
        s += "R" + std::to_string(i) + "=" + TrumpfName(t.Regeln.CoiffeurRundenTrumpf[i]) + ", ";
    s += kNL;
    zeile("_Schieber_Trumpf");
    // What each seat announced this round; nothing for a seat that announced nothing.
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // leer means no announcement. It is tested so that the line ends after the seat's name
        // instead of showing the name TrumpfName has for leer.
        const byte ansage = t.TrumpfAnsageLesen(sitz);
        zeile(t.Name(sitz) + " " + (ansage == leer ? std::string() : TrumpfName(ansage)));
    }
    CoiffeurTeile(s, t);
    zeile("Modus " + SpielartName(t.Modus) + ", " + std::to_string(static_cast<int>(t.Modus)));
    zeile(std::string("Timer ") + (k.Timer1An ? "ENABLED" : "DISABLED"));
    zeile("TimerStatusEingang = " + std::string(StatusName(t.TimerStatusEingang)));
    zeile("TimerStatusAusgan  = " + std::string(StatusName(t.TimerStatusAusgang)));
    zeile("Timerzeit          = " + std::to_string(t.Timerzeit));
    zeile("Timer Intervall    = " + std::to_string(k.Timer1Intervall));
    zeile("Turnierspielnummer: " + std::to_string(t.TurnierSpielNummer));
    zeile("Zufall=" + std::to_string(ZufallsStartwert()));
    zeile("Runde: " + std::to_string(t.Runde));
    zeile("TCPNummer: " + std::to_string(k.TcpNummer));
    std::string tcp = "tcp_[]: ", wer = "wer_[]: ";
    for (int i = 0; i < 4; ++i) {
        tcp += std::to_string(k.TcpZuSitz[i]) + " ";
        wer += std::to_string(k.SitzZuTcp[i]) + " ";
    }
    zeile(tcp);
    zeile(wer);
    zeile("lasttcptodelta = " + std::to_string(k.LastTcpToDelta));
    zeile("verschiebung: " + std::to_string(t.SitzVersatz));
    zeile("Coiff werimersten: " + std::to_string(t.GebenKontext.CoiffeurErsterGeber));
    zeile("Stich Nummer: " + std::to_string(t.Spiel.StichNr));
    zeile("Gib Click Runde: " + std::to_string(k.Fenster.GibClickRunde));
    zeile("Weiter Button: " + std::to_string(t.WeiterAngefordert ? 1 : 0));
    if (t.Modus == GuggitalerTutti) zeile("#Guggi Runden: " + std::to_string(t.Regeln.GuggiRunden));
    // Fetched by game kind and not by the current mode, so the bids are printed during other games
    // too.
    SidiBarraniTeil(s, t.Arten.Objekt<TSidiBarrani>(SidiBarrani).Bietrunde);
    // The raw number comes first and the name only for 1 to 4, so an unset seat stays visible: 2
    // gives "2 " plus the name, 0 gives just "0".
    const auto sitzText = [&t](std::int32_t sitz) {
        return std::to_string(sitz) + (sitz >= 1 && sitz <= 4 ? " " + t.Name(sitz) : std::string());
    };
    zeile("VAR Werdran       : " + sitzText(t.Spiel.AmZug));
    zeile("VAR WerHatGegeben : " + sitzText(t.Spiel.Geber));
    zeile("VAR Angeg         : " + std::to_string(t.Spiel.KartenGespielt));
    // Without a valid trump maker the line says "unbekannt" rather than asking for the name of a
    // seat that does not exist.
    zeile("Werhatgetrumpft   = " + (t.Spiel.TrumpfMacher >= 1 && t.Spiel.TrumpfMacher <= 4
                                        ? t.Name(t.Spiel.TrumpfMacher)
                                        : "unbekannt"));
    zeile("WeisenErlaubt=" + std::to_string(t.Regeln.WeisenErlaubt) +
          " Expressweisen=" + std::to_string(t.ExpressWeis ? 1 : 0) +
          " Kartenabwahl=" + std::to_string(k.Fenster.KartenAbwahl ? 1 : 0) +
          " Kartenauswahl=" + std::to_string(k.Fenster.KartenAuswahl ? 1 : 0));
    zeile("Am Tisch sitzen (momname):");
    for (int sitz = 1; sitz <= 4; ++sitz)
        if (t.SpieltMit[sitz])
            zeile("momname[" + std::to_string(sitz) + "] = " + t.Name(sitz) + " spielt mit");
    // The networked table's trumps are not recorded apart from the game: none.
    zeile("NetzTrumpf: " + std::string(TrumpfName(leer)) + ", " + TrumpfName(leer) + ", " + TrumpfName(leer) +
          ", " + TrumpfName(leer));
    zeile("3x3 Trumpf: ");
    for (int r = 0; r <= 1; ++r) {
        std::string z = "R" + std::to_string(r) + ":";
        for (byte modus : t.Schieber().CoiffeurjassWahl[r].DreiMalDreiWahl)
            z += std::string(TrumpfName(modus)) + "-";
        zeile(z);
    }
    zeile("Runde " + std::to_string(t.Runde) + " :");
    zeile("stand.angeg = " + std::to_string(t.Spiel.KartenGespielt));
    // Lists the tricks before the current one: with StichNr 4 these are tricks 1 to 3. The limit
    // of 9 keeps q within a round's nine tricks should StichNr stand higher.
    for (int q = 1; q <= 9 && q < t.Spiel.StichNr; ++q) {
        const TStich& st = t.Spiel.Stiche[q];
        // A trick without a valid leader is left out, as the next line asks for the leader's name.
        if (st.Ausspieler < 1 || st.Ausspieler > 4) continue;
        zeile("Stichnummer " + std::to_string(q) + ", Am Ausspiel " + t.Name(st.Ausspieler));
        // The cards come in seat order, not in the order of play; the leader named above tells
        // where the trick began.
        for (int sitz = 1; sitz <= 4; ++sitz) zeile(t.Name(sitz) + " : " + KartenName(st.Karten[sitz]));
        if (st.Gewinner >= 1 && st.Gewinner <= 4) zeile("Stich an    " + t.Name(st.Gewinner));
    }
    const std::int32_t offen = t.Spiel.StichNr;
    // The trick on the table is shown while it holds one to three cards. The range check on offen
    // must come first, because it guards the index into Stiche within the same condition.
    if (offen >= 1 && offen <= 9 && t.Spiel.Stiche[offen].Anzahl > 0 && t.Spiel.Stiche[offen].Anzahl < 4) {
        const TStich& st = t.Spiel.Stiche[offen];
        zeile("Runde " + std::to_string(t.Runde) + " :");
        zeile("stand.stichnummer " + std::to_string(offen) + " :");
        zeile("Auf dem Tisch ");
        zeile("Stichnummer " + std::to_string(offen) + ", Am Ausspiel " +
              (st.Ausspieler >= 1 && st.Ausspieler <= 4 ? t.Name(st.Ausspieler) : std::string()));
        // With fewer than four cards some entries are unplayed; Gespielt picks those that lie on
        // the table.
        for (int sitz = 1; sitz <= 4; ++sitz)
            if (st.Karten[sitz].Gespielt) zeile(t.Name(sitz) + " : " + KartenName(st.Karten[sitz]));
    }
    // The per-round values of the networked table are not kept apart from the rounds: zeros.
    for (int r = 0; r <= 9; ++r) {
        zeile("R " + std::to_string(r));
        for (int p = 1; p <= 9; ++p) zeile("n1" + std::to_string(p) + "=0,0,0,0,");
    }
    // The link's text is appended as it is, without a further line end. A network game with an
    // empty link text gets the same two lines as a game without a link.
    if (k.NetzSpiel && !k.Verbindungen.empty()) {
        s += k.Verbindungen;
    } else {
        zeile("Es sind keine Verbindungen aufgebaut.");
        zeile("KEIN VServerModus");
    }
    zeile("kvOnlineModus " + (k.OnlineVerbunden ? "JA " + k.OnlineName : std::string("NEIN")));
    zeile("");
    for (int sitz = 1; sitz <= 4; ++sitz) {
        zeile("Karten von " + t.Name(sitz));
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& c = t.Spiel.Hand[sitz][slot];
            // Played cards stay in the list and are only marked with " geg", cards with a Weis
            // mark with " sW". The first number is colour times ten plus value: Farbe 2 with Wert
            // 7 prints 27.
            zeile(std::to_string(c.Farbe * 10 + c.Wert) + " INET:" + std::to_string(KartenIndex(c)) +
                  (c.Gespielt ? " geg" : "") + (c.WeisMarke ? " sW" : ""));
        }
    }
    if (k.NetzSpiel) {
        zeile("Netzweiskarten");
        // A seat for which no Weis text was stored gets "r=0", so its line still has the round
        // field.
        for (int sitz = 1; sitz <= 4; ++sitz)
            zeile(t.Name(sitz) + " " + (k.NetzWeis[sitz].empty() ? "r=0" : k.NetzWeis[sitz]));
    }
    // Neither answer of the first-trick Weis question is kept on its own: 0.
    s += "einsweisOK=0 h1weismachtOK=0\n";
    zeile("Weismacht/Weispunkte:");
    // The Weis points each seat made known this round (a seat at another table's by the link).
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // The entry keeps the round it was made in, and one from another round counts as 0: a Weis
        // stored in round 4 prints WM=0 once Runde is 5.
        const auto& macht = t.WeisMachten[sitz];
        zeile(t.Name(sitz) + " WM=" + std::to_string(macht.Runde == t.Runde ? macht.Punkte : 0) +
              " WP=" + std::to_string(t.WeisPunkte[sitz]));
    }
    for (int i = 0; i < 10; ++i) zeile("Inetspiel " + std::to_string(i) + "   = " + k.InetSpiele[i]);
    zeile("Diese Runde       = " + k.DieseRunde);
    zeile("Geladen           = " + k.Geladen);
    zeile("Zuletzt empfangen = " + k.ZuletztEmpfangen);
    return s;
}

}  // namespace duzo::shell
