/*
 * Chooses a computer seat's card in a Schieber round and rates win chances at the deal. A request
 * passes the game-kind check, then takes one of three ways to a card: the single legal one, one
 * already searched ahead on the pipeline, or a fresh search. The settings become a time and sample
 * budget first, and the search's findings are copied into public fields for the table to read. The
 * finding that the rest of the round is ours carries over to later moves and shrinks their budget.
 * Game kinds and rows outside its reach go to the player passed in as `ersatz`.
 */
#include "duzo/schieber/schieberspieler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/inidatei.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/siegchance.h"
#include "duzo/schieber/schieberdienste.h"

namespace duzo::schieber {

namespace {

constexpr std::int32_t kHoechstZeit = 5000;
constexpr std::int32_t kMindestZeit = 500;
constexpr std::int32_t kHoechstProben = 500;

// A missing key and a text that is no number both end in `vorgabe`, so callers need only check the
// range.
std::int32_t Zahl(TProgrammDienste& p, const char* schluessel, std::int32_t vorgabe) {
    const auto text = p.EinstellungLesen("Einstellungen", schluessel);
    return text ? common::TextZuIntDef(*text, vorgabe) : vorgabe;
}

}  // namespace

void TSchieberEinstellungen::Laden(TProgrammDienste& p) {
    // The raw value is kept beside the clamped one so the check below can still see an excess: 800
    // plays as 500 and is rewritten as 500, while 0 plays as 1 and the file stays as it is.
    const std::int32_t level = Zahl(p, "PCSpielLevel", 100);
    PCSpielLevel = std::clamp(level, 1, kHoechstProben);
    // A level beyond what the search samples is corrected in the file as well.
    if (level > kHoechstProben)
        p.EinstellungSchreiben("Einstellungen", "PCSpielLevel", std::to_string(kHoechstProben));
    // Both search times are stored unclamped; KartenBudget and SuchLage deal with zero, negative
    // or very large values when they are used.
    Schieber_TRZeit = Zahl(p, "Schieber_TRZeit", 2000);
    Sch_TRZ_verwenden = Zahl(p, "Sch_TRZ_verwenden", 1) != 0;
    Schieber_MAZeit = Zahl(p, "Schieber_MAZeit", 2000);
    Sch_MAZ_verwenden = Zahl(p, "Sch_MAZ_verwenden", 1) != 0;
    PCTrumpfenLevel = std::clamp(Zahl(p, "PCTrumpfenLevel", 30), 1, kHoechstProben);
    TrumpfMaxZeit = std::clamp(Zahl(p, "TrumpfMaxZeit", 8), 1, 20);
    TrumpfenThread = Zahl(p, "TrumpfenThread", 1) != 0;
}

// With the default 2000 ms and level 100, a round already known to be ours gets 2000 / 3 = 666 ms
// and, since 100 / 5 = 20 is under the floor, 30 samples.
TKartenBudget KartenBudget(const TSchieberEinstellungen& e, bool netzSpiel, bool restGehoertUns) {
    std::int32_t t = SuchZeit(e, netzSpiel, kHoechstZeit);
    std::int32_t n = std::clamp(e.PCSpielLevel, 1, kHoechstProben);
    if (t <= 0) t = kMindestZeit;
    if (t > kHoechstZeit) t = kHoechstZeit;
    if (restGehoertUns) {
        t = std::max(t / 3, kMindestZeit);
        n = std::max(n / 5, 30);
    }
    return {t, n};
}

// The setting is returned as it stands, possibly 0 or negative, so each caller has to replace such
// a result itself.
std::int32_t SuchZeit(const TSchieberEinstellungen& e, bool netzSpiel, std::int32_t budget) {
    if (netzSpiel) return e.Sch_MAZ_verwenden ? e.Schieber_MAZeit : budget;
    return e.Sch_TRZ_verwenden ? e.Schieber_TRZeit : budget;
}

// Members are initialised in the header's declaration order, not in the order of this list: the
// owned clock and services must precede the references bound to them, and regeln_ and wissen_ must
// precede the searches that receive them. A clock or services object passed in is not owned and
// must outlive the player.
TSchieberSpieler::TSchieberSpieler(TTisch& tisch, TComputerSpieler& ersatz, TSuchUhr* uhr,
                                   TSpielerDienste* dienste, TBefehlsPost* post)
    : tisch_(tisch),
      ersatz_(ersatz),
      eigeneUhr_(uhr ? nullptr : std::make_unique<TSystemSuchUhr>()),
      eigeneDienste_(dienste ? nullptr : std::make_unique<TSchieberDienste>(tisch)),
      uhr_(uhr ? *uhr : *eigeneUhr_),
      dienste_(dienste ? *dienste : *eigeneDienste_),
      suche_(std::make_unique<TTrumpfspielSuche>(dienste_, uhr_, regeln_, wissen_)),
      bloecke_(std::make_unique<TErgebnisBloecke>()),
      ohne_(std::make_unique<TOhneTrumpfSuche>(dienste_, uhr_, regeln_, wissen_)),
      trumpfUmgebung_(std::make_unique<TTischTrumpfUmgebung>(*this)),
      thread_(std::make_unique<TTrumpfThread>(post ? *post : static_cast<TBefehlsPost&>(tisch.Programm()))) {}

TSchieberSpieler::~TSchieberSpieler() {
    // The thread works on its own copies, but reports to this object.
    thread_->HaltAbwarten();
}

void TSchieberSpieler::KonventionenLaden() {
    if (!tischDaten_) return;
    // The searches ahead read the conventions as they were.
    KartenPipelineLeeren();
    // What was read is also handed back to the table data, so that both hold the same conventions.
    SpielerRegeln = tischDaten_->SpielerRegelnLesen();
    tischDaten_->SpielerRegelnSetzen(SpielerRegeln);
}

void TSchieberSpieler::EinstellungenLaden() {
    Einstellungen.Laden(tisch_.Programm());
}

bool TSchieberSpieler::IstSchieber(const TRegeln& regeln) {
    return regeln.Modus == AlveraSchieber || regeln.Modus == TurnierSchieber;
}

int TSchieberSpieler::ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) {
    // The Coiffeurjass's special rows have card choosers of their own.
    const byte zeile = regeln.CoiffeurRundenTrumpf[((regeln.Runde % 10) + 10) % 10];
    // The double remainder keeps the row index in 0..9 even for a negative round: -1 gives 9.
    if (!IstSchieber(regeln) || (regeln.CoiffeurArt == Coiff2 && zeile >= TMisere && zeile <= Riesenslalom))
        return ersatz_.ComputerKarteWaehlen(situation, regeln);
    return SchieberKarteWaehlen(tisch_.Runde, situation, regeln);
}

int TSchieberSpieler::SchieberKarteWaehlen(std::int32_t runde, const TSpielSituation& situation,
                                           const TRegeln& regeln) {
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(situation);
    // Slot 0 means no card; this exit comes before the resets, so the last decision's values
    // remain.
    if (legal.Anzahl == 0) return 0;
    dienste_.DenkTextPuffern("", 0);
    ErwartetePunkte = SiegChance = ProSitz<std::int32_t>{};
    Stichproben = 0;
    ErwarteteEigenePunkte = -1;
    const bool netz = tisch_.Link().IstNetzSpiel();
    // Must run before the budget is computed: at another deal or an earlier position it drops
    // RestGehoertUnsRunde, which would otherwise shorten this search wrongly.
    VorausPruefen(runde, situation);
    LetztesBudget =
        KartenBudget(Einstellungen, netz, RestGehoertUnsRunde > 0 && RestGehoertUnsRunde == runde);
    // Bounds the index into GleichGuteKartenProZug, which has the slots 0 to 35.
    const int gespielt = std::clamp<int>(situation.KartenGespielt, 0, 35);
    int karte = 0;
    // Has to be set before Suchen, because SuchLage takes the target points from regeln_.
    regeln_ = regeln;
    if (legal.Anzahl == 1) {
        karte = legal.Karten[0];
        VorausLegen(runde, karte, situation);
    } else if ((karte = pipeline_.KarteAbwarten(situation)) > 0) {
        // The search ahead stands for the player's own, with all it found.
        const TKartenPipeline::TWerte werte = pipeline_.Werte(gespielt);
        GleichGuteKartenProZug[gespielt] = werte.GleichGut;
        // A 0 means this search found nothing of the kind; it must not erase an earlier finding
        // for the round.
        if (werte.RestSicherRunde > 0) RestGehoertUnsRunde = werte.RestSicherRunde;
        VorausLegen(runde, karte, situation);
    } else {
        // What was thought ahead and learned there is the player's before it searches itself.
        VorausEinholen();
        // A computer move replays alike from the same position.
        ZufallsStartwertSetzen(0);
        karte = Suchen(runde, situation, LetztesBudget);
        GleichGuteKartenProZug[gespielt] = GleichGuteKarten;
        // Only a legal card can lead to the positions searched ahead; a failed search returns 0
        // and starts none.
        if (IstKarteErlaubtTrumpfspiel(situation, karte)) VorausLegen(runde, karte, situation);
    }
    GleichGuteKarten = GleichGuteKartenProZug[gespielt];
    return GueltigeKarteWaehlen(legal, karte);
}

TSchieberSpieler::TSuchLage TSchieberSpieler::SuchLage(std::int32_t runde,
                                                       const TKartenBudget& budget) const {
    TSuchLage lage;
    lage.Runde = runde;
    lage.Budget = budget;
    // The search may get more than the budget's capped time: a setting of 8000 gives Budget.Zeit
    // 5000 but Zeitbudget 8000. A setting of 0 falls back to the budget's 500.
    lage.Zeitbudget = SuchZeit(Einstellungen, tisch_.Link().IstNetzSpiel(), budget.Zeit);
    if (lage.Zeitbudget <= 0) lage.Zeitbudget = budget.Zeit;
    lage.Spielstand = tisch_.MatchStand;
    // The play-outs end where the match ends: at its own target or round limit.
    lage.Ziel = TMatchZiel{regeln_.Zielpunkte, tisch_.Schieber().ZielrundenAktiv,
                           tisch_.Schieber().Zielrunden, runde};
    lage.Konventionen = SpielerRegeln;
    return lage;
}

// Works only on its arguments, which lets two threads run it at once, provided each brings its own
// searches and blocks: the goal and conventions are written into them here.
int TSchieberSpieler::KarteSuchen(const TSuchLage& lage, const TSpielSituation& situation,
                                  TTrumpfspielSuche& suche, TOhneTrumpfSuche& ohne, TErgebnisBloecke& bloecke,
                                  TTrumpfspielErgebnis& e) {
    TTrumpfspielAuftrag a;
    a.Runde = lage.Runde;
    a.Punkteschwelle = 75;
    a.Situation = situation;
    a.MaxStichproben = lage.Budget.Stichproben;
    a.Zeitbudget = lage.Zeitbudget;
    a.Spielstand = lage.Spielstand;
    suche.Ziel = ohne.Ziel = lage.Ziel;
    // Once no trump is left in the hands or the trick, a suit round is played like obenabe.
    const bool farbe = IstFarbe(situation.Trumpf) && !TruempfeWeg(situation);
    ohne.Konventionen = lage.Konventionen;
    return farbe ? suche.SchieberTrumpfKarteWaehlen(a, bloecke, e) : ohne.KarteWaehlen(a, bloecke, e);
}

int TSchieberSpieler::Suchen(std::int32_t runde, const TSpielSituation& situation,
                             const TKartenBudget& budget) {
    // The Coiffeur rows beyond the trump modes belong to the players of those games.
    if (situation.Trumpf > undeslalom) return ersatz_.ComputerKarteWaehlen(situation, regeln_);
    // The steps passed, for the error log: legal cards, tables, trumps gone, set-up, knowledge,
    // Coiffeur row, dispatch, then the Coiffeur form's (A) or the trump mode's (B) strategy.
    std::string schritt = "1";
    try {
        // The digits are added before the step they name, so the log shows how far it got: "123"
        // is a failure in SuchLage, "123567" one in EntscheidungVorbereiten, "12356789B" one in
        // the search outside Coiff2.
        schritt += "23";
        const TSuchLage lage = SuchLage(runde, budget);
        schritt += "567";
        EntscheidungVorbereiten(situation);
        schritt += "89";
        schritt += regeln_.CoiffeurArt == Coiff2 ? "A" : "B";
        TTrumpfspielErgebnis e;
        const int karte = KarteSuchen(lage, situation, *suche_, *ohne_, *bloecke_, e);
        // Copied only once the search has returned, so after an exception the points, chances and
        // sample count keep the zeros set by SchieberKarteWaehlen.
        GleichGuteKarten = e.GleichGuteKarten;
        ErwartetePunkte = e.PunkteProSitz;
        SiegChance = e.ChanceProSitz;
        Stichproben = e.StichprobenZahl;
        ErwarteteEigenePunkte = e.ErwartetePunkte;
        if (e.RestSicherRunde > 0) RestGehoertUnsRunde = e.RestSicherRunde;
        return karte;
    } catch (const std::exception&) {
        // A random legal card is played in its place.
        regeln_.Umg().FehlerLoggen(SuchFehler(runde, situation, schritt));
        return 0;
    }
}

std::string TSchieberSpieler::SuchFehler(std::int32_t runde, const TSpielSituation& situation,
                                         const std::string& schritt) {
    return "NewAlveraSchieber r=" + std::to_string(runde) + " t=" + TrumpfName(situation.Trumpf) +
           " tr=0 s=" + schritt;
}

// Returns -1 for an invalid seat or a failed simulation. The `players::` prefix is needed, as the
// bare name would find this method itself; the lambda adds the match target, which the shared
// calculation does not pass.
int TSchieberSpieler::SiegchanceBerechnen(int runde, std::int32_t team13, std::int32_t team24, int sitz) {
    if (!IstSitz(sitz)) return -1;
    const int ziel = tisch_.RegelnAktuell().Zielpunkte;
    try {
        return players::SiegchanceBerechnen(
            runde, team13, team24, sitz,
            [&](int s, int r, int laeufe, const TSpielSituation& w, std::int32_t stand13,
                std::int32_t stand24, int& siege13, int& siege24) {
                dienste_.MatchSimulieren(s, r, laeufe, w, stand13, stand24, ziel, siege13, siege24);
            });
    } catch (const std::exception& e) {
        tisch_.Programm().FehlerLoggen(std::string("SiegchanceBerechnen: ") + e.what());
        return -1;
    }
}

}  // namespace duzo::schieber
