#include "duzo/table/szene.h"

#include <gtest/gtest.h>

#include "tests/duzo/engine/regeltest_hilfe.h"

namespace duzo::table {
namespace {

using regeltest::Karte;

TMalEingaben VolleHand() {
    TMalEingaben e;
    e.Modus = AlveraSchieber;
    e.TischStatus = Im_Spiel;
    for (int s = 1; s <= 9; ++s) e.Hand1[s] = Karte((s - 1) % 4, s - 1);
    return e;
}

TEST(Szene, HandOhneGespielteKartenUndTischkartenAufIhrenPlaetzen) {
    TMalEingaben e = VolleHand();
    e.Hand1[3].Gespielt = 1;
    e.Hand1[5].Wert = 9;   // no such rank: the place stays empty
    e.Hand1[6].Farbe = 4;  // no such suit
    e.TischKarten[2] = Karte(Kreuz, As, 1);
    e.TischKarten[4] = Karte(Herz, Wert7, 0);  // not laid
    const TTischGeometrie g(0);
    const TSzene z = SzeneAufbauen(e, g);
    std::vector<int> slots;
    for (const auto& k : z.Karten)
        if (k.Sitz == 1 && k.Slot) slots.push_back(k.Slot);
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 4, 7, 8, 9}));
    EXPECT_EQ(z.Karten.front(), (TGelegteKarte{0, 0, {30, 350}, 1, 1}));
    EXPECT_EQ(z.Karten.back(), (TGelegteKarte{Kreuz, As, {505, 192}, 2, 0}));
}

// Marked Weis cards stand 15 pixels up; a card on its way there stands where its slide is now.
TEST(Szene, WeisMarkenHebenDieKarteUndEineGleitetNoch) {
    TMalEingaben e = VolleHand();
    e.WeisMarken1[2] = 1;
    e.WeisMarken1[4] = 1;
    e.Flags.WeisGleitSlot = 4;
    e.Flags.WeisGleitHoehe = 6;
    const TSzene z = SzeneAufbauen(e, TTischGeometrie(0));
    std::vector<int> hoehen;
    for (const auto& k : z.Karten)
        if (k.Slot) hoehen.push_back(350 - k.Position.y);
    EXPECT_EQ(hoehen, (std::vector<int>{0, 15, 0, 6, 0, 0, 0, 0, 0}));
}

// The turned trump card lies on the dealer's place; when seat 1 dealt it is not in his hand too.
TEST(Szene, GewendeteTrumpfkarteLiegtVorDemGeber) {
    const TTischGeometrie g(0);
    for (int geber = 1; geber <= 4; ++geber) {
        TMalEingaben e = VolleHand();
        e.TischStatus = Mache_Trumpf_Pause;
        e.TrumpfkarteSitz = geber;
        e.Trumpfkarte = e.Hand1[7];
        e.Trumpfkarte.Gespielt = 1;
        const TSzene z = SzeneAufbauen(e, g);
        int handKarten = 0;
        for (const auto& k : z.Karten)
            if (k.Slot) ++handKarten;
        EXPECT_EQ(handKarten, geber == 1 ? 8 : 9) << geber;
        EXPECT_EQ(z.Karten.back(),
                  (TGelegteKarte{e.Trumpfkarte.Farbe, e.Trumpfkarte.Wert, g.Platz(geber), geber, 0}))
            << geber;
    }
    // Taken back: nothing lies on the table.
    TMalEingaben e = VolleHand();
    e.Trumpfkarte = e.Hand1[7];
    EXPECT_EQ(SzeneAufbauen(e, g).Karten.size(), 9u);
}

TEST(Szene, Sitz1AusserhalbDerHandjassRundeZeigtSeineHandWeiter) {
    TMalEingaben e = VolleHand();
    e.Modus = Handjass;
    for (int s = 1; s <= 9; ++s) e.Hand1[s].Gespielt = 1;
    e.Sitz1SpieltMit = false;
    EXPECT_EQ(SzeneAufbauen(e, TTischGeometrie(0)).Karten.size(), 9u);
    e.Sitz1SpieltMit = true;
    EXPECT_TRUE(SzeneAufbauen(e, TTischGeometrie(0)).Karten.empty());
    // Before any game seat 1 counts as out (the window's creation) with nothing in its hand.
    TMalEingaben start;
    start.Modus = KeinSpiel;
    start.TischStatus = Fertig;
    for (int s = 1; s <= 9; ++s) start.Hand1[s].Gespielt = 1;
    start.Sitz1SpieltMit = false;
    EXPECT_TRUE(SzeneAufbauen(start, TTischGeometrie(0)).Karten.empty());
    // Nor when the program's start cleared the slots.
    for (int s = 1; s <= 9; ++s) start.Hand1[s] = Karte(Herz, Wert6);
    EXPECT_TRUE(SzeneAufbauen(start, TTischGeometrie(0)).Karten.empty());
}

TEST(Szene, StichelnWahlUndVerboteneAnsage) {
    struct Fall {
        byte status;
        std::array<std::int32_t, 5> ansagen;
        int gebot;
        TAnsageWahl wahl;
        bool bietbilder;
    };
    const Fall faelle[] = {
        {bieten_1, {-1, -1, -1, -1, -1}, 4, {true, 5, -1}, false},
        {sage_1, {-1, -1, 2, 3, 4}, 0, {true, 0, 0}, true},  // 9 − 9: the 0 is forbidden
        {sage_1, {-1, -1, 1, 2, 3}, 0, {true, 0, 3}, true},
        {sage_1, {-1, -1, 1, 2, -1}, 0, {true, 0, -1}, true},  // only two announced
        {sage_1, {-1, 1, 1, 2, 3}, 0, {true, 0, -1}, true},    // four announced
        // While the seats bid nobody has announced yet: the paint leaves the bid discs alone.
        {Es_wird_geboten, {-1, -1, -1, -1, -1}, 0, {false, 0, -1}, false},
        {Es_wird_geboten, {-1, -1, -1, 5, -1}, 0, {false, 0, -1}, true},
        {Im_Spiel, {-1, 1, 1, 2, 3}, 0, {false, 0, -1}, false},
    };
    for (const Fall& f : faelle) {
        TMalEingaben e;
        e.Modus = Sticheansagen;
        e.TischStatus = f.status;
        e.StichAnsagen = f.ansagen;
        e.HoechstesGebot = f.gebot;
        const TSzene z = SzeneAufbauen(e, TTischGeometrie(0));
        EXPECT_EQ(z.Wahl.Sichtbar, f.wahl.Sichtbar) << int(f.status);
        EXPECT_EQ(z.Wahl.Minimum, f.wahl.Minimum) << int(f.status);
        EXPECT_EQ(z.Wahl.Verboten, f.wahl.Verboten) << int(f.status);
        EXPECT_EQ(z.Bietbilder, f.bietbilder) << int(f.status);
    }
    // The trump-choice pictures while the human makes trump, in Sticheln only.
    TMalEingaben t;
    t.Modus = Sticheansagen;
    t.TischStatus = trumpfe_1;
    EXPECT_TRUE(SzeneAufbauen(t, TTischGeometrie(0)).TrumpfWahl);
    t.TischStatus = Es_wird_geboten;
    EXPECT_FALSE(SzeneAufbauen(t, TTischGeometrie(0)).TrumpfWahl);
    // Outside Sticheln neither the chooser nor the trump-choice pictures show.
    TMalEingaben e;
    e.Modus = Differenzler;
    e.TischStatus = sage_1;
    e.Flags.SchaetzungsFeldSichtbar = true;
    const TSzene z = SzeneAufbauen(e, TTischGeometrie(0));
    EXPECT_FALSE(z.Wahl.Sichtbar);
    t.Modus = Differenzler;
    t.TischStatus = trumpfe_1;
    EXPECT_FALSE(SzeneAufbauen(t, TTischGeometrie(0)).TrumpfWahl);
    EXPECT_TRUE(z.AnsageLabel);
}

}  // namespace
}  // namespace duzo::table
