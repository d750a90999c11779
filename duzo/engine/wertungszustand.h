#pragma once
// What the table keeps for the round evaluation of the game kinds other than the Schieber: the
// kinds' own records beyond the match totals (which stay in TTisch::MatchStand), their rules, the
// named player's result booking, and the window's share of showing a round's result.

#include <cstdint>
#include <filesystem>
#include <string>

#include "duzo/engine/differenzlerwertung.h"
#include "duzo/engine/matchresultat.h"
#include "duzo/engine/plusminuswertung.h"
#include "duzo/engine/stichelnwertung.h"

namespace duzo {

class TTisch;

// The table window's part of a round's end.
class TWertungsAnzeige {
  public:
    virtual ~TWertungsAnzeige() = default;
    // The standings of the round on the table ("Schlussstand" when final).
    virtual void StandZeichnen(const TWerte& stand, std::int32_t runde, bool final) = 0;
    // The modal result window ("Resultatübersicht"); true when it was shown. `verlauf` is set when
    // it asked for the trick history.
    virtual bool ResultatFensterZeigen(TTisch& tisch, bool& verlauf) = 0;
    virtual void VerlaufZeigen() = 0;
    // "Rauf und runter" once per match for a named player: the seats' places in the discipline
    // ranking before and after the match (-1: not ranked before).
    virtual void RaufUndRunterZeigen(TTisch& tisch, const TWerte& alt, const TWerte& neu) = 0;
    // A match of the three-round competition ended with these totals.
    virtual void WettbewerbsRundeBeendet(const TWerte& summen) = 0;
};

// A table without its window (before the window is plugged in, after it went at the close): it
// shows nothing, so the table stays in its state and continues on the next click.
class TOhneWertungsFenster : public TWertungsAnzeige {
  public:
    void StandZeichnen(const TWerte&, std::int32_t, bool) override {}
    bool ResultatFensterZeigen(TTisch&, bool&) override { return false; }
    void VerlaufZeigen() override {}
    void RaufUndRunterZeigen(TTisch&, const TWerte&, const TWerte&) override {}
    void WettbewerbsRundeBeendet(const TWerte&) override {}
};

TWertungsAnzeige& StandardWertungsAnzeige();

struct TWertungsZustand {
    TDifferenzlerStand Differenzler{};
    TStichelnStand Sticheln{};
    TPlusminusStand Plusminus{};

    // Rules set by the start of a game kind.
    std::int32_t DiffRunden = 8;         // "anzrudiff"
    bool DiffBonusregel = false;         // "bonusregel"
    bool DiffOffen = false;              // the open Differenzler
    bool DiffGanzOffen = false;          // ... with the others' points shown as well
    std::int32_t StichelnZiel = 50;      // "Ziel"
    std::int32_t HandjassSchwelle = 21;  // 21 or 26
    std::int32_t MoloTurnierRunden = 0;  // the tournament server's round count, 0: none
    // Sticheln: the seat every computer keeps an eye on (0 none), kept for the program's run: the
    // trump maker who missed his announcement by more than 2, the leader of a finished match.
    int StichelnBeobachtet = 0;

    // The data folder for the result files; empty: nothing is written (a table in a test).
    std::filesystem::path DatenOrdner;
    std::string Produkt = "Duzo";

    bool MatchGestartet = false;  // started from the start panel (or resumed)
    bool Verbucht = false;
    int GebuchterSlot = 0;
    bool ResultatGezeigt = false;  // the round's result was shown
    bool RaufUndRunterGezeigt = false;
    TWerte Raenge{};
    TWerte AlteRaenge{{-1, -1, -1, -1}}, NeueRaenge{{-1, -1, -1, -1}};  // discipline ranking
    std::string Schlussresultat;

    TWertungsAnzeige* Anzeige = nullptr;
    TWertungsAnzeige& Anz() const { return Anzeige ? *Anzeige : StandardWertungsAnzeige(); }

    // A new match: the kinds' records are cleared, the rules and the folder stay.
    void NeuesMatch();
};

}  // namespace duzo
