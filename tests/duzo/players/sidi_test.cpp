// The computer's Sidi Barrani: the win chance and its cache, the bidding thread's polls, and its
// bids, cards and doubles on written positions.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "duzo/engine/zufall.h"
#include "duzo/players/sidibietthread.h"
#include "duzo/players/sidisiegchance.h"
#include "duzo/players/sidispieler.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

TSidiSiegLage Lage(const std::vector<TSidiStatistikSatz>* stat, byte art = 2, std::int32_t runde = 7) {
    TSidiSiegLage l;
    l.Regeln = {art, false, true};
    l.Runde = runde;
    l.Statistik = stat;
    return l;
}

TEST(SidiSiegChance, OhneStatistikUndBeiGleichstand) {
    const std::vector<TSidiStatistikSatz> leer;
    const TSidiChance c = SidiSiegChance(1200, 900, 100, 1, 1, false, Lage(&leer));
    EXPECT_EQ(c.Team1, 700);
    EXPECT_EQ(c.Team2, 300);
    EXPECT_EQ(SidiSiegChance(900, 900, 100, 1, 1, false, Lage(nullptr)).Team1, 500);
    // Rounds that give both teams the same: every run a tie.
    const std::vector<TSidiStatistikSatz> gleich(10, TSidiStatistikSatz{80, 80, 60, 1, 1, 0});
    const TSidiChance g = SidiSiegChance(0, 0, 60, 1, 1, false, Lage(&gleich));
    EXPECT_EQ(g.Team1, 500);
    EXPECT_EQ(g.Team2, 500);
}

TEST(SidiSiegChance, TurnierFortsetzungEndetAuchOhneGewinn) {
    // Records that add nothing never bring a team to 1000: the runs are bounded and tie.
    const std::vector<TSidiStatistikSatz> null(5, TSidiStatistikSatz{0, 0, 50, 1, 2, 0});
    const TSidiChance c = SidiSiegChance(400, 400, 50, 1, 2, false, Lage(&null, 3));
    EXPECT_EQ(c.Team1 + c.Team2, 1000);
    EXPECT_EQ(c.Team1, 500);
    const TSidiChance anders = SidiSiegChance(0, 0, 50, 1, 2, false, Lage(&null, 2));
    EXPECT_EQ(anders.Team1, 500);
}

TEST(SidiSiegChance, GleicheRundeGleicheChanceUndDerSpielgeneratorBleibt) {
    std::vector<TSidiStatistikSatz> stat;
    for (int i = 0; i < 40; ++i)
        stat.push_back({100 + i * 3, 57 + (i % 7) * 11, 60 + (i % 5) * 10, 1 + i % 2, 1 + (i / 3) % 2, 0});
    ZufallsStartwertSetzen(99);
    const TSidiChance a = SidiSiegChance(1300, 1100, 100, 1, 2, false, Lage(&stat));
    EXPECT_EQ(ZufallsStartwert(), 99);
    const TSidiChance b = SidiSiegChance(1300, 1100, 100, 1, 2, false, Lage(&stat));
    EXPECT_EQ(a.Team1, b.Team1);
    EXPECT_EQ(a.Team1 + a.Team2, 1000);
    EXPECT_GT(a.Team1, 500);
}

TEST(SidiSiegChanceCache, SlotsImBereichUndSonstOhneCache) {
    EXPECT_EQ(TSidiSiegChanceCache::Slot(0, 157), 1);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(157, 0), 158);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(257, 0), 159);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(0, 257), 0);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(200, 0), -1);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(-3, 160), -1);

    std::vector<TSidiStatistikSatz> stat(20, TSidiStatistikSatz{120, 60, 80, 1, 1, 0});
    TSidiSiegChanceCache cache;
    TSidiGebot k;
    k.Sitz = 2;
    k.Punkte = 80;
    k.Trumpf = Herz;
    const auto erste = cache.Chancen(k, 60, 97, 1000, 900, Lage(&stat));
    EXPECT_EQ(cache.Berechnet, 2);
    const auto wieder = cache.Chancen(k, 60, 97, 1000, 900, Lage(&stat));
    EXPECT_EQ(cache.Berechnet, 2);
    EXPECT_EQ(wieder.Doppelt.Team1, erste.Doppelt.Team1);
    // Round points the slots do not cover are computed each time, nothing is written.
    cache.Chancen(k, 300, 0, 1000, 900, Lage(&stat));
    cache.Chancen(k, 300, 0, 1000, 900, Lage(&stat));
    EXPECT_EQ(cache.Berechnet, 6);
    // A doubled contract of the declarer's team, made: more for it than undoubled.
    EXPECT_LT(erste.Doppelt.Team1, erste.Einfach.Team1);
}

// A job that waits until the test lets it go.
struct Schranke {
    std::mutex m;
    std::condition_variable cv;
    bool offen = false;
    void Oeffnen() {
        {
            std::lock_guard<std::mutex> l(m);
            offen = true;
        }
        cv.notify_all();
    }
    void Warten() {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return offen; });
    }
};

std::optional<TSidiGebot> Abholen(TSidiBietThread& t, std::int32_t schluessel) {
    for (int i = 0; i < 10'000'000; ++i) {
        if (auto g = t.Schritt(schluessel, [] { return TSidiBietAuftrag{}; })) return g;
        std::this_thread::yield();
    }
    return std::nullopt;
}

TEST(SidiBietThread, EinJobProPositionUndDasErgebnisEinmal) {
    Schranke schranke;
    std::atomic<int> rechnungen{0};
    TSidiGebot antwort;
    antwort.Trumpf = SidiSchieben;
    antwort.Gedoppelt = 1;
    TSidiBietThread t(
        [&](const TSidiBietAuftrag&) {
            ++rechnungen;
            schranke.Warten();
            return antwort;
        },
        {});
    const auto auftrag = [] { return TSidiBietAuftrag{}; };
    EXPECT_FALSE(t.Schritt(5, auftrag));
    // Running from its creation: ending it now waits for it.
    EXPECT_TRUE(t.Laeuft());
    EXPECT_FALSE(t.Schritt(5, auftrag));
    EXPECT_EQ(t.Gestartet, 1);
    schranke.Oeffnen();
    const auto g = Abholen(t, 5);
    ASSERT_TRUE(g);
    // A double comes back as the action 9.
    EXPECT_EQ(g->Trumpf, SidiDoppeln);
    EXPECT_EQ(g->Punkte, 0);
    EXPECT_FALSE(t.Laeuft());
    EXPECT_FALSE(t.Schritt(5, auftrag));
    EXPECT_EQ(t.Gestartet, 1);
    EXPECT_FALSE(t.Schritt(6, auftrag));
    EXPECT_EQ(t.Gestartet, 2);
    ASSERT_TRUE(Abholen(t, 6));
    EXPECT_EQ(rechnungen, 2);
}

TEST(SidiBietThread, NeuePositionBeendetDenAltenUndEinFehlerSchiebt) {
    Schranke schranke;
    std::vector<std::string> log;
    std::mutex logM;
    TSidiBietThread t(
        [&](const TSidiBietAuftrag& a) -> TSidiGebot {
            if (a.Lage.Stand1 == 1) throw std::runtime_error("kaputt");
            schranke.Warten();
            return TSidiGebot{};
        },
        [&](const std::string& s) {
            std::lock_guard<std::mutex> l(logM);
            log.push_back(s);
        });
    EXPECT_FALSE(t.Schritt(1, [] { return TSidiBietAuftrag{}; }));
    schranke.Oeffnen();
    // The next position ends the old job before the new one starts.
    EXPECT_FALSE(t.Schritt(2, [] {
        TSidiBietAuftrag a;
        a.Lage.Stand1 = 1;
        return a;
    }));
    EXPECT_EQ(t.Gestartet, 2);
    const auto g = Abholen(t, 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Trumpf, SidiSchieben);
    EXPECT_EQ(g->Punkte, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("TSidiBietThread.Execute"), std::string::npos);
    // A new game ends a working job.
    Schranke zweite;
    TSidiBietThread u(
        [&](const TSidiBietAuftrag&) {
            zweite.Warten();
            return TSidiGebot{};
        },
        {});
    u.Schritt(3, [] { return TSidiBietAuftrag{}; });
    zweite.Oeffnen();
    u.SchluesselZuruecksetzen();
    EXPECT_FALSE(u.Laeuft());
}

TSpielSituation Deal(int amZug, const std::array<std::string, 4>& haende) {
    TSpielSituation s = test::Stellung(SidiBarrani, leer, haende, amZug);
    return s;
}

TRegeln SidiRegeln() {
    TRegeln r = test::RegelnFuer(SidiBarrani);
    r.MatchBonus = 100;
    return r;
}

TEST(SidiSpieler, StarkeHandBietetSchwacheSchiebtGegenHohesGebot) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    TSidiLage lage;
    lage.Stichproben = 40;
    TSidiSiegChanceCache cache;
    const TRegeln r = SidiRegeln();
    const TSidiGebot stark = SidiBieten(Deal(1, haende), r, lage, cache);
    EXPECT_TRUE(IstSidiTrumpf(stark.Trumpf)) << int(stark.Trumpf);
    EXPECT_GE(stark.Punkte, 50);
    // Seat 3 after an opponent's 150: no bid of its own (a pass or a double).
    lage.Gebote.push_back({2, TSidiGebot{2, 150, Ecken, 0, 0, 1}});
    const TSidiGebot schwach = SidiBieten(Deal(3, haende), r, lage, cache);
    EXPECT_EQ(schwach.Trumpf, SidiSchieben);
    EXPECT_EQ(schwach.Punkte, 0);
}

TEST(SidiSpieler, KarteLegalUndMitDemTrumpfUnderGegen130Doppeln) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    TSpielSituation s = Deal(2, haende);
    s.Trumpf = Herz;
    s.TrumpfMacher = 2;
    StaerkenUndPunkteSetzen(s, SidiBarrani);
    const TRegeln r = SidiRegeln();
    // Seat 2 declares and leads. Seat 3 plays the second card: without statistics doubled and
    // undoubled rate alike, so it does not double. Seat 1 holds the trump Under and plays the
    // fourth card: against 130 in a suit it doubles at once.
    TSidiLage lage;
    lage.Stichproben = 10;
    lage.Kontrakt = TSidiGebot{2, 130, Herz, 0, 0, 3};
    TSidiSiegChanceCache cache;
    ASSERT_TRUE(KarteSpielen(s, r, test::SlotVon(s, 2, "E6")));
    const TSidiKartenWahl zweiter = SidiKarteWaehlen(s, r, lage, cache);
    EXPECT_TRUE(IstKarteErlaubt(s, r, zweiter.Karte));
    EXPECT_FALSE(zweiter.Doppeln);
    ASSERT_TRUE(KarteSpielen(s, r, zweiter.Karte));
    ASSERT_TRUE(KarteSpielen(s, r, SidiPolitikKarte(s, r)));
    ASSERT_EQ(s.AmZug, 1);
    const TSidiKartenWahl vierter = SidiKarteWaehlen(s, r, lage, cache);
    EXPECT_TRUE(IstKarteErlaubt(s, r, vierter.Karte));
    EXPECT_TRUE(vierter.Doppeln);
    lage.Kontrakt.Gedoppelt = 1;
    EXPECT_FALSE(SidiKarteWaehlen(s, r, lage, cache).Doppeln);
}

}  // namespace
}  // namespace duzo::players
