/*
 * Runs the table for five in a row and Mühle: it keeps both boards, applies the rules and holds
 * two players in step through text messages. Local clicks and received messages end in the same
 * placing and taking methods, which move AmZug on; clicks are filtered through EigenerZug,
 * messages in MeldungVerarbeiten. Oeffnen has to set Anzeige and Art before a game can start, and
 * BrettSpielStarten expects EigeneFarbe to be decided. Colours are 1 and 2 and an empty cell is 0,
 * so 3 - x is the other side.
 */
#include "duzo/boardgames/fuenfgewinntunit.h"

#include "duzo/engine/zufall.h"

namespace duzo::boardgames {

// Entry 0 is a placeholder that lets a point's number serve as its index. The points run row by
// row; the centre (300, 300) is no point, so 12 and 13 are not neighbours.
const std::array<TPunkt, 25> MuehlePunkte{{{0, 0},     {30, 30},   {300, 30},  {570, 30},  {130, 130},
                                           {300, 130}, {470, 130}, {230, 230}, {300, 230}, {370, 230},
                                           {30, 300},  {130, 300}, {230, 300}, {370, 300}, {470, 300},
                                           {570, 300}, {230, 370}, {300, 370}, {370, 370}, {130, 470},
                                           {300, 470}, {470, 470}, {30, 570},  {300, 570}, {570, 570}}};

// Eight horizontal lines, then eight vertical ones. A point lies in one of each kind: 1 is in {1,
// 2, 3} and in {1, 10, 22}.
const std::array<std::array<int, 3>, 16> Muehlen{{{1, 2, 3},
                                                  {4, 5, 6},
                                                  {7, 8, 9},
                                                  {10, 11, 12},
                                                  {13, 14, 15},
                                                  {16, 17, 18},
                                                  {19, 20, 21},
                                                  {22, 23, 24},
                                                  {1, 10, 22},
                                                  {4, 11, 19},
                                                  {7, 12, 16},
                                                  {2, 5, 8},
                                                  {17, 20, 23},
                                                  {9, 13, 18},
                                                  {6, 14, 21},
                                                  {3, 15, 24}}};

// Each mill gives two links, from its middle point to both ends: {1, 2, 3} yields 1-2 and 2-3, but
// not 1-3.
const std::array<std::array<int, 2>, 32> MuehleLinks{
    {{1, 2},   {2, 3},   {4, 5},   {5, 6},   {7, 8},   {8, 9},   {10, 11}, {11, 12},
     {13, 14}, {14, 15}, {16, 17}, {17, 18}, {19, 20}, {20, 21}, {22, 23}, {23, 24},
     {1, 10},  {10, 22}, {4, 11},  {11, 19}, {7, 12},  {12, 16}, {2, 5},   {5, 8},
     {17, 20}, {20, 23}, {9, 13},  {13, 18}, {6, 14},  {14, 21}, {3, 15},  {15, 24}}};

bool MuehleVerbunden(int a, int b) {
    for (const auto& l : MuehleLinks)
        if ((l[0] == a && l[1] == b) || (l[0] == b && l[1] == a)) return true;
    return false;
}

int TMuehleZustand::Steine(int p) const {
    int n = 0;
    for (int i = 1; i <= 24; ++i)
        if (Brett[i] == p) ++n;
    return n;
}

// Tries the cells as the start of a line in four directions; the opposite directions are covered
// from the other end. marken is cleared first, and with several lines the colour of the last one
// found is returned.
int FuenfInReiheSuchen(const TFuenfBrett& b, TFuenfBrett& marken) {
    marken = TFuenfBrett{};
    static constexpr int richtung[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    int sieger = 0;
    for (const auto& r : richtung)
        for (int i = 0; i < 19; ++i)
            for (int j = 0; j < 19; ++j) {
                const int ei = i + 4 * r[0], ej = j + 4 * r[1];
                if (ei < 0 || ei > 18 || ej < 0 || ej > 18) continue;
                const int k = b(i, j);
                if (k == 0) continue;
                bool alle = true;
                for (int s = 1; s < 5 && alle; ++s) alle = b(i + s * r[0], j + s * r[1]) == k;
                if (!alle) continue;
                // The cells before and after the five must differ in colour, so six in a row do
                // not count: in columns 3 to 8, the start at 3 fails on 8 and the start at 4 fails
                // on 3. At the edge this reads index -1 or 19, the empty border.
                if (b(i - r[0], j - r[1]) == k || b(ei + r[0], ej + r[1]) == k) continue;
                for (int s = 0; s < 5; ++s) marken(i + s * r[0], j + s * r[1]) = 1;
                sieger = k;
            }
    return sieger;
}

void TFuenfGewinntTisch::Oeffnen(TBrettAnzeige& anzeige, int art) {
    Anzeige = &anzeige;
    Art = art;
    Laeuft = false;
    GegnerName.clear();
    EigenerName.clear();
    LetzteSpalte = LetzteZeile = -1;
    Brett = Marken = TFuenfBrett{};
    M = TMuehleZustand{};
    GesendeteTexte = 0;
    GegnerSitzNummer = 0;
}

// A second call does nothing, as Anzeige is null by then. The farewell is sent before
// NetzSpielBeenden, because Senden drops texts without a net game.
void TFuenfGewinntTisch::Schliessen() {
    if (!Anzeige) return;
    if (U.IstNetzSpiel()) {
        const std::string text =
            Art == ArtMuehle ? "...\"Mühle\" geschlossen." : "... \"Fünf gewinnt\" geschlossen.";
        const std::string name = U.SitzName(U.EigenerSitz());
        Senden("CHAT&" + name + "&" + std::to_string(ZeichenZahl(text)) + "&" + text + "&");
    }
    Anzeige = nullptr;
    Laeuft = false;
    U.TischFensterZeigen(true);
    U.NetzSpielBeenden(24);
}

// Texts are numbered through from Oeffnen on, across several games: the first begins with "1&",
// the next with "2&". Offline nothing is sent or counted.
void TFuenfGewinntTisch::Senden(const std::string& text) {
    if (!U.IstNetzSpiel()) return;
    U.Senden(MeldungFuenfGewinnt, std::to_string(++GesendeteTexte) + "&" + text);
}

void TFuenfGewinntTisch::Meldung(const std::string& text) {
    if (Anzeige) Anzeige->ChatZeile(text);
}

void TFuenfGewinntTisch::Abweisen(const std::string& grund) {
    ++Abgewiesen;
    U.FehlerLoggen("FuenfGewinntMeldung abgewiesen: " + grund);
}

void TFuenfGewinntTisch::NeuesSpiel() {
    if (!Anzeige) return;
    GegnerName.clear();
    EigenerName.clear();
    if (U.IstNetzSpiel() && !U.IstServer()) {
        U.Hinweis("Nur der Server (" + U.SitzName(1).substr(0, 30) + ") kann ein neues Spiel starten.");
        return;
    }
    if (Laeuft && !U.Frage("Willst du das momentane Spiel abbrechen?")) return;
    ZufallsStartwertSetzen(static_cast<std::int32_t>(U.Uhrzeit()));
    if (!U.IstNetzSpiel()) {
        EigeneFarbe = Random(2) + 1;
        BrettSpielStarten();
        return;
    }
    NetzSpielStarten();
}

void TFuenfGewinntTisch::NetzSpielStarten() {
    if (!Anzeige || !U.IstNetzSpiel() || !U.IstServer()) return;
    EigeneFarbe = Random(2) + 1;
    GegnerSitzNummer = 0;
    // A later connected position replaces an earlier one: with 2 and 4 connected, the player at 4
    // becomes the opponent. With none the seat stays 0.
    for (int pos = 2; pos <= 4; ++pos)
        if (U.IstPositionVerbunden(pos)) GegnerSitzNummer = U.SitzAnPosition(pos);
    EigenerName = U.SitzName(U.EigenerSitz());
    GegnerName = GegnerSitzNummer ? U.SitzName(GegnerSitzNummer) : std::string();
    // The receiver gets the other colour, 3 - 1 = 2 or 3 - 2 = 1. The sender's name comes first,
    // which MeldungVerarbeiten reads as the opponent's name, and the receiver's own name second.
    Senden("START&" + std::to_string(3 - EigeneFarbe) + "&" + EigenerName + "&" + GegnerName);
    if (GegnerName.empty()) GegnerName = "Gegner";
    BrettSpielStarten();
}

// The server comes here after drawing the colours, the other player on START, so drawing or
// sending in here would happen on both sides.
void TFuenfGewinntTisch::BrettSpielStarten() {
    Brett = Marken = TFuenfBrett{};
    M = TMuehleZustand{};
    M.Setzend = {false, true, true};
    // Colour 2 opens in both games, so the colour draw also decides who begins.
    AmZug = 2;
    Steine = 0;
    LetzteSpalte = LetzteZeile = -1;
    Farbwahl = false;
    Laeuft = true;
    if (GegnerName.empty()) GegnerName = "Gegner";
    if (Art == ArtFuenfGewinnt) {
        Meldung(EigeneFarbe == 2 ? "Du bist dran. Setze 2 Steine in das helle Quadrat in der Mitte."
                                 : GegnerName + " beginnt und wird zwei Steine setzen.");
    } else if (EigeneFarbe == 2) {
        Meldung("Du spielst mit den schwarzen Steinen.");
        Meldung("Du beginnst. Setze einen Stein.");
    } else {
        Meldung(GegnerName + " wird den ersten Stein setzen.");
        Meldung("Du spielst mit den weissen Steinen.");
    }
    U.TischFensterZeigen(false);
    Zeichnen();
}

namespace {
bool ImQuadrat(int spalte, int zeile) {
    return spalte >= 7 && spalte <= 11 && zeile >= 7 && zeile <= 11;
}
bool AufBrett(int spalte, int zeile) {
    return spalte >= 0 && spalte <= 18 && zeile >= 0 && zeile <= 18;
}
}  // namespace

void TFuenfGewinntTisch::FuenfGewinntKlick(int spalte, int zeile) {
    if (!EigenerZug() || Farbwahl || Art != ArtFuenfGewinnt) return;
    if (!AufBrett(spalte, zeile) || Brett(spalte, zeile) != 0) return;
    if (Steine < 2 && !ImQuadrat(spalte, zeile)) return;
    // Placing the stone moves AmZug on, so the colour is kept for the message.
    const int farbe = AmZug;
    FuenfGewinntSteinSetzen(farbe, spalte, zeile);
    SiegPruefen();
    Senden("SETZE&" + std::to_string(farbe) + "&" + std::to_string(spalte) + "&" + std::to_string(zeile));
    Zeichnen();
}

// Serves own and received stones alike. The stone count steers the opening: colour 2 sets stones 1
// and 2, colour 1 sets stones 3 to 5, then colour 2 chooses. From stone 6 on the turn alternates.
void TFuenfGewinntTisch::FuenfGewinntSteinSetzen(int farbe, int spalte, int zeile) {
    if (!AufBrett(spalte, zeile) || Brett(spalte, zeile) != 0) return;
    ++Steine;
    Brett(spalte, zeile) = static_cast<std::uint8_t>(farbe);
    LetzteSpalte = spalte;
    LetzteZeile = zeile;
    if (Steine == 1) {
        AmZug = 2;
        Meldung(EigeneFarbe == 2 ? "Setze einen zweiten Stein."
                                 : GegnerName + " wird einen zweiten Stein setzen.");
    } else if (Steine <= 4) {
        AmZug = 1;
        if (EigeneFarbe == 1) Meldung(Steine == 2 ? "Setze drei Steine." : "Setze einen weiteren Stein");
    } else {
        AmZug = 3 - AmZug;
        if (Steine == 5) {
            Farbwahl = true;
            Meldung(AmZug == EigeneFarbe
                        ? "Du wählst die Spielfarbe. Clicke auf einen Stein mit deiner Wunschfarbe."
                        : GegnerName + " wählt die Spielfarbe.");
        }
    }
}

void TFuenfGewinntTisch::AmZugText() {
    Meldung(EigeneFarbe == AmZug ? "Du bist am Zug." : GegnerName + " ist am Zug.");
}

// The choice changes EigeneFarbe and leaves AmZug at 2. Taking 1 therefore hands the next move to
// the opponent, who is now 2, while staying with 2 means moving at once. A click on an empty cell
// or outside leaves the choice open.
void TFuenfGewinntTisch::FarbwahlKlick(int spalte, int zeile) {
    if (!Farbwahl || !EigenerZug()) return;
    const int stein = AufBrett(spalte, zeile) ? Brett(spalte, zeile) : 0;
    if (stein == 1) {
        EigeneFarbe = 1;
        Meldung("Du spielst mit den schwarzen Steinen.");
        Senden("FARBWAHL&1");
    } else if (stein == 2) {
        Meldung("Du spielst mit den weissen Steinen weiter.");
        EigeneFarbe = 2;
        Senden("FARBWAHL&2");
    } else {
        return;
    }
    Farbwahl = false;
    Zeichnen();
    AmZugText();
}

void TFuenfGewinntTisch::SiegPruefen() {
    const int k = FuenfInReiheSuchen(Brett, Marken);
    if (k == 0) return;
    Laeuft = false;
    Meldung(k == EigeneFarbe ? "Du hast gewonnen!" : "Du hast verloren.");
    Zeichnen();
}

// ------------------------------------------------------------------ Muehle

void TFuenfGewinntTisch::MuehleKlick(int a) {
    if (!EigenerZug() || Art != ArtMuehle || a < 1 || a > 24) return;
    const int p = EigeneFarbe;
    // An owed capture goes first, because a player who closed a mill stays on turn until a stone
    // is taken. Otherwise nine placed stones mean moving, fewer mean placing.
    if (M.MussNehmen) {
        if (M.Brett[a] == 3 - p && MuehleSteinNehmen(p, a))
            Senden("NimmPosition&" + std::to_string(p) + "&" + std::to_string(a));
    } else if (M.Gesetzt[p] >= 9) {
        if (M.Start != 0) {
            if (M.Brett[a] != 0) {
                M.Start = M.Ziel = 0;
                Senden("MühleStartZielLöschen");
                Zeichnen();
            } else {
                M.Ziel = a;
                MuehleZiehen(p, M.Start, M.Ziel);
            }
        } else {
            if (M.Brett[a] == p) M.Start = a;
            M.LetzterPunkt = 0;
            // Sent even when the point holds no own stone; the receiver tests the point itself and
            // then leaves its start unchanged.
            Senden("MühleStart&" + std::to_string(p) + "&" + std::to_string(a));
            Zeichnen();
        }
    } else if (M.Brett[a] == 0) {
        MuehleSteinSetzen(p, a);
        Senden("MühleSetzen&" + std::to_string(p) + "&" + std::to_string(a));
    }
}

// With three stones a player may jump to a free point, with four or more a link is needed. A
// refused move also clears the start, so a stone has to be picked again.
bool TFuenfGewinntTisch::MuehleZiehen(int p, int von, int nach) {
    bool getan = false;
    const int n = M.Steine(p);
    const bool gueltig =
        von >= 1 && von <= 24 && nach >= 1 && nach <= 24 && M.Brett[von] == p && M.Brett[nach] == 0;
    if (n == 3 && gueltig) {
        // The old point is emptied first, or the stone would count twice: with stones on 1 and 3,
        // moving 1 to 2 would look like the mill {1, 2, 3}.
        M.Brett[von] = 0;
        MuehleSteinSetzen(p, nach);
        Senden("MühleSprung&" + std::to_string(p) + "&" + std::to_string(von) + "&" + std::to_string(nach));
        getan = true;
    } else if (n >= 4 && gueltig && MuehleVerbunden(von, nach)) {
        M.Brett[von] = 0;
        MuehleSteinSetzen(p, nach);
        Zeichnen();
        Senden("MühleZug&" + std::to_string(p) + "&" + std::to_string(von) + "&" + std::to_string(nach));
        getan = true;
    }
    M.Start = M.Ziel = 0;
    Zeichnen();
    return getan;
}

// Last step of placing, sliding and jumping; the callers have checked p and a. Without a mill
// through a the turn passes on, with one the player stays to take a stone.
void TFuenfGewinntTisch::MuehleSteinSetzen(int p, int a) {
    M.Brett[a] = static_cast<std::uint8_t>(p);
    M.LetzterPunkt = a;
    M.BlinkPunkt = 0;
    if (M.Setzend[p]) {
        ++M.Gesetzt[p];
        if (M.Gesetzt[p] >= 9) M.Setzend[p] = false;
    }
    bool muehle = false;
    for (const auto& m : Muehlen)
        if ((m[0] == a || m[1] == a || m[2] == a) && M.Brett[m[0]] == p && M.Brett[m[1]] == p &&
            M.Brett[m[2]] == p) {
            muehle = true;
            break;
        }
    if (!muehle) {
        MuehleKannZiehen(p);
    } else {
        MuehleMuehlenMarkieren();
        bool frei = false;
        // MuehleSteinNehmen refuses stones in mills, so a capture is demanded just when the
        // opponent has one outside. Without this test the player would be stuck with MussNehmen
        // set.
        for (int i = 1; i <= 24; ++i) frei = frei || (M.Brett[i] == 3 - p && M.MuehlenMarke[i] == 0);
        if (frei) {
            M.MussNehmen = true;
            AmZug = p;
        } else {
            if (p == EigeneFarbe)
                Meldung("Alle Steine von " + GegnerName +
                        " befinden sich in Mühlen. Du kannst keinen Stein stehlen.");
            MuehleKannZiehen(p);
        }
    }
    Zeichnen();
}

// Rebuilds both mark sets from the board. NeueMarke covers the mills through LetzterPunkt; at 0 it
// stays empty, as points start at 1.
void TFuenfGewinntTisch::MuehleMuehlenMarkieren() {
    M.MuehlenMarke.fill(0);
    M.NeueMarke.fill(0);
    for (const auto& m : Muehlen) {
        const std::uint8_t c = M.Brett[m[0]];
        if (c == 0 || M.Brett[m[1]] != c || M.Brett[m[2]] != c) continue;
        const bool neu = m[0] == M.LetzterPunkt || m[1] == M.LetzterPunkt || m[2] == M.LetzterPunkt;
        for (int q : m) {
            M.MuehlenMarke[q] = c;
            if (neu) M.NeueMarke[q] = c;
        }
    }
}

// t takes, and the stone must belong to 3 - t. The marks are rebuilt first so that the mill test
// fits the present board. After a refusal MussNehmen stays set for another try.
bool TFuenfGewinntTisch::MuehleSteinNehmen(int t, int q) {
    MuehleMuehlenMarkieren();
    if (q < 1 || q > 24 || M.Brett[q] != 3 - t) return false;
    if (M.MuehlenMarke[q] != 0) {
        if (t == EigeneFarbe) Meldung("Du darfst dem Gegner keinen Stein aus einer Mühle stehlen.");
        return false;
    }
    M.BlinkPunkt = q;
    M.BlinkNehmer = t;
    M.BlinkZahl = 0;
    M.BlinkLaeuft = true;
    // Seven taken of nine leave two, too few for a mill. MuehleKannZiehen, called below, then
    // returns early because Genommen is above 5, so no second result is announced.
    if (++M.Genommen[t] >= 7) {
        Meldung(t == EigeneFarbe ? "Du hast gewonnen." : "Du hast verloren.");
        Laeuft = false;
    }
    M.Brett[q] = 0;
    M.MussNehmen = false;
    MuehleKannZiehen(t);
    Zeichnen();
    return true;
}

void TFuenfGewinntTisch::MuehleKannZiehen(int m) {
    const int n = 3 - m;
    AmZug = n;
    M.Start = M.Ziel = 0;
    // A player still placing needs no link, and six taken leave 9 - 6 = 3 stones, which may jump;
    // neither is tested for being blocked.
    if (M.Setzend[n] || M.Genommen[m] > 5) return;
    for (const auto& l : MuehleLinks)
        if ((M.Brett[l[0]] == n && M.Brett[l[1]] == 0) || (M.Brett[l[1]] == n && M.Brett[l[0]] == 0)) return;
    if (!Laeuft) return;
    if (n == EigeneFarbe)
        Meldung("Du kannst keinen Stein mehr ziehen und hast deshalb verloren.");
    else
        Meldung("Du hast gewonnen. " + GegnerName + " kann keinen Stein mehr ziehen.");
    Laeuft = false;
}

// Ten calls after a capture keep the blinking going; the eleventh ends it and clears the point.
void TFuenfGewinntTisch::BlinkTakt() {
    if (!M.BlinkLaeuft) return;
    if (++M.BlinkZahl > 10) {
        M.BlinkLaeuft = false;
        M.BlinkPunkt = 0;
    }
    Zeichnen();
}

void TFuenfGewinntTisch::ChatEingabe(const std::string& eingabe) {
    if (!Anzeige || !U.IstNetzSpiel()) return;
    std::string text = eingabe;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::string name = U.SitzName(U.EigenerSitz());
    Senden("CHAT&" + name + "&" + std::to_string(ZeichenZahl(text)) + "&" + text + "&");
    Anzeige->ChatZeile(name + ": " + text);
}

bool TFuenfGewinntTisch::GegnerSitz(int sitz) {
    return sitz != U.EigenerSitz() && sitz == GegnerSitzNummer;
}

// Field 1 is the word, the numbers follow from field 2. START and CHAT come before the seat test:
// START is what sets the opponent's seat on this side, and chat may come from other seats too.
void TFuenfGewinntTisch::MeldungVerarbeiten(int sitz, const std::string& text) {
    if (!Anzeige) return;
    const TBrettText t = BrettTextZerlegen(text);
    const std::string wort = t.Feld(1);
    const int a = t.Zahl(2), b = t.Zahl(3), c = t.Zahl(4);
    if (wort == "START") {
        if (sitz != 1 || sitz == U.EigenerSitz() || (a != 1 && a != 2)) return Abweisen(text);
        EigeneFarbe = a;
        GegnerName = t.Feld(3).substr(0, 30);
        if (GegnerName.empty()) GegnerName = "Gegner";
        EigenerName = t.Feld(4).substr(0, 30);
        GegnerSitzNummer = sitz;
        BrettSpielStarten();
        return;
    }
    if (wort == "CHAT") {
        std::string name, zeile;
        if (!t.ChatLesen(name, zeile)) return Abweisen(text);
        Meldung(name + ": " + zeile);
        return;
    }
    const int gegner = 3 - EigeneFarbe;
    if (!GegnerSitz(sitz) || !Laeuft) return Abweisen(text);
    if (Art == ArtFuenfGewinnt) {
        if (wort == "SETZE") {
            // The same rules as for a click in FuenfGewinntKlick, but for the opponent's colour.
            // AufBrett has to stand before the board access.
            if (Farbwahl || a != gegner || a != AmZug || !AufBrett(b, c) || Brett(b, c) != 0 ||
                (Steine < 2 && !ImQuadrat(b, c)))
                return Abweisen(text);
            FuenfGewinntSteinSetzen(a, b, c);
            Zeichnen();
            SiegPruefen();
        } else if (wort == "FARBWAHL") {
            // Refused when the choice lies with this side. This player gets the colour left over:
            // a 1 makes EigeneFarbe 2, and with AmZug at 2 the next move is here.
            if (!Farbwahl || AmZug == EigeneFarbe || (a != 1 && a != 2)) return Abweisen(text);
            Farbwahl = false;
            if (a == 1) {
                EigeneFarbe = 2;
                Meldung(GegnerName + " wählt die schwarzen Steine. Du spielst mit den weissen Steinen.");
            } else {
                Meldung(GegnerName +
                        " enstscheidet sich für die weissen Steine. Du spielst das Spiel mit den schwarzen "
                        "Steinen.");
                EigeneFarbe = 1;
            }
            Zeichnen();
            AmZugText();
        }
        return;
    }
    // When true, a is 1 or 2, so the tests below ask it first, ahead of indexing M.Setzend with a.
    const bool amZug = a == gegner && a == AmZug;
    if (wort == "MühleSetzen") {
        if (!amZug || !M.Setzend[a] || M.MussNehmen || b < 1 || b > 24 || M.Brett[b] != 0)
            return Abweisen(text);
        MuehleSteinSetzen(a, b);
    } else if (wort == "MühleZug" || wort == "MühleSprung") {
        const bool sprung = wort == "MühleSprung";
        if (!amZug || M.Setzend[a] || M.MussNehmen || b < 1 || b > 24 || c < 1 || c > 24 || M.Brett[b] != a ||
            M.Brett[c] != 0 || (sprung ? M.Steine(a) != 3 : !MuehleVerbunden(b, c)))
            return Abweisen(text);
        M.Brett[b] = 0;
        MuehleSteinSetzen(a, c);
    } else if (wort == "NimmPosition") {
        if (!amZug || !M.MussNehmen || b < 1 || b > 24 || !MuehleSteinNehmen(a, b)) return Abweisen(text);
    } else if (wort == "MühleStart") {
        if (!amZug || b < 1 || b > 24) return Abweisen(text);
        // A point without the opponent's stone is passed over and not refused, since the sender
        // reports such clicks as well.
        if (M.Brett[b] == a) {
            M.Start = b;
            M.LetzterPunkt = 0;
        }
    } else if (wort == "MühleStartZielLöschen") {
        M.Start = M.Ziel = 0;
    }
    Zeichnen();
}

}  // namespace duzo::boardgames
