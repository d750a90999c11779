#pragma once
// Chinese checkers as the window plays it: the game and its rules, the computer offline, the
// texts of the table link (code 187) with every received text checked before it touches the
// board, the view's rotation, the colours and the chat. The window draws it and forwards input.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/boardgames/brettumgebung.h"
#include "duzo/boardgames/halmabrett.h"
#include "duzo/boardgames/halmacomputer.h"

namespace duzo::boardgames {

// The view turned so that the own start area is at the bottom, and back.
TFeld HalmaAnsichtDrehen(int spielerZahl, int eigene, TFeld f);
TFeld HalmaKlickZurueckDrehen(int spielerZahl, int eigene, TFeld f);

struct TRgb {
    int R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};
// The eleven default colours (index 1..11).
std::array<TRgb, 12> HalmaFarbenStandard();

// The board's eleven colours in the settings and the window's colour-edit mode: the user clicks an
// element, picks its new colour, and at the end keeps the changes or takes the stored ones again.
struct THalmaFarben {
    std::array<TRgb, 12> F = HalmaFarbenStandard();
    bool Bearbeiten = false;
    // From [Halma] C1..C11 ("r&g&b&", each 1..255): a bad entry is its default, and a light
    // colour's default lightens the colour loaded before it.
    void Laden(TBrettUmgebung& u);
    void Speichern(TBrettUmgebung& u);
    // The stored colours deleted, the defaults taken, the edit mode left.
    void Standard(TBrettUmgebung& u);
    // The highest index with exactly that colour; 0: none.
    int IndexVon(TRgb c) const;
    // The element takes the colour unless another one has it already (the error box says so).
    bool Aendern(TBrettUmgebung& u, int index, TRgb neu);
    // Leaving the edit mode: Yes keeps the changes, No takes the stored colours again.
    void BearbeitenBeenden(TBrettUmgebung& u);
};

class THalmaTisch {
  public:
    explicit THalmaTisch(TBrettUmgebung& umgebung) : U(umgebung) {}

    THalmaSpiel S;
    THalmaComputer Computer;
    TBrettAnzeige* Anzeige = nullptr;  // the open window; null: closed
    int GesendeteTexte = 0;
    // The seat of each player number at a networked table (0: unknown).
    std::array<int, 5> SitzVonNummer{};
    std::string LetzteBewertung;

    // The window opens and closes.
    void Oeffnen(TBrettAnzeige& anzeige);
    void Schliessen();
    // Menu "Neu"; the organiser's start once every program has opened the game.
    void NeuesSpiel();
    void NetzSpielStarten();
    // Local clicks on an unturned board cell (only when the local player is to move).
    void LinksKlick(int x, int y);
    void RechtsKlick(int x, int y);
    // "<<" (offline): the last move is taken back, whoever made it.
    void Zurueck();
    void ChatEingabe(const std::string& text);
    // A received text of code 187 from a seat.
    void MeldungVerarbeiten(int sitz, const std::string& text);
    // Offline: the computer's whole move.
    void ComputerZug();

    bool Offline() { return !U.IstNetzSpiel(); }
    // Offline always; at a table only when every connected program reports version 2876 or later
    // (its version read without its dots): a piece in its target area stays in it.
    bool ZielRegelGilt();
    bool LokalAmZug() const { return S.EigeneNummer != 0 && S.AmZug == S.EigeneNummer; }
    int Abgewiesen = 0;  // received texts refused by the checks

  private:
    TBrettUmgebung& U;
    void Senden(const std::string& text);
    void SpielStart(int spielerZahl);
    void ComputerWennDran();
    void Zeichnen() {
        if (Anzeige) Anzeige->Zeichnen();
    }
    void Abweisen(const std::string& grund);
    int VerbundenePositionen();
    // After every move end: who has just got all his pieces home is named in the chat history
    // (with his place), and once everyone has, that the game is over.
    void FertigMelden();
    std::string NameVon(int nummer);
    std::string GemeldetFertig;  // the players named so far, in their order
};

}  // namespace duzo::boardgames
