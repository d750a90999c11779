/*
 * Keeps the menu as one flat table and works out which entries are visible, enabled and ticked.
 * TMenuZustand holds these flags by entry name, starting from the table, and the functions for
 * opening a menu overwrite them from the game's situation. Within such a function later calls
 * override earlier ones, so the order of the steps is part of the rules. Flags that a function
 * does not touch keep the value from before. The names are plain strings repeated in several
 * places, so a renamed entry has to be changed in each of them.
 */
#include "duzo/table/menues.h"

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"

namespace duzo::table {

// The order of the rows forms the tree: the number after the caption is the depth, and a row
// belongs to the nearest earlier row of smaller depth. "As6" (2) thus lies under "Kartenordnen1"
// (1), and that under "Einstellungen1" (0). The bool hides the row at the start, and the last
// number is the group in which one tick replaces another, 0 meaning no group. The list is built on
// the first call and shared by later ones, so references to it stay valid.
const std::vector<TMenuPunkt>& MenuBaum() {
    static const std::vector<TMenuPunkt> baum = {
        {"Spiel1", "&Spiel   ", 0, "", false, 0},
        {"Sternhalma1", "Sternhalma", 1, "", true, 0},
        {"N1", "-", 1, "", false, 0},
        {"Beenden2", "&Beenden", 1, "", false, 0},

        {"Duzo1", "&Duzo!   ", 0, "", false, 0},
        {"WettbewerbsResultatemelden1", "Wettbewerbs-Resultate melden", 1, "", false, 0},
        {"DuzoWettbewerb1", "Duzo Wettbewerb", 1, "", true, 0},
        {"Differenzler1", "&Differenzler", 1, "", false, 1},
        {"OffenerDifferenzler1", "Offener Differenzler", 1, "", false, 1},
        {"Sticheansagen1", "&Sticheln", 1, "", false, 1},
        {"WenigerMehr1", "&Plusminus", 1, "", false, 1},
        {"Guggitaler1", "&Guggitaler", 1, "", false, 1},
        {"TotalGuggitaler2", "Total &Guggitaler", 1, "", false, 1},
        {"Schiltenoberjass1", "&Schiltenoberjass", 1, "", false, 1},
        {"Schaufeldamejass1", "&Schaufeldamejass", 1, "", false, 1},
        {"Molotow1", "&Molotow", 1, "", false, 1},
        {"MisereMolotow1", "Misère Molotow", 1, "", false, 1},
        {"Einzeln1", "Einzeln", 2, "", false, 13},
        {"eam1", "Team", 2, "", false, 13},
        {"Schellenjass1", "&Schellenjass", 1, "", false, 1},
        {"Handjass1", "&Handjass", 1, "", false, 1},
        {"N21er1", "21er", 2, "", false, 12},
        {"N26er1", "26er", 2, "", false, 12},
        {"N2", "-", 1, "", false, 0},
        {"Schieber1", "Schieber", 1, "", false, 1},
        {"Einfacher1", "Einfacher...", 2, "", false, 11},
        {"urnier2", "Turnier...", 2, "", false, 11},
        {"Gerechter1", "Gerechter...", 2, "", false, 11},
        {"ohneWeisen1", "...ohne Weisen", 2, "", false, 11},
        {"AlveraSchieber1", "XYX Schieber", 1, "", false, 1},
        {"MeinpersnlicherSchieber1", "Mein persönlicher Schieber", 1, "", false, 1},
        {"Neudefinieren1", "&Neu definieren", 2, "", false, 0},
        {"N8", "-", 2, "", false, 0},
        {"A1", "Duzo 1", 2, "", false, 0},
        {"B1", "Duzo 2", 2, "", false, 0},
        {"C1", "Duzo 3", 2, "", false, 0},
        {"CoiffeurSchieber1", "&Coiffeur-Schieber", 1, "", false, 1},
        {"Coiffeurjass1", "Coiffeurjass", 1, "", false, 1},
        {"Turniercoiffeur1", "Turniercoiffeur", 1, "", false, 1},
        {"SidiBarranimitMisere1", "Sidi Barrani mit Misère", 1, "", false, 1},
        {"SidiBarraniTurniermodus1", "Sidi Barrani Turniermodus", 1, "", false, 1},
        {"SidiBarraniohneMisere1", "Sidi Barrani ohne Misère", 1, "", false, 1},
        {"N3", "-", 1, "", false, 0},
        {"TavolinaTurnier1", "XYX Turnier", 1, "", false, 0},
        {"Turnierabbrechen1", "Turnier a&bbrechen", 1, "", true, 0},
        {"N4", "-", 1, "", false, 0},
        {"Chat1", "&Chat", 1, "", false, 0},
        {"test1", "test", 1, "", true, 0},
        {"Spielverlassen2", "Spieltisch verlassen", 1, "", false, 0},

        {"DidoroziRava1", "&Internet-Duzo   ", 0, "", false, 0},
        {"ZavudorudeenkvOnline1", "Online jassen", 1, "", false, 0},
        {"Verbinden2", "Verbinden", 1, "", false, 0},
        {"Verbindungtrennen1", "Verbindung trennen", 1, "", false, 0},
        {"VerbindungtrennenA1", "Spieler 2", 2, "", true, 0},
        {"VerbindungtrennenB1", "Spieler 3", 2, "", true, 0},
        {"VerbindungtrennenC1", "Spieler 4", 2, "", true, 0},
        {"SollSpieltischverlassen1", "Soll Spieltisch verlassen", 1, "", false, 0},
        {"SollSpieltischverlassenA1", "Spieler 2", 2, "", true, 0},
        {"SollSpieltischverlassenB1", "Spieler 3", 2, "", true, 0},
        {"SollSpieltischverlassenC1", "Spieler 4", 2, "", true, 0},
        {"VerwendeteJassversionen1", "Verwendete Jassversionen", 1, "", false, 0},
        {"Chat2", "Chat", 1, "", false, 0},
        {"TechnischesProblem1", "Technisches Problem melden?", 1, "", false, 0},
        {"VerbindungsReset1", "Verbindungs-Reset", 1, "", false, 0},
        {"Datenstromreset1", "Datenstrom Reset", 1, "", false, 0},
        {"Verbindungabbrechen1", "Verbindung abbrechen", 1, "", false, 0},
        {"InternetOptionen1", "Internet-Optionen", 1, "", false, 0},
        {"kvOnlineSpielServer1", "kvOnline Spiel Server", 1, "", true, 0},
        {"kvOnlineSpielClient1", "kvOnline Spiel Client", 1, "", true, 0},

        {"WeitereSpiele1", "Weitere Spiele   ", 0, "", true, 0},
        {"Sternhalma2", "Halma", 1, "", false, 0},
        {"Fuenfgewinnt1", "Fünf in Reihe", 1, "", false, 0},
        {"Muehle1", "Mühle", 1, "", false, 0},
        {"Info1", "Info", 1, "", false, 0},

        {"Einstellungen1", "&Optionen   ", 0, "", false, 0},
        {"zumSpiel1", "&Einstellungen", 1, "Ctrl+E", false, 0},
        {"Anzeige1", "&Anzeige", 1, "", false, 0},
        {"Auflsungnichtumschalten1", "Auflösung nicht umschalten", 1, "Ctrl+Alt+G", true, 0},
        {"Hintergrund1", "&Hintergrund", 1, "", false, 0},
        {"ein1", "&ein", 2, "", false, 0},
        {"Farbe1", "&Farbe wählen", 2, "", false, 0},
        {"Shortcuts1", "&Shortcuts", 1, "", false, 0},
        {"N5", "-", 1, "", false, 0},
        {"Coiffeurschieber2", "Coiffeurschieber", 1, "", false, 0},
        {"Turnierschiebereinstellungen1", "&Schieber", 1, "", false, 0},
        {"SidiBarrani2", "Sidi Barrani", 1, "", true, 0},
        {"Spielstrke1", "Spielstärke", 1, "", false, 0},
        {"Kartenordnen1", "&Karten ordnen", 1, "", false, 0},
        {"As6", "&As,...,6", 2, "", false, 5},
        {"N6As", "&6,...,As", 2, "", false, 5},
        {"macht", "nach &Macht", 2, "", false, 5},
        {"FranzsischeKarten1", "&Französische Karten", 1, "", false, 7},
        {"DeutscheKarten1", "&Deutsche Karten", 1, "", false, 7},
        {"Fensterneuanordnen1", "Fenster neu anordnen", 1, "", false, 0},
        {"N6", "-", 1, "", true, 0},
        {"Alwaysontop1", "Always on top", 1, "", true, 0},
        {"Autoplay1", "Autoplay (ADMIN)", 1, "", true, 0},
        {"Resultatzeigen1", "Resultat zeigen (ADMIN)", 1, "", true, 0},

        {"System1", "&Spielinfo   ", 0, "", false, 0},
        {"Verlauf1", "&Verlauf", 1, "", false, 0},
        {"Spielstand1", "&Spielstand", 1, "", false, 0},
        {"CoiffeurjassSpielstand1", "Coiffeurjass - Spielstand", 1, "", false, 0},
        {"Ansagen1", "&Ansagen", 1, "", false, 0},
        {"Ranglisten1", "&Ranglisten", 1, "", false, 0},
        {"SchieberRanglisten1", "Schieber-Ranglisten", 1, "", false, 0},
        {"Tip1", "&Tip", 1, "F1", false, 0},

        {"About1", "&Hilfe   ", 0, "", false, 0},
        {"About2", "&About", 1, "", false, 0},
        {"N7", "-", 1, "", false, 0},
        {"SpielregelnderneuenSpiele1", "&Spielregeln", 1, "", false, 0},
        {"SpielerInnenlschen1", "Offline-SpielerInnen &bearbeiten", 1, "", false, 0},

        {"Help1", "Help   ", 0, "", true, 0},
        {"Strategie1", "Strategie", 1, "Shift+F12", false, 0},
        {"Selbsttest1", "Selbsttest", 1, "Shift+F11", false, 0},
        {"MitProtokoll1", "Mit Protokoll", 1, "Shift+Ctrl+F12", false, 0},
        {"Status1", "Status", 1, "Shift+Ctrl+F9", false, 0},
    };
    return baum;
}

TMenuZustand::TMenuZustand() {
    for (const auto& p : MenuBaum()) FEintraege[p.Name].Sichtbar = !p.Versteckt;
    // The starting ticks, one each for groups 1, 5 and 7; the other groups start without one set
    // here.
    FEintraege["Differenzler1"].Haken = true;
    FEintraege["macht"].Haken = true;
    FEintraege["FranzsischeKarten1"].Haken = true;
}

const TEintragZustand& TMenuZustand::Von(const std::string& name) const {
    // Stands in for an unknown name, with all three flags false. Looking up with find keeps a
    // query from adding an entry.
    static const TEintragZustand kein{false, false, false};
    const auto it = FEintraege.find(name);
    return it == FEintraege.end() ? kein : it->second;
}

// Ticks an entry like a radio button within its group. Ticking "Einfacher1" (group 11) clears
// "urnier2", "Gerechter1" and "ohneWeisen1", but leaves the tick of "Schieber1", which is in group
// 1. An entry of group 0, or a name not in the table, gets its tick without clearing another.
void TMenuZustand::Haken(const std::string& name) {
    int gruppe = 0;
    for (const auto& p : MenuBaum())
        if (name == p.Name) gruppe = p.Gruppe;
    if (gruppe != 0)
        for (const auto& p : MenuBaum())
            if (p.Gruppe == gruppe) FEintraege[p.Name].Haken = false;
    // Has to follow the clearing, which also takes the tick from the named entry itself.
    FEintraege[name].Haken = true;
}

// The entries that are switched together as the choice of variants. The separator "N3" is among
// them, so that the line goes with the entries. "N21er1" and "N26er1" are not, so
// VariantenMenuZeigen leaves them as they are.
const std::vector<std::string>& SpielEintraege() {
    static const std::vector<std::string> e = {"Differenzler1",
                                               "OffenerDifferenzler1",
                                               "Sticheansagen1",
                                               "WenigerMehr1",
                                               "Guggitaler1",
                                               "TotalGuggitaler2",
                                               "Schiltenoberjass1",
                                               "Schaufeldamejass1",
                                               "Molotow1",
                                               "Schellenjass1",
                                               "Handjass1",
                                               "N3",
                                               "AlveraSchieber1",
                                               "ohneWeisen1",
                                               "urnier2",
                                               "MeinpersnlicherSchieber1",
                                               "Einfacher1",
                                               "CoiffeurSchieber1",
                                               "Coiffeurjass1",
                                               "Turniercoiffeur1",
                                               "SidiBarranimitMisere1",
                                               "SidiBarraniTurniermodus1",
                                               "SidiBarraniohneMisere1",
                                               "MisereMolotow1",
                                               "Einzeln1",
                                               "eam1",
                                               "TavolinaTurnier1",
                                               "Gerechter1",
                                               "Schieber1"};
    return e;
}

void VariantenMenuZeigen(TMenuZustand& z, bool zeigen) {
    for (const auto& n : SpielEintraege()) z.Zeigen(n, zeigen);
    // The separator is only shown or hidden; its enabled flag stays untouched.
    for (const auto& n : SpielEintraege())
        if (n != "N3") z.Aktivieren(n, zeigen);
}

// Narrows the choice of variants to the one that belongs to nummer. It first hides and disables
// the whole list and then opens single entries, so a number without a case, such as 5, leaves none
// of the list visible.
void DuzoMenuAufSpielBeschraenken(TMenuZustand& z, bool onlineVerbunden, int nummer, int automAuswahl) {
    // Without a connection, or with −1 for no given game, the menu stays as the caller has set it.
    if (!onlineVerbunden || nummer == -1) return;
    VariantenMenuZeigen(z, false);
    // With this setting the list stays closed altogether, whatever the number.
    if (automAuswahl == 1) return;
    auto an = [&z](const char* name) {
        z.Zeigen(name, true);
        z.Aktivieren(name, true);
    };
    auto aus = [&z](const char* name) {
        z.Zeigen(name, false);
        z.Aktivieren(name, false);
    };
    switch (nummer) {
        case 1:
            an("Differenzler1");
            break;
        case 2:
            an("Sticheansagen1");
            break;
        case 3:
            an("WenigerMehr1");
            break;
        case 4:
            an("Guggitaler1");
            break;
        case 6:
            an("TotalGuggitaler2");
            break;
        case 9:
            an("Molotow1");
            break;
        case 10:
            an("Schellenjass1");
            break;
        case 14:
            an("Handjass1");
            an("N26er1");
            // Needs its own call, since "N21er1" is not in the list that was hidden above.
            aus("N21er1");
            break;
        case 15:
        case 33:
            an("AlveraSchieber1");
            break;
        case 22:
        case 32:
            an("Coiffeurjass1");
            break;
        case 23:
        case 35:
            an("SidiBarranimitMisere1");
            break;
        case 26:
            an("OffenerDifferenzler1");
            break;
        case 28:
        case 34:
            an("urnier2");
            break;
        case 29:
            // The parent entry has to be opened too, because "Einzeln1" and "eam1" lie one level
            // below it.
            an("MisereMolotow1");
            an("Einzeln1");
            aus("eam1");
            break;
        case 30:
        case 31:
            an("MisereMolotow1");
            an("eam1");
            aus("Einzeln1");
            break;
        case 45:
            an("Gerechter1");
            break;
        default:
            break;
    }
}

// Applies the general rules first, then the restriction to one game, then the exceptions for admin
// and test. Offline with MatchArt 1 and no admin rights, for example, the variants,
// "TavolinaTurnier1" and the Sidi Barrani entries are shown, while "Chat1", "Turnierabbrechen1",
// "Turniercoiffeur1" and the separator "N4" are hidden.
void DuzoMenuOeffnen(TMenuZustand& z, const TDuzoMenuLage& l) {
    z.Zeigen("WettbewerbsResultatemelden1", l.WettbewerbsResultate);
    if (l.NetzSpiel) {
        z.Zeigen("Chat1", true);
        z.Zeigen("N3", false);
        z.Zeigen("TavolinaTurnier1", false);
        z.Zeigen("Turnierabbrechen1", false);
    } else {
        z.Zeigen("Chat1", false);
        z.Zeigen("Turnierabbrechen1", l.MatchArt == 0);
        z.Zeigen("TavolinaTurnier1", l.MatchArt != 0);
        if (l.MatchArt == 0) VariantenMenuZeigen(z, false);
        // For values other than 0, 1 and 2 the variants keep their previous state.
        if (l.MatchArt == 1 || l.MatchArt == 2) VariantenMenuZeigen(z, true);
    }
    // Brings back the entry that the call for MatchArt 0 has just hidden. Only the visibility is
    // set, so it then appears disabled.
    z.Zeigen("MeinpersnlicherSchieber1", true);
    // This also shows "N3" and "TavolinaTurnier1" again, which the network branch above has
    // hidden.
    if (l.OnlineVerbunden && l.OnlineClientZustand == 1) VariantenMenuZeigen(z, true);
    const bool amTisch = l.NetzSpiel && l.Positionen234Verbunden;
    // Must come after the calls of VariantenMenuZeigen, whose list contains this entry and would
    // overwrite both flags.
    z.Zeigen("Turniercoiffeur1", amTisch);
    z.Aktivieren("Turniercoiffeur1", amTisch);
    // Sidi Barrani at a networked table needs all four seats; offline it is one of the variants.
    const bool sidi = l.NetzSpiel ? amTisch : l.MatchArt == 1 || l.MatchArt == 2;
    for (const char* n : {"SidiBarranimitMisere1", "SidiBarraniTurniermodus1", "SidiBarraniohneMisere1"}) {
        z.Zeigen(n, sidi);
        z.Aktivieren(n, sidi);
    }
    // The line is wanted only with visible entries on both sides of it. As "Chat1" is shown only
    // in a network game, where "Turnierabbrechen1" is hidden, that takes "TavolinaTurnier1" as
    // reopened for client state 1.
    z.Zeigen("N4", z.Von("Chat1").Sichtbar &&
                       (z.Von("TavolinaTurnier1").Sichtbar || z.Von("Turnierabbrechen1").Sichtbar));
    // Comes after the general rules, since a later call that shows all variants would undo the
    // restriction.
    DuzoMenuAufSpielBeschraenken(z, l.OnlineVerbunden, l.TurnierSpielNummer, l.TurnierAutomMenuAuswahl);
    z.Zeigen("DuzoWettbewerb1", l.AdminModus);
    // Stands last so that these entries appear even when the restriction has just closed them.
    if (l.AdminModus || (l.SidiTest && l.OnlineVerbunden && l.OnlineClientZustand == 1))
        for (const char* n :
             {"SidiBarranimitMisere1", "SidiBarraniTurniermodus1", "SidiBarraniohneMisere1"}) {
            z.Zeigen(n, true);
            z.Aktivieren(n, true);
        }
}

void SpielinfoMenuOeffnen(TMenuZustand& z, int modus, int coiffeurForm, int matchArt) {
    // At most one of the two score entries is visible, as coiffeurForm cannot be 1 and 2 at once.
    // The second does not depend on modus.
    z.Zeigen("Spielstand1", modus == AlveraSchieber && coiffeurForm == 1);
    z.Zeigen("CoiffeurjassSpielstand1", coiffeurForm == 2);
    z.Zeigen("Tip1", matchArt == 2);
    z.Zeigen("Ansagen1", modus == Differenzler);
}

void OptionenMenuOeffnen(TMenuZustand& z, int modus, int coiffeurForm, int tischStatus,
                         bool kartenOrdnenErlaubt, bool /*hintergrundAn*/, bool admin) {
    const bool coiffeurLaeuft = modus == AlveraSchieber && coiffeurForm != 0;
    // The entry is locked only while a Coiffeur game is under way: with coiffeurForm 1 in
    // AlveraSchieber it is disabled during Im_Spiel and enabled again at Fertig or WarteAufStart.
    // In other modes it stays enabled.
    z.Aktivieren("Coiffeurschieber2",
                 !coiffeurLaeuft || tischStatus == Fertig || tischStatus == WarteAufStart);
    z.Aktivieren("Kartenordnen1", kartenOrdnenErlaubt);
    z.Zeigen("Autoplay1", admin);
    z.Zeigen("Resultatzeigen1", admin);
}

void WeitereSpieleMenuOeffnen(TMenuZustand& z, bool netzSpiel, int n, bool admin) {
    // Away from a network game the count does not matter, so only admin enables the entries. In a
    // network game n = 2 enables all three, 3 or 4 only "Sternhalma2", and 1 or 5 none.
    if (!netzSpiel) n = 0;
    z.Aktivieren("Sternhalma2", admin || (n >= 2 && n <= 4));
    z.Aktivieren("Fuenfgewinnt1", admin || n == 2);
    z.Aktivieren("Muehle1", admin || n == 2);
}

// Gives the notice for an entry without a function behind it, or nullptr when there is no notice,
// which the caller has to test for. The text is a literal: it lasts for the program's run and must
// not be freed.
const char* MenuNichtVerfuegbar(const std::string& name) {
    static const std::map<std::string, const char*> fehlend = {
        {"Chat1", "Der Chat ist in diesem Programm noch nicht enthalten."},
        {"Spielverlassen2", "Das Spielen am Internet-Tisch ist in diesem Programm noch nicht enthalten."},
    };
    const auto it = fehlend.find(name);
    return it == fehlend.end() ? nullptr : it->second;
}

// Covers the three entries of group 5. The comparison is case-sensitive, and any other name gives
// an empty string.
std::string KartenOrdnungVonEintrag(const std::string& name) {
    if (name == "As6") return "AS6";
    if (name == "N6As") return "N6AS";
    if (name == "macht") return "MACHT";
    return {};
}

}  // namespace duzo::table
