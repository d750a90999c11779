/*
 * Answers the table's questions for the computer seats: it collects what the seat may know into a
 * Lage struct, hands that to the choosing function of the game kind, and counts the answer in
 * Entscheidungen. ComputerKarteWaehlen sorts card questions by rules and kind, and those without a
 * branch here go to ersatz_. Choices guarded by a try report a failure through Melden and then
 * fall back on the first legal card, ersatz_ or the values already set. RundeGegeben has to run at
 * the deal, because it loads the records that the Sticheln and Schellenjass cards use later.
 * Ratings, reasoning and Differenzler memory stay in members between calls, several of them tied
 * to the round number.
 */
#include "duzo/players/variantenspieler.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>

#include "common/texte.h"
#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/statistikdatei.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurtrumpf.h"
#include "duzo/players/diffstatistik.h"
#include "duzo/players/sidibietthread.h"

namespace duzo::players {

namespace {

// The Sticheln samples of a card by the seat's tactic (1, the default, thinks twice as long).
constexpr std::int32_t StichelnKartenGrund(std::int32_t taktik) {
    return taktik == 1 ? 200 : 100;
}

}  // namespace

// The table and both players passed in are held by reference and must outlive this object.
TVariantenSpieler::TVariantenSpieler(TTisch& tisch, TComputerSpieler& ersatz, TSidiKartenSuche& sidiSuche)
    : tisch_(tisch), ersatz_(ersatz), sidi_(std::make_unique<TSidiSpieler>(tisch, sidiSuche)) {
    // The kind gets a bare pointer while sidi_ keeps the ownership, so the bidder must not be
    // asked once this player is gone.
    tisch_.Arten.Objekt<TSidiBarrani>(SidiBarrani).Bieter = sidi_.get();
}

// The program's table goes before its players: the kind's bidder is not touched here.
TVariantenSpieler::~TVariantenSpieler() = default;

TStaerke TVariantenSpieler::Staerke() const {
    TStaerke s;
    s.Spielmodus = tisch_.Spielmodus;
    s.Trainingsstaerke = tisch_.Trainingsstaerke;
    s.Schieberstaerke = tisch_.Schieberstaerke;
    s.SchieberstaerkeTR = tisch_.Schieberstaerke_TR;
    return s;
}

// Name and strength are read from the table at each call, so a changed setting counts from the
// next decision on. The name is looked up by seat, which is why callers with an unchecked seat
// test IstSitz first and use the plain base value otherwise.
std::int32_t TVariantenSpieler::Aufwand(int sitz, std::int32_t grund) const {
    return RechenAufwandFuerName(tisch_.Name(sitz), grund, tisch_.Modus, Staerke());
}

void TVariantenSpieler::Melden(const std::string& text) const {
    tisch_.Programm().FehlerLoggen(text);
}

// The returned function holds this player's address and must not be called after the player is
// destroyed.
TFehlerMelder TVariantenSpieler::Melder() const {
    return [this](const std::string& text) { Melden(text); };
}

TZielTakt TVariantenSpieler::ZielTakt() const {
    return {tisch_.Spielmodus, tisch_.Trainingsstaerke};
}

// The effort is worked out when the returned function is called, not here, so a choosing function
// can ask for several base values. For a number that is no seat the base value comes back
// unchanged.
TAufwandFuer TVariantenSpieler::AufwandFuer(int sitz) const {
    return [this, sitz](std::int32_t grund) { return IstSitz(sitz) ? Aufwand(sitz, grund) : grund; };
}

// The result does more than label log lines: ComputerKarteWaehlen sends a kind with null to
// ersatz_. A kind added here also needs its own branch there, since the last else plays whatever
// is left as Schellenjass.
const char* TVariantenSpieler::EigeneKarte(spielart modus) {
    switch (modus) {
        case Sticheansagen:
            return "StichelnKarteWaehlen";
        case Schellenjass:
            return "SchellenjassKarteWaehlen";
        case Molotow:
            return "MolotowKarteWaehlen";
        case WenigerMehr:
            return "WenigerMehrKarteWaehlen";
        case Schaufeldame:
            return "SchaufeldameKarteWaehlen";
        case Guggitaler:
            return "GuggitalerKarteWaehlen";
        case GuggitalerTutti:
            return "GuggitalerTuttiKarteWaehlen";
        case Schiltenober:
            return "SchiltenoberKarteWaehlen";
        default:
            return nullptr;
    }
}

// Molotow, for instance, is timed even with one legal card, while Guggitaler with legale = 1 gives
// false. Sticheln and Schellenjass fall under the default and are not timed.
bool TVariantenSpieler::MisstDenkzeit(spielart modus, int legale) {
    switch (modus) {
        case Molotow:
        case WenigerMehr:
        case Schaufeldame:
            return true;
        // These three hand back a single legal card before they start to think.
        case Guggitaler:
        case GuggitalerTutti:
        case Schiltenober:
            return legale > 1;
        default:
            return false;
    }
}

// Builds a fresh snapshot for one question. The record list is shared rather than tied to the
// member, so it stays valid for a running choice even if RundeGegeben puts a new list in
// stichelnStat_.
TStichelnLage TVariantenSpieler::StichelnLage(int sitz, std::int32_t grund) const {
    const TSticheln& st = tisch_.Sticheln();
    TStichelnLage lage;
    lage.Ansagen = st.SticheAnsagen;
    lage.Hoechstbieter = st.Hoechstbietender;
    // A negative announcement means the highest bidder has not announced yet, so the bid stands in
    // for it: with -1 announced and a bid of 5 the choice reckons with 5. An announcement of 0 is
    // a real one and is kept.
    if (IstSitz(lage.Hoechstbieter) && lage.Ansagen[lage.Hoechstbieter] < 0)
        lage.Ansagen[lage.Hoechstbieter] = st.Hoechstgebot;
    lage.MatchStand = tisch_.MatchStand;
    lage.Ziel = tisch_.Wertung.StichelnZiel;
    lage.Stichproben = IstSitz(sitz) ? Aufwand(sitz, grund) : grund;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    lage.Taktik = StichelnTaktik(sitz);
    lage.Statistik = stichelnStat_;
    lage.NetzSpiel = tisch_.Link().IstNetzSpiel();
    lage.BeobachteterSitz = tisch_.Wertung.StichelnBeobachtet;
    return lage;
}

// Read from the settings at each question, unlike the Differenzler tactics, which DiffTaktik keeps
// after the first use. A number that is no seat gets tactic 1 before any setting is looked up.
int TVariantenSpieler::StichelnTaktik(int sitz) const {
    if (!IstSitz(sitz)) return 1;
    // At a networked table seat 1 always plays the first tactic.
    if (sitz == 1 && tisch_.Link().IstNetzSpiel()) return 1;
    return tisch_.EinstellungInt("Taktik", "Sticheln" + std::to_string(sitz), 1);
}

int TVariantenSpieler::SchellenTaktik(int sitz) const {
    // At a networked table seat 1 always plays the first tactic.
    if (!IstSitz(sitz) || (sitz == 1 && tisch_.Link().IstNetzSpiel())) return 1;
    return tisch_.EinstellungInt("Taktik", "Schellen" + std::to_string(sitz), 1);
}

void TVariantenSpieler::RundeGegeben(TTisch& tisch) {
    // The reasoning belongs to one round, so the new deal drops what the last one left.
    CoiffeurDenkPuffer.clear();
    const spielart art = tisch.RegelnAktuell().Modus;
    const auto laden = [&](const char* datei, TWertBereich bereich) {
        // A new list is made for each load instead of refilling the old one, which a Lage may
        // still share. Without a data folder the list is empty but not null, so the null tests
        // below do not load again in later rounds.
        auto stat = std::make_shared<TRundenErgebnisse>();
        if (!tisch.Wertung.DatenOrdner.empty())
            *stat = StatistikLaden(tisch.Wertung.DatenOrdner / datei, bereich);
        return stat;
    };
    // The null test covers a player that first meets the match after round 1; otherwise the list
    // loaded at the first deal serves the whole match.
    if (art == Sticheansagen && (tisch.Runde <= 1 || !stichelnStat_))
        stichelnStat_ = laden("StichelnStat.res", StichelnWerte);
    if (art == Schellenjass && (tisch.Runde <= 1 || !schellenStat_)) {
        schellenStat_ = laden("SchellenStat.res", SchellenWerte);
        // The match's tactics go to the info channel.
        std::string taktiken = "Schellenjass T=";
        // Seats with the tactics 1, 2, 1 and 1 send "Schellenjass T=1211".
        for (int s = 1; s <= 4; ++s) taktiken += std::to_string(SchellenTaktik(s));
        tisch.Online().InfoKanalSenden(taktiken, 0);
    }
    // The earlier player hears of each deal whatever the kind, because it still answers the
    // questions this player hands on.
    ersatz_.RundeGegeben(tisch);
}

TSchellenLage TVariantenSpieler::SchellenLage(int sitz) const {
    TSchellenLage lage;
    lage.MatchStand = tisch_.MatchStand;
    lage.Stichproben = IstSitz(sitz) ? Aufwand(sitz, 200) : 200;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    lage.NetzSpiel = tisch_.Link().IstNetzSpiel();
    lage.Taktik = SchellenTaktik(sitz);
    lage.Statistik = schellenStat_;
    lage.Runde = tisch_.Runde;
    return lage;
}

// Not const, because it may empty the reasoning buffer, and the result points at coiffeurChance_
// and that buffer. The Lage is therefore meant for one choice and must not outlive this player.
TCoiffeurKartenLage TVariantenSpieler::CoiffeurLage(int sitz) {
    TSchieber& sch = tisch_.Schieber();
    TCoiffeurKartenLage lage;
    lage.Tabelle = sch.CoiffeurjassPunkte;
    // Keeps the row within the table of rows even when none is set: a row of 0 becomes 1.
    lage.Zeile = std::clamp<int>(sch.CoiffeurReihe, 1, kCoiffeurjassZeilen);
    lage.Tag = static_cast<std::int32_t>(JetztUtc());
    lage.Stichproben = IstSitz(sitz) ? Aufwand(sitz, 30) : 30;
    const TSchieber::TCoiffeurjassWahl& wahl = sch.WahlDerRunde(tisch_.Runde);
    for (int i = 0; i < 3; ++i) lage.Modi.DreiMalDrei[i] = wahl.DreiMalDreiWahl[i];
    lage.DreiMalDreiErster = sch.DreiMalDreiComputerWahl;
    lage.Modi.RiesenStart = wahl.RiesenslalomModus;
    lage.Modi.RiesenWechsel = wahl.RiesenslalomWechselStich;
    // The Schieber's per-player setting: whether partners answer the first Riesenslalom lead.
    lage.RiesenStich1 = tisch_.EinstellungBool("Allgemein", "RiesenStich1" + tisch_.Name(1), true);
    lage.Chance = &coiffeurChance_;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    // The reasoning of the round's card choices joins the trump choice's in the buffer.
    if (coiffeurDenkRunde_ != tisch_.Runde) CoiffeurDenkPuffer.clear();
    // CoiffeurTrumpfWaehlen makes the same test on the same member. Whichever of the two comes
    // first in a round empties the buffer, and the later ones add to it.
    coiffeurDenkRunde_ = tisch_.Runde;
    lage.Denk = &CoiffeurDenkPuffer;
    return lage;
}

bool TVariantenSpieler::CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                              int sitz, bool imFass, int erster,
                                              const TCoiffeurPunkte& zeilen,
                                              const ProSitz<std::int32_t>& matchStand, byte& trumpf,
                                              int& zeile) {
    if (regeln.CoiffeurArt != Coiff2 || !IstSitz(sitz))
        return ersatz_.CoiffeurTrumpfWaehlen(situation, regeln, sitz, imFass, erster, zeilen, matchStand,
                                             trumpf, zeile);
    TSchieber& sch = tisch_.Schieber();
    TCoiffeurTrumpfLage lage;
    lage.Tabelle = sch.CoiffeurjassPunkte;
    const TTrumpfVielfach vielfach = VielfachDerRegeln(regeln);
    std::copy(vielfach.begin(), vielfach.end(), lage.Vielfach.begin());
    // The seat's place in the order of asking, 1 to 4 counted from erster, or 5 im Fass. With
    // erster = 3 and sitz = 1 it is (1 - 3 + 4) % 4 + 1 = 3. If erster is no seat, the asked seat
    // counts as the first and gets 1.
    lage.Schritt = imFass ? 5 : (sitz - (IstSitz(erster) ? erster : sitz) + 4) % 4 + 1;
    lage.Spiele = Aufwand(sitz, 300);
    lage.Name = tisch_.Name(sitz);
    lage.Runde = tisch_.Runde;
    lage.DatenOrdner = tisch_.Wertung.DatenOrdner;
    // The ratings go to the statistics once per seat and round.
    lage.StatistikSchreiben = coiffeurStatistikRunde_[sitz] != tisch_.Runde;
    // Noted after the test above, so a seat asked a second time in the round, as im Fass, does not
    // write its ratings twice.
    coiffeurStatistikRunde_[sitz] = tisch_.Runde;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    // Ratings hold only for the hands of one round. They are emptied at the first question of a
    // new round and then handed on by pointer, so that later questions of the same round find
    // them.
    if (coiffeurBewertungenRunde_ != tisch_.Runde) coiffeurBewertungen_.Leeren();
    coiffeurBewertungenRunde_ = tisch_.Runde;
    lage.Bewertungen = &coiffeurBewertungen_;
    // Must stand before the seed is set, so that it holds the state from before the choice; it
    // lives until the function returns. The fixed seed 0 makes the same position give the same
    // answer.
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(0);
    const TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(situation, regeln, sitz, lage);
    if (coiffeurDenkRunde_ != tisch_.Runde) CoiffeurDenkPuffer.clear();
    coiffeurDenkRunde_ = tisch_.Runde;
    // Added before the answer is judged, so the reasoning of a seat that pushes is kept as well.
    CoiffeurDenkPuffer += a.Denk;
    ++Entscheidungen;
    // Pushing, or having no row of at least 1, returns false and leaves trumpf and zeile as the
    // caller set them. It still counts as a decision.
    if (a.Trumpf == geschoben || a.Faktor < 1) return false;
    trumpf = a.Trumpf;
    zeile = a.Faktor;
    TSchieber::TCoiffeurjassWahl& wahl = sch.WahlDerRunde(tisch_.Runde);
    // Only the first third's trump is stored here. CoiffeurLage passes it on as DreiMalDreiErster
    // when cards are chosen.
    if (trumpf == DreiMalDrei) sch.DreiMalDreiComputerWahl = a.Modi.DreiMalDrei[0];
    // With a start of 9 the values already in the round's choice stay as they are.
    if (trumpf == Riesenslalom && a.Modi.RiesenStart != 9) {
        wahl.RiesenslalomModus = a.Modi.RiesenStart;
        wahl.RiesenslalomWechselStich = a.Modi.RiesenWechsel;
    }
    return true;
}

byte TVariantenSpieler::DreiMalDreiDrittelWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                                  int drittel) {
    if (regeln.CoiffeurArt != Coiff2) return ersatz_.DreiMalDreiDrittelWaehlen(situation, regeln, drittel);
    try {
        TCoiffeurKartenLage lage = CoiffeurLage(situation.AmZug);
        // The choice runs on a third of the card samples, but at least one: 30 becomes 10, and 2
        // would become 0 without the lower bound.
        lage.Stichproben = std::max(1, lage.Stichproben / 3);
        const ZufallsStartwertMerken gesichert;
        ZufallsStartwertSetzen(0);
        return DreiMalDreiTrumpfWaehlen(situation, regeln, lage);
    } catch (const std::exception& e) {
        Melden(std::string("fdd: ") + e.what());
        return leer;
    }
}

TMisereLage TVariantenSpieler::MisereLage(int sitz) {
    // A round number lower than the last one seen means a new match: after round 8, a question in
    // round 1 loads the file again, while one in round 9 keeps what is there. The start value -1
    // forces the first load.
    if (moloRunde_ < 0 || tisch_.Runde < moloRunde_)
        moloStatistik_ = tisch_.Wertung.DatenOrdner.empty()
                             ? TMoloStatistik{}
                             : MoloStatistikLaden(tisch_.Wertung.DatenOrdner / MoloStatistikDatei);
    moloRunde_ = tisch_.Runde;
    TMisereLage lage;
    lage.MatchStand = tisch_.MatchStand;
    lage.Runde = tisch_.Runde;
    // Points at the member, which the next load overwrites in place, so the Lage serves only the
    // question it was built for.
    lage.Statistik = &moloStatistik_;
    lage.NetzSpiel = tisch_.Link().IstNetzSpiel();
    lage.MitHandweis = tisch_.EinstellungBool("Allgemein", "MMoloMitHandweis", true);
    lage.Stichproben = IstSitz(sitz) ? Aufwand(sitz, 100) : 100;
    lage.Melder = [this](const std::string& text) { Melden(text); };
    return lage;
}

THandjassLage TVariantenSpieler::HandjassLage(int sitz) const {
    THandjassLage lage;
    const THandjass& art = tisch_.Arten.Objekt<THandjass>(Handjass);
    for (int s = 1; s <= 4; ++s) {
        lage.Spielt[s] = tisch_.SpieltMit[s] != 0;
        lage.Entscheid[s] = art.EntscheidDerRunde(tisch_, s);
    }
    lage.Ziel = tisch_.Wertung.HandjassSchwelle;
    lage.MussStich = tisch_.EinstellungBool("Allgemein", "Handjassmussstich", false);
    lage.MatchPunkte = tisch_.MatchStand;
    lage.WeisPunkte = tisch_.WeisPunkte;
    lage.Gewonnen = tisch_.EinstellungInt("HandDuzo", "Gewonnen", 1);
    // Left unset for a number that is no seat, because Aufwand needs a name to look up.
    if (IstSitz(sitz)) lage.Aufwand = [this, sitz](std::int32_t grund) { return Aufwand(sitz, grund); };
    lage.Uhr = [this] { return tisch_.Programm().TickZahl(); };
    lage.Melder = [this](const std::string& text) { Melden(text); };
    return lage;
}

bool TVariantenSpieler::HandjassMitspielen(TTisch& tisch, int sitz) {
    try {
        // The namespace has to be written out: inside the class the bare name finds this member
        // function and hides the free one that decides.
        const bool ja =
            players::HandjassMitspielen(tisch.Spiel, tisch.RegelnAktuell(), HandjassLage(sitz), sitz);
        ++Entscheidungen;
        return ja;
    } catch (const std::exception& e) {
        Melden(std::string("HandjassMitspielen: ") + e.what());
        return ersatz_.HandjassMitspielen(tisch, sitz);
    }
}

// The order of the tests matters: Differenzler comes first, then the special Coiffeurjass rows by
// CoiffeurArt, then the kinds by Modus. Where a legal list is made, no legal card gives 0, and the
// first legal card is set beforehand so that a failed choice still has an answer.
int TVariantenSpieler::ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) {
    if (regeln.Modus == Differenzler) return DifferenzlerKarte(situation, regeln);
    // The double remainder keeps the index within 0 to 9 for negative rounds too: round 12 reads
    // entry 2, round -3 reads (-3 + 10) % 10 = 7.
    const byte zeile = regeln.CoiffeurRundenTrumpf[((regeln.Runde % 10) + 10) % 10];
    // The range test relies on the special rows having consecutive values from TMisere to
    // Riesenslalom. Other Coiffeurjass rows fail it and run on through the tests below.
    if (regeln.CoiffeurArt == Coiff2 && zeile >= TMisere && zeile <= Riesenslalom) {
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(situation);
        if (legal.Anzahl <= 0) return 0;
        int karte = legal.Karten[0];
        try {
            TCoiffeurKartenLage lage = CoiffeurLage(situation.AmZug);
            // A computer move replays alike from the same position.
            ZufallsStartwertSetzen(0);
            karte = CoiffeurKarteWaehlen(situation, regeln, zeile, lage);
            ++Entscheidungen;
        } catch (const std::exception& e) {
            Melden(std::string("CoiffeurKarteWaehlen: ") + e.what());
        }
        return GueltigeKarteWaehlen(legal, karte);
    }
    if (regeln.Modus == Handjass) {
        ++Entscheidungen;
        return HandjassKarteWaehlen(situation, regeln, HandjassLage(situation.AmZug));
    }
    if (regeln.Modus == MisereMolotow) {
        const TMisereLage lage = MisereLage(situation.AmZug);
        ++Entscheidungen;
        return regeln.TeamSpiel == 1 ? MisereMolotowTeamKarte(situation, regeln, lage)
                                     : MisereMolotowKarte(situation, regeln, lage);
    }
    if (regeln.Modus == SidiBarrani) {
        const TKartenListe legal = ErlaubteKartenStandard(situation, regeln);
        if (legal.Anzahl <= 0) return 0;
        int karte = legal.Karten[0];
        try {
            karte = sidi_->KarteWaehlen(situation, regeln);
            ++Entscheidungen;
        } catch (const std::exception& e) {
            Melden(std::string("sidiwelche: ") + e.what());
        }
        return GueltigeKarteWaehlen(legal, karte);
    }
    if (!EigeneKarte(regeln.Modus)) return ersatz_.ComputerKarteWaehlen(situation, regeln);
    const TKartenListe legal = ErlaubteKartenStandard(situation, regeln);
    if (legal.Anzahl <= 0) return 0;
    const int sitz = situation.AmZug;
    int karte = legal.Karten[0];
    const char* marke = EigeneKarte(regeln.Modus);
    const auto start = std::chrono::steady_clock::now();
    // A starting value only: WenigerMehrKarteWaehlen gets its address and can change it before it
    // is tested after the choice.
    bool zeitMerken = MisstDenkzeit(regeln.Modus, legal.Anzahl);
    try {
        if (regeln.Modus == Molotow) {
            karte = MolotowKarteWaehlen(situation, regeln, {AufwandFuer(sitz), Melder(), ZielTakt()});
        } else if (regeln.Modus == WenigerMehr) {
            karte = WenigerMehrKarteWaehlen(
                situation, regeln,
                {AufwandFuer(sitz), Melder(), tisch_.Wertung.Plusminus, ZielTakt(), &zeitMerken});
        } else if (regeln.Modus == Schaufeldame) {
            // Stage 1 or 2 of the offline tournament: the limit alone ends the match.
            const bool qualifikation =
                tisch_.Spielmodus == 0 && regeln.TurnierStufe >= 1 && regeln.TurnierStufe <= 2;
            karte = SchaufeldameKarteWaehlen(situation, regeln,
                                             {AufwandFuer(sitz), Melder(), tisch_.MatchStand, qualifikation});
        } else if (regeln.Modus == Guggitaler) {
            karte =
                GuggitalerKarteWaehlen(situation, regeln, {AufwandFuer(sitz), Melder(), tisch_.MatchStand});
        } else if (regeln.Modus == GuggitalerTutti) {
            karte = GuggitalerTuttiKarteWaehlen(situation, regeln,
                                                {AufwandFuer(sitz), Melder(), tisch_.MatchStand});
        } else if (regeln.Modus == Schiltenober) {
            // The tournament stage counts only in play mode 0; in the other modes the choice is
            // given stage 0.
            karte = SchiltenoberKarteWaehlen(situation, regeln,
                                             {AufwandFuer(sitz), Melder(), tisch_.MatchStand,
                                              tisch_.Spielmodus == 0 ? regeln.TurnierStufe : 0});
        } else if (regeln.Modus == Sticheansagen) {
            // The tactic sets the base, 200 samples for tactic 1 and 100 for the others, and
            // StichelnLage then scales it by the seat's name and strength.
            karte = StichelnKarteWaehlen(situation, regeln,
                                         StichelnLage(sitz, StichelnKartenGrund(StichelnTaktik(sitz))));
        } else {
            karte = SchellenjassKarteWaehlen(situation, regeln, SchellenLage(sitz));
        }
        ++Entscheidungen;
    } catch (const std::exception& e) {
        Melden(std::string(marke) + ": " + e.what());
        karte = legal.Karten[0];
    }
    // Stands after the catch, so a choice that failed is timed as well.
    if (zeitMerken)
        tisch_.Programm().DenkzeitMerken(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count()));
    return GueltigeKarteWaehlen(legal, karte);
}

void TVariantenSpieler::GeboteSchaetzen(TTisch& tisch) {
    TSticheln& st = tisch.Sticheln();
    try {
        ZufallsStartwertSetzen(0);
        // Seat 1's estimate too: the administrator's autoplay bids it and makes its trump.
        for (int s = 1; s <= 4; ++s) {
            // The name seeds the seat's look, so equal names see equal hands alike.
            ZufallsStartwertSetzen(common::TextPruefsumme(tisch.Name(s)));
            // Bid and trump are stored together because GegnerGeboteSchaetzen later rates the hand
            // again with exactly this trump. If a seat fails, the loop ends and the earlier player
            // is asked for the whole table.
            const TGebotsSchaetzung g = GebotSchaetzen(tisch.Spiel, tisch.RegelnAktuell(), s);
            st.Gebote[s] = g.Gebot;
            st.BevorzugterTrumpf[s] = g.Trumpf;
        }
        ++Entscheidungen;
    } catch (const std::exception& e) {
        Melden(std::string("GeboteSchaetzen: ") + e.what());
        ersatz_.GeboteSchaetzen(tisch);
    }
}

void TVariantenSpieler::GegnerGeboteSchaetzen(TTisch& tisch) {
    TSticheln& st = tisch.Sticheln();
    try {
        ZufallsStartwertSetzen(3000);
        for (int s = 2; s <= 4; ++s) {
            // The highest bidder's bid already stands and is left alone.
            if (s == st.Hoechstbietender) continue;
            const std::int32_t r =
                GebotMitTrumpf(tisch.Spiel, tisch.RegelnAktuell(), s, st.BevorzugterTrumpf[s]);
            // With a stored bid of 4, a second look of 5 raises it and one of 3 changes nothing.
            // After a failure the bids raised so far stay, and ersatz_ is not asked.
            if (r > st.Gebote[s]) st.Gebote[s] = r;
        }
    } catch (const std::exception& e) {
        Melden(std::string("GegnerGeboteSchaetzen: ") + e.what());
    }
}

int TVariantenSpieler::SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) {
    try {
        ZufallsStartwertSetzen(0);
        // Rates the situation passed in, not the table's own, and takes seat 1 for a number that
        // is no seat.
        const TGebotsSchaetzung g =
            GebotSchaetzen(situation, tisch_.RegelnAktuell(), IstSitz(sitz) ? sitz : 1);
        trumpf = g.Trumpf;
        // A negative estimate is returned as 0, while the trump found with it is still handed
        // back.
        return std::max(0, g.Gebot);
    } catch (const std::exception& e) {
        Melden(std::string("GebotTippSchaetzen: ") + e.what());
        return ersatz_.SticheGebotBerechnen(situation, sitz, trumpf);
    }
}

int TVariantenSpieler::SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) {
    try {
        const int a = IstSitz(sitz) ? sitz : 1;
        // The announcement starts from 300 samples whatever the seat's tactic, unlike a card's 200
        // or 100.
        const std::int32_t n =
            SticheAnsage(situation, tisch_.RegelnAktuell(), a, StichelnLage(a, 300), restAnsage);
        ++Entscheidungen;
        return n;
    } catch (const std::exception& e) {
        Melden(std::string("SticheAnsageBerechnen: ") + e.what());
        return ersatz_.SticheAnsageBerechnen(situation, sitz, restAnsage);
    }
}

// ---------------------------------------------------------------------------- Differenzler

ProSitz<std::int32_t>& TVariantenSpieler::DiffTaktik() {
    // Returns the member itself, so what DiffTaktikLernen changes through the reference counts at
    // once. Settings edited after the first use are not seen. Values are held to 0 to 2, the range
    // of the three win counts there: a setting of 5 becomes 2.
    if (!diffTaktikGeladen_) {
        for (int s = 1; s <= 4; ++s)
            diffTaktik_[s] = std::clamp(tisch_.EinstellungInt("Taktik", "Diff" + std::to_string(s), 1), 0, 2);
        diffTaktikGeladen_ = true;
    }
    return diffTaktik_;
}

TDiffLage TVariantenSpieler::DiffLage() {
    TDiffLage lage;
    const TDifferenzler& d = tisch_.Diff();
    lage.Ansagen = d.Ansage;
    // A seat without an announcement, stored as a negative number, counts as 0, and nothing goes
    // above the 157 card points of a round.
    for (std::int32_t& a : lage.Ansagen) a = std::clamp(a, 0, 157);
    lage.DiffSummen = tisch_.Wertung.Differenzler.Summen;
    lage.Genau = tisch_.Wertung.DiffBonusregel;
    lage.Offen = tisch_.Wertung.DiffOffen;
    lage.Netz = tisch_.Link().IstNetzSpiel();
    lage.RundenProSpiel = tisch_.Wertung.DiffRunden;
    // Needs RundenProSpiel from the line above, and that must be at least 1, since std::clamp is
    // undefined when the upper bound lies below the lower.
    lage.Runde = std::clamp(tisch_.Runde, 1, lage.RundenProSpiel);
    lage.Spielmodus = tisch_.Spielmodus;
    lage.Trainingsstaerke = tisch_.Trainingsstaerke;
    lage.Taktik = DiffTaktik();
    // Points at the member that DifferenzlerAnsagenSetzen replaces under diffMutex_, so
    // DifferenzlerKarte holds that lock while it uses the Lage.
    lage.Statistik = &diffStatistik_;
    lage.KartenZeitMs = DiffTischKartenZeitMs;
    lage.MonteCarloSchutzMs = DiffTischMonteCarloSchutzMs;
    return lage;
}

int TVariantenSpieler::DifferenzlerKarte(const TSpielSituation& situation, const TRegeln& regeln) {
    const TKartenListe legal = ErlaubteKartenStandard(situation, regeln);
    if (legal.Anzahl <= 0) return 0;
    int karte = legal.Karten[0];
    try {
        // Held for the whole choice, not just for building the Lage: the statistics are read
        // through a pointer and diffGedaechtnis_ is shared by all card questions. It is released
        // before the catch block runs.
        const std::lock_guard<std::mutex> sperre(diffMutex_);
        karte = DifferenzlerKarteWaehlen(situation, regeln.ArbeiterKopie(), DiffLage(), diffGedaechtnis_);
        ++Entscheidungen;
    } catch (const std::exception& e) {
        Melden(std::string("DifferenzlerKarteWaehlen: ") + e.what());
    }
    return GueltigeKarteWaehlen(legal, karte);
}

void TVariantenSpieler::DifferenzlerAnsagenSetzen(TTisch& tisch) {
    try {
        TDifferenzler& d = tisch.Diff();
        if (tisch.Runde <= 1 && tisch.Wertung.DiffOffen) {
            // A new open Differenzler match: the rounds stored so far judge its cards.
            const std::lock_guard<std::mutex> sperre(diffMutex_);
            auto geladen = DiffStatistikLaden(tisch.Wertung.DatenOrdner, true, tisch.Wertung.DiffBonusregel,
                                              tisch.Link().IstNetzSpiel());
            // An empty result does not wipe the records loaded earlier.
            if (!geladen.empty()) diffStatistik_ = std::move(geladen);
        }
        ProSitz<std::int32_t> aufwand{};
        for (int s = 1; s <= 4; ++s) aufwand[s] = Aufwand(s, 1000);
        const TDiffAnsagen a =
            DifferenzlerAnsageBerechnen(tisch.Spiel, tisch.RegelnAktuell().ArbeiterKopie(), aufwand);
        for (int s = 1; s <= 4; ++s) d.Ansage[s] = a.Ansage[s];
        d.EmpfohlenVon = a.SchaetzungVon;
        d.EmpfohlenBis = a.SchaetzungBis;
        int n = 0;
        d.WeitereVorschlaege[0] = d.WeitereVorschlaege[1] = -1;
        // Keeps the first two tips that are not negative and differ from seat 1's own
        // announcement; free places stay -1. With 40 announced and the tips 40 and 35, the result
        // is 35 and -1.
        for (const std::int32_t t : a.WeitereTipps)
            if (t >= 0 && t != a.Ansage[1] && n < 2) d.WeitereVorschlaege[n++] = t;
        ++Entscheidungen;
    } catch (const std::exception& e) {
        Melden(std::string("DifferenzlerAnsageBerechnen: ") + e.what());
        ersatz_.DifferenzlerAnsagenSetzen(tisch);
    }
}

byte TVariantenSpieler::DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) {
    try {
        const byte t = players::DifferenzlerTrumpfWaehlen(situation, tisch_.RegelnAktuell().ArbeiterKopie(),
                                                          IstSitz(sitz) ? sitz : 1);
        ++Entscheidungen;
        return t;
    } catch (const std::exception& e) {
        Melden(std::string("DifferenzlerTrumpfWaehlen: ") + e.what());
        return ersatz_.DifferenzlerTrumpfWaehlen(situation, sitz);
    }
}

void TVariantenSpieler::DiffStatistikSchreiben(const ProSitz<std::int32_t>& ergebnisse, bool offen,
                                               bool bonusregel) {
    // A table without a data folder (a test's) keeps no statistics; write errors are not the
    // round's concern.
    if (tisch_.Wertung.DatenOrdner.empty()) return;
    // Open play, the bonus rule and network play together select the file, so rounds played under
    // different rules are not mixed.
    players::DiffStatistikSchreiben(
        DiffStatistikPfad(tisch_.Wertung.DatenOrdner, offen, bonusregel, tisch_.Link().IstNetzSpiel()),
        ergebnisse);
}

void TVariantenSpieler::DiffTaktikLernen(const ProSitz<std::int32_t>& raenge) {
    if (tisch_.Link().IstNetzSpiel() || tisch_.Modus != Differenzler) return;
    // A reference on purpose: the learning step changes the cached tactics directly, and the next
    // card plays by them without reading the settings again.
    ProSitz<std::int32_t>& taktik = DiffTaktik();
    std::array<std::int32_t, 3> siege{};
    for (int t = 0; t <= 2; ++t)
        siege[static_cast<std::size_t>(t)] =
            tisch_.EinstellungInt("Taktik", "SiegDiff" + std::to_string(t), 0);
    // Both copies must be taken before DiffTaktikenLernen, which works on the originals;
    // afterwards they show what has to be written.
    const ProSitz<std::int32_t> vorher = taktik;
    const std::array<std::int32_t, 3> siegeVorher = siege;
    DiffTaktikenLernen(raenge, taktik, siege);
    for (int t = 0; t <= 2; ++t)
        if (siege[static_cast<std::size_t>(t)] != siegeVorher[static_cast<std::size_t>(t)])
            tisch_.Programm().EinstellungSchreiben("Taktik", "SiegDiff" + std::to_string(t),
                                                   std::to_string(siege[static_cast<std::size_t>(t)]));
    // A seat on rank 3 or 4 has its tactic written even if it stayed the same, while a seat on
    // rank 1 or 2 is written only after a change.
    for (int s = 1; s <= 4; ++s)
        if (taktik[s] != vorher[s] || raenge[s] >= 3)
            tisch_.Programm().EinstellungSchreiben("Taktik", "Diff" + std::to_string(s),
                                                   std::to_string(taktik[s]));
}

}  // namespace duzo::players
