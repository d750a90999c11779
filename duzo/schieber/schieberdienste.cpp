#include "duzo/schieber/schieberdienste.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "duzo/engine/tisch.h"
#include "duzo/players/endspiel.h"
#include "duzo/schieber/anspielinferenz.h"
#include "duzo/schieber/lernwerte.h"
#include "duzo/schieber/matchsimulation.h"

namespace duzo::schieber {

namespace {

// The partner's view of a play-out: the cards `sitz` cannot see dealt anew and refined by the
// player's inference steps of `sicht`.
void SichtVerfeinern(TSchieberSuche& sicht, TSpielSituation& kopie, int sitz, const TRegeln& regeln,
                     byte spielmodus) {
    TComputerWissen& w = sicht.Kontext.Wissen;
    // Every view starts from the same exchange orders, so a decision asked again comes out alike.
    for (int i = 0; i < 4; ++i) w.FarbReihenfolge[i] = i;
    for (int i = 0; i < 9; ++i) w.WertReihenfolge[i] = i;
    TWissenKontext kontext;
    kontext.Spielmodus = spielmodus;
    kontext.SpielWeisGezeigt = kopie.WeisGezeigt != 0;
    // The refinement of the third record, done on the copy itself. The Schieber's steps rebuild
    // the card index they read and the steps end with a count, so the exchange needs no count of
    // its own; the Sidi bid check of the table may read the counts.
    if (regeln.Modus == SidiBarrani)
        w.VerdeckteKartenMischen(kopie, sitz, regeln);
    else
        w.VerdeckteKartenTauschen(kopie, sitz, regeln);
    w.SchritteAnwenden(kopie, sitz, true, regeln, kontext);
}

// A new search starts with this trace mark: the suit search, or a no-trump card choice (not its
// evaluation of a trial mode). Its partner's views start afresh (their draws are seeded from a
// count of the views taken).
bool NeueSuche(const char* marke, int wert) {
    const bool ohneTrumpf = std::strcmp(marke, "swobe") == 0 || std::strcmp(marke, "swunde") == 0 ||
                            std::strcmp(marke, "swslalom") == 0;
    return std::strcmp(marke, "proc sttrumpf") == 0 || (ohneTrumpf && wert == 0);
}

// Equal for the view: the discard conventions (drawn anew for some seats at each round start)
// and the suit wishes are read only while the table is in play.
bool GleicheWissensDaten(const TSchieberWissensDaten& a, const TSchieberWissensDaten& b, bool imSpiel) {
    // Flat records: equal bytes read alike.
    static_assert(std::is_trivially_copyable_v<TSchieberWissensDaten>);
    if (a.WeisLuecken.Anzahl != b.WeisLuecken.Anzahl) return false;
    for (int i = 0; i < a.WeisLuecken.Anzahl; ++i) {
        const TWeisLuecke &x = a.WeisLuecken.Eintraege[i], &y = b.WeisLuecken.Eintraege[i];
        if (x.Farbe != y.Farbe || x.Wert != y.Wert || x.Sitz != y.Sitz) return false;
    }
    if (imSpiel && (std::memcmp(&a.Konventionen, &b.Konventionen, sizeof a.Konventionen) != 0 ||
                    std::memcmp(&a.FarbWunsch, &b.FarbWunsch, sizeof a.FarbWunsch) != 0))
        return false;
    return std::memcmp(&a.Regeln, &b.Regeln, sizeof a.Regeln) == 0 &&
           std::memcmp(&a.Spieler, &b.Spieler, sizeof a.Spieler) == 0 &&
           std::memcmp(&a.Zeilen, &b.Zeilen, sizeof a.Zeilen) == 0;
}

// The chance of each team when the seat's team scores `punkte` in the row, from the table or
// estimated from the bank once per question and kept in it.
void CoiffeurChanceLesen(std::map<std::int64_t, std::pair<int, int>>& chancen, const TCoiffeurBank& bank,
                         const TCoiffeurPunkte& tabelle, std::int32_t runde, int sitz, int zeile, int punkte,
                         int& chance1, int& chance2) {
    const int team = TeamVonSpieler(sitz);
    const std::int32_t wert = std::clamp(punkte, 0, kCoiffeurZeilenMax);
    const std::int64_t schluessel = (std::int64_t{team} * 16 + zeile) * 1024 + wert;
    auto it = chancen.find(schluessel);
    if (it == chancen.end()) {
        TCoiffeurPunkte t = tabelle;
        // Only an open row takes the round's points; a filled one stays as it is.
        if (t[team][zeile] == -1) t[team][zeile] = wert;
        const TCoiffeurSchaetzung e = CoiffeurSiegchanceSchaetzen(bank, runde, 1000, t);
        it = chancen.emplace(schluessel, std::make_pair(e.Chance[1], e.Chance[2])).first;
    }
    chance1 = it->second.first;
    chance2 = it->second.second;
}

}  // namespace

// The table as the thread's view sees it: in play or not, as it was when the copy was taken.
class TSchieberDiensteKopie::TSichtUmgebung : public TFreieGeberUmgebung {
  public:
    bool ImSpiel = false;
    bool TischImSpielStatus() override { return ImSpiel; }
};

TSchieberDienste::TSchieberDienste(TTisch& tisch) : tisch_(tisch) {}

void TSchieberDiensteGemeinsam::DenkTextPuffern(const std::string& text, int puffer) {
    if (puffer == 0) denkText_ = DenkTextMit(denkText_, text);
}

int TSchieberDiensteGemeinsam::TrumpfRest(const TSpielSituation& situation) {
    return players::TrumpfRest(situation);
}

void TSchieberDiensteGemeinsam::SidiSiegChance(const TSpielSituation&, const ProSitz<std::int32_t>&,
                                               int (&erste)[3], int (&zweite)[3]) {
    erste[1] = erste[2] = zweite[1] = zweite[2] = 500;
}

void TSchieberDiensteGemeinsam::SidiPunkteNachKontrakt(const TSpielSituation& w, const ProSitz<std::int32_t>&,
                                                       ProSitz<std::int32_t>& punkte) {
    punkte = w.Punkte;
}

int TSchieberDienste::TrumpfenLimitLesen(byte trumpf, bool verschachtelt) {
    if (!daten_) return 0;
    return daten_->Lernwerte.TrumpfenLimitLesen(lernKontext_, trumpf, verschachtelt);
}

void TSchieberDienste::TrumpfenLimitLernen(int wert, byte trumpf, bool verschachtelt) {
    if (daten_) daten_->Lernwerte.TrumpfenLimitLernen(lernKontext_, wert, trumpf, verschachtelt);
}

void TSchieberDienste::Stich2Statistik(const TSpielSituation& situation, int slot) {
    if (daten_) schieber::Stich2Statistik(situation, slot, daten_->Dateien, daten_->Umgebung);
}

void TSchieberDienste::FarbeZuSitz(int n, TSpielSituation& probe) {
    schieber::FarbeZuSitz(n, probe);
}

void TSchieberDienste::GeschobenHandZiehen(TSpielSituation& probe, int trumpfMacher, int k) {
    if (daten_)
        daten_->Geschoben.GeschobenAnwenden(probe, trumpfMacher, k, tisch_.MischZaehler,
                                            tisch_.RegelnAktuell(), daten_->Dateien, daten_->Umgebung);
}

void TSchieberDienste::WissenNachKarte(TSpielSituation& kopie, int sitz, bool /*fuehrt*/) {
    if (!daten_ || !IstSitz(sitz)) return;
    // The data (Weis gaps, wishes, statistics) change only between cards of the live round.
    const std::int64_t stand = std::int64_t{tisch_.Runde} * 64 + tisch_.Spiel.KartenGespielt;
    if (!sicht_ || stand != sichtStand_) {
        sicht_ = daten_->SucheErstellen(tisch_.GeberUmgebung());
        sichtStand_ = stand;
    }
    SichtVerfeinern(*sicht_, kopie, sitz, tisch_.RegelnAktuell(), tisch_.Spielmodus);
}

void TSchieberDienste::MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                       int stand2, int zielpunkte, int& siege1, int& siege2) {
    // The card choice never draws its first round from the pushed ones.
    Simulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, false, false, siege1, siege2);
}

void TSchieberDienste::GeschobenMatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w,
                                                int stand1, int stand2, int zielpunkte, bool sollSiegP,
                                                int& siege1, int& siege2) {
    Simulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, true, sollSiegP, siege1, siege2);
}

void TSchieberDienste::Simulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                  int stand2, int zielpunkte, bool geschobenErlaubt, bool sollSiegP,
                                  int& siege1, int& siege2) {
    const auto statistik = daten_ ? daten_->RundenStatistik.Aktuell() : nullptr;
    if (!statistik) {
        MatchChanceOhneStatistik(sitz, laeufe, w, stand1, stand2, zielpunkte, siege1, siege2);
        return;
    }
    TMatchRegeln regeln;
    regeln.ZielPunkte = zielpunkte;
    regeln.ZielrundenAktiv = tisch_.Schieber().ZielrundenAktiv;
    regeln.Zielrunden = tisch_.Schieber().Zielrunden;
    chancen_.Simulieren(sitz, runde, laeufe, geschobenErlaubt, stand2, stand1, w, siege2, siege1, statistik,
                        regeln, sollSiegP, daten_->Umgebung.Jetzt());
    ++MatchSimulationen;
}

void TSchieberDienste::CoiffeurSiegChance(int sitz, int zeile, int punkte, int& chance1, int& chance2) {
    if (!daten_ || tisch_.Regeln.CoiffeurArt != Coiff1 || !IstSitz(sitz) || zeile < 1 ||
        zeile > kCoiffeurZeilen) {
        chance1 = chance2 = 500;
        return;
    }
    TCoiffeurPunkte tabelle;
    for (int t = 1; t <= 2; ++t)
        for (int z = 1; z <= kCoiffeurZeilen; ++z) tabelle[t][z] = tisch_.Schieber().CoiffeurTabelle[t][z];
    bool gleich = coiffeurRunde_ == tisch_.Runde;
    for (int t = 1; t <= 2 && gleich; ++t)
        for (int z = 1; z <= kCoiffeurZeilen; ++z) gleich = gleich && coiffeurStand_[t][z] == tabelle[t][z];
    if (!gleich) {
        coiffeurChancen_.clear();
        coiffeurStand_ = tabelle;
        coiffeurRunde_ = tisch_.Runde;
    }
    CoiffeurChanceLesen(coiffeurChancen_, daten_->CoiffeurBank(), tabelle, tisch_.Runde, sitz, zeile, punkte,
                        chance1, chance2);
}

std::optional<std::string> TSchieberDienste::AllgemeinLesen(const std::string& schluessel) {
    return tisch_.Programm().EinstellungLesen("Allgemein", schluessel);
}

std::shared_ptr<TSpielerDienste> TSchieberDienste::ThreadKopie() {
    auto k = std::make_shared<TSchieberDiensteKopie>();
    if (!daten_) return k;
    // A context of its own: taking the copy arms no learning of the player's searches.
    TSuchKontext lesen;
    for (int v = 0; v < 2; ++v)
        for (int t = 0; t <= undeslalom; ++t)
            k->Limits[v][t] = daten_->Lernwerte.TrumpfenLimitLesen(lesen, t, v == 1);
    k->Statistik = daten_->RundenStatistik.Aktuell();
    k->ZielrundenAktiv = tisch_.Schieber().ZielrundenAktiv;
    k->Zielrunden = tisch_.Schieber().Zielrunden;
    k->Jetzt = daten_->Umgebung.Jetzt();
    k->GeschobenSaetze = daten_->Geschoben.Saetze(tisch_.RegelnAktuell(), daten_->Dateien, daten_->Umgebung);
    k->MischZaehler = tisch_.MischZaehler;
    // The partner's view: the data as they are now; the thread never reaches the table's log.
    auto wissen = std::make_shared<TSchieberWissensDaten>(daten_->Daten());
    wissen->Regeln = wissen->Regeln.ArbeiterKopie();
    k->WissensDaten = std::move(wissen);
    k->Trumpfmacher = &daten_->Trumpfmacher;
    k->Regeln = tisch_.RegelnAktuell().ArbeiterKopie();
    if (tisch_.Regeln.CoiffeurArt == Coiff1) {
        k->CoiffeurBank = &daten_->CoiffeurBank();
        for (int t = 1; t <= 2; ++t)
            for (int z = 1; z <= kCoiffeurZeilen; ++z)
                k->CoiffeurTabelle[t][z] = tisch_.Schieber().CoiffeurTabelle[t][z];
        k->CoiffeurRunde = tisch_.Runde;
    }
    k->Spielmodus = tisch_.Spielmodus;
    k->ImSpiel = tisch_.GeberUmgebung().TischImSpielStatus();
    return k;
}

std::shared_ptr<TSpielerDienste> TSchieberDienste::NaechsteRundeKopie(const TSpielSituation* rundenEnde) {
    auto k = ThreadKopie();
    auto& kopie = static_cast<TSchieberDiensteKopie&>(*k);
    if (daten_) {
        kopie.Statistik =
            rundenEnde
                ? daten_->RundenStatistik.Vorauslesen(tisch_.RegelnAktuell(), daten_->Dateien, *rundenEnde)
                : daten_->RundenStatistik.Vorauslesen(tisch_.RegelnAktuell(), daten_->Dateien);
        // The data as the next round start publishes them: its rules, no suit wish or Weis yet.
        auto wissen = std::make_shared<TSchieberWissensDaten>(*kopie.WissensDaten);
        wissen->Regeln.Runde = tisch_.Runde + 1;
        wissen->FarbWunsch = KeinFarbWunsch;
        wissen->WeisLuecken = TWeisLuecken{};
        kopie.WissensDaten = std::move(wissen);
    }
    // The next deal counts one deal more, and its choice is made before any card is played.
    ++kopie.MischZaehler;
    kopie.Regeln.Runde = tisch_.Runde + 1;
    kopie.ImSpiel = false;
    return k;
}

void TSchieberDienste::Nachtragen(TSpielerDienste& kopie) {
    auto* k = dynamic_cast<TSchieberDiensteKopie*>(&kopie);
    if (!k || !daten_) return;
    // Each learned limit as its search stored it: read (which arms the learning), then learned.
    for (const TSchieberDiensteKopie::TGelernt& g : k->Gelernt) {
        daten_->Lernwerte.TrumpfenLimitLesen(lernKontext_, g.Trumpf, g.Verschachtelt);
        daten_->Lernwerte.TrumpfenLimitLernen(lernKontext_, g.Wert, g.Trumpf, g.Verschachtelt);
    }
    k->Gelernt.clear();
    for (const auto& [situation, slot] : k->Stich2)
        schieber::Stich2Statistik(situation, slot, daten_->Dateien, daten_->Umgebung);
    k->Stich2.clear();
}

void TSchieberDiensteKopie::CoiffeurSiegChance(int sitz, int zeile, int punkte, int& chance1, int& chance2) {
    if (!CoiffeurBank || !IstSitz(sitz) || zeile < 1 || zeile > kCoiffeurZeilen) {
        chance1 = chance2 = 500;
        return;
    }
    CoiffeurChanceLesen(coiffeurChancen_, *CoiffeurBank, CoiffeurTabelle, CoiffeurRunde, sitz, zeile, punkte,
                        chance1, chance2);
}

void TSchieberDiensteKopie::Stich2Statistik(const TSpielSituation& situation, int slot) {
    Stich2.emplace_back(situation, slot);
}

std::shared_ptr<TSpielerDienste> TSchieberDiensteKopie::ThreadKopie() {
    auto k = std::make_shared<TSchieberDiensteKopie>(*this);
    k->Gelernt.clear();
    k->Stich2.clear();
    return k;
}

bool TSchieberDiensteKopie::GleicheKopie(const TSpielerDienste& andere) const {
    const auto* k = dynamic_cast<const TSchieberDiensteKopie*>(&andere);
    if (!k) return false;
    for (int v = 0; v < 2; ++v)
        for (int t = 0; t < FarbenAnzahl; ++t)
            if (Limits[v][t] != k->Limits[v][t]) return false;
    // The tables are loaded afresh at each deal: equal rows count, not the same load.
    auto gleich = [](const std::vector<TStatRundenSatz>& a, const std::vector<TStatRundenSatz>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TStatRundenSatz)) == 0);
    };
    if (!Statistik != !k->Statistik) return false;
    if (Statistik && Statistik != k->Statistik &&
        !(gleich(Statistik->Alle, k->Statistik->Alle) &&
          gleich(Statistik->Geschoben, k->Statistik->Geschoben)))
        return false;
    const bool gleicheSaetze =
        GeschobenSaetze == k->GeschobenSaetze ||
        (GeschobenSaetze && k->GeschobenSaetze && *GeschobenSaetze == *k->GeschobenSaetze);
    const bool gleicheSicht =
        !WissensDaten == !k->WissensDaten &&
        (!WissensDaten || GleicheWissensDaten(*WissensDaten, *k->WissensDaten, ImSpiel)) &&
        Trumpfmacher == k->Trumpfmacher && std::memcmp(&Regeln, &k->Regeln, sizeof Regeln) == 0 &&
        Spielmodus == k->Spielmodus && ImSpiel == k->ImSpiel;
    return ZielrundenAktiv == k->ZielrundenAktiv && Zielrunden == k->Zielrunden &&
           std::trunc(Jetzt) == std::trunc(k->Jetzt) && gleicheSaetze && MischZaehler == k->MischZaehler &&
           gleicheSicht;
}

TSchieberDiensteKopie::TSicht::TSicht() : Umgebung(std::make_unique<TSichtUmgebung>()) {}
TSchieberDiensteKopie::TSicht::TSicht(const TSicht&) : TSicht() {}
TSchieberDiensteKopie::TSicht& TSchieberDiensteKopie::TSicht::operator=(const TSicht&) {
    Suche.reset();
    return *this;
}
TSchieberDiensteKopie::TSicht::~TSicht() = default;

TSchieberDiensteKopie::TSchieberDiensteKopie() = default;

TSchieberDiensteKopie::~TSchieberDiensteKopie() = default;

void TSchieberDiensteKopie::WissenNachKarte(TSpielSituation& kopie, int sitz, bool /*fuehrt*/) {
    if (!WissensDaten || !IstSitz(sitz)) return;
    // One job, one set of data: the view is built again only for a new search.
    if (!sicht_.Suche) {
        sicht_.Umgebung->ImSpiel = ImSpiel;
        sicht_.Suche = std::make_unique<TSchieberSuche>(*sicht_.Umgebung, *WissensDaten, Trumpfmacher);
    }
    SichtVerfeinern(*sicht_.Suche, kopie, sitz, Regeln, Spielmodus);
}

int TSchieberDiensteKopie::TrumpfenLimitLesen(byte trumpf, bool verschachtelt) {
    return trumpf < FarbenAnzahl ? Limits[verschachtelt ? 1 : 0][trumpf] : 0;
}

void TSchieberDiensteKopie::TrumpfenLimitLernen(int wert, byte trumpf, bool verschachtelt) {
    Gelernt.push_back({wert, trumpf, verschachtelt});
}

void TSchieberDiensteKopie::FarbeZuSitz(int n, TSpielSituation& probe) {
    schieber::FarbeZuSitz(n, probe);
}

void TSchieberDiensteKopie::GeschobenHandZiehen(TSpielSituation& probe, int trumpfMacher, int k) {
    if (GeschobenSaetze) GeschobenSatzAnwenden(probe, trumpfMacher, k, MischZaehler, *GeschobenSaetze);
}

void TSchieberDiensteKopie::MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w,
                                            int stand1, int stand2, int zielpunkte, int& siege1,
                                            int& siege2) {
    Simulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, false, false, siege1, siege2);
}

void TSchieberDiensteKopie::GeschobenMatchSimulieren(int sitz, int runde, int laeufe,
                                                     const TSpielSituation& w, int stand1, int stand2,
                                                     int zielpunkte, bool sollSiegP, int& siege1,
                                                     int& siege2) {
    Simulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, true, sollSiegP, siege1, siege2);
}

void TSchieberDiensteKopie::Simulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                       int stand2, int zielpunkte, bool geschobenErlaubt, bool sollSiegP,
                                       int& siege1, int& siege2) {
    if (!Statistik) {
        MatchChanceOhneStatistik(sitz, laeufe, w, stand1, stand2, zielpunkte, siege1, siege2);
        return;
    }
    TMatchRegeln regeln;
    regeln.ZielPunkte = zielpunkte;
    regeln.ZielrundenAktiv = ZielrundenAktiv;
    regeln.Zielrunden = Zielrunden;
    chancen_.Simulieren(sitz, runde, laeufe, geschobenErlaubt, stand2, stand1, w, siege2, siege1, Statistik,
                        regeln, sollSiegP, Jetzt);
}

void TSchieberDienste::Protokoll(const char* marke, int wert) {
    if (std::strcmp(marke, "proc sttrumpf") == 0) ++Suchen;
    if (NeueSuche(marke, wert)) sicht_.reset();  // a new decision takes the data afresh
}

void TSchieberDiensteKopie::Protokoll(const char* marke, int wert) {
    if (NeueSuche(marke, wert)) sicht_.Suche.reset();
}

}  // namespace duzo::schieber
