#pragma once
// The services of the suit-trump card choice as the Schieber player gives them at a table: its
// learned sample limits and sti2.txt, the suit census of the samples, the match chances from the
// round statistics and the settings of the options file. Without the table's data (files not yet
// bound) every service gives its least answer.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duzo/schieber/coiffeur.h"
#include "duzo/schieber/matchsimulation.h"
#include "duzo/schieber/schieberdaten.h"
#include "duzo/schieber/spielerdienste.h"
#include "duzo/schieber/suchkontext.h"
#include "duzo/schieber/wissensschritte.h"

namespace duzo {
class TTisch;
}

namespace duzo::schieber {

// What the live services and their thread's copy answer alike: the thinking text of real play
// (the nested evaluations' text is never shown), and the steps of the players not built yet.
class TSchieberDiensteGemeinsam : public TSpielerDienste {
  public:
    void DenkTextPuffern(const std::string& text, int puffer) override;
    std::string DenkTextLesen() const override { return denkText_; }
    // Sidi Barrani table flow: its auction keeps the contract; until then it counts as settled.
    bool SidiKontraktFest() override { return true; }
    // Sidi Barrani players: the chances and points of the contract (even, the round's points).
    void SidiSiegChance(const TSpielSituation& w, const ProSitz<std::int32_t>& stand, int (&erste)[3],
                        int (&zweite)[3]) override;
    void SidiPunkteNachKontrakt(const TSpielSituation& w, const ProSitz<std::int32_t>& stand,
                                ProSitz<std::int32_t>& punkte) override;
    // The variant players' end-game solver of the suit-trump game.
    int TrumpfRest(const TSpielSituation& situation) override;

  private:
    std::string denkText_;
};

class TSchieberDienste : public TSchieberDiensteGemeinsam {
  public:
    explicit TSchieberDienste(TTisch& tisch);

    // The table's data of the player (files, learned values, statistics); null unbinds them.
    void DatenSetzen(TSchieberTischDaten* daten) {
        daten_ = daten;
        sicht_.reset();
    }
    TSchieberTischDaten* Daten() const { return daten_; }

    int TrumpfenLimitLesen(byte trumpf, bool verschachtelt) override;
    void TrumpfenLimitLernen(int wert, byte trumpf, bool verschachtelt) override;
    void Stich2Statistik(const TSpielSituation& situation, int slot) override;
    void FarbeZuSitz(int n, TSpielSituation& probe) override;
    void GeschobenHandZiehen(TSpielSituation& probe, int trumpfMacher, int k) override;
    // The partner's view in a play-out: the cards he cannot see are dealt anew and refined by
    // the player's inference steps, on data taken once per card of the live round.
    void WissenNachKarte(TSpielSituation& kopie, int sitz, bool fuehrt) override;
    void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                         int zielpunkte, int& siege1, int& siege2) override;
    void GeschobenMatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                  int stand2, int zielpunkte, bool sollSiegP, int& siege1,
                                  int& siege2) override;
    // The Coiffeur-Schieber: the table's rows with `punkte` in the seat's team's row, estimated
    // from the bank; remembered per row and points until the table's rows change.
    void CoiffeurSiegChance(int sitz, int zeile, int punkte, int& chance1, int& chance2) override;
    std::optional<std::string> AllgemeinLesen(const std::string& schluessel) override;
    void Protokoll(const char* marke, int wert = -1) override;
    // For the trump thread: the learned limits, the round statistics and the match settings as
    // they are now; the limits it learns are stored by Nachtragen.
    std::shared_ptr<TSpielerDienste> ThreadKopie() override;
    void Nachtragen(TSpielerDienste& kopie) override;
    // The round statistics as the next deal will load them: the scored round is in the files now,
    // or `rundenEnde` (the running round as it will end) goes in as its store will write it.
    std::shared_ptr<TSpielerDienste> NaechsteRundeKopie(const TSpielSituation* rundenEnde) override;
    // The live services are nobody's copy.
    bool GleicheKopie(const TSpielerDienste& andere) const override { return &andere == this; }

    // Decisions searched (one mark each) and match simulations run with the round statistics.
    int Suchen = 0;
    int MatchSimulationen = 0;

  private:
    void Simulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                    int zielpunkte, bool geschobenErlaubt, bool sollSiegP, int& siege1, int& siege2);
    TTisch& tisch_;
    TSchieberTischDaten* daten_ = nullptr;
    // The learned limits are stored once per decision cycle of this context.
    TSuchKontext lernKontext_;
    std::unique_ptr<TSchieberSuche> sicht_;
    std::int64_t sichtStand_ = -1;
    TCoiffeurPunkte coiffeurStand_ = CoiffeurPunkteLeer();
    std::int32_t coiffeurRunde_ = -1;
    std::map<std::int64_t, std::pair<int, int>> coiffeurChancen_;
    TMatchChancen chancen_;
};

// The player's services as the trump thread uses them: nothing of the table is read live.
class TSchieberDiensteKopie : public TSchieberDiensteGemeinsam {
  public:
    TSchieberDiensteKopie();
    ~TSchieberDiensteKopie() override;
    int TrumpfenLimitLesen(byte trumpf, bool verschachtelt) override;
    void TrumpfenLimitLernen(int wert, byte trumpf, bool verschachtelt) override;
    // sti2.txt is written on the GUI thread only: the counts wait in Stich2 for the taker.
    void Stich2Statistik(const TSpielSituation& situation, int slot) override;
    void FarbeZuSitz(int n, TSpielSituation& probe) override;
    void GeschobenHandZiehen(TSpielSituation& probe, int trumpfMacher, int k) override;
    // The partner's view in a play-out, as the table's services give it: the player's inference
    // steps on the data taken with the copy (none without the table's data).
    void WissenNachKarte(TSpielSituation& kopie, int sitz, bool fuehrt) override;
    // A new search takes a new view, as at the table.
    void Protokoll(const char* marke, int wert = -1) override;
    void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                         int zielpunkte, int& siege1, int& siege2) override;
    void GeschobenMatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                  int stand2, int zielpunkte, bool sollSiegP, int& siege1,
                                  int& siege2) override;
    // From the Coiffeur-Schieber's bank and table as the copy was taken; without a bank even chances.
    void CoiffeurSiegChance(int sitz, int zeile, int punkte, int& chance1, int& chance2) override;
    // Nothing is read live on the thread.
    std::optional<std::string> AllgemeinLesen(const std::string&) override { return std::nullopt; }
    // A copy of a copy holds the same; what it learned is handed back by its taker.
    std::shared_ptr<TSpielerDienste> ThreadKopie() override;
    void Nachtragen(TSpielerDienste&) override {}
    std::shared_ptr<TSpielerDienste> NaechsteRundeKopie(const TSpielSituation*) override {
        return ThreadKopie();
    }
    // Equal limits, round statistics, match settings, day (the simulation's seed) and view.
    bool GleicheKopie(const TSpielerDienste& andere) const override;

    // Per trump mode and kind of search (0 real play, 1 nested) the limit read when it was taken.
    int Limits[2][FarbenAnzahl] = {};
    // The learned limits in the order they were learned.
    struct TGelernt {
        int Wert;
        byte Trumpf;
        bool Verschachtelt;
    };
    std::vector<TGelernt> Gelernt;
    // The second tricks' leads the searches counted, in their order.
    std::vector<std::pair<TSpielSituation, int>> Stich2;
    // The Coiffeur-Schieber's bank (loaded, it stays as it is), its table and round.
    const TCoiffeurBank* CoiffeurBank = nullptr;
    TCoiffeurPunkte CoiffeurTabelle = CoiffeurPunkteLeer();
    std::int32_t CoiffeurRunde = 0;
    std::shared_ptr<const TRundenStatistik> Statistik;
    bool ZielrundenAktiv = false;
    std::int32_t Zielrunden = 0;
    common::TDateTime Jetzt{};
    // The push hands read on the GUI thread and the deal counter of the round the choice is for.
    std::shared_ptr<const std::vector<TGeschobenSatz>> GeschobenSaetze;
    std::int32_t MischZaehler = 0;
    // What the partner's view reads: the inference data (null: no view), the trump-maker hands
    // (shared under their own lock), the rules, the play mode and whether the table was in play.
    std::shared_ptr<const TSchieberWissensDaten> WissensDaten;
    TTrumpfmacherStatistik* Trumpfmacher = nullptr;
    TRegeln Regeln{};
    byte Spielmodus = 2;
    bool ImSpiel = false;

  private:
    class TSichtUmgebung;
    // The partner's view of the running search; a copy of the services starts without one.
    struct TSicht {
        TSicht();
        TSicht(const TSicht&);
        TSicht& operator=(const TSicht&);
        ~TSicht();
        std::unique_ptr<TSichtUmgebung> Umgebung;
        std::unique_ptr<TSchieberSuche> Suche;
    };
    TSicht sicht_;
    TMatchChancen chancen_;
    std::map<std::int64_t, std::pair<int, int>> coiffeurChancen_;
    void Simulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                    int zielpunkte, bool geschobenErlaubt, bool sollSiegP, int& siege1, int& siege2);
};

}  // namespace duzo::schieber
