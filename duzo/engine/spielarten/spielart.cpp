/*
 * Keeps the fixed facts of the game kinds in a compile-time table and builds, for one table, the
 * object that plays each kind. Facts are read through SpielartInfo, and a TSpielart holds a
 * reference to its own row for its whole life. TSpielarten fills one slot per kind in its
 * constructor, Fuer hands a slot out, and Setzen can swap its object later. Both lookups use the
 * spielart value as an index and fall back to a KeinSpiel entry beyond LeeresSpiel, so the order
 * of the enum and of the rows must agree.
 */
#include "duzo/engine/spielarten/spielart.h"

#include <array>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

namespace {

using W = TWertungsArt;
using T = TTrumpfRegel;

// The arguments are positional and mostly bool, so a swapped pair still compiles; the column heads
// in ArtenTabelle give the order of the flags. The last four default to off, which lets many rows
// stop at the trump rule. Facts without a parameter keep the defaults of TSpielartInfo until
// ArtenTabelle sets them.
constexpr TSpielartInfo Info(spielart art, bool trumpfspiel, bool teams, bool weis, bool marken, bool samen,
                             bool letzterOhneWahl, bool aussetzen, W wertung, T trumpf, bool wende = false,
                             bool weisGeben = false, std::int32_t grenze = 0, bool neuGeben = false) {
    TSpielartInfo i;
    i.Art = art;
    i.Trumpfspiel = trumpfspiel;
    i.Teams = teams;
    i.WeisAnzeige = weis;
    i.TischMarkenBeimGeben = marken;
    i.KarteMitFestemSamen = samen;
    i.LetzterStichOhneWahl = letzterOhneWahl;
    i.Aussetzen = aussetzen;
    i.Wertung = wertung;
    i.TrumpfRegel = trumpf;
    i.TrumpfkarteWartet = wende;
    i.WeisBeimGeben = weisGeben;
    i.Strafgrenze = grenze;
    i.NeuGebenAnbieten = neuGeben;
    return i;
}

// A row's position is its spielart value: Differenzler is 0, KeinSpiel 11, LeeresSpiel 17. A new
// kind needs its row at the matching place.
constexpr std::array<TSpielartInfo, LeeresSpiel + 1> ArtenTabelle() {
    // clang-format off
    //              kind             trump  teams  Weis   marks  seed   last   out                              turned Weis at deal, limit, deal again
    std::array<TSpielartInfo, LeeresSpiel + 1> arten{{
    Info(Differenzler,    false, false, false, false, true,  true,  false, W::Differenzler, T::Trumpfkarte, false, false, 0,  true),
    Info(Sticheansagen,   false, false, false, false, true,  true,  false, W::Sticheln,     T::Bieten,      false, false, 0,  true),
    Info(WenigerMehr,     false, false, false, false, false, true,  false, W::Plusminus,    T::ErsteAbwurf),
    Info(Guggitaler,      false, false, false, false, false, false, false, W::Guggitaler,   T::Keine),
    Info(GuggitalerTutti, false, false, false, false, false, false, false, W::Guggitaler,   T::Keine),
    Info(Schiltenober,    false, false, false, false, true,  true,  false, W::Strafpunkte,  T::Trumpfkarte, true,  false, 7,  true),
    Info(Schaufeldame,    false, false, false, false, true,  true,  false, W::Strafpunkte,  T::Keine,       false, false, 12),
    Info(Molotow,         false, false, false, false, true,  true,  false, W::Punkte,       T::ErsteAbwurf),
    Info(Schellenjass,    false, false, false, false, true,  true,  false, W::Strafpunkte,  T::Keine),
    Info(Handjass,        true,  false, true,  true,  false, true,  true,  W::Punkte,       T::Trumpfkarte, true,  true,  0,  true),
    Info(Replay,          false, false, false, false, false, true,  false, W::Keine,        T::Keine),
    Info(KeinSpiel,       false, false, false, false, false, true,  false, W::Keine,        T::Keine),
    Info(TurnierSchieber, false, true,  false, false, false, true,  false, W::Schieber,     T::SchieberWahl, false, false, 0, true),
    Info(AlveraSchieber,  true,  true,  true,  true,  true,  true,  false, W::Schieber,     T::SchieberWahl, false, false, 0, true),
    Info(MomentanLeer,    false, false, false, false, false, true,  false, W::Keine,        T::Keine),
    Info(SidiBarrani,     true,  true,  false, true,  true,  true,  false, W::Sidi,         T::Bieten,      false, false, 0,  true),
    Info(MisereMolotow,   false, false, true,  true,  true,  true,  false, W::Punkte,       T::ErsteAbwurf,  true,  true),
    Info(LeeresSpiel,     false, false, false, false, false, true,  false, W::Keine,        T::Keine),
    }};
    // clang-format on
    // The facts only a kind or two have.
    arten[AlveraSchieber].TeamWeis = true;
    arten[AlveraSchieber].KartePosten = true;
    arten[Handjass].ErsterStichTakt = 500;
    // Replaces the default of 3000 ms.
    arten[Differenzler].TrumpfkartenZeit = 5000;
    arten[Sticheansagen].EroeffnerBleibt = true;
    // Kinds in neither this list nor the next keep -1, for example Replay and TurnierSchieber, so
    // 0 is a flag that is set to off and not the same as no flag.
    for (const spielart art : {Differenzler, Schiltenober, Schaufeldame, Schellenjass, MisereMolotow})
        arten[art].Misere = 1;
    for (const spielart art : {Sticheansagen, WenigerMehr, Guggitaler, GuggitalerTutti, Molotow, Handjass,
                               AlveraSchieber, SidiBarrani})
        arten[art].Misere = 0;
    return arten;
}

constexpr std::array<TSpielartInfo, LeeresSpiel + 1> kArten = ArtenTabelle();

// Holds the same values as the KeinSpiel row, but serves values that have no row.
// LetzterStichOhneWahl is on here too.
constexpr TSpielartInfo kKeine =
    Info(KeinSpiel, false, false, false, false, false, true, false, W::Keine, T::Keine);

// Compares each row's Art with its index during compilation, so a row out of order stops the build
// instead of giving one kind the facts of another.
constexpr bool TabelleGeordnet() {
    for (std::size_t i = 0; i < kArten.size(); ++i)
        if (kArten[i].Art != static_cast<spielart>(i)) return false;
    return true;
}
static_assert(TabelleGeordnet(), "one entry per kind, in the order of spielart");

}  // namespace

// With 18 rows, value 17 gives the LeeresSpiel row and 18 gives kKeine. Both objects are static,
// so the reference that TSpielart stores never dangles.
const TSpielartInfo& SpielartInfo(spielart art) {
    return art < kArten.size() ? kArten[art] : kKeine;
}

std::string TSpielart::Name() const {
    const spielart art = info_.Art;
    // Index 11 is the place of KeinSpiel.
    return SpielName[art <= 20 ? art : 11];
}

// Both branches set a state, so the result depends on the trump rule alone and the first hand only
// picks the state: seat 2 gives 104 with Im_Spiel, seat 3 gives 105 with Mache_Trumpf_Pause.
// MisereMolotow has TrumpfkarteWartet set, yet its rule is ErsteAbwurf, so it gets false and the
// state is left as it was.
bool TSpielart::TrumpfkarteWarten(TTisch& tisch) const {
    if (info_.TrumpfRegel != TTrumpfRegel::Trumpfkarte) return false;
    if (NaechsterSpieler(tisch.Spiel.Geber) == 2)
        tisch.set_state(104, Im_Spiel);
    else
        tisch.set_state(105, Mache_Trumpf_Pause);
    return true;
}

// Each slot must end up with an object, because Fuer dereferences without a null test.
TSpielarten::TSpielarten() {
    for (int a = 0; a <= LeeresSpiel; ++a) {
        const auto art = static_cast<spielart>(a);
        switch (art) {
            case AlveraSchieber:
                arten_[a] = std::make_unique<TSchieber>(art);
                break;
            case Sticheansagen:
                arten_[a] = std::make_unique<TSticheln>(art);
                break;
            case Differenzler:
                arten_[a] = std::make_unique<TDifferenzler>(art);
                break;
            case Guggitaler:
                arten_[a] = std::make_unique<TGuggitaler>(art);
                break;
            case Handjass:
                arten_[a] = std::make_unique<THandjass>(art);
                break;
            case SidiBarrani:
                arten_[a] = std::make_unique<TSidiBarrani>(art);
                break;
            case WenigerMehr:
                arten_[a] = std::make_unique<TPlusminus>(art);
                break;
            case GuggitalerTutti:
                arten_[a] = std::make_unique<TGuggitalerTutti>(art);
                break;
            // One class serves both kinds; the art passed in selects the row of facts and so tells
            // them apart.
            case Schiltenober:
            case Schaufeldame:
                arten_[a] = std::make_unique<TZaehlspiel>(art);
                break;
            case Schellenjass:
                arten_[a] = std::make_unique<TSchellenjass>(art);
                break;
            case Molotow:
                arten_[a] = std::make_unique<TMolotow>(art);
                break;
            case MisereMolotow:
                arten_[a] = std::make_unique<TMisereMolotow>(art);
                break;
            // Takes Replay, KeinSpiel, TurnierSchieber, MomentanLeer and LeeresSpiel. A new kind
            // without a case of its own lands here as well.
            default:
                arten_[a] = std::make_unique<TOhneSpiel>(art);
                break;
        }
    }
    keine_ = std::make_unique<TOhneSpiel>(KeinSpiel);
}

TSpielarten::~TSpielarten() = default;

TSpielart& TSpielarten::Fuer(spielart art) {
    return art <= LeeresSpiel ? *arten_[art] : *keine_;
}

const TSpielart& TSpielarten::Fuer(spielart art) const {
    return art <= LeeresSpiel ? *arten_[art] : *keine_;
}

// Ignores an empty pointer or a value beyond LeeresSpiel, which keeps the slots filled. A
// successful swap destroys the old object, so references taken earlier from Fuer or Objekt must
// not be used afterwards.
void TSpielarten::Setzen(spielart art, std::unique_ptr<TSpielart> objekt) {
    if (art <= LeeresSpiel && objekt) arten_[art] = std::move(objekt);
}

}  // namespace duzo
