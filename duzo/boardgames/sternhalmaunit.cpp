/*
 * Runs the board game's table: it turns clicks, network messages and computer moves into calls on
 * the game state S and reports the results to the display and the other players. Oeffnen has to
 * come first, since without a display most entry points return at once, and a game start then sets
 * S.Laeuft, which clicks and incoming moves need. A left click moves a piece and goes out as "CL",
 * a right click ends the move and goes out as "BS"; MeldungVerarbeiten replays both on the
 * receiving side. Offline, ComputerWennDran answers after a game start or a move end. The rest
 * turns the view and manages the colours.
 */
#include "duzo/boardgames/sternhalmaunit.h"

#include <algorithm>

#include "common/texte.h"
#include "duzo/engine/zufall.h"

namespace duzo::boardgames {

namespace {
// Goes halfway to white, rounding down: (255, 0, 0) becomes (255, 127, 127).
TRgb Hell(TRgb c) {
    return {(c.R + 255) / 2, (c.G + 255) / 2, (c.B + 255) / 2};
}
// A third of a turn about the centre (8, 8), which stays in place. Three turns lead back: (4, 0),
// (16, 12), (4, 12), (4, 0).
TFeld Drittel(TFeld f) {
    return {16 - f.Y, f.X - f.Y + 8};
}
// The inverse of Drittel: (16, 12) becomes (12 - 16 + 8, 16 - 16) = (4, 0).
TFeld DrittelZurueck(TFeld f) {
    return {f.Y - f.X + 8, 16 - f.X};
}
TFeld Halb(TFeld f) {
    return {16 - f.X, 16 - f.Y};
}
// The turns of the view: thirds, then a half.
void Drehungen(int zahl, int eigene, int& drittel, bool& halb) {
    drittel = 0;
    halb = false;
    // Without an own number, as before the first game, the board is shown unturned.
    if (eigene < 1) return;
    // With two players, player 1 starts at the top around (4, 0); the half turn brings that tip to
    // (12, 16), so either player sees the own start at the bottom.
    if (zahl == 2)
        halb = eigene == 1;
    else if (zahl == 3)
        drittel = eigene - 1;
    else {
        drittel = eigene == 1 || eigene == 3 ? 2 : 1;
        halb = eigene >= 3;
    }
}
constexpr int kNamenGrenze = 30;
}  // namespace

TFeld HalmaAnsichtDrehen(int zahl, int eigene, TFeld f) {
    int d;
    bool h;
    Drehungen(zahl, eigene, d, h);
    for (int i = 0; i < d; ++i) f = Drittel(f);
    return h ? Halb(f) : f;
}

// Has to stay the exact inverse of HalmaAnsichtDrehen, or clicks would land on other cells than
// those shown. For player 1 of four, (4, 0) is shown at (4, 12), and two turns back lead over (16,
// 12) to (4, 0).
TFeld HalmaKlickZurueckDrehen(int zahl, int eigene, TFeld f) {
    int d;
    bool h;
    Drehungen(zahl, eigene, d, h);
    if (h) f = Halb(f);
    for (int i = 0; i < d; ++i) f = DrittelZurueck(f);
    return f;
}

// Index 0 is not used. The light colours are computed from entries 1, 2, 3 and 10, so those have
// to be set before them.
std::array<TRgb, 12> HalmaFarbenStandard() {
    std::array<TRgb, 12> f{};
    f[1] = {255, 0, 0};
    f[2] = {255, 255, 0};
    f[3] = {0, 0, 255};
    f[4] = {0, 255, 255};
    f[5] = {0, 0, 0};
    f[6] = {192, 192, 192};
    f[10] = {0, 255, 0};
    f[7] = Hell(f[1]);
    f[8] = Hell(f[2]);
    f[9] = Hell(f[3]);
    f[11] = Hell(f[10]);
    return f;
}

namespace {
// The first three "&"-separated fields, each 1..255; false when one is not.
bool FarbeGueltig(const std::string& eintrag, TRgb& farbe) {
    // The leading "0&" shifts the colour to fields 1 to 3. `farbe` is written after all three have
    // passed, so a bad entry leaves the caller's default in place.
    const TBrettText t = BrettTextZerlegen("0&" + eintrag);
    int v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = t.Zahl(static_cast<std::size_t>(i) + 1);
        if (v[i] < 1 || v[i] > 255) return false;
    }
    farbe = {v[0], v[1], v[2]};
    return true;
}
std::string FarbSchluessel(int i) {
    return "C" + std::to_string(i);
}
}  // namespace

// Begins with the defaults and replaces what the settings hold. The ascending order matters,
// because a light colour without a valid entry is derived from a base colour that has to be loaded
// by then.
void THalmaFarben::Laden(TBrettUmgebung& u) {
    F = HalmaFarbenStandard();
    for (int i = 1; i <= 11; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (FarbeGueltig(u.EinstellungText("Halma", FarbSchluessel(i), ""), F[k])) continue;
        // The light colours 7, 8, 9 and 11 lighten colours 1, 2, 3 and 10 as loaded.
        if (i == 7 || i == 8 || i == 9) F[k] = Hell(F[k - 6]);
        if (i == 11) F[k] = Hell(F[10]);
    }
}

void THalmaFarben::Speichern(TBrettUmgebung& u) {
    for (int i = 1; i <= 11; ++i) {
        const TRgb& c = F[static_cast<std::size_t>(i)];
        u.EinstellungTextSchreiben(
            "Halma", FarbSchluessel(i),
            std::to_string(c.R) + "&" + std::to_string(c.G) + "&" + std::to_string(c.B) + "&");
    }
}

// The stored entries are deleted, not overwritten, so a later Laden finds none and falls back to
// the defaults as well.
void THalmaFarben::Standard(TBrettUmgebung& u) {
    for (int i = 1; i <= 11; ++i) u.EinstellungLoeschen("Halma", FarbSchluessel(i));
    F = HalmaFarbenStandard();
    Bearbeiten = false;
}

// Returns 0 for a colour not in the table. Aendern refuses duplicates because a colour is traced
// back to its element here; if two are equal, the higher index wins.
int THalmaFarben::IndexVon(TRgb c) const {
    for (int i = 11; i >= 1; --i)
        if (F[static_cast<std::size_t>(i)] == c) return i;
    return 0;
}

// Changes the colour in memory alone; BearbeitenBeenden decides whether it is saved or replaced by
// the stored one. The element's own present colour does not count as taken.
bool THalmaFarben::Aendern(TBrettUmgebung& u, int index, TRgb neu) {
    if (index < 1 || index > 11) return false;
    for (int i = 1; i <= 11; ++i)
        if (i != index && F[static_cast<std::size_t>(i)] == neu) {
            u.Fehler(
                "Ein anderes Element ist bereits mit dieser Farbe eingefärbt.\nWähle eine andere Farbe aus.");
            return false;
        }
    F[static_cast<std::size_t>(index)] = neu;
    return true;
}

void THalmaFarben::BearbeitenBeenden(TBrettUmgebung& u) {
    Bearbeiten = false;
    if (u.Frage("Willst du die Änderungen übernehmen?"))
        Speichern(u);
    else
        Laden(u);
}

// Shows a filled board without starting a game. The target areas are built before the board, which
// is set up from them.
void THalmaTisch::Oeffnen(TBrettAnzeige& anzeige) {
    Anzeige = &anzeige;
    GesendeteTexte = 0;
    S.Zuege.clear();
    S.EigeneNummer = 0;
    S.AmZug = 1;
    S.SpielerZahl = U.IstNetzSpiel() ? std::clamp(VerbundenePositionen(), 2, 4) : 2;
    S.Ziele.Aufbauen(S.SpielerZahl);
    S.Brett = BrettAufstellen(S.SpielerZahl, S.Ziele);
    S.Laeuft = false;
}

// The farewell has to go out before the network game is ended. Anzeige is cleared before the calls
// into U, so a second call of this method from there would return at once.
void THalmaTisch::Schliessen() {
    if (!Anzeige) return;
    if (U.IstNetzSpiel()) {
        const std::string name = U.SitzName(U.EigenerSitz());
        const std::string text = "... Halmafenster geschlossen.";
        Senden("CHAT&" + name + "&" + std::to_string(ZeichenZahl(text)) + "&" + text + "&");
    }
    Anzeige = nullptr;
    S.Laeuft = false;
    U.TischFensterZeigen(true);
    U.NetzSpielBeenden(24);
}

// Can be below 2 while players are missing, which is why callers clamp the result to 2..4.
int THalmaTisch::VerbundenePositionen() {
    int n = 0;
    for (int p = 1; p <= 4; ++p)
        if (U.IstPositionVerbunden(p)) ++n;
    return n;
}

// Prefixes a running number that begins at 1 after Oeffnen; this is why receivers find the word in
// field 1 and its arguments from field 2 on. Offline nothing is sent or counted.
void THalmaTisch::Senden(const std::string& text) {
    if (!U.IstNetzSpiel()) return;
    U.Senden(MeldungHalma, std::to_string(++GesendeteTexte) + "&" + text);
}

bool THalmaTisch::ZielRegelGilt() {
    if (!U.IstNetzSpiel()) return true;
    for (int p = 1; p <= 4; ++p) {
        if (!U.IstPositionVerbunden(p)) continue;
        std::string ziffern = U.SitzVersion(U.SitzAnPosition(p));
        std::erase(ziffern, '.');
        std::int64_t version = 0;
        if (!common::GanzeZahlLesen(ziffern, version) || version < 2876) return false;
    }
    return true;
}

// S.EigeneNummer has to be set before, and offline the computer's tables too, because the last
// call may already make the computer's first move.
void THalmaTisch::SpielStart(int spielerZahl) {
    S.Starten(spielerZahl);
    S.ZielRegel = ZielRegelGilt();
    GemeldetFertig.clear();
    U.TischFensterZeigen(false);
    Zeichnen();
    ComputerWennDran();
}

void THalmaTisch::NeuesSpiel() {
    if (!Anzeige) return;
    if (U.IstNetzSpiel() && !U.IstServer()) {
        U.Hinweis("Nur der Server (" + U.SitzName(1).substr(0, kNamenGrenze) +
                  ") kann ein neues Spiel starten.");
        return;
    }
    if (S.Laeuft && !U.Frage("Willst du das momentane Spiel abbrechen?")) return;
    ZufallsStartwertSetzen(static_cast<std::int32_t>(U.Uhrzeit()));
    if (!U.IstNetzSpiel()) {
        S.EigeneNummer = Random(2) + 1;
        THalmaZiele z;
        z.Aufbauen(2);
        // The search reads these tables, so they are built before SpielStart.
        Computer.ZielTabellen(z);
        S.Namen = {};
        SitzVonNummer = {};
        SpielStart(2);
        return;
    }
    NetzSpielStarten();
}

// The server draws its own number at random and gives the others theirs, then starts its own game
// with the same distribution.
void THalmaTisch::NetzSpielStarten() {
    if (!Anzeige || !U.IstNetzSpiel() || !U.IstServer()) return;
    const int zahl = std::clamp(VerbundenePositionen(), 2, 4);
    const int eigene = Random(zahl) + 1;
    SitzVonNummer = {};
    std::array<std::string, 5> namen{};
    SitzVonNummer[eigene] = U.EigenerSitz();
    if (zahl == 2) {
        for (int pos = 2; pos <= 4; ++pos)
            if (U.IstPositionVerbunden(pos)) SitzVonNummer[3 - eigene] = U.SitzAnPosition(pos);
        // The message carries the receiver's number: if the server drew 1, it sends "START&2".
        Senden("START&" + std::to_string(3 - eigene));
    } else {
        std::string wer = "WERISTWER&" + std::to_string(U.EigenerSitz()) + "&" + std::to_string(eigene);
        int n = eigene;
        for (int pos = 2; pos <= 4; ++pos) {
            if (!U.IstPositionVerbunden(pos)) continue;
            // Numbers go on cyclically from the server's: with three players and the server as 2,
            // the next positions get 3 and 1.
            n = n % zahl + 1;
            const int sitz = U.SitzAnPosition(pos);
            SitzVonNummer[n] = sitz;
            wer += "&" + std::to_string(sitz) + "&" + std::to_string(n);
        }
        Senden(wer);
        // The names have to follow "WERISTWER", because a receiver clears its names on that
        // message.
        std::string namenText = "HALMANAMEN";
        for (int i = 1; i <= 4; ++i) {
            namen[i] = SitzVonNummer[i] ? U.SitzName(SitzVonNummer[i]) : std::string();
            namenText += "&" + std::to_string(i) + "&" + namen[i];
        }
        Senden(namenText);
    }
    S.EigeneNummer = eigene;
    SpielStart(zahl);
    S.Namen = namen;
    Zeichnen();
}

void THalmaTisch::LinksKlick(int x, int y) {
    if (!Anzeige || !S.Laeuft || !LokalAmZug() || !ImGitter(x, y) || S.Brett[x][y] == KeinFeld) return;
    std::vector<TFeld> kette;
    S.FeldKlick(true, x, y, kette);
    // Receivers replay clicks without a chain search, so each landing cell of a chain goes out as
    // a click of its own.
    if (kette.size() >= 2) {
        for (const TFeld& f : kette)
            Senden("CL&" + std::to_string(S.AmZug) + "&" + std::to_string(f.X) + "&" + std::to_string(f.Y));
    } else {
        Senden("CL&" + std::to_string(S.AmZug) + "&" + std::to_string(x) + "&" + std::to_string(y));
    }
    Zeichnen();
}

void THalmaTisch::RechtsKlick(int x, int y) {
    if (!Anzeige || !S.Laeuft || !LokalAmZug() || !ImGitter(x, y) || S.Brett[x][y] == KeinFeld) return;
    // Packs move count and cell into one number: 12 moves and cell (8, 9) give 120809. A right
    // click equal to the last accepted one is ignored.
    const int code = S.Zugzahl() * 10000 + x * 100 + y;
    if (code == S.Wache) return;
    // Kept because ending the move can pass the turn on, while the message has to name the player
    // who moved.
    const int spieler = S.AmZug;
    if (S.ZugBeenden(x, y)) {
        S.Wache = code;
        S.KettenErlaubnis = 2;
        FertigMelden();
    }
    Senden("BS&" + std::to_string(spieler) + "&" + std::to_string(x) + "&" + std::to_string(y));
    Zeichnen();
    ComputerWennDran();
}

void THalmaTisch::Zurueck() {
    if (!Anzeige || !Offline()) return;
    // One move a press; the computer's own taken back leaves it to move, and it waits: a second
    // "<<" takes back the human's move before it.
    S.Zuruecknehmen();
    const std::string fertig = S.FertigeSpieler();
    // Players no longer finished are forgotten, so they are announced again, with the right place,
    // when they finish anew.
    std::erase_if(GemeldetFertig, [&](char c) { return fertig.find(c) == std::string::npos; });
    Zeichnen();
}

// A name from the name list comes first, then "Der Computer" offline, then the name of the seat,
// and last the bare number. Seat 0 means that none is assigned.
std::string THalmaTisch::NameVon(int nummer) {
    if (nummer >= 1 && nummer <= 4 && !S.Namen[static_cast<std::size_t>(nummer)].empty())
        return S.Namen[static_cast<std::size_t>(nummer)];
    if (Offline()) return "Der Computer";
    if (nummer >= 1 && nummer <= 4 && SitzVonNummer[static_cast<std::size_t>(nummer)] != 0)
        return U.SitzName(SitzVonNummer[static_cast<std::size_t>(nummer)]);
    return "Spieler " + std::to_string(nummer);
}

// GemeldetFertig holds the digits of the players already announced, in order, so its length is the
// place just reached: with "2" stored, player 1 makes it "21" and comes second. This also keeps
// repeated calls from announcing a player twice.
void THalmaTisch::FertigMelden() {
    if (!Anzeige) return;
    for (const char c : S.FertigeSpieler()) {
        if (GemeldetFertig.find(c) != std::string::npos) continue;
        GemeldetFertig += c;
        const int n = c - '0';
        const std::string platz = std::to_string(GemeldetFertig.size());
        if (GemeldetFertig.size() == 1)
            Anzeige->ChatZeile(n == S.EigeneNummer ? "Du hast gewonnen! Alle deine Steine sind im Ziel."
                                                   : NameVon(n) + " hat gewonnen! Alle Steine sind im Ziel.");
        else
            Anzeige->ChatZeile(n == S.EigeneNummer ? "Du bist als " + platz + ". im Ziel."
                                                   : NameVon(n) + " ist als " + platz + ". im Ziel.");
        if (static_cast<int>(GemeldetFertig.size()) == S.SpielerZahl)
            Anzeige->ChatZeile("Das Spiel ist zu Ende.");
    }
}

void THalmaTisch::ChatEingabe(const std::string& eingabe) {
    if (!Anzeige || !U.IstNetzSpiel()) return;
    std::string text = eingabe;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::string name = U.SitzName(U.EigenerSitz());
    Senden("CHAT&" + name + "&" + std::to_string(ZeichenZahl(text)) + "&" + text + "&");
    Anzeige->ChatZeile(name + ": " + text);
}

void THalmaTisch::Abweisen(const std::string& grund) {
    ++Abgewiesen;
    U.FehlerLoggen("HalmaMeldung abgewiesen: " + grund);
}

// `sitz` is the sender's seat. Game starts and names are accepted from seat 1 alone, and moves
// from the seat whose number is to move. Rejected messages are counted and logged; unknown words
// are ignored.
void THalmaTisch::MeldungVerarbeiten(int sitz, const std::string& text) {
    if (!Anzeige) return;
    const TBrettText t = BrettTextZerlegen(text);
    const std::string wort = t.Feld(1);
    const bool vomServer = sitz == 1;
    if (wort == "START") {
        const int n = t.Zahl(2);
        if (!vomServer || n < 1 || n > 2) return Abweisen(text);
        S.EigeneNummer = n;
        SitzVonNummer = {};
        SitzVonNummer[n] = U.EigenerSitz();
        SitzVonNummer[3 - n] = sitz;
        S.Namen = {};
        SpielStart(2);
    } else if (wort == "WERISTWER") {
        if (!vomServer) return Abweisen(text);
        const int zahl = std::clamp(VerbundenePositionen(), 2, 4);
        std::array<int, 5> sitze{};
        int eigene = 0;
        for (std::size_t i = 2; i + 1 < t.Felder.size(); i += 2) {
            const int s = t.Zahl(i), n = t.Zahl(i + 1);
            // Unusable pairs are skipped. The seats are gathered in a local table, so a list
            // without the own seat is rejected before it changes the game.
            if (s < 1 || s > 4 || n < 1 || n > zahl) continue;
            sitze[n] = s;
            if (s == U.EigenerSitz()) eigene = n;
        }
        if (eigene == 0) return Abweisen(text);
        S.EigeneNummer = eigene;
        SitzVonNummer = sitze;
        S.Namen = {};
        SpielStart(zahl);
    } else if (wort == "HALMANAMEN") {
        if (!vomServer) return Abweisen(text);
        for (std::size_t i = 2; i + 1 < t.Felder.size(); i += 2) {
            const int n = t.Zahl(i);
            if (n >= 1 && n <= 4) S.Namen[n] = t.Feld(i + 1).substr(0, kNamenGrenze);
        }
        Zeichnen();
    } else if (wort == "CL" || wort == "BS") {
        const int x = t.Zahl(3), y = t.Zahl(4);
        if (!S.Laeuft || SitzVonNummer[S.AmZug] != sitz || sitz == U.EigenerSitz()) return Abweisen(text);
        // The grid test comes first, because the board is indexed with these numbers.
        if (!ImGitter(x, y) || S.Brett[x][y] == KeinFeld) return Abweisen(text);
        if (wort == "CL") {
            std::vector<TFeld> kette;
            // No chain search here: the sender has already split a chain into single clicks.
            S.FeldKlick(false, x, y, kette);
        } else if (S.ZugBeenden(x, y)) {
            FertigMelden();
        } else {
            return Abweisen(text);
        }
        Zeichnen();
    } else if (wort == "CHAT") {
        std::string name, zeile;
        if (!t.ChatLesen(name, zeile)) return Abweisen(text);
        Anzeige->ChatZeile(name + ": " + zeile);
    }
}

// Ends when the human is to move or both have finished. The bound of 500 stops the loop if a move
// leaves the turn unchanged, as when ComputerZug catches an exception.
void THalmaTisch::ComputerWennDran() {
    // The computer moves again while the human, having finished, is skipped.
    for (int i = 0; i < 500 && Offline() && S.Laeuft && S.EigeneNummer != 0 && S.AmZug != S.EigeneNummer &&
                    S.FertigeSpieler().size() < 2;
         ++i)
        ComputerZug();
}

void THalmaTisch::ComputerZug() {
    try {
        const int c = S.AmZug;
        const int stufe = U.EinstellungZahl("Halma", "Level", 2);
        THalmaWahl w = Computer.Waehlen(S.Brett, c, stufe, S.Zugzahl());
        LetzteBewertung = std::to_string(w.Knoten) + " " + std::to_string(w.Wert);
        if (Anzeige) Anzeige->BewertungZeigen(LetzteBewertung);
        std::vector<TFeld> pfad = w.Pfad;
        // A path that does not fit the board is replaced by the best single step, first among
        // those that gain ground, then among all permitted ones.
        if (!THalmaComputer::ZugfolgePruefen(c, S.Brett, pfad)) {
            U.InfoKanal("Halma Zugfolge nicht OK", 0);
            TFeld von, nach;
            const bool endspiel = Computer.ImZiel(S.Brett, c) == 14;
            Computer.BesterSchritt(endspiel, c, S.Brett, false, von, nach);
            if (!nach.Gesetzt()) Computer.BesterSchritt(endspiel, c, S.Brett, true, von, nach);
            pfad.clear();
            if (nach.Gesetzt()) pfad = {von, nach};
        }
        if (pfad.empty()) {
            // No step at all: the computer lets the turn pass.
            S.NaechsterSpieler();
            Zeichnen();
            return;
        }
        // With no piece selected, the first click on the path's start cell picks the piece up and
        // the following ones move it, just as a player's clicks do.
        S.Auswahl = 0;
        std::vector<TFeld> kette;
        for (const TFeld& f : pfad) {
            S.FeldKlick(false, f.X, f.Y, kette);
            Senden("CL&" + std::to_string(c) + "&" + std::to_string(f.X) + "&" + std::to_string(f.Y));
        }
        const TFeld e = pfad.back();
        if (S.ZugBeenden(e.X, e.Y)) FertigMelden();
        Senden("BS&" + std::to_string(c) + "&" + std::to_string(e.X) + "&" + std::to_string(e.Y));
        Zeichnen();
    } catch (const std::exception&) {
        U.FehlerLoggen("computerzieht");
    }
}

}  // namespace duzo::boardgames
