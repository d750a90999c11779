// The Schieber player thinking ahead in offline play, on the pipeline's thread.
#include <exception>
#include <memory>
#include <optional>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/schieber/weisluecken.h"

namespace duzo::schieber {

namespace {

// The table as the thread's searches see it: in play or not, as it was when they started.
class TVorausUmgebung : public TFreieGeberUmgebung {
  public:
    explicit TVorausUmgebung(bool imSpiel) : TFreieGeberUmgebung(false), imSpiel_(imSpiel) {}
    bool TischImSpielStatus() override { return imSpiel_; }

  private:
    bool imSpiel_;
};

}  // namespace

// Everything the searches ahead read, copied on the GUI thread when they start: the same search
// steps as the player's own on the same data, so a kept card is the card the player would choose.
struct TSchieberSpieler::TVorausStapel {
    TVorausStapel(TSchieberSpieler& s, std::int32_t runde)
        : Regeln(s.regeln_.ArbeiterKopie()),
          Uhr(s.uhr_),
          Dienste(s.dienste_.ThreadKopie()),
          Kopie(dynamic_cast<TSchieberDiensteKopie*>(Dienste.get())),
          Umgebung(s.tisch_.GeberUmgebung().TischImSpielStatus()),
          Lage(s.SuchLage(runde, s.LetztesBudget)),
          Zeilen(s.CoiffeurZeilen),
          Einstellungen(s.Einstellungen),
          Rest(s.RestGehoertUnsRunde) {
        Kontext.Spielmodus = s.tisch_.Spielmodus;
        for (int p = 0; p < 2; ++p)
            for (int d = 0; d < 3; ++d) Kontext.DreiMalDreiWahl[p][d] = Zeilen.DreiMalDreiWahl[p][d];
        if (s.tischDaten_) {
            Daten = s.tischDaten_->Daten();
            SchieberSuche = std::make_unique<TSchieberSuche>(Umgebung, *Daten, &s.tischDaten_->Trumpfmacher);
        }
        Suche = std::make_unique<TTrumpfspielSuche>(*Dienste, Uhr, Regeln,
                                                    SchieberSuche ? SchieberSuche->Kontext.Wissen : Wissen);
        if (SchieberSuche) Suche->Konventionen = &SchieberSuche->Daten.Konventionen;
        Ohne = std::make_unique<TOhneTrumpfSuche>(*Dienste, Uhr, Regeln, Wissen);
    }

    // The knowledge as the player prepares it for a decision on `s`.
    void Vorbereiten(const TSpielSituation& s) {
        for (TComputerWissen* w : {&Wissen, SchieberSuche ? &SchieberSuche->Kontext.Wissen : &Wissen}) {
            for (int i = 0; i < 4; ++i) w->FarbReihenfolge[i] = i;
            for (int i = 0; i < 9; ++i) w->WertReihenfolge[i] = i;
        }
        TWissenKontext kontext = Kontext;
        kontext.SpielWeisGezeigt = s.WeisGezeigt != 0;
        Suche->WissenKontextSetzen(kontext);
        if (!SchieberSuche) return;
        // The discards so far tell each seat's suit wish; the searches and the partner's view
        // follow them.
        TSchieberWissensDaten daten = *Daten;
        daten.FarbWunsch = FarbWunschAusVerwerfen(s, daten.Konventionen);
        if (Kopie && Kopie->WissensDaten) {
            auto sicht = std::make_shared<TSchieberWissensDaten>(daten);
            sicht->Regeln = sicht->Regeln.ArbeiterKopie();
            Kopie->WissensDaten = std::move(sicht);
        }
        SchieberSuche->Daten = daten;
        SchieberSuche->Daten.Zeilen = Zeilen;
    }

    // A learned sample limit ends the thinking ahead: the next search reads it at the table.
    bool Gelernt() const { return Kopie && !Kopie->Gelernt.empty(); }

    // The search of the move on `s`, with the budget the player would give it there: once a
    // search found the rest of the round ours, the smaller one.
    int Suchen(const TSpielSituation& s, TKartenPipeline::TWerte& werte) {
        Vorbereiten(s);
        TSuchLage lage = Lage;
        lage.Budget = KartenBudget(Einstellungen, false, Rest > 0 && Rest == lage.Runde);
        lage.Zeitbudget = SuchZeit(Einstellungen, false, lage.Budget.Zeit);
        if (lage.Zeitbudget <= 0) lage.Zeitbudget = lage.Budget.Zeit;
        ZufallsStartwertSetzen(0);
        TTrumpfspielErgebnis e;
        const int k = KarteSuchen(lage, s, *Suche, *Ohne, Bloecke, e);
        werte.GleichGut = e.GleichGuteKarten;
        werte.RestSicherRunde = e.RestSicherRunde;
        if (e.RestSicherRunde > 0) Rest = e.RestSicherRunde;
        return k;
    }

    TRegeln Regeln;
    // The player's clock, as the trump thread reads it.
    TSuchUhr& Uhr;
    std::shared_ptr<TSpielerDienste> Dienste;
    TSchieberDiensteKopie* Kopie;
    TVorausUmgebung Umgebung;
    TComputerWissen Wissen;
    std::optional<TSchieberWissensDaten> Daten;
    std::unique_ptr<TSchieberSuche> SchieberSuche;
    std::unique_ptr<TTrumpfspielSuche> Suche;
    std::unique_ptr<TOhneTrumpfSuche> Ohne;
    TErgebnisBloecke Bloecke;
    TSuchLage Lage;
    TCoiffeurZeilen Zeilen;
    TWissenKontext Kontext;
    TSchieberEinstellungen Einstellungen;
    // The round whose rest a search found ours (0 none), as the player keeps it.
    std::int32_t Rest;
};

void TSchieberSpieler::VorausPruefen(std::int32_t runde, const TSpielSituation& situation) {
    // Another deal, or a round replayed from an earlier trick: nothing kept is valid any more, and
    // the rest of the round is not known to be ours.
    const std::uint64_t verteilung = Verteilung(situation);
    const bool anders = verteilung != pipelineVerteilung_ || situation.KartenGespielt < pipelineGespielt_;
    if (anders) RestGehoertUnsRunde = 0;
    if (anders || runde != pipelineRunde_) {
        VorausEinholen();
        pipeline_.Leeren();
        pipelineRunde_ = runde;
        pipelineVerteilung_ = verteilung;
    }
    pipelineGespielt_ = situation.KartenGespielt;
}

void TSchieberSpieler::VorausEinholen() {
    pipeline_.Anhalten();
    if (kartenVorausDienste_) dienste_.Nachtragen(*kartenVorausDienste_);
    kartenVorausDienste_.reset();
}

void TSchieberSpieler::VorausLegen(std::int32_t runde, int karte, const TSpielSituation& situation) {
    if (!KartenVoraus || tisch_.Link().IstNetzSpiel() || situation.Trumpf > undeslalom) return;
    // Still on its way along this very course of the round: the thread goes on.
    if (pipeline_.Laeuft()) return;
    VorausEinholen();
    auto stapel = std::make_shared<TVorausStapel>(*this, runde);
    kartenVorausDienste_ = stapel->Dienste;
    pipeline_.Starten(
        karte, situation, stapel->Regeln,
        [stapel](const TSpielSituation& s, TKartenPipeline::TWerte& werte) {
            try {
                return stapel->Suchen(s, werte);
            } catch (const std::exception&) {
                stapel->Regeln.Umg().FehlerLoggen(SuchFehler(stapel->Lage.Runde, s, "12356789B"));
                return 0;
            }
        },
        [stapel] { return !stapel->Gelernt(); });
}

}  // namespace duzo::schieber
