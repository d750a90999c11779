/*
 * Turns the bids of a Sidi round into limits on what seats hold and reshapes a sampled deal to
 * meet them. SidiErsteGebote reduces the auction to first bids, and SidiWissenAusGeboten reads
 * those as minimums, maximums and Under marks in a TSidiWissen. SidiBietCheck then exchanges cards
 * in the passed situation through TVerschieber, which leaves the viewing seat's hand alone; a
 * limit stays unmet once no exchange succeeds. Two further functions judge a single hand: whether
 * it wins every trick by itself, and with how many points it may open a suit.
 */
#include "duzo/players/sidiwissen.h"

#include <algorithm>
#include <utility>

#include "duzo/engine/regeln.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

// Trump ranks from the strongest.
constexpr int TrumpfFolge[9] = {Bauer, Nell, As, Koenig, Dame, Wert10, Wert8, Wert7, Wert6};

// The parity of the tens carries the message: 50 and 70 give 5 and 7, odd, read as lacking the
// Under; 60 and 80 give 6 and 8, even, read as holding it.
int Zehner(std::int32_t punkte) {
    return punkte / 10;
}

// The minimum of aces (or sixes) an obenabe (undenufe) bid promises.
int MinRang(std::int32_t punkte) {
    // 50 promises one, 60 and 70 two, 80 and more three.
    return punkte <= 50 ? 1 : punkte <= 70 ? 2 : 3;
}

// A minimum can only grow, so when two bids speak about the same cards the stricter one stands,
// whatever order they are read in.
void Mindestens(int& feld, int wert) {
    feld = std::max(feld, wert);
}

// Which seats hold what in a sampled deal.
class TVerschieber {
  public:
    // Holds references to the deal and the limits, so both must outlive this object.
    TVerschieber(TSpielSituation& s, int j, const TSidiWissen& w) : s_(s), j_(j), w_(w) {}

    // The slot of a card in a seat's hand (0: not there, or played, shown, fixed).
    int Frei(int sitz, int farbe, int wert) const {
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = s_.Hand[sitz][i];
            if (IstGueltigeKarte(k) && k.Farbe == farbe && k.Wert == wert)
                return k.Gespielt || k.Gezeigt || k.Fest ? 0 : i;
        }
        return 0;
    }
    // Unlike Frei, this also finds a card that is played, shown or fixed. It gives 0 when no hand
    // lists the card.
    int Halter(int farbe, int wert) const {
        for (int p = 1; p <= 4; ++p)
            for (int i = 1; i <= 9; ++i) {
                const TKarte& k = s_.Hand[p][i];
                if (IstGueltigeKarte(k) && k.Farbe == farbe && k.Wert == wert) return p;
            }
        return 0;
    }
    // Moves a card to `ziel` in exchange for one of its cards that `ausser` does not match.
    template <typename F>
    bool Zu(int ziel, int farbe, int wert, F ausser) {
        const int von = Halter(farbe, wert);
        // The seat j_ knows its own hand, so it neither gives nor takes. A target that already has
        // the card also gets false, which the calling loops take as no move made.
        if (!IstSitz(von) || von == ziel || von == j_ || ziel == j_) return false;
        const int slot = Frei(von, farbe, wert);
        if (slot == 0) return false;
        // The cards the target must keep are fixed for the exchange.
        bool gesperrt[10] = {};
        for (int i = 1; i <= 9; ++i) {
            TKarte& k = s_.Hand[ziel][i];
            // Only marks set here are noted in gesperrt, so cards fixed earlier keep their mark
            // when the loop below clears the others.
            if (!k.Fest && (ausser(k) || Braucht(ziel, k))) gesperrt[i] = true, k.Fest = 1;
        }
        const bool ok = KarteTauschen(s_, von, slot, ziel);
        for (int i = 1; i <= 9; ++i)
            if (gesperrt[i]) s_.Hand[ziel][i].Fest = 0;
        return ok;
    }
    // The seat beside `sitz` (before or after, one of two), `j_` skipped.
    int Nachbar(int sitz) const {
        // Three steps forward are one step back among four seats. From seat 4 with j_ 1, a step of
        // 1 lands on 1 and is repeated to reach 2.
        const int schritt = Random(2) == 0 ? 1 : 3;
        int n = (sitz + schritt - 1) % 4 + 1;
        if (n == j_) n = (n + schritt - 1) % 4 + 1;
        return n;
    }

  private:
    // The seat would fall below a minimum the auction set without this card.
    bool Braucht(int sitz, const TKarte& k) const {
        // Equality counts because the card itself is in the number: with a minimum of 3 and three
        // trumps held, giving one away would break the promise. Only the suit that is trump in
        // this deal is checked.
        if (s_.Trumpf <= Schaufel && k.Farbe == s_.Trumpf &&
            SidiAnzahlFarbe(s_, k.Farbe, sitz) <= w_.MinFarbe[sitz][k.Farbe])
            return true;
        if (k.Wert == As && SidiAnzahlRang(s_, As, sitz) <= w_.MinAsse[sitz]) return true;
        return k.Wert == Wert6 && SidiAnzahlRang(s_, Wert6, sitz) <= w_.MinSechser[sitz];
    }
    TSpielSituation& s_;
    int j_;
    const TSidiWissen& w_;
};

// The ranks from a random start upwards, then from the lowest.
std::array<int, 9> RangFolge() {
    std::array<int, 9> r{};
    // A start of 6 gives 6, 7, 8, 0, 1 and so on: each rank once, without always favouring the
    // same one.
    const int start = Random(9);
    for (int i = 0; i < 9; ++i) r[static_cast<std::size_t>(i)] = (start + i) % 9;
    return r;
}

}  // namespace

// Starts with nothing known: an Under mark of -1 is open, while 0 means denied and 100 held.
TSidiWissen::TSidiWissen() {
    for (auto& z : Bauer) z.fill(-1);
    for (auto& z : MaxFarbe) z.fill(SidiKeineGrenze);
    MaxAsse.fill(SidiKeineGrenze);
    MaxSechser.fill(SidiKeineGrenze);
}

// Later bids do not replace the first, because the opening carries the message: Herz 50 and then
// Herz 90 from one seat leaves 50. Ordinary and Misère bids are kept apart, and 0 means no bid.
TSidiErsteGebote SidiErsteGebote(const std::vector<TSidiGebotsEintrag>& gebote) {
    TSidiErsteGebote e;
    for (const TSidiGebotsEintrag& g : gebote) {
        if (!IstSitz(g.Sitz) || g.Gebot.Punkte <= 0 || !IstSidiTrumpf(g.Gebot.Trumpf)) continue;
        auto& zeile = g.Gebot.Misere ? e.Misere[static_cast<std::size_t>(g.Sitz)]
                                     : e.Normal[static_cast<std::size_t>(g.Sitz)];
        const auto setzen = [&](int t) {
            if (zeile[static_cast<std::size_t>(t)] == 0) zeile[static_cast<std::size_t>(t)] = g.Gebot.Punkte;
        };
        // The bid itself leaves the start direction open, so it is entered for both.
        if (g.Gebot.Trumpf == Slalom) {
            setzen(obeslalom);
            setzen(undeslalom);
        } else {
            setzen(g.Gebot.Trumpf);
        }
    }
    return e;
}

// Played cards count too while they stand in the hand, so the number speaks of the cards dealt, as
// a bid does.
int SidiAnzahlRang(const TSpielSituation& s, int wert, int sitz) {
    int n = 0;
    for (int i = 1; i <= 9; ++i)
        n += IstGueltigeKarte(s.Hand[sitz][i]) && s.Hand[sitz][i].Wert == wert ? 1 : 0;
    return n;
}

int SidiAnzahlFarbe(const TSpielSituation& s, int farbe, int sitz) {
    int n = 0;
    for (int i = 1; i <= 9; ++i)
        n += IstGueltigeKarte(s.Hand[sitz][i]) && s.Hand[sitz][i].Farbe == farbe ? 1 : 0;
    return n;
}

bool SidiHaelt(const TSpielSituation& s, int sitz, int farbe, int wert) {
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = s.Hand[sitz][i];
        if (IstGueltigeKarte(k) && k.Farbe == farbe && k.Wert == wert) return true;
    }
    return false;
}

// The hand in S is read for `bieter` alone, so no hidden card leaks into the limits. The loop sees
// each partnership from both seats; a suit bid by s alone is therefore handled when its partner's
// turn comes.
TSidiWissen SidiWissenAusGeboten(const std::vector<TSidiGebotsEintrag>& gebote, const TSpielSituation& S,
                                 int bieter) {
    TSidiWissen w;
    const TSidiErsteGebote e = SidiErsteGebote(gebote);
    const auto erst = [&](int sitz, int t) {
        return e.Normal[static_cast<std::size_t>(sitz)][static_cast<std::size_t>(t)];
    };
    // The list position of a seat's first ordinary bid in a trump option (-1 none).
    const auto stelle = [&](int sitz, int t) {
        for (std::size_t i = 0; i < gebote.size(); ++i) {
            const TSidiGebotsEintrag& g = gebote[i];
            if (g.Sitz == sitz && g.Gebot.Punkte > 0 && !g.Gebot.Misere &&
                (g.Gebot.Trumpf == t || (g.Gebot.Trumpf == Slalom && t >= obeslalom)))
                return static_cast<int>(i);
        }
        return -1;
    };
    for (int s = 1; s <= 4; ++s) {
        const int p = PartnerSitz(s);
        auto& bauer = w.Bauer;
        for (int t = Herz; t <= Schaufel; ++t) {
            const std::int32_t es = erst(s, t), ep = erst(p, t);
            if (es > 0 && ep > 0 && es < ep) {
                // s opened, p raised: the opening's tens tell who holds the Under.
                if (Zehner(es) % 2 == 1) {
                    // For example 50 raised to 80: the opener has at least three of the suit
                    // without the Under, and the raise places the Under with p.
                    Mindestens(w.MinFarbe[s][t], es <= 50 ? 3 : 4);
                    bauer[s][t] = 0;
                    bauer[p][t] = 100;
                } else {
                    // For example 60 raised to 90: the opener has the Under and at least three
                    // cards, so the raise needs only two.
                    bauer[s][t] = 100;
                    Mindestens(w.MinFarbe[s][t], es <= 60 ? 3 : 4);
                    Mindestens(w.MinFarbe[p][t], 2);
                }
            } else if (ep > 0) {
                if (Zehner(ep) % 2 == 1) {
                    bauer[p][t] = 0;
                    Mindestens(w.MinFarbe[p][t], ep <= 50 ? 3 : 5);
                    // The partner denied the Under and the bidder lacks it as well, so an opponent
                    // has it.
                    if (s == bieter && !SidiHaelt(S, s, t, Bauer))
                        w.Verboten[static_cast<std::size_t>(t)] = true;
                } else {
                    bauer[p][t] = 100;
                    Mindestens(w.MinFarbe[p][t], ep <= 60 ? 3 : 4);
                }
                // The partner denied the Under; a seat that bid again without raising lacks it too.
                const int nach = stelle(p, t);
                // The zero in `es` says that s never bid this suit; any later entry of s then
                // counts, whatever its points or mode.
                if (Zehner(ep) % 2 == 1 && es == 0 && nach >= 0)
                    for (std::size_t i = static_cast<std::size_t>(nach) + 1; i < gebote.size(); ++i)
                        if (gebote[i].Sitz == s) bauer[s][t] = 0;
            }
        }
        // Obenabe promises aces, undenufe sixes, the Slalom both.
        const auto rang = [&](int t, std::array<int, 5>& min) {
            const std::int32_t es = erst(s, t), ep = erst(p, t);
            // For example 60 raised to 100: s is held to two of the rank and p to one. If p opened
            // and s raised, neither branch applies and the partner's turn of the loop settles it.
            if (es > 0 && ep > 0 && es < ep) {
                Mindestens(min[s], MinRang(es));
                Mindestens(min[p], 1);
            } else if (es > 0 && ep == 0) {
                Mindestens(min[s], MinRang(es));
            }
        };
        rang(obenabe, w.MinAsse);
        rang(undenufe, w.MinSechser);
        const std::int32_t sl = erst(s, obeslalom), slp = erst(p, obeslalom);
        if (sl > 0 && (slp == 0 || sl < slp)) {
            // Up to 70 the Slalom promises one ace and one six, above that two of each.
            const int n = sl <= 70 ? 1 : 2;
            Mindestens(w.MinAsse[s], n);
            Mindestens(w.MinSechser[s], n);
            if (slp > 0) {
                Mindestens(w.MinAsse[p], 1);
                Mindestens(w.MinSechser[p], 1);
            }
        }
        // A Misère bid denies the cards that take tricks.
        const auto& m = e.Misere[static_cast<std::size_t>(s)];
        for (int t = Herz; t <= Schaufel; ++t)
            if (m[static_cast<std::size_t>(t)] > 0) w.MaxFarbe[s][t] = 1;
        // The Ass is the strongest card in obenabe and the 6 in undenufe; Slalom plays both ways
        // and so rules out both.
        if (m[obenabe] > 0 || m[obeslalom] > 0) w.MaxAsse[s] = 0;
        if (m[undenufe] > 0 || m[obeslalom] > 0) w.MaxSechser[s] = 0;
    }
    return w;
}

// The steps run from the Under through the trump minimums and the aces and sixes to the upper
// limits. Under marks and suit minimums apply only when a suit is trump. An invalid j falls back
// to the seat to move; if that is no seat either, the deal stays untouched.
void SidiBietCheck(TSpielSituation& s, int j, const TSidiWissen& w) {
    if (!IstSitz(j)) j = s.AmZug;
    if (!IstSitz(j)) return;
    const int q = PartnerSitz(j);
    // The fixed marks of the deal come back afterwards; meanwhile they mark the moved cards.
    std::array<byte, 36> fest{};
    // Marks are saved by card and not by slot, because exchanges carry cards into other hands; the
    // last loop looks each card up where it ended.
    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 9; ++i)
            if (IstGueltigeKarte(s.Hand[p][i]))
                fest[static_cast<std::size_t>(KartenIndex(s.Hand[p][i]))] = s.Hand[p][i].Fest;
    TVerschieber v(s, j, w);
    const int g1 = j % 4 + 1, g2 = (j + 1) % 4 + 1;
    const auto gegner = [&] { return Random(2) == 0 ? std::pair{g1, g2} : std::pair{g2, g1}; };
    const int t = s.Trumpf;
    const bool farbTrumpf = t <= Schaufel;

    if (farbTrumpf) {
        if (w.Bauer[q][t] == 100) {
            v.Zu(q, t, Bauer, [](const TKarte&) { return false; });
        } else {
            for (const int g : {g1, g2})
                if (w.Bauer[g][t] == 100) {
                    v.Zu(g, t, Bauer, [](const TKarte&) { return false; });
                    break;
                }
            if (w.Bauer[q][t] == 0 && v.Halter(t, Bauer) == q)
                v.Zu(Random(2) == 0 ? g1 : g2, t, Bauer, [](const TKarte&) { return false; });
        }
        const auto [a, b] = gegner();
        for (const int x : {q, a, b}) {
            const auto keinTrumpf = [t](const TKarte& k) { return k.Farbe == t; };
            // The Nell is tried first as the strongest trump below the Under, and the Under is
            // left out because the marks above decide its seat. The target pays with a side card,
            // so each success adds one trump; a round without success must end the loop, or it
            // would never stop.
            while (SidiAnzahlFarbe(s, t, x) < w.MinFarbe[x][t]) {
                bool bewegt = v.Zu(x, t, Nell, keinTrumpf);
                for (const int r : RangFolge()) {
                    if (bewegt) break;
                    if (r != Nell && r != Bauer) bewegt = v.Zu(x, t, r, keinTrumpf);
                }
                if (!bewegt) break;
            }
        }
    }

    const auto [a, b] = gegner();
    const std::array<int, 3> folge = {q, a, b};
    // Brings cards of a rank until the seat holds `min`, the suits from a random start.
    const auto bringen = [&](int x, int wert, int min) {
        const auto gleich = [wert](const TKarte& k) { return k.Wert == wert; };
        // The target pays with a card of another rank, so each exchange adds one: with a minimum
        // of 2 and one ace held, a single exchange is enough.
        while (SidiAnzahlRang(s, wert, x) < min) {
            bool bewegt = false;
            const int start = Random(4);
            for (int i = 0; i < 4 && !bewegt; ++i) bewegt = v.Zu(x, (start + i) % 4, wert, gleich);
            if (!bewegt) break;
        }
    };
    for (const int x : folge) {
        bringen(x, As, w.MinAsse[x]);
        bringen(x, Wert6, w.MinSechser[x]);
    }
    // Gives cards away to a neighbour until the seat holds no more than `max`.
    const auto abgeben = [&](int x, auto passt, auto behalten, int max) {
        // The receiver keeps its own matching cards and pays with another, so each exchange lowers
        // the count by one. Three cards of a suit under a limit of 1 take two rounds.
        while (true) {
            int n = 0;
            for (int i = 1; i <= 9; ++i) n += IstGueltigeKarte(s.Hand[x][i]) && passt(s.Hand[x][i]) ? 1 : 0;
            if (n <= max) return;
            bool bewegt = false;
            for (const int r : RangFolge())
                for (int f = 0; f < 4 && !bewegt; ++f) {
                    TKarte k{};
                    k.Farbe = static_cast<byte>(f);
                    k.Wert = static_cast<byte>(r);
                    // The probe card needs only suit and rank, since the conditions passed in read
                    // nothing else. Frei filters out cards x lacks or may not give.
                    if (passt(k) && v.Frei(x, f, r)) bewegt = v.Zu(v.Nachbar(x), f, r, behalten);
                }
            if (!bewegt) return;
        }
    };
    for (const int x : folge)
        for (int f = Herz; f <= Schaufel; ++f)
            if (w.MaxFarbe[x][f] < SidiKeineGrenze) {
                const auto farbe = [f](const TKarte& k) { return k.Farbe == f; };
                abgeben(x, farbe, farbe, w.MaxFarbe[x][f]);
            }
    // There are only four aces, so a limit of four or more excludes nothing; the same holds for
    // the sixes below.
    for (const int x : folge)
        if (w.MaxAsse[x] < 4) {
            const auto ass = [](const TKarte& k) { return k.Wert == As; };
            abgeben(x, ass, ass, w.MaxAsse[x]);
        }
    for (const int x : folge)
        if (w.MaxSechser[x] < 4) {
            const auto sechs = [](const TKarte& k) { return k.Wert == Wert6; };
            abgeben(x, sechs, sechs, w.MaxSechser[x]);
        }

    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 9; ++i)
            if (IstGueltigeKarte(s.Hand[p][i]))
                s.Hand[p][i].Fest = fest[static_cast<std::size_t>(KartenIndex(s.Hand[p][i]))];
}

// Looks only at the unplayed cards of the seat to move. True means they win whatever the others
// hold; false means only that this test does not prove it.
bool SidiSichererMatch(const TSpielSituation& s, int option) {
    const int m = s.AmZug;
    if (!IstSitz(m)) return false;
    const auto haelt = [&](int f, int w) {
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = s.Hand[m][i];
            if (IstGueltigeKarte(k) && !k.Gespielt && k.Farbe == f && k.Wert == w) return true;
        }
        return false;
    };
    // Per suit: the cards in the seat's run from the Ass down, from the 6 up, and in all.
    int oben[4] = {}, unten[4] = {}, alle[4] = {};
    for (int f = 0; f < 4; ++f) {
        for (int w = 0; w <= 8; ++w) alle[f] += haelt(f, w) ? 1 : 0;
        while (oben[f] < 9 && haelt(f, As - oben[f])) ++oben[f];
        while (unten[f] < 9 && haelt(f, Wert6 + unten[f])) ++unten[f];
    }
    if (option <= Schaufel) {
        // The top trumps draw every other trump, then each side card must be a top card.
        int lauf = 0;
        while (lauf < 9 && haelt(option, TrumpfFolge[lauf])) ++lauf;
        // The trumps not held number 9 − alle, and each top trump led draws at least one while
        // others still have some. With five held, four are out, so the top four are required.
        if (lauf < 9 - alle[option]) return false;
        // Ass, König and Dame pass with a run of 3 for 3 cards; Ass and Dame alone stop at 1 for 2
        // and fail.
        for (int f = 0; f < 4; ++f)
            if (f != option && oben[f] < alle[f]) return false;
        return true;
    }
    // Without trump every card must win when led: a top card for obenabe tricks, a bottom card
    // for undenufe ones; a suit held whole serves both.
    int nurOben = 0, nurUnten = 0, beide = 0;
    for (int f = 0; f < 4; ++f) {
        // Both runs are nine long here and would count each card twice, so the suit goes into
        // `beide` alone.
        if (alle[f] == 9) {
            beide += 9;
            continue;
        }
        // Short of a whole suit the two runs cannot meet, so the sum counts no card twice. Ass,
        // König and 6 give 2 + 1 = 3 and pass; a card between the runs makes the sum too small.
        if (oben[f] + unten[f] < alle[f]) return false;
        nurOben += oben[f];
        nurUnten += unten[f];
    }
    const int karten = nurOben + nurUnten + beide;
    if (option == obenabe) return nurUnten == 0;
    if (option == undenufe) return nurOben == 0;
    // Slalom: tricks 1, 3, 5, 7, 9 in the start direction.
    const int start = option == obeslalom ? nurOben : nurUnten;
    const int zweite = option == obeslalom ? nurUnten : nurOben;
    // Nine cards make five tricks in the start direction and four in the other. For obeslalom five
    // top and four bottom cards pass, six and three fail; a whole suit passes with 0 ≤ 5, 0 ≤ 4
    // and 0 + 9 ≥ 5.
    const int ersteTricks = (karten + 1) / 2, zweiteTricks = karten / 2;
    return start <= ersteTricks && zweite <= zweiteTricks && start + beide >= ersteTricks;
}

// Gives the points for opening suit f, or 0 for no opening. SidiWissenAusGeboten reads such bids
// from the other side, so the two must change together.
std::int32_t SidiKonventionsEroeffnung(const TSpielSituation& s, int sitz, int f) {
    const bool under = SidiHaelt(s, sitz, f, Bauer), nell = SidiHaelt(s, sitz, f, Nell),
               ass = SidiHaelt(s, sitz, f, As);
    const int n = SidiAnzahlFarbe(s, f, sitz);
    // Holding the Under leads to 60, 80 or 100, all with even tens. Under and Nell with two more
    // cards make 100, the Under with two lesser ones 60.
    if (under && nell) return n >= 4 ? 100 : n == 3 ? 80 : 0;
    if (under) return n >= 5 ? 100 : n == 4 ? 80 : n == 3 ? 60 : 0;
    if (nell && ass) return n >= 6 ? 80 : n >= 4 ? 70 : 0;
    // Four or five cards led by the Nell, without Under or Ass, give 50, whose odd tens tell the
    // partner that the Under is missing.
    if (nell) return n == 4 || n == 5 ? 50 : 0;
    return 0;
}

}  // namespace duzo::players
