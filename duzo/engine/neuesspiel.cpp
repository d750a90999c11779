// The gate through which every new game starts: may the running game be left, and the table
// put back into the state of no game, waiting for Start.
#include <string>

#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo {

// Decides whether the running game may be left and, if so, resets the table; the result tells the
// caller whether to go on. `bestOfBehalten` keeps a running series, `vomWettbewerb` marks the new
// game as a competition game.
bool TTisch::NeuesSpielStarten(bool bestOfBehalten, bool vomWettbewerb) {
    Online().InfoKanalSenden("Neues Spiel starten?", 254);
    const byte gemerkt = TischStatus;
    set_state(134, ThreadAnhaltenS);
    Spieler().TrumpfThreadHaltAbwarten(1);
    // The earlier status comes back only if the pause status still stands; a status set by
    // something else during the wait is kept.
    if (TischStatus == ThreadAnhaltenS) set_state(135, static_cast<status>(gemerkt));

    // This refusal comes before NeuesSpielLaeuft is raised, so the early return has no flag to
    // lower. Past that point the function runs through to its end, where the flag falls on a yes
    // and on a no.
    if (TurnierSpielNummer > 0 && Link().IstNetzSpiel() && TurnierFileZustand == TFZgeloescht) {
        Dialoge().InfoMeldung("Ein VOV Turnierspiel läuft.\nSie können kein neues Spiel starten.");
        return false;
    }
    NeuesSpielLaeuft = 1;
    Timer1Aus();

    const bool netz = Link().IstNetzSpiel();
    bool erlaubt = false;
    bool beendetTextGezeigt = false;
    // Without dealt cards there is nothing to lose and nobody is asked. A competition game outside
    // the network that has not ended skips the middle branch and gets its own question at the end
    // of the chain.
    if (!KartenGegeben) {
        erlaubt = true;
    } else if (netz || !WettbewerbsSpiel || TischStatus == Spiel_beendet) {
        if (Online().IstOnlineVerbunden()) {
            erlaubt = true;
        } else if (TischStatus == LadeSpielDaten || TischStatus == Spiel_beendet || MatchBeendet) {
            erlaubt = true;
        } else if (netz) {
            if (Link().IstServer()) {
                erlaubt = Dialoge().FrageJaNein("Wollen Sie das momentane Spiel beenden ?",
                                                "Spiel beenden???", true);
            } else {
                // A client is not asked, it only shows who ended the game. The double modulo in
                // the seat keeps negative offsets in range: SitzVersatz -1 gives (-1 + 4) % 4 + 1
                // = 4.
                erlaubt = true;
                Modus = KeinSpiel;
                // The organiser sits at table position 1: this program's seat SitzVersatz + 1.
                SetzeStatusBox("Das momentane Spiel wurde von " + Name((SitzVersatz % 4 + 4) % 4 + 1) +
                               " beendet.");
                // Keeps the reset below from replacing this text with a start hint.
                beendetTextGezeigt = true;
            }
        } else if (EinstellungBool("Anzeige", "C3", true)) {
            // With this setting off the game is left without a question.
            if (Spielmodus != 0) {
                erlaubt = Dialoge().FrageJaNein("Wollen Sie das momentane Spiel beenden ?",
                                                "Spiel beenden???", true);
            } else {
                erlaubt = Dialoge().FrageJaNein(
                    "Wollen Sie das momentane Turnier " + TurnierName + " beenden?", "Wollen Sie?", true);
                // Leaving the tournament takes Spielmodus away from 0, so that the name entry
                // further down, which is skipped at 0, is shown.
                if (erlaubt) Spielmodus = 2;
            }
        } else {
            erlaubt = true;
        }
    } else {
        erlaubt = Dialoge().FrageJaNein("Soll das Wettbewerbs-Spiel abgebrochen werden?", "Wettbewerb", true);
    }

    if (erlaubt) {
        ++NeuesSpielZaehler;
        Spieler().TrumpfThreadBeenden(4);
        // While game data is being loaded, the sequence code and the status are left alone, here
        // and at both status changes below; the rest of the reset runs all the same.
        if (TischStatus != LadeSpielDaten) Programm().AblaufcodeLoeschen();
        WettbewerbsSpiel = vomWettbewerb ? 1 : 0;
        Programm().TurnierMeldungZuruecksetzen();
        // In a network game only the server clears the game code.
        if (!netz || Link().IstServer()) Programm().SpielCodeLoeschen();
        Programm().EinstellungAbschnittLoeschen("Handweis");
        if (TischStatus != LadeSpielDaten) set_state(136, Fertig);
        TurnierFileZustand = TFZleer;
        if (!bestOfBehalten) {
            Schieber().BestOf = 1;
            Schieber().BestOfSiege = Feld<std::int32_t, 1, 2>{};
            Schieber().BestOfNaechsteVorhand = 0;
        }
        Modus = KeinSpiel;
        Dialoge().OffeneFormulareSchliessen(0);
        if (!beendetTextGezeigt) {
            if (netz)
                SetzeStatusBox("Netz Tavolina!!");
            else if (Random(3) == 0)
                SetzeStatusBox(
                    "Tipp: Im Menu Optionen kannst du Einstellungen wählen. Dann <ENTER> drücken!");
            else
                SetzeStatusBox("Click auf \"Start\" oder drück die <ENTER> Taste.");
        }
        Runde = 0;
        // Offline the round keys start again with each game: the last game's announcements
        // would outrank the new game's.
        if (!netz) {
            TrumpfAnsagenLoeschen();
            WeisMachten = ProSitz<TWeisMacht>{};
        }
        SetzeWeiterFlag(false);
        if (Anzeige() && Anzeige()->VerlaufSichtbar()) Anzeige()->VerlaufSchliessen();

        SpielBeendetTimer.Enabled = false;
        // The status strip is cleared through the command queue, after the reset.
        NaechsteRundeAnfordern();
        // The game counter wraps to 0, never to a negative number.
        const std::int32_t nummer = EinstellungInt("Allgemein", "Nummer", 0);
        // The test stands before the addition because overflowing a signed integer is undefined in
        // C++.
        SpielZaehler = nummer == 2147483647 ? 0 : nummer + 1;
        Programm().EinstellungSchreiben("Allgemein", "Nummer", std::to_string(SpielZaehler));
        StaerkenLesen();
        StichVerlaufLeeren();
        if (Spielmodus != 0 && !netz) Dialoge().NamenEingabeZeigen();
        // No standings, bids or estimate of the old game stay on the table.
        if (auto* anzeige = Anzeige()) anzeige->SchlussstandZeichnen();
        // From here the next call finds no dealt cards and passes without a question.
        KartenGegeben = 0;
        if (auto* anzeige = Anzeige()) anzeige->GeboteLoeschen();
        Entscheidungen().SchaetzungsBoxVerbergen();
        HandMarkenZuruecksetzen();
        Spiel.Trumpf = leer;
        if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(leer);
        StoppuhrAktiv = false;
        GerechtesSpiel = false;
        TurnierZeitlimite = false;
        Schieber().SlalomRichtung = leer;
        MatchEntschieden = false;
        if (TischStatus != LadeSpielDaten) set_state(137, WarteAufStart);
        if (auto* anzeige = Anzeige()) anzeige->SpielerNamenLoeschen();
    }
    NeuesSpielLaeuft = 0;
    // Sent after a yes and after a no; only the tournament refusal at the top leaves without these
    // lines.
    Online().InfoKanalSenden(std::string("function Neues=") + (erlaubt ? "1" : "0"), 0);
    Online().InfoKanalSenden("TCPNR=" + std::to_string(SitzVersatz + 1), 0);
    Online().InfoKanalSenden(std::string("trumpflookahead=") +
                                 (EinstellungBool("Einstellungen", "TrumpfenThread", true) ? "1" : "0"),
                             0);
    return erlaubt;
}

// Standard exceptions are logged and end here, so a failure while drawing does not keep
// SpielWaehlen from its remaining steps.
void TTisch::neues_spiel() {
    try {
        Online().InfoKanalSenden("proc Neues Spiel", 255);
        HandMarkenZuruecksetzen();
        Programm().EinstellungSchreiben("Intern", "CAN_WRITE", "1");
        if (auto* anzeige = Anzeige()) anzeige->TischNeuZeichnen();
        if (auto* anzeige = Anzeige()) anzeige->StatusZeileZeichnen();
    } catch (const std::exception& e) {
        Programm().FehlerLoggen(std::string("neues_spiel ") + e.what());
    }
}

void TTisch::StaerkenLesen() {
    Trainingsstaerke = EinstellungInt("Einstellungen", "Trainingsstaerke", 3);
    Schieberstaerke = EinstellungInt("Einstellungen", "Schieberstaerke", 5);
    Schieberstaerke_TR = EinstellungInt("Einstellungen", "Schieberstaerke_TR", 5);
}

void TTisch::MisereFestlegen() {
    const std::int8_t misere = Art().Info().Misere;
    // A negative entry means that the game kind does not set the mode: MisereModus keeps its value
    // and nothing is recorded.
    if (misere < 0) return;
    MisereModus = static_cast<byte>(misere);
    Programm().AblaufcodeZeileMerken(std::string("Misère=") + (MisereModus ? "1" : "0"));
}

void TTisch::LiesTrumpfkartenzeit() {
    // Modes above 20 share the section name of entry 11.
    const std::string abschnitt = SpielName[Modus <= 20 ? Modus : 11];
    Trumpfkartenzeit = EinstellungInt(abschnitt, "Trumpfkartenzeit", -1);
    // -1 stands for a time not yet set. The game kind's own time is then used and written back, so
    // later reads find it in the settings.
    if (Trumpfkartenzeit == -1) {
        Trumpfkartenzeit = Art().Info().TrumpfkartenZeit;
        Programm().EinstellungSchreiben(abschnitt, "Trumpfkartenzeit", std::to_string(Trumpfkartenzeit));
    }
}

void TTisch::StichVerlaufLeeren() {
    for (int q = 1; q <= 9; ++q) {
        TStich& stich = Spiel.Stiche[q];
        stich.Ausspieler = 0;
        stich.Gewinner = 0;
        stich.Anzahl = 0;
        for (int s = 1; s <= 4; ++s) {
            stich.Karten[s].Farbe = 6;
            stich.Karten[s].Wert = 0;
            stich.PunkteDanach[s] = 0;
        }
        // Copied after the trick is cleared, so the record and the history hold the same empty
        // trick.
        StichVerlauf[q] = stich;
    }
}

void TTisch::HandMarkenZuruecksetzen() {
    // Touches hand 1 only: its nine cards count as played, whatever they are.
    for (int i = 1; i <= 9; ++i) Spiel.Hand[1][i].Gespielt = 1;
    TischKartenLeeren();
}

// The order matters. NeuesSpielStarten sets Modus to KeinSpiel, so the chosen kind can be entered
// only after it, and LiesTrumpfkartenzeit picks its settings section by Modus and must follow
// that. After a no at the gate the match standings and penalties stay untouched.
void TTisch::SpielWaehlen(spielart modus, bool bestOfBehalten) {
    if (!NeuesSpielStarten(bestOfBehalten)) return;
    Modus = modus;
    MatchStand = ProSitz<std::int32_t>{};
    MatchStandGesichert = MatchStand;
    Strafstand(Schiltenober) = ProSitz<std::int32_t>{};
    Strafstand(Schaufeldame) = ProSitz<std::int32_t>{};
    Wertung.NeuesMatch();
    Schieber().CoiffeurTabelleLeeren();
    Geber.Verteilungen.NeuesSpiel();
    neues_spiel();
    Dialoge().NamenListeNeuLaden();
    MisereFestlegen();
    LiesTrumpfkartenzeit();
}

}  // namespace duzo
