/*
 * Holds the star-shaped Halma board and its rules for moving. Starten builds the goal areas and
 * then the board; after that FeldKlick picks a piece and moves it on, with ZugPruefen deciding on
 * steps, jumps and searched jump chains. An accepted click changes Brett at once, so Ursprung and
 * Aktuell serve to put the piece back until ZugBeenden records the move and passes the turn. Cells
 * hold 0 for empty, a player number from 1 to 4, or KeinFeld.
 */
#include "duzo/boardgames/halmabrett.h"

#include <algorithm>
#include <cstdlib>

namespace duzo::boardgames {

bool ImGitter(int x, int y) {
    return x >= 0 && y >= 0 && x < HalmaGroesse && y < HalmaGroesse;
}

// The star is two overlapping triangles, one with corners (4, 0), (4, 12), (16, 12), the other
// with (0, 4), (12, 4), (12, 16). (4, 0) fits the first; (3, 3) fits neither.
bool IstLoch(int x, int y) {
    if (!ImGitter(x, y)) return false;
    const bool a = x >= 4 && y <= 12 && x - y <= 4;
    const bool b = x <= 12 && y >= 4 && y - x <= 4;
    return a || b;
}

bool SindNachbarn(TFeld a, TFeld b) {
    for (const TFeld& r : Richtungen)
        if (a.X + r.X == b.X && a.Y + r.Y == b.Y) return true;
    return false;
}

namespace {

// The six star points of the unturned board.
bool Oben(int x, int y) {
    return y >= 0 && y <= 3 && x >= 4 && x <= y + 4;
}
bool ObenRechts(int x, int y) {
    return y >= 4 && y <= 7 && x >= y + 5 && x <= 12;
}
bool UntenRechts(int x, int y) {
    return x >= 13 && x <= 16 && y >= x - 4 && y <= 12;
}
bool Unten(int x, int y) {
    return y >= 13 && y <= 16 && x >= y - 4 && x <= 12;
}
bool UntenLinks(int x, int y) {
    return x >= 4 && x <= 7 && y >= x + 5 && y <= 12;
}
bool ObenLinks(int x, int y) {
    return x >= 0 && x <= 3 && y >= 4 && y <= x + 4;
}

// The start area of player p with that many players.
bool Start(int zahl, int p, int x, int y) {
    // With two or three players the ten holes of a star point are joined by the next row of five,
    // giving 15 pieces; with four players the ten stand alone.
    switch (zahl) {
        case 2:
            if (p == 1) return Oben(x, y) || (y == 4 && x >= 4 && x <= 8);
            return p == 2 && (Unten(x, y) || (y == 12 && x >= 8 && x <= 12));
        case 3:
            if (p == 1) return Unten(x, y) || (y == 12 && x >= 8 && x <= 12);
            if (p == 2) return ObenRechts(x, y) || (x - y == 4 && x >= 8 && x <= 12);
            return p == 3 && (ObenLinks(x, y) || (x == 4 && y >= 4 && y <= 8));
        default:
            if (p == 1) return ObenLinks(x, y);
            if (p == 2) return ObenRechts(x, y);
            if (p == 3) return UntenRechts(x, y);
            return p == 4 && UntenLinks(x, y);
    }
}

}  // namespace

// A goal is the start area mirrored through the centre (8, 8): with two players (4, 0) is a start
// hole of player 1, so (12, 16) belongs to that player's goal.
void THalmaZiele::Aufbauen(int spielerZahl) {
    for (int p = 1; p <= 4; ++p)
        for (int x = 0; x < HalmaGroesse; ++x)
            for (int y = 0; y < HalmaGroesse; ++y)
                Ziel[p][x][y] = p <= spielerZahl && Start(spielerZahl, p, 16 - x, 16 - y);
}

THalmaBrett BrettAufstellen(int spielerZahl, const THalmaZiele& ziele) {
    THalmaBrett b;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            b[x][y] = IstLoch(x, y) ? 0 : KeinFeld;
            for (int p = 1; p <= spielerZahl; ++p)
                if (ziele.IstStart(p, x, y)) b[x][y] = p;
        }
    return b;
}

// Walks back from ziel to the start, whose entry is -1, so the start itself is not in the chain. A
// predecessor is packed as x * HalmaGroesse + y.
std::vector<TFeld> TKettenZiele::KetteZu(TFeld ziel) const {
    std::vector<TFeld> kette;
    for (TFeld f = ziel; Vorgaenger[f.X][f.Y] >= 0;) {
        kette.push_back(f);
        const int v = Vorgaenger[f.X][f.Y];
        f = {v / HalmaGroesse, v % HalmaGroesse};
    }
    std::reverse(kette.begin(), kette.end());
    return kette;
}

// Searches level by level. The first jump to reach a hole sets its predecessor, so a chain has the
// fewest jumps, and the sorting makes the choice between equally short ones repeatable.
void KettenSuchen(const THalmaBrett& brett, const THalmaZiele& ziele, int p, TFeld von, bool nurZiel,
                  TKettenZiele& aus) {
    for (auto& spalte : aus.Vorgaenger) spalte.fill(-1);
    aus.Erreicht.clear();
    // Marks of the search: the start, then one level per jump; the start counts as empty.
    std::array<std::array<std::uint8_t, HalmaGroesse>, HalmaGroesse> marke{};
    marke[von.X][von.Y] = 1;
    std::vector<TFeld> ebene{von}, naechste;
    for (int k = 0; k <= 40 && !ebene.empty(); ++k) {
        naechste.clear();
        // Each level is expanded in grid order.
        std::sort(ebene.begin(), ebene.end(),
                  [](TFeld a, TFeld b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
        for (const TFeld& f : ebene)
            for (const TFeld& r : Richtungen) {
                const int mx = f.X + r.X, my = f.Y + r.Y, lx = f.X + 2 * r.X, ly = f.Y + 2 * r.Y;
                if (!ImGitter(lx, ly) || marke[lx][ly] || brett[lx][ly] != 0) continue;
                if (marke[mx][my]) continue;  // the start, left by the piece
                const std::int32_t mitte = brett[mx][my];
                if (mitte < 1 || mitte > 4) continue;
                // With nurZiel the landings in between must lie in the goal too, not just the last
                // one.
                if (nurZiel && !ziele.IstZiel(p, lx, ly)) continue;
                marke[lx][ly] = 1;
                aus.Vorgaenger[lx][ly] = static_cast<std::int16_t>(f.X * HalmaGroesse + f.Y);
                naechste.push_back({lx, ly});
            }
        std::swap(ebene, naechste);
    }
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y)
            if (aus.Vorgaenger[x][y] >= 0) aus.Erreicht.push_back({x, y});
}

std::optional<std::vector<TFeld>> SprungKette(const THalmaBrett& brett, const THalmaZiele& ziele, int p,
                                              TFeld von, TFeld nach, bool nurZiel) {
    if (!ImGitter(nach.X, nach.Y)) return std::nullopt;
    TKettenZiele z;
    KettenSuchen(brett, ziele, p, von, nurZiel, z);
    if (z.Vorgaenger[nach.X][nach.Y] < 0) return std::nullopt;
    return z.KetteZu(nach);
}

void THalmaSpiel::Zuruecksetzen() {
    Auswahl = 0;
    Ursprung = Aktuell = LetzterKlick = TFeld{};
}

void THalmaSpiel::Starten(int spielerZahl) {
    SpielerZahl = std::clamp(spielerZahl, 2, 4);
    Besucht.clear();
    AmZug = VorherigerZieher = 1;
    Ziele.Aufbauen(SpielerZahl);
    Zuruecksetzen();
    Brett = BrettAufstellen(SpielerZahl, Ziele);
    Zuege.clear();
    Wache = -1;
    KettenErlaubnis = 2;
    Laeuft = true;
}

// o is where the move began, c where the piece stands, d where it should go. On success the board
// is already changed; kette stays empty for a step or a single jump.
bool THalmaSpiel::ZugPruefen(bool kettenSuche, int p, TFeld o, TFeld c, TFeld d, std::vector<TFeld>& kette) {
    kette.clear();
    if (!ImGitter(c.X, c.Y) || !ImGitter(d.X, d.Y) || !ImGitter(o.X, o.Y)) return false;
    if (Brett[c.X][c.Y] != p || Brett[d.X][d.Y] != 0) return false;
    const bool ausZiel = Ziele.IstZiel(p, o.X, o.Y);
    if (ZielRegel && ausZiel && !Ziele.IstZiel(p, d.X, d.Y)) return false;
    bool gueltig = false;
    if (SindNachbarn(c, d)) {
        gueltig = c == o;
    } else if (std::abs(c.X - o.X) == 1 || std::abs(c.Y - o.Y) == 1) {
        // A distance of 1 from the origin means a step was made, which ends the moving. Jumps
        // shift by even amounts: from (4, 4), a piece now on (6, 4) may go on, one on (5, 4) may
        // not.
        gueltig = false;
    } else {
        for (const TFeld& r : Richtungen)
            if (d.X == c.X + 2 * r.X && d.Y == c.Y + 2 * r.Y) {
                const std::int32_t mitte = Brett[c.X + r.X][c.Y + r.Y];
                gueltig = mitte >= 1 && mitte <= 4;
                break;
            }
        if (!gueltig && kettenSuche && KettenErlaubnis > 0) {
            if (auto k = SprungKette(Brett, Ziele, p, c, d, ZielRegel && ausZiel)) {
                kette = std::move(*k);
                gueltig = true;
            } else {
                // A failed search uses up one of the two that Starten grants; at 0 steps and
                // single jumps remain.
                --KettenErlaubnis;
            }
        }
    }
    if (!gueltig) return false;
    Brett[c.X][c.Y] = 0;
    Brett[d.X][d.Y] = p;
    return true;
}

void THalmaSpiel::FeldKlick(bool kettenSuche, int x, int y, std::vector<TFeld>& kette) {
    kette.clear();
    if (!ImGitter(x, y) || Brett[x][y] == KeinFeld) return;
    const TFeld d{x, y};
    LetzterKlick = d;
    if (Auswahl == 0) {
        if (Brett[x][y] != AmZug) return;
        Ursprung = d;
        Besucht.assign(1, d);
        Aktuell = d;
        Auswahl = 2;
        return;
    }
    std::vector<TFeld> k;
    if (Brett[x][y] != 0 || !ZugPruefen(kettenSuche, AmZug, Ursprung, Aktuell, d, k)) {
        // The piece goes back to where the move began.
        if (Aktuell.Gesetzt()) Brett[Aktuell.X][Aktuell.Y] = 0;
        // Comes after clearing the current hole: before the first move both are the same hole, and
        // the other order would erase the piece.
        if (Ursprung.Gesetzt()) Brett[Ursprung.X][Ursprung.Y] = AmZug;
        Aktuell = Ursprung = TFeld{};
        Auswahl = 0;
        Besucht.clear();
        return;
    }
    Aktuell = d;
    if (k.empty()) k.push_back(d);
    for (const TFeld& f : k)
        if (Besucht.size() < BesuchtGrenze) Besucht.push_back(f);
    kette = std::move(k);
}

bool THalmaSpiel::ZugBeenden(int x, int y) {
    if (!ImGitter(x, y) || Brett[x][y] != AmZug || !(LetzterKlick == TFeld{x, y})) return false;
    THalmaZug z;
    z.Spieler = AmZug;
    z.Start = Besucht.empty() ? TFeld{x, y} : Besucht.front();
    z.Ende = {x, y};
    z.Besucht = Besucht;
    Zuege.push_back(std::move(z));
    Zuruecksetzen();
    // Has to be noted before NaechsterSpieler changes AmZug.
    VorherigerZieher = AmZug;
    NaechsterSpieler();
    return true;
}

// The goal must be full with at least one own piece in it, so a foreign piece left there does not
// keep the player from finishing.
bool THalmaSpiel::HatBeendet(int p) const {
    bool eigene = false;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (!Ziele.IstZiel(p, x, y)) continue;
            if (Brett[x][y] == 0) return false;
            eigene = eigene || Brett[x][y] == p;
        }
    return eigene;
}

std::string THalmaSpiel::FertigeSpieler() const {
    static const char* const reihenfolge[5] = {"", "", "21", "123", "3241"};
    std::string fertig;
    for (const char* c = reihenfolge[SpielerZahl]; *c; ++c)
        if (HatBeendet(*c - '0')) fertig += *c;
    return fertig;
}

// Goes round past finished players: of three, if 2 has moved and 3 is finished, 1 is next. With
// all finished, SpielerZahl steps lead back to the same player.
void THalmaSpiel::NaechsterSpieler() {
    const std::string fertig = FertigeSpieler();
    for (int i = 0; i < SpielerZahl; ++i) {
        AmZug = AmZug % SpielerZahl + 1;
        if (fertig.find(static_cast<char>('0' + AmZug)) == std::string::npos) break;
    }
}

// Puts a half-made move back first, then reverses the last recorded one. Without a recorded move
// nothing happens, even to a piece being moved.
void THalmaSpiel::Zuruecknehmen() {
    if (Zuege.empty()) return;
    if (Auswahl == 2) {
        if (Aktuell.Gesetzt()) Brett[Aktuell.X][Aktuell.Y] = 0;
        if (Ursprung.Gesetzt()) Brett[Ursprung.X][Ursprung.Y] = AmZug;
    }
    Zuruecksetzen();
    const THalmaZug z = Zuege.back();
    Zuege.pop_back();
    Brett[z.Ende.X][z.Ende.Y] = 0;
    Brett[z.Start.X][z.Start.Y] = z.Spieler;
    AmZug = z.Spieler;
    VorherigerZieher = Zuege.empty() ? 1 : Zuege.back().Spieler;
    Besucht = Zuege.empty() ? std::vector<TFeld>{} : Zuege.back().Besucht;
    Wache = -1;
}

}  // namespace duzo::boardgames
