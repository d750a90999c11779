#pragma once
// The Schieber player's inference steps in the order the knowledge refinement calls them: the
// refinement reaches them through its environment, so this environment answers them and passes
// everything else on to the table's. Each search owns one (with its own copy of the data it reads).

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/verwerfenauswerten.h"
#include "duzo/schieber/spielerregeln.h"
#include "duzo/schieber/suchkontext.h"
#include "duzo/schieber/trumpfmacherstatistik.h"
#include "duzo/schieber/weisluecken.h"

namespace duzo::schieber {

// What the steps read: published by the table once per round (or Weis), copied into a search.
struct TSchieberWissensDaten {
    TRegeln Regeln;
    TSchieberSpielerRegeln Spieler;
    TCoiffeurZeilen Zeilen;
    TVerwerfenKonventionen Konventionen{};
    TWeisLuecken WeisLuecken;
    TFarbWunsch FarbWunsch = KeinFarbWunsch;
};

// Everything but the table's answers and the steps is a search's own: nothing stored or sent.
class TSchieberGeberUmgebung : public TFreieGeberUmgebung {
  public:
    // `statistik` may be null: no trump-maker hands are drawn.
    TSchieberGeberUmgebung(TGeberUmgebung& tisch, const TSchieberWissensDaten& daten,
                           TTrumpfmacherStatistik* statistik);

    // The table's answers.
    std::string SitzName(int sitz) override { return tisch_.SitzName(sitz); }
    void FehlerLoggen(const std::string& text) override { tisch_.FehlerLoggen(text); }
    std::int32_t RechenAufwandFuerName(const std::string& name, std::int32_t grund) override {
        return tisch_.RechenAufwandFuerName(name, grund);
    }
    bool TischImSpielStatus() override { return tisch_.TischImSpielStatus(); }
    bool SpieltMit(int sitz) override { return tisch_.SpieltMit(sitz); }
    bool ProgrammSpieltSitz(int sitz) override { return tisch_.ProgrammSpieltSitz(sitz); }
    void SidiBietCheck(TSpielSituation& s, int sitz) override { tisch_.SidiBietCheck(s, sitz); }

    // The Schieber player's steps.
    void SchieberStatistikNachKarte(TSpielSituation& s, int sitz) override;
    void BuurZumTrumpfmacher(TSpielSituation& s) override;
    void FarbWunschAnwenden(TSpielSituation& s) override;
    void WeisLueckenAnwenden(TSpielSituation& s, int sitz) override;
    void TruempfeZumTrumpfmacher(TSpielSituation& s) override;
    void AnspielAuswerten(TSpielSituation& s) override;
    void VerlaufCheck(TSpielSituation& s) override;

    const TSchieberWissensDaten& Daten() const { return daten_; }
    // How often the Schieber player's steps ran (for the trace and the tests).
    std::int64_t Schritte = 0;

  private:
    TGeberUmgebung& tisch_;
    const TSchieberWissensDaten& daten_;
    TTrumpfmacherStatistik* statistik_;
};

// One search: its own copy of the data, the environment on it and the working context, so the
// card choice and the trump thread never share what they change.
class TSchieberSuche {
  public:
    TSchieberSuche(TGeberUmgebung& tisch, const TSchieberWissensDaten& daten,
                   TTrumpfmacherStatistik* statistik)
        : Daten(daten), Umgebung(tisch, Daten, statistik), Kontext(Umgebung) {
        Kontext.Wissen.Konventionen = &Daten.Konventionen;
    }
    TSchieberSuche(const TSchieberSuche&) = delete;
    TSchieberSuche& operator=(const TSchieberSuche&) = delete;

    TSchieberWissensDaten Daten;
    TSchieberGeberUmgebung Umgebung;
    TSuchKontext Kontext;
};

}  // namespace duzo::schieber
