/*
 * Makes the computer seats' decisions in Sidi Barrani: which card to play, whether to double, and
 * what to bid. Both entry points seed the random generator from the round and the position, so the
 * same question gets the same answer, and leave the game's own sequence untouched. Misère
 * contracts are judged by play-outs, other contracts by the search object in the caller's record,
 * and both deliver values per hand slot and deal that are then compared. Card play also keeps a
 * memory of cards already worked out, so that a line once searched can be followed without a new
 * search. Bidding rates the opponents' bid and the seat's own options first and then goes through
 * its choices in a fixed order of preference.
 */
#include "duzo/players/sidispieler.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"
#include "duzo/players/sidimisere.h"
#include "duzo/players/sidiwissen.h"

namespace duzo::players {

namespace {

constexpr int Under = 5;  // the Bauer's rank
// SidiBieten compares a win count with 179, which is meant against this number of deals; the two
// have to change together.
constexpr int MisereDeals = 200;
using TTabelle = std::array<std::vector<std::int32_t>, 10>;

// The index of a trump mode in the threshold tables (Slalom as obeslalom).
int Index(int trumpf) {
    if (trumpf == Slalom) return obeslalom;
    // The index is also taken when nobody has bid yet, so values outside the table are pulled into
    // 0..7.
    return std::clamp(trumpf, 0, 7);
}

bool HaeltUnder(const TSpielSituation& s, int sitz, int farbe) {
    for (int i = 1; i <= 9; ++i) {
        // Played cards stay in the hand array with a flag, so the flag has to be checked as well.
        const TKarte& k = s.Hand[sitz][i];
        if (!k.Gespielt && k.Farbe == farbe && k.Wert == Under) return true;
    }
    return false;
}

// A bidding round's record set up for play under a trial contract of `declarer`.
TSpielSituation KontraktAufsetzen(const TSpielSituation& s, int declarer, byte trumpf, bool misere) {
    TSpielSituation w = s;
    w.Trumpf = trumpf;
    w.SidiUnterModus = misere ? 1 : 0;
    w.TrumpfMacher = declarer;
    // The declarer leads the first trick, so the seat to move and the trick's leader have to
    // agree.
    w.AmZug = declarer;
    w.AktStich.Ausspieler = declarer;
    w.AktStich.Anzahl = 0;
    // Runs after trump and mode are set, because it works on the record as it then stands.
    StaerkenUndPunkteSetzen(w, SidiBarrani);
    KartenZaehlen(w);
    return w;
}

// The highest real bid of the round so far (Sitz -1: none); passes and doubles carry no points.
TSidiGebot Hoechstes(const std::vector<TSidiGebotsEintrag>& gebote) {
    TSidiGebot h;
    for (const TSidiGebotsEintrag& e : gebote)
        if (IstSidiTrumpf(e.Gebot.Trumpf) && e.Gebot.Punkte > std::max(h.Punkte, 0)) {
            // The comparison is strict, so the first of equal bids stays. The seat is taken from
            // the entry, not from the bid inside it.
            h = e.Gebot;
            h.Sitz = e.Sitz;
        }
    return h;
}

// The points of the last ordinary bid of `sitz` in `trumpf`, 0 when none.
std::int32_t GebotPunkte(const std::vector<TSidiGebotsEintrag>& gebote, int sitz, int trumpf) {
    // A later match overwrites an earlier one. A Slalom bid names no direction, so it counts for
    // both directions as well as for Slalom itself.
    std::int32_t p = 0;
    for (const TSidiGebotsEintrag& e : gebote)
        if (e.Sitz == sitz && !e.Gebot.Misere && e.Gebot.Punkte > 0 &&
            (e.Gebot.Trumpf == trumpf ||
             (e.Gebot.Trumpf == Slalom && trumpf >= obeslalom && trumpf <= undeslalom)))
            p = e.Gebot.Punkte;
    return p;
}

// Per mille, rounded: `k` of `n`.
std::int32_t Promille(std::int64_t k, std::int64_t n) {
    // Adding a half before the cut rounds to the nearest: 2 of 3 gives 667, 1 of 3 gives 333.
    return n <= 0 ? 0
                  : static_cast<std::int32_t>(static_cast<double>(k) / static_cast<double>(n) * 1000.0 + 0.5);
}

// Of all pairs (a deal of `erste`, a deal of `zweite`), per mille how often the second is higher;
// equal values count half.
std::int32_t PaareHoeher(std::vector<std::int32_t> erste, const std::vector<std::int32_t>& zweite) {
    if (erste.empty() || zweite.empty()) return 0;
    std::sort(erste.begin(), erste.end());
    std::int64_t halbe = 0;
    for (const std::int32_t z : zweite) {
        // Counted in halves: two for each lower value, one for each equal one. With `erste` 300
        // and 500 and `zweite` 500 that makes 2 + 1 = 3 of 4 halves, so 750.
        const auto [von, bis] = std::equal_range(erste.begin(), erste.end(), z);
        halbe += 2 * (von - erste.begin()) + (bis - von);
    }
    return Promille(halbe, 2 * static_cast<std::int64_t>(erste.size() * zweite.size()));
}

std::int64_t Summe(const std::vector<std::int32_t>& v) {
    std::int64_t s = 0;
    for (const std::int32_t x : v) s += x;
    return s;
}

// The evaluated card whose values sum highest (lowest with `niedrigste`); 0 when none.
int BesteKarte(const TTabelle& t, bool niedrigste = false) {
    // Sums are compared, not means, so the evaluated cards need the same number of deals. The
    // first of equal sums stays, and the test for 0 lets the first evaluated card in whatever its
    // sum.
    int beste = 0;
    std::int64_t wert = 0;
    for (int c = 1; c <= 9; ++c) {
        const auto& v = t[static_cast<std::size_t>(c)];
        if (v.empty()) continue;
        const std::int64_t s = Summe(v);
        if (beste == 0 || (niedrigste ? s < wert : s > wert)) beste = c, wert = s;
    }
    return beste;
}

// The lower of the undoubled and the doubled chance of a card, per deal.
std::vector<std::int32_t> Schlechtere(const TTabelle& einfach, const TTabelle& doppelt, int karte) {
    const auto& a = einfach[static_cast<std::size_t>(karte)];
    const auto& b = doppelt[static_cast<std::size_t>(karte)];
    // Position j has to mean the same deal in both tables; a surplus in the longer one is ignored.
    std::vector<std::int32_t> v(std::min(a.size(), b.size()));
    for (std::size_t j = 0; j < v.size(); ++j) v[j] = std::min(a[j], b[j]);
    return v;
}

// A contract searched for the bidder B: the tables turned to B's team.
struct TAuswertung {
    // Stays false when the evaluation was stopped or no search could run; the tables are then
    // empty and the contract must not be compared.
    bool Bewertet = false;
    TSidiGebot Kontrakt;
    // The two chance tables are per mille for B's team. The two point tables come from the search
    // as they are and stay empty for a Misère.
    TTabelle Chance, ChanceDoppelt, Punkte, SitzPunkte;
    int Deals = 0;
    // Misère play-outs: the most deals the declaring side wins with one card.
    std::int32_t DeclarerGewinnt = 0;
};

// Works because the chances of the two teams add up to 1000.
std::int32_t Gedreht(std::int32_t x) {
    return 1000 - x;
}

// The percentage of deals reaching each level 5..15 (10 × level points) and 16 (a match), for the
// card that reaches the deal's highest value in most deals.
std::array<std::int32_t, 17> Stufen(const TTabelle& t) {
    std::array<std::int32_t, 17> pct{};
    std::size_t n = 0;
    for (const auto& v : t) n = std::max(n, v.size());
    if (n == 0) return pct;
    std::array<int, 10> bester{};
    // For each deal the highest value over the cards is found, and each card that reaches it gets
    // one count, so several cards can score in the same deal.
    for (std::size_t j = 0; j < n; ++j) {
        std::int32_t h = INT32_MIN;
        for (const auto& v : t)
            if (j < v.size()) h = std::max(h, v[j]);
        for (int c = 1; c <= 9; ++c) {
            const auto& v = t[static_cast<std::size_t>(c)];
            if (j < v.size() && v[j] == h) ++bester[static_cast<std::size_t>(c)];
        }
    }
    TKartenListe kandidaten{};
    const int meiste = *std::max_element(bester.begin(), bester.end());
    for (int c = 1; c <= 9; ++c)
        if (bester[static_cast<std::size_t>(c)] == meiste && !t[static_cast<std::size_t>(c)].empty())
            kandidaten.Karten[kandidaten.Anzahl++] = c;
    if (kandidaten.Anzahl == 0) return pct;
    // Equally good cards are decided by the random generator, so the result is repeatable only
    // because the caller has seeded it.
    const auto& punkte = t[static_cast<std::size_t>(ZufallsKarte(kandidaten))];
    const auto m = static_cast<std::int64_t>(punkte.size());
    for (int k = 5; k <= 16; ++k) {
        // Level 12 asks for 120 points, but level 16 asks for the match value instead of 160.
        const std::int32_t grenze = k == 16 ? SidiMatch : 10 * k;
        std::int64_t c = 0;
        for (const std::int32_t p : punkte)
            if (p >= grenze) ++c;
        // Rounded to the nearest percent: 33 of 40 deals gives (3300 + 20) / 40 = 83.
        pct[static_cast<std::size_t>(k)] = static_cast<std::int32_t>((c * 100 + m / 2) / m);
    }
    return pct;
}

// What the Misère play-outs and the Schieber search read of the seat's knowledge of the game.
TSidiMisereLage MisereLage(const TSidiLage& lage, const TSidiGebot& kontrakt, const TSidiWissen& wissen,
                           int wissenssitz, std::int32_t deals) {
    TSidiMisereLage ml;
    ml.Kontrakt = kontrakt;
    ml.Stand1 = lage.Stand1;
    ml.Stand2 = lage.Stand2;
    ml.Sieg = lage.Sieg;
    ml.Wissen = wissen;
    ml.Wissenssitz = wissenssitz;
    ml.Deals = deals;
    return ml;
}

// Fills what card play and bidding have in common; the callers add sample count, time limit and
// their own switches.
TSidiSuchAuftrag SuchAuftrag(const TSidiLage& lage, const TSpielSituation& w, const TRegeln& regeln,
                             const TSidiGebot& kontrakt, const TSidiWissen& wissen) {
    TSidiSuchAuftrag a;
    a.Situation = w;
    a.Regeln = regeln;
    a.Kontrakt = kontrakt;
    a.Stand1 = lage.Stand1;
    a.Stand2 = lage.Stand2;
    a.Sieg = lage.Sieg;
    a.Wissen = wissen;
    a.Halt = lage.Halt;
    return a;
}

}  // namespace

std::size_t TSidiKartenCache::Platz(const TSpielSituation& s) {
    // One place per number of cards played, from 1 before the first card to 37 after the last. A
    // new line of play overwrites the old one at the same depth.
    return static_cast<std::size_t>(std::clamp(s.KartenGespielt + 1, 1, 37));
}

std::uint64_t TSidiKartenCache::Schluessel(const TSpielSituation& s, std::int32_t runde) {
    // The round sits above bit 40 and the played cards below it as a set, so the order of play
    // makes no difference. This needs KartenIndex to stay below 40.
    std::uint64_t k = static_cast<std::uint64_t>(static_cast<std::uint32_t>(runde)) << 40;
    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 9; ++i) {
            const TKarte& c = s.Hand[p][i];
            if (c.Gespielt && IstGueltigeKarte(c)) k |= std::uint64_t{1} << KartenIndex(c);
        }
    return k;
}

int TSidiKartenCache::Karte(const TSpielSituation& s, std::int32_t runde) const {
    const std::size_t i = Platz(s);
    // The place alone proves nothing, since another line of play has the same depth; only an equal
    // key makes the remembered slot valid. 0 means nothing is known.
    return slot_[i] > 0 && schluessel_[i] == Schluessel(s, runde) ? slot_[i] : 0;
}

void TSidiKartenCache::Merken(const TSpielSituation& s, std::int32_t runde, int slot) {
    const std::size_t i = Platz(s);
    slot_[i] = slot;
    schluessel_[i] = Schluessel(s, runde);
}

bool SidiSicherGeschlagen(const TTabelle& x, const TTabelle& y, int karte, std::int32_t g, int n) {
    // A round has 157 points, so a contract of 100 fails once the other side has more than 57:
    // with 58 only 99 are left. Against a match a single point is enough.
    const std::int32_t grenze = g == SidiMatch ? 0 : 157 - g;
    // Counts the deals in which the contract fails if the declarer plays card c.
    const auto fehlt = [&](int c) {
        int k = 0;
        const auto& v = x[static_cast<std::size_t>(c)];
        for (int j = 0; j < n && j < static_cast<int>(v.size()); ++j)
            k += v[static_cast<std::size_t>(j)] > grenze;
        return k;
    };
    // With no card given, the declarer is credited with his best one: the card with the fewest
    // failures and, among equals, the one whose `y` values sum lowest.
    if (karte == 0) {
        int wenigste = INT_MAX;
        std::int64_t summe = 0;
        for (int c = 1; c <= 9; ++c) {
            if (x[static_cast<std::size_t>(c)].empty()) continue;
            const int f = fehlt(c);
            const std::int64_t s = Summe(y[static_cast<std::size_t>(c)]);
            if (f < wenigste || (f == wenigste && s < summe)) karte = c, wenigste = f, summe = s;
        }
    }
    if (karte <= 0 || karte > 9 || n <= 0) return false;
    const auto& xv = x[static_cast<std::size_t>(karte)];
    const auto& yv = y[static_cast<std::size_t>(karte)];
    // Too few deals count as not proven, so a shortened evaluation never yields a certain defeat.
    if (static_cast<int>(xv.size()) < n || static_cast<int>(yv.size()) < n) return false;
    // Certain means without exception: the contract has to fail in each of the n deals, and the
    // chance in `y` has to be above zero there too.
    for (int j = 0; j < n; ++j)
        if (!(yv[static_cast<std::size_t>(j)] > 0 && xv[static_cast<std::size_t>(j)] > grenze)) return false;
    return true;
}

// First tries to answer from the remembered cards, then searches the first position on that line
// with no remembered card. That position may lie ahead of S, in which case the result is only
// stored and the remembered card is returned. Without a legal card the default choice comes back.
TSidiKartenWahl SidiKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TSidiLage& lage,
                                 TSidiSiegChanceCache& cache, TSidiKartenCache& karten) {
    TSidiKartenWahl wahl;
    const TKartenListe legal = ErlaubteKartenTrumpfspiel(S);
    if (legal.Anzahl <= 0) return wahl;
    wahl.Karte = legal.Karten[0];
    // Remembered and searched cards both pass through this test before they are returned, so an
    // unusable slot leads to a legal replacement.
    const auto istLegal = [&](int slot) {
        for (int i = 0; i < legal.Anzahl; ++i)
            if (legal.Karten[i] == slot) return true;
        return false;
    };
    const std::int32_t runde = lage.Sieg.Runde;
    // The game's own sequence goes on untouched.
    const ZufallsStartwertMerken gesichert;

    // A line of play already searched is followed forward; the next computer move is prepared.
    int gemerkt = 0;
    TSpielSituation w = S;
    // The memory is consulted only after the first trick; up to then each card is worked out anew,
    // which leaves the doubling decision open.
    if (S.KartenGespielt > 3) {
        // A forced card needs no search, and storing it lets the walk below start from it.
        if (legal.Anzahl == 1) karten.Merken(S, runde, legal.Karten[0]);
        gemerkt = karten.Karte(S, runde);
        if (gemerkt > 0) {
            // Plays the remembered cards on the copy w until one is lacking. `continue` leads to
            // the loop's step, which fetches the next card.
            for (int slot = gemerkt; slot > 0 && w.KartenGespielt < 36; slot = karten.Karte(w, runde)) {
                if (!KarteSpielenTrumpfspiel(w, regeln, slot)) break;
                if (w.KartenGespielt >= 36 || karten.Karte(w, runde) > 0) continue;
                const TKartenListe l = ErlaubteKartenTrumpfspiel(w);
                // Forced cards are stored on the way, so the loop runs on through them instead of
                // stopping.
                if (l.Anzahl == 1) karten.Merken(w, runde, l.Karten[0]);
            }
            // Nothing is left to prepare when the round is over, when seat 1 is to move, or when
            // the walk broke off at a card that could not be played.
            if (w.KartenGespielt >= 36 || w.AmZug == 1 || karten.Karte(w, runde) > 0) {
                wahl.Karte = istLegal(gemerkt) ? gemerkt : legal.Karten[0];
                return wahl;
            }
        }
    }

    // A position asked twice gives the same answer.
    ZufallsStartwertSetzen(runde * 1000 + w.KartenGespielt * 37 + w.AmZug);
    // From here on the seat to move is that of w, which can differ from the seat S asks about.
    const int m = w.AmZug;
    const TSidiGebot& k = lage.Kontrakt;
    // A contract without a valid seat falls back on the record's declarer; kd below carries the
    // corrected seat.
    const int declarer = IstSitz(k.Sitz) ? k.Sitz : w.TrumpfMacher;
    // Doubling is open only to a declarer's opponent with one or three cards played, and only when
    // the search is about S itself and not about a prepared move.
    const bool doppelnMoeglich = gemerkt == 0 && (w.KartenGespielt == 1 || w.KartenGespielt == 3) &&
                                 !k.Gedoppelt && IstSitz(declarer) && SidiTeam(declarer) != SidiTeam(m);
    const TSidiWissen wissen = SidiWissenAusGeboten(lage.Gebote, w, m);
    TSidiGebot kd = k;
    kd.Sitz = declarer;
    int karte = 0;
    bool doppeln = false;
    if (w.SidiUnterModus) {
        // Seat 0 makes the sampled deals follow the knowledge of the seat to move.
        const TSidiMisereLage ml = MisereLage(lage, kd, wissen, 0, 300);
        const TSidiMisereErgebnis e = SidiMisereSpielen(w, regeln, ml, cache);
        karte = e.Karte;
        if (doppelnMoeglich) {
            const int trumpf =
                w.Trumpf >= obeslalom && w.Trumpf <= undeslalom ? static_cast<int>(Slalom) : w.Trumpf;
            // If only the partner has bid this trump, a plain win in the play-outs is not enough:
            // the declaring team has to fall at least 10 points short.
            const bool partnerBot = GebotPunkte(lage.Gebote, m, trumpf) == 0 &&
                                    GebotPunkte(lage.Gebote, PartnerSitz(m), trumpf) > 0;
            // One lost deal prevents the double, and so does an evaluation without deals.
            doppeln = e.Deals > 0 && (partnerBot ? e.R : e.S) == e.Deals;
        }
    } else if (lage.Suche) {
        TSidiSuchAuftrag a = SuchAuftrag(lage, w, regeln, kd, wissen);
        a.Stichproben = lage.Stichproben;
        // Whatever the caller sets, the search gets between half a second and five seconds.
        a.ZeitMs = std::clamp(lage.ZeitMs, 500, 5000);
        // The contract is left open only while this seat may still double it.
        a.KontraktFest = !doppelnMoeglich;
        const TSidiSuchErgebnis e = lage.Suche->Suchen(a, cache);
        karte = e.Karte;
        if (doppelnMoeglich) {
            // Against a suit contract of 130 or more the trump Under in hand is enough, and the
            // tables are not compared.
            if (k.Punkte >= 130 && w.Trumpf <= Schaufel && HaeltUnder(w, m, w.Trumpf)) {
                doppeln = true;
            } else if (karte >= 1 && karte <= 9) {
                // The doubled contract against the undoubled one, deal by deal, for the card found.
                const auto& x1 = e.Chance[static_cast<std::size_t>(karte)];
                const auto& x2 = e.ChanceDoppelt[static_cast<std::size_t>(karte)];
                const std::size_t n = std::min(x1.size(), x2.size());
                std::int64_t s1 = 0, s2 = 0, besser = 0;
                for (std::size_t j = 0; j < n; ++j) {
                    s1 += x1[j];
                    s2 += x2[j];
                    besser += x2[j] > x1[j] ? 1 : 0;
                }
                const std::int32_t p = Promille(besser, static_cast<std::int64_t>(n));
                const std::int32_t schwelle = lage.Schwellen.Doppeln[0][Index(w.Trumpf)];
                // The share of better deals counts only if the doubled chances also sum higher.
                // Undoubled 400, 500, 600 and doubled 450, 480, 700 give 1500 against 1630 with
                // two of three better, so p is 667 and thresholds up to 667 lead to a double.
                doppeln = n > 0 && (s2 > s1 ? p : 0) >= schwelle;
                // The log only reports; the decision has already been made above.
                if (lage.Log) {
                    const auto mittel = [&](std::int64_t s) {
                        return std::to_string(n == 0 ? 0
                                                     : (s + static_cast<std::int64_t>(n) / 2) /
                                                           static_cast<std::int64_t>(n));
                    };
                    std::string t = "Runde " + std::to_string(lage.Sieg.Runde) + " " + std::to_string(m) +
                                    " " + FarbName[std::min<int>(w.Trumpf, FarbenAnzahl - 1)] + " VRW\r\n";
                    t += "Mittelwerte: x1=" + mittel(s1) + "  x2=" + mittel(s2) + "\r\n";
                    if (s1 >= s2) t += "Doppeln ist im Schnitt schlechter => nicht doppeln\r\n";
                    t += "Siegarrays vergleichen - Doppeln ist besser=" + std::to_string(p) + "\r\n";
                    t += "!Einstellung! User will mindestens=" + std::to_string(schwelle) + "\r\n";
                    t += std::to_string(m) + (doppeln ? " doppelt." : " doppelt nicht.");
                    lage.Log(t);
                }
            }
        }
    }
    // Stored under w, the position that was searched, so a prepared move is found when play gets
    // there.
    if (karte >= 1 && karte <= 9) karten.Merken(w, runde, karte);
    if (gemerkt > 0) {
        wahl.Karte = istLegal(gemerkt) ? gemerkt : legal.Karten[0];
        return wahl;
    }
    // Without a usable card a random legal one is played; the seed makes it the same one next
    // time.
    wahl.Karte = istLegal(karte) ? karte : legal.Karten[static_cast<std::size_t>(Random(legal.Anzahl))];
    wahl.Doppeln = doppeln;
    return wahl;
}

// Rates the opponents' highest bid, then the seat's own options, and takes the first step that
// yields a bid: a certain match, the highest level reached often enough or the conventional
// opening, a Misère or an answer to one, and last a double or an overbid. If none applies, it
// passes.
TSidiGebot SidiBieten(const TSpielSituation& S, const TRegeln& regeln, const TSidiLage& lage,
                      TSidiSiegChanceCache& cache, byte* slalomRichtung) {
    const int b = S.AmZug, p = PartnerSitz(b), team = SidiTeam(b);
    TSidiGebot pass;
    // The pass is also the template for the bids and trial contracts below, so they start with
    // seat B and no points.
    pass.Sitz = b;
    pass.Trumpf = SidiSchieben;
    pass.Punkte = 0;
    pass.Misere = 0;
    if (!IstSitz(b)) return pass;
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(lage.Sieg.Runde * 1000 + static_cast<std::int32_t>(lage.Gebote.size()) * 37 + b);
    // A bid in an option 0..7: the Slalom options name their start direction.
    const auto bieten = [&](int option, std::int32_t punkte, bool misere) {
        TSidiGebot g = pass;
        g.Trumpf = option >= obeslalom ? static_cast<byte>(Slalom) : static_cast<byte>(option);
        g.Punkte = punkte;
        g.Misere = misere ? 1 : 0;
        // The bid itself says only Slalom, so the direction goes out through the pointer, which
        // may be null.
        if (option >= obeslalom && slalomRichtung) *slalomRichtung = static_cast<byte>(option);
        return g;
    };
    const std::vector<TSidiGebotsEintrag>& liste = lage.Gebote;

    // A certain match is bid at once in the first turn.
    if (liste.size() < 4)
        for (int t = Herz; t <= undeslalom; ++t)
            if (SidiSichererMatch(S, t)) return bieten(t, SidiMatch, false);

    const TSidiErsteGebote erste = SidiErsteGebote(liste);
    const TSidiWissen wissen = SidiWissenAusGeboten(liste, S, b);
    const auto hat = [&](int f, int w) { return SidiHaelt(S, b, f, w); };
    const auto bot = [&](int sitz, int t) {
        return erste.Normal[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(t)];
    };
    const auto botMisere = [&](int sitz, int t) {
        return erste.Misere[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(t)];
    };
    const TSidiGebot h = Hoechstes(liste);
    const bool gibtH = IstSitz(h.Sitz);
    const std::int32_t H = gibtH ? h.Punkte : -1;
    // The floor of 40 makes 50 the lowest level: without a bid the search for a level starts at 5,
    // after a bid of 100 at 11.
    const std::int32_t hStrich = std::max(H, 40);
    const bool gegnerH = gibtH && SidiTeam(h.Sitz) != team;
    const int hIndex = Index(h.Trumpf);
    std::array<bool, 8> erlaubt{};
    const int asse = SidiAnzahlRang(S, As, b), sechser = SidiAnzahlRang(S, Wert6, b);
    for (int t = 0; t < 8; ++t) {
        erlaubt[static_cast<std::size_t>(t)] = !wissen.Verboten[static_cast<std::size_t>(t)];
        // An option without a trump suit that the partner has not named needs a card at its strong
        // end: an ace for obenabe and obeslalom, a six for the other two.
        if (t >= obenabe && bot(p, t) == 0)
            erlaubt[static_cast<std::size_t>(t)] &= (t == obenabe || t == obeslalom) ? asse > 0 : sechser > 0;
    }
    const auto log = [&](const std::string& t) {
        if (lage.Log) lage.Log(t);
    };
    int suchen = 0;  // at most 10 searches a bid

    // One contract of `declarer` searched from B's view; the tables turned to B's team.
    const auto auswerten = [&](int declarer, const TSidiGebot& kontrakt, byte spielTrumpf) {
        TAuswertung a;
        a.Kontrakt = kontrakt;
        a.Kontrakt.Sitz = declarer;
        // After a stop the contract comes back unrated, which the callers treat like an option
        // that does not exist.
        if (lage.Halt && lage.Halt->load()) return a;
        const TSpielSituation w = KontraktAufsetzen(S, declarer, spielTrumpf, kontrakt.Misere != 0);
        if (kontrakt.Misere) {
            const TSidiMisereLage ml = MisereLage(lage, a.Kontrakt, wissen, b, MisereDeals);
            const TSidiMisereErgebnis e = SidiMisereSpielen(w, regeln, ml, cache);
            for (int c = 1; c <= 9; ++c) {
                // The play-outs give team 1's chance, so it is turned when B sits in team 2.
                for (const std::int32_t x : e.Chance1[static_cast<std::size_t>(c)])
                    a.Chance[static_cast<std::size_t>(c)].push_back(team == 1 ? x : Gedreht(x));
                for (const std::int32_t x : e.Chance1Doppelt[static_cast<std::size_t>(c)])
                    a.ChanceDoppelt[static_cast<std::size_t>(c)].push_back(team == 1 ? x : Gedreht(x));
            }
            a.Deals = e.Deals;
            // KontraktAufsetzen has put the declarer to move, so e.S counts the wins of his team.
            a.DeclarerGewinnt = SidiTeam(declarer) == SidiTeam(w.AmZug) ? e.S : 0;
            a.Bewertet = true;
            return a;
        }
        // Only searches use up this limit; Misère play-outs have returned before it.
        if (!lage.Suche || suchen >= 10) return a;
        ++suchen;
        TSidiSuchAuftrag auftrag = SuchAuftrag(lage, w, regeln, a.Kontrakt, wissen);
        // The declarer leads in w, but deals and seat points are to be seen from B, who knows only
        // his own hand.
        auftrag.Sichtsitz = b;
        auftrag.PunkteSitz = b;
        auftrag.Stichproben = lage.BietStichproben;
        auftrag.ZeitMs = lage.BietZeitMs;
        auftrag.Verschachtelt = true;
        const TSidiSuchErgebnis e = lage.Suche->Suchen(auftrag, cache);
        const bool gegner = SidiTeam(declarer) != team;
        for (int c = 1; c <= 9; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // The search's chances belong to the declarer's team and are turned if that is the
            // other one. The points are copied unturned.
            for (const std::int32_t x : e.Chance[i]) a.Chance[i].push_back(gegner ? Gedreht(x) : x);
            for (const std::int32_t x : e.ChanceDoppelt[i])
                a.ChanceDoppelt[i].push_back(gegner ? Gedreht(x) : x);
            a.Punkte[i] = e.Punkte[i];
            a.SitzPunkte[i] = e.SitzPunkte[i];
        }
        a.Deals = e.Stichproben;
        a.Bewertet = a.Deals > 0;
        return a;
    };

    // The highest bid, if the opponents hold it: how it fares, and whether doubling it pays.
    TAuswertung ihre;
    bool doppelKandidat = false;
    std::int32_t doppelWert = 0;
    if (gegnerH) {
        // The bid does not tell in which direction the Slalom starts, so one is drawn at random.
        const byte spiel =
            h.Trumpf == Slalom ? static_cast<byte>(Random(2) == 0 ? obeslalom : undeslalom) : h.Trumpf;
        TSidiGebot k = h;
        // The undoubled contract is handed in because the evaluation fills both tables anyway.
        k.Gedoppelt = 0;
        ihre = auswerten(h.Sitz, k, spiel);
        if (ihre.Bewertet && h.Trumpf <= Schaufel && !h.Misere &&
            SidiSicherGeschlagen(ihre.SitzPunkte, ihre.ChanceDoppelt, 0, H, ihre.Deals)) {
            // Pairs (deal u with the declarer's worst undoubled chance for us, deal a of his card
            // best for us doubled) in which the doubled chance is higher.
            doppelKandidat = true;
            std::vector<std::int32_t> m;
            for (int j = 0; j < ihre.Deals; ++j) {
                // The declarer is assumed to pick the card worst for us in each deal; deals in
                // which that leaves us no chance are dropped.
                std::int32_t tief = INT32_MAX;
                for (int c = 1; c <= 9; ++c) {
                    const auto& v = ihre.Chance[static_cast<std::size_t>(c)];
                    if (j < static_cast<int>(v.size())) tief = std::min(tief, v[static_cast<std::size_t>(j)]);
                }
                if (tief != INT32_MAX && tief > 0) m.push_back(tief);
            }
            const int o = BesteKarte(ihre.ChanceDoppelt);
            std::vector<std::int32_t> d;
            if (o > 0)
                for (const std::int32_t x : ihre.ChanceDoppelt[static_cast<std::size_t>(o)])
                    if (x > 0) d.push_back(x);
            std::sort(m.begin(), m.end());
            std::int64_t besser = 0;
            // Counts the undoubled values strictly below x, equal ones not at all. With m at 200
            // and 300 and d at 250 and 400 this gives 1 + 2 = 3 of 4 pairs, so 750.
            for (const std::int32_t x : d) besser += std::lower_bound(m.begin(), m.end(), x) - m.begin();
            doppelWert = Promille(besser, static_cast<std::int64_t>(m.size() * d.size()));
        }
    }
    // The opponents' card that leaves us the least, per deal.
    const std::vector<std::int32_t> ihreWerte =
        ihre.Bewertet ? ihre.Chance[static_cast<std::size_t>(std::max(1, BesteKarte(ihre.Chance, true)))]
                      : std::vector<std::int32_t>{};

    // The own options: each searched at the next contract the convention allows.
    struct TOption {
        // V is the level of the trial contract in points, Noetig the percentage of deals a level
        // has to be reached in, Pct the percentage found per level.
        bool Bewertet = false;
        std::int32_t V = 0, Noetig = 80;
        std::array<std::int32_t, 17> Pct{};
        TAuswertung A;
    };
    std::array<TOption, 8> opt;
    // The option evaluated last; the answer to a Misère uses it to decide whether tables can be
    // taken over.
    int zuletzt = -1;
    int ueberKandidat = -1;
    std::int32_t ueberW = 0, ueberTeamPunkte = 0;
    const auto schwelle = [&](int t) { return lage.Schwellen.Ueberbieten[h.Misere ? 1 : 0][hIndex][0][t]; };
    for (int t = Herz; t <= undeslalom; ++t) {
        if (!erlaubt[static_cast<std::size_t>(t)]) continue;
        if (t <= Schaufel) {
            const int anzahl = SidiAnzahlFarbe(S, t, b);
            // A suit is worth a search if the partner named it, or with the Bauer, with the Nell
            // among at least three cards, or with the ace among at least five.
            if (bot(p, t) == 0 && !hat(t, Bauer) && !(hat(t, Nell) && anzahl >= 3) &&
                !(hat(t, As) && anzahl >= 5))
                continue;
        }
        TOption& o = opt[static_cast<std::size_t>(t)];
        // Bids go up in tens to 150, and after that only the match is left.
        o.V = !gibtH ? 50 : H < 150 ? H + 10 : SidiMatch;
        if (gibtH && t <= Schaufel && bot(p, t) == 0 && o.V <= 100) {
            // The first bid of a suit within the team signals the Bauer by even tens. After a bid
            // of 70 the next step is 80: a holder stays there, a seat without the Bauer goes to
            // 90.
            const bool gerade = (o.V / 10) % 2 == 0;
            if (hat(t, Bauer) != gerade) o.V += 10;
        }
        TSidiGebot k = pass;
        k.Trumpf = static_cast<byte>(t);
        k.Punkte = o.V;
        o.A = auswerten(b, k, static_cast<byte>(t));
        if (!o.A.Bewertet) continue;
        o.Bewertet = true;
        zuletzt = t;
        if (gegnerH && !ihreWerte.empty()) {
            // Overbidding: how often our contract leaves us better off than theirs.
            const int hk = [&] {
                // Picks the card by the lower of its two chances per deal, so a contract that
                // suffers from being doubled is not overrated.
                int beste = 0;
                std::int64_t wert = 0;
                for (int c = 1; c <= 9; ++c) {
                    if (o.A.Chance[static_cast<std::size_t>(c)].empty()) continue;
                    const std::int64_t s = Summe(Schlechtere(o.A.Chance, o.A.ChanceDoppelt, c));
                    if (beste == 0 || s > wert) beste = c, wert = s;
                }
                return beste;
            }();
            const std::int32_t w =
                hk > 0 ? PaareHoeher(ihreWerte, Schlechtere(o.A.Chance, o.A.ChanceDoppelt, hk)) : 0;
            const auto& sp = o.A.SitzPunkte[static_cast<std::size_t>(std::max(hk, 1))];
            const auto teamPunkte = static_cast<std::int32_t>(
                sp.empty() ? 0 : static_cast<double>(Summe(sp)) / static_cast<double>(sp.size()) + 0.5);
            if (w > 0) {
                std::string eintrag =
                    "Runde " + std::to_string(lage.Sieg.Runde) + " " + std::to_string(b) + "\r\n" +
                    std::to_string(h.Sitz) + " bietet " + std::to_string(H) + " " + FarbName[hIndex] +
                    (h.Misere ? "M" : "") + "\r\n" + std::to_string(b) + " " + FarbName[t] + " " +
                    std::to_string(o.V) + " besser=" + std::to_string(w) +
                    "\r\n!Einstellung! User will mindestens " + std::to_string(schwelle(t)) + "\r\n";
                // An overbid has to reach the set threshold. Among those that do, the highest
                // share wins, and equal shares are decided by the average points.
                if (schwelle(t) <= w) {
                    if (ueberKandidat < 0 || w > ueberW) {
                        eintrag += std::string(FarbName[t]) + " beste Farbe\r\n";
                        ueberKandidat = t, ueberW = w, ueberTeamPunkte = teamPunkte;
                    } else if (w == ueberW && teamPunkte > ueberTeamPunkte) {
                        eintrag += std::string(FarbName[t]) + " leicht besser als " +
                                   FarbName[ueberKandidat] + "\r\nTeampunkte " + std::to_string(teamPunkte) +
                                   " gegenüber " + std::to_string(ueberTeamPunkte) + "\r\n";
                        ueberKandidat = t, ueberTeamPunkte = teamPunkte;
                    }
                }
                log(eintrag + "\r\n");
            }
        }
        // A raise of the partner's suit must be safe; more so when he announced the Under.
        bool partnerHoechster = false;
        // Each later bid in t overwrites the flag, so it says whether the last ordinary one came
        // from the partner.
        for (const TSidiGebotsEintrag& e : liste)
            if (e.Gebot.Trumpf == t && e.Gebot.Punkte > 0 && !e.Gebot.Misere) partnerHoechster = e.Sitz == p;
        // A first bid of 80 by the partner has even tens and asks for 100 percent while his bid is
        // the last in this suit; after 90 it is 90 percent. Options he has not named need 80.
        o.Noetig = bot(p, t) == 0 ? 80 : (bot(p, t) / 10) % 2 == 0 && partnerHoechster ? 100 : 90;
        o.Pct = Stufen(bot(p, t) == 0 ? o.A.SitzPunkte : o.A.Punkte);
    }

    // The highest level an option makes often enough; equal levels go to the steadier option.
    int wahl = -1, besteStufe = 0;
    std::int32_t bestePct = 0;
    const int startStufe = hStrich / 10 + 1;
    for (int t = 0; t < 8 && startStufe <= 16; ++t) {
        const TOption& o = opt[static_cast<std::size_t>(t)];
        if (!o.Bewertet) continue;
        // A higher level can only be reached in the same or fewer deals, so the climb ends at the
        // first level that falls short.
        for (int L = startStufe; L <= 16 && o.Pct[static_cast<std::size_t>(L)] >= o.Noetig; ++L) {
            const std::int32_t pct = o.Pct[static_cast<std::size_t>(L)];
            if (L > besteStufe) {
                wahl = t, besteStufe = L, bestePct = pct;
            } else if (L == besteStufe) {
                // `wahl` is valid here, because besteStufe can equal a level only after an option
                // has been chosen.
                const TOption& c = opt[static_cast<std::size_t>(wahl)];
                int mehrT = 0, mehrC = 0;
                // The option ahead at more of the levels from 5 to L wins; if that is even, the
                // percentage at L decides.
                for (int k = 5; k <= L; ++k) {
                    mehrT += o.Pct[static_cast<std::size_t>(k)] > c.Pct[static_cast<std::size_t>(k)] ? 1 : 0;
                    mehrC += c.Pct[static_cast<std::size_t>(k)] > o.Pct[static_cast<std::size_t>(k)] ? 1 : 0;
                }
                if (mehrT > mehrC || (mehrT == mehrC && pct > bestePct)) wahl = t, bestePct = pct;
            }
        }
    }

    // The conventional opening in a suit the team has not named yet tells the partner the hand.
    int konvFarbe = -1;
    std::int32_t konvWert = 0;
    for (int f = Herz; f <= Schaufel; ++f) {
        // Once either of the two has bid the suit, or the partner has bid a Misère in it, a bid
        // there would no longer be an opening.
        if (bot(b, f) > 0 || bot(p, f) > 0 || botMisere(p, f) > 0) continue;
        const std::int32_t v = SidiKonventionsEroeffnung(S, b, f);
        if (v == 0) continue;
        const auto pctBei = [&](int x) {
            return opt[static_cast<std::size_t>(x)].Pct[static_cast<std::size_t>(std::min(v / 10, 16))];
        };
        // The first suit found always passes the first test, since konvWert starts at 0, so pctBei
        // is not called with -1.
        if (v > konvWert || (v == konvWert && pctBei(f) > pctBei(konvFarbe))) konvFarbe = f, konvWert = v;
    }
    // The opening replaces the searched choice only if it is higher than both the standing bid and
    // the level found.
    if (konvFarbe >= 0 && konvWert > hStrich && konvWert > 10 * besteStufe)
        wahl = konvFarbe, besteStufe = konvWert / 10;

    if (wahl >= 0) {
        // In a suit of his own the tens tell the partner whether he holds the Under.
        int L = besteStufe;
        // Applies when odd tens meet a held Bauer or even tens a missing one. Level 9 with the
        // Bauer goes down to 8 if 80 still beats the standing bid, otherwise up to 10.
        if (wahl <= Schaufel && bot(p, wahl) == 0 && L <= 10 && (L % 2 == 1) == hat(wahl, Bauer))
            L = 10 * (L - 1) > hStrich ? L - 1 : L + 1;
        return bieten(wahl, L >= 16 ? SidiMatch : 10 * L, false);
    }

    if (gegnerH && !h.Misere) {
        // No level of our own: a Misère in their trump may beat their contract.
        const int ht = h.Trumpf;
        const int hsPartner = PartnerSitz(h.Sitz);
        // Only below 150, since the Misère has to go in 10 points higher, and only if the partner
        // has not bid their trump himself.
        const bool betracht = lage.Sieg.Regeln.SidiArt != 1 && ht != Slalom && H < 150 && bot(p, ht) == 0 &&
                              (bot(hsPartner, ht) > 0 || botMisere(b, ht) == 0 || botMisere(p, ht) > 0);
        if (betracht && bot(b, obenabe) == 0 && bot(p, obenabe) == 0) {
            TSidiGebot mk = bieten(ht, H + 10, true);
            const TAuswertung mis = auswerten(b, mk, h.Trumpf);
            const int unsere = BesteKarte(mis.Chance);
            if (unsere > 0) {
                // Both sides are measured by the lower of the undoubled and the doubled chance, so
                // the comparison allows for a double in either contract.
                const std::int32_t w =
                    ihre.Bewertet ? PaareHoeher(Schlechtere(ihre.Chance, ihre.ChanceDoppelt,
                                                            std::max(1, BesteKarte(ihre.Chance, true))),
                                                Schlechtere(mis.Chance, mis.ChanceDoppelt, unsere))
                                  : 0;
                // Without their evaluation: our side wins the contract in more than 179 of 200 deals.
                const bool gut =
                    ihre.Bewertet ? w >= lage.Schwellen.Ueberbieten[0][ht][1][ht] : mis.DeclarerGewinnt > 179;
                if (gut) return mk;
            }
        }
    } else if (gegnerH && H != SidiMatch && ihre.Bewertet) {
        // Their Misère will stand: overbid it with our best option when that leaves us better off.
        const auto n2 = static_cast<std::int64_t>(std::max(ihre.Deals, 1));
        // Rounded percentage of deals their Misère is won in: 159 of 200 gives 80 and passes, 158
        // gives 79 and does not.
        if ((ihre.DeclarerGewinnt * 100 + n2 / 2) / n2 >= 80) {
            // The next level above theirs: 120 leads to 13, and 150 leads straight to the match.
            const int L = H == 150 ? 16 : H / 10 + 1;
            int beste = -1;
            for (int t = Herz; t <= obeslalom; ++t) {
                const TOption& o = opt[static_cast<std::size_t>(t)];
                if (o.Bewertet &&
                    (beste < 0 || o.Pct[static_cast<std::size_t>(L)] >
                                      opt[static_cast<std::size_t>(beste)].Pct[static_cast<std::size_t>(L)]))
                    beste = t;
            }
            if (beste >= 0) {
                const std::int32_t ziel = L >= 16 ? SidiMatch : 10 * L;
                TAuswertung neu;
                const TAuswertung* unsere = &opt[static_cast<std::size_t>(beste)].A;
                // The stored tables are used only if this option was evaluated last and at the
                // same points. If the new evaluation yields nothing, the stored one stays in use.
                if (beste != zuletzt || opt[static_cast<std::size_t>(beste)].V != ziel) {
                    TSidiGebot k = pass;
                    k.Trumpf = static_cast<byte>(beste);
                    k.Punkte = ziel;
                    neu = auswerten(b, k, static_cast<byte>(beste));
                    if (neu.Bewertet) unsere = &neu;
                }
                const int bk = BesteKarte(unsere->Chance);
                const int ik = BesteKarte(ihre.Chance);
                const auto& u = unsere->Chance[static_cast<std::size_t>(std::max(bk, 1))];
                const auto& i = ihre.Chance[static_cast<std::size_t>(std::max(ik, 1))];
                int mindestens = 0;
                // Draws 1000 random pairs of deals, equal values counting for us; 600 of them are
                // needed. An empty list leaves the count at 0, so nothing is bid.
                for (int x = 0; x < 1000 && !u.empty() && !i.empty(); ++x) {
                    const std::int32_t ihr =
                        i[static_cast<std::size_t>(Random(static_cast<std::int32_t>(i.size())))];
                    const std::int32_t unser =
                        u[static_cast<std::size_t>(Random(static_cast<std::int32_t>(u.size())))];
                    mindestens += unser >= ihr ? 1 : 0;
                }
                if (mindestens >= 600) return bieten(beste, ziel, false);
            }
        }
    }

    // Double or overbid, whichever is worth more; else pass.
    if (ueberKandidat >= 0 && schwelle(ueberKandidat) > ueberW) ueberKandidat = -1;
    // Without an overbid the certain defeat is reason enough to double, whatever doppelWert says;
    // next to one, the double has to be worth strictly more.
    if (doppelKandidat && (ueberKandidat < 0 || doppelWert > ueberW)) {
        TSidiGebot d = pass;
        // A double is a pass with this flag set and carries no points or trump of its own.
        d.Gedoppelt = 1;
        return d;
    }
    if (ueberKandidat >= 0)
        return bieten(ueberKandidat, opt[static_cast<std::size_t>(ueberKandidat)].V, false);
    return pass;
}

}  // namespace duzo::players
