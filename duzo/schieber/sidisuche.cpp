#include "duzo/schieber/sidisuche.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/wissen.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/weisluecken.h"

namespace duzo::schieber {

namespace {

// The Schieber player's services with the Sidi contract's answers: its win chance and gains from
// the Sidi player's tables. A Sidi search learns no sample limit and writes no statistics of the
// Schieber.
class TSidiDienste final : public TSpielerDienste {
  public:
    TSidiDienste(TSpielerDienste& basis, const players::TSidiSuchAuftrag& a,
                 players::TSidiSiegChanceCache& cache)
        : basis_(basis), a_(a), cache_(cache) {}

    void DenkTextPuffern(const std::string& text, int puffer) override {
        basis_.DenkTextPuffern(text, puffer);
    }
    std::string DenkTextLesen() const override { return basis_.DenkTextLesen(); }
    int TrumpfenLimitLesen(byte, bool) override { return 0; }
    void TrumpfenLimitLernen(int, byte, bool) override {}
    void Stich2Statistik(const TSpielSituation&, int) override {}
    void FarbeZuSitz(int n, TSpielSituation& probe) override { basis_.FarbeZuSitz(n, probe); }
    void WissenNachKarte(TSpielSituation& kopie, int sitz, bool fuehrt) override {
        basis_.WissenNachKarte(kopie, sitz, fuehrt);
    }
    void GeschobenHandZiehen(TSpielSituation& probe, int trumpfMacher, int k) override {
        basis_.GeschobenHandZiehen(probe, trumpfMacher, k);
    }
    void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                         int zielpunkte, int& siege1, int& siege2) override {
        basis_.MatchSimulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, siege1, siege2);
    }
    void GeschobenMatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                  int stand2, int zielpunkte, bool sollSiegP, int& siege1,
                                  int& siege2) override {
        basis_.GeschobenMatchSimulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, sollSiegP, siege1,
                                        siege2);
    }
    void CoiffeurSiegChance(int sitz, int zeile, int punkte, int& chance1, int& chance2) override {
        basis_.CoiffeurSiegChance(sitz, zeile, punkte, chance1, chance2);
    }
    bool SidiKontraktFest() override { return a_.KontraktFest; }
    void SidiSiegChance(const TSpielSituation& w, const ProSitz<std::int32_t>&, int (&erste)[3],
                        int (&zweite)[3]) override {
        const auto c = cache_.Chancen(a_.Kontrakt, w.Punkte[1], w.Punkte[2], a_.Stand1, a_.Stand2, a_.Sieg);
        const players::TSidiChance& steht = a_.Kontrakt.Gedoppelt ? c.Doppelt : c.Einfach;
        const players::TSidiChance& andere = a_.Kontrakt.Gedoppelt ? c.Einfach : c.Doppelt;
        erste[1] = steht.Team1;
        erste[2] = steht.Team2;
        zweite[1] = andere.Team1;
        zweite[2] = andere.Team2;
    }
    void SidiPunkteNachKontrakt(const TSpielSituation& w, const ProSitz<std::int32_t>&,
                                ProSitz<std::int32_t>& punkte) override {
        const int e = SidiTeam(IstSitz(a_.Kontrakt.Sitz) ? a_.Kontrakt.Sitz : w.TrumpfMacher);
        const TSidiGewinn g = ::duzo::SidiPunkteNachKontrakt(a_.Kontrakt, e, w.Punkte[1], w.Punkte[2],
                                                             a_.Stand1, a_.Stand2, a_.Sieg.Regeln);
        punkte[1] = punkte[3] = g.Team1;
        punkte[2] = punkte[4] = g.Team2;
    }
    int TrumpfRest(const TSpielSituation& situation) override { return basis_.TrumpfRest(situation); }
    std::optional<std::string> AllgemeinLesen(const std::string& schluessel) override {
        return basis_.AllgemeinLesen(schluessel);
    }
    void Protokoll(const char* marke, int wert) override { basis_.Protokoll(marke, wert); }
    // A search runs on one thread; its caller takes copies for others (TSidiSchieberSuche::FuerThread).
    std::shared_ptr<TSpielerDienste> ThreadKopie() override { return basis_.ThreadKopie(); }
    void Nachtragen(TSpielerDienste& kopie) override { basis_.Nachtragen(kopie); }
    std::shared_ptr<TSpielerDienste> NaechsteRundeKopie(const TSpielSituation* rundenEnde) override {
        return basis_.NaechsteRundeKopie(rundenEnde);
    }
    bool GleicheKopie(const TSpielerDienste& andere) const override { return basis_.GleicheKopie(andere); }

  private:
    TSpielerDienste& basis_;
    const players::TSidiSuchAuftrag& a_;
    players::TSidiSiegChanceCache& cache_;
};

// The table as a Sidi search sees it: every sample bent to the auction; in play for a card of
// real play, not while the bidding judges contracts.
class TSidiGeberUmgebung final : public TFreieGeberUmgebung {
  public:
    TSidiGeberUmgebung(const players::TSidiWissen& wissen, bool imSpiel)
        : TFreieGeberUmgebung(false), wissen_(wissen), imSpiel_(imSpiel) {}
    void SidiBietCheck(TSpielSituation& probe, int sitz) override {
        players::SidiBietCheck(probe, sitz, wissen_);
    }
    bool TischImSpielStatus() override { return imSpiel_; }

  private:
    const players::TSidiWissen& wissen_;
    bool imSpiel_;
};

// The Schieber player's inference data the services hold (the live table's or a thread's copy);
// none while the table's data are not bound.
std::optional<TSchieberWissensDaten> WissensDatenVon(TSpielerDienste& dienste,
                                                     TTrumpfmacherStatistik*& statistik) {
    statistik = nullptr;
    if (auto* live = dynamic_cast<TSchieberDienste*>(&dienste); live && live->Daten()) {
        statistik = &live->Daten()->Trumpfmacher;
        return live->Daten()->Daten();
    }
    if (auto* kopie = dynamic_cast<TSchieberDiensteKopie*>(&dienste); kopie && kopie->WissensDaten) {
        statistik = kopie->Trumpfmacher;
        return *kopie->WissensDaten;
    }
    return std::nullopt;
}

// The search's clock, run out once the bidding thread is told to end: the search stops at its
// first chance.
class THaltUhr final : public TSuchUhr {
  public:
    THaltUhr(TSuchUhr& uhr, const std::atomic<bool>* halt) : uhr_(uhr), halt_(halt) {}
    std::uint32_t Millisekunden() override {
        const std::uint32_t jetzt = uhr_.Millisekunden();
        return halt_ && halt_->load() ? jetzt + 100'000'000u : jetzt;
    }

  private:
    TSuchUhr& uhr_;
    const std::atomic<bool>* halt_;
};

// The other team's card points of a finished round: 157 less, 257 against none (a match).
std::int32_t AndereSeite(std::int32_t punkte) {
    if (punkte >= SidiMatch) return 0;
    if (punkte <= 0) return SidiMatch;
    return 157 - punkte;
}

}  // namespace

TSidiSchieberSuche::TSidiSchieberSuche(TSpielerDienste& dienste, TSuchUhr& uhr)
    : dienste_(dienste), uhr_(uhr) {}

TSidiSchieberSuche::TSidiSchieberSuche(std::shared_ptr<TSpielerDienste> kopie, TSuchUhr& uhr)
    : kopie_(std::move(kopie)), dienste_(*kopie_), uhr_(uhr) {}

std::unique_ptr<players::TSidiKartenSuche> TSidiSchieberSuche::FuerThread() {
    return std::make_unique<TSidiSchieberSuche>(dienste_.ThreadKopie(), uhr_);
}

players::TSidiSuchErgebnis TSidiSchieberSuche::Suchen(const players::TSidiSuchAuftrag& a,
                                                      players::TSidiSiegChanceCache& cache) {
    players::TSidiSuchErgebnis e;
    const TSpielSituation& S = a.Situation;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return e;
    e.Karte = legal.Karten[0];
    TSidiDienste dienste(dienste_, a, cache);
    THaltUhr uhr(uhr_, a.Halt);
    TRegeln regeln = a.Regeln;
    // Sidi Barrani knows no Weis and no Stöck.
    regeln.Modus = SidiBarrani;
    regeln.WeisenErlaubt = 0;
    regeln.StoeckErlaubt = 0;
    // The samples are refined by the Schieber player's inference steps on its data, read under
    // the Sidi rules, and then bent to the auction.
    TSidiGeberUmgebung tisch(a.Wissen, !a.Verschachtelt);
    TTrumpfmacherStatistik* statistik = nullptr;
    std::optional<TSchieberWissensDaten> daten = WissensDatenVon(dienste_, statistik);
    std::optional<TSchieberGeberUmgebung> schritte;
    if (daten) {
        daten->Regeln = regeln;
        // What the data hold of a Schieber round does not carry over: the suit wishes are read
        // from this round's discards, and Sidi Barrani shows no Weis.
        daten->FarbWunsch = FarbWunschAusVerwerfen(S, daten->Konventionen);
        daten->WeisLuecken = TWeisLuecken{};
        schritte.emplace(tisch, *daten, statistik);
    }
    TComputerWissen wissen(schritte ? static_cast<TGeberUmgebung&>(*schritte) : tisch);
    if (daten) wissen.Konventionen = &daten->Konventionen;
    TTrumpfspielAuftrag t;
    t.Runde = a.Sieg.Runde;
    t.Verschachtelt = a.Verschachtelt;
    t.Situation = S;
    t.MaxStichproben = std::clamp(a.Stichproben, 1, MaxStichprobenProTabelle);
    t.Zeitbudget = std::max(a.ZeitMs, 1);
    t.Sichtsitz = a.Sichtsitz;
    t.Spielstand = ProSitz<std::int32_t>{{a.Stand1, a.Stand2, a.Stand1, a.Stand2}};
    auto bloecke = std::make_unique<TErgebnisBloecke>();
    TTrumpfspielErgebnis r;
    // The candidates the search played out (a filtered or forced card has no samples).
    Feld<TKandidatenWerte, 1, 9> werte{};
    // A Sidi round has no match target: its play-outs end with the round.
    const TMatchZiel ziel{1'000'000'000, false, 0, a.Sieg.Runde};
    if (IstFarbe(S.Trumpf) && !TruempfeWeg(S)) {
        TTrumpfspielSuche suche(dienste, uhr, regeln, wissen);
        suche.Ziel = ziel;
        if (daten) suche.Konventionen = &daten->Konventionen;
        e.Karte = suche.SchieberTrumpfKarteWaehlen(t, *bloecke, r);
        werte = suche.Werte;
    } else {
        TOhneTrumpfSuche ohne(dienste, uhr, regeln, wissen);
        ohne.Ziel = ziel;
        e.Karte = ohne.KarteWaehlen(t, *bloecke, r);
        werte = ohne.Werte;
    }
    e.Stichproben = r.StichprobenZahl;
    if (schritte) SchieberSchritte += schritte->Schritte;
    const int declarer = IstSitz(a.Kontrakt.Sitz) ? a.Kontrakt.Sitz : S.TrumpfMacher;
    const bool ichDeclarer = SidiTeam(S.AmZug) == SidiTeam(declarer);
    const int punkteSitz = IstSitz(a.PunkteSitz) ? a.PunkteSitz : declarer;
    const bool sitzDeclarer = SidiTeam(punkteSitz) == SidiTeam(declarer);
    const bool doppelt = a.Kontrakt.Gedoppelt != 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const int c = legal.Karten[i];
        const auto k = static_cast<std::size_t>(c);
        if (werte[c].Stichproben <= 0) continue;
        for (int j = 1; j <= std::min(e.Stichproben, MaxStichprobenProTabelle); ++j) {
            const std::int32_t steht = bloecke->Chance(c, j), andere = bloecke->Chance2(c, j);
            const std::int32_t eigene = bloecke->Punkte(c, j);
            e.Chance[k].push_back(doppelt ? andere : steht);
            e.ChanceDoppelt[k].push_back(doppelt ? steht : andere);
            const std::int32_t d = ichDeclarer ? eigene : AndereSeite(eigene);
            e.Punkte[k].push_back(d);
            e.SitzPunkte[k].push_back(sitzDeclarer ? d : AndereSeite(d));
        }
    }
    return e;
}

}  // namespace duzo::schieber
