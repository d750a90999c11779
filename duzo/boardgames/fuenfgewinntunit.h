#pragma once
// The window of five in a row (game kind 19) and Muehle (game kind 20) as logic: both games'
// rules, the opening with the colour choice, the mills, the texts of the table link (code 188)
// with every received text checked before it touches a board, and the chat. Two players, no
// computer; offline the own side is drawn and nobody plays the other.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/boardgames/brettumgebung.h"

namespace duzo::boardgames {

inline constexpr int ArtFuenfGewinnt = 19;
inline constexpr int ArtMuehle = 20;

// Five in a row: 19 x 19 cells, addressed -1..19 with an empty border.
struct TFuenfBrett {
    std::array<std::array<std::uint8_t, 21>, 21> Z{};
    std::uint8_t& operator()(int spalte, int zeile) { return Z[spalte + 1][zeile + 1]; }
    std::uint8_t operator()(int spalte, int zeile) const { return Z[spalte + 1][zeile + 1]; }
};
// The colour of a line of exactly five (0: none); its cells are marked in `marken`.
int FuenfInReiheSuchen(const TFuenfBrett& brett, TFuenfBrett& marken);

// The Muehle board: the points' design coordinates, the 16 mills and the 32 links.
struct TPunkt {
    int X, Y;
};
extern const std::array<TPunkt, 25> MuehlePunkte;  // 1..24
extern const std::array<std::array<int, 3>, 16> Muehlen;
extern const std::array<std::array<int, 2>, 32> MuehleLinks;
bool MuehleVerbunden(int a, int b);

struct TMuehleZustand {
    std::array<std::uint8_t, 25> Brett{};
    std::array<int, 3> Gesetzt{}, Genommen{};
    std::array<bool, 3> Setzend{};
    bool MussNehmen = false;
    std::array<std::uint8_t, 25> MuehlenMarke{}, NeueMarke{};
    int LetzterPunkt = 0, Start = 0, Ziel = 0;
    int BlinkPunkt = 0, BlinkNehmer = 0, BlinkZahl = 0;
    bool BlinkLaeuft = false;
    int Steine(int p) const;
};

class TFuenfGewinntTisch {
  public:
    explicit TFuenfGewinntTisch(TBrettUmgebung& umgebung) : U(umgebung) {}

    int Art = ArtFuenfGewinnt;
    TBrettAnzeige* Anzeige = nullptr;
    int EigeneFarbe = 1, AmZug = 2;
    bool Laeuft = false;
    std::string GegnerName, EigenerName;
    int GesendeteTexte = 0;
    int Abgewiesen = 0;
    // Five in a row.
    TFuenfBrett Brett, Marken;
    int Steine = 0;
    bool Farbwahl = false;
    int LetzteSpalte = -1, LetzteZeile = -1;
    // Muehle.
    TMuehleZustand M;

    void Oeffnen(TBrettAnzeige& anzeige, int art);
    void Schliessen();
    void NeuesSpiel();
    void NetzSpielStarten();
    void BrettSpielStarten();
    // Five in a row: the local player's click on a cell (-1..: outside), the colour choice.
    void FuenfGewinntKlick(int spalte, int zeile);
    void FarbwahlKlick(int spalte, int zeile);
    void FuenfGewinntSteinSetzen(int farbe, int spalte, int zeile);
    // Muehle: the local player's click on the nearest point.
    void MuehleKlick(int punkt);
    void MuehleSteinSetzen(int p, int punkt);
    bool MuehleZiehen(int p, int von, int nach);
    bool MuehleSteinNehmen(int nehmer, int punkt);
    void MuehleKannZiehen(int m);
    void MuehleMuehlenMarkieren();
    void BlinkTakt();
    void ChatEingabe(const std::string& text);
    void MeldungVerarbeiten(int sitz, const std::string& text);
    // The window's clicks only count for the own colour at the own turn of a running game.
    bool EigenerZug() const { return Laeuft && EigeneFarbe == AmZug; }

  private:
    TBrettUmgebung& U;
    void Senden(const std::string& text);
    void Meldung(const std::string& text);
    void Zeichnen() {
        if (Anzeige) Anzeige->Zeichnen();
    }
    void SiegPruefen();
    void AmZugText();
    void Abweisen(const std::string& grund);
    bool GegnerSitz(int sitz);
    int GegnerSitzNummer = 0;
};

}  // namespace duzo::boardgames
