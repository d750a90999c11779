// The Coiffeur trump window: which buttons may be pressed, what "OK", ">>" and the time-out choose,
// and its refusal to close while asking.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "duzo/table/coiffeureinst.h"
#include "duzo/table/coiffeurfenster.h"
#include "duzo/table/coiffeurstand.h"
#include "tests/duzo/engine/rollen/programmattrappe.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

TCoiffeurStand JassStand() {
    TCoiffeurStand s;
    s.Form = Coiff2;
    s.Vielfach = VielfachLaden(Coiff2, std::nullopt);
    for (auto& team : s.Punkte) team.fill(-1);
    return s;
}

std::size_t Knopf(const TCoiffeurWahl& w, byte modus) {
    for (std::size_t i = 0; i < w.Knoepfe().size(); ++i)
        if (w.Knoepfe()[i].Modus == modus) return i;
    return w.Knoepfe().size();
}

TEST(CoiffeurWahl, ButtonsFollowTheOpenRowsAndTheJoker) {
    TCoiffeurStand s = JassStand();
    s.Punkte[1][1] = 60;  // Herz played: row 1 is filled for Ecken too
    TCoiffeurWahl w(s);
    ASSERT_EQ(w.Knoepfe().size(), 12u);
    EXPECT_FALSE(w.KnopfFrei(Knopf(w, Herz)));
    EXPECT_FALSE(w.KnopfFrei(Knopf(w, Ecken)));
    EXPECT_TRUE(w.KnopfFrei(Knopf(w, Schaufel)));
    EXPECT_EQ(w.Knoepfe()[Knopf(w, DreiMalDrei)].Zeile, 9);
    byte modus = leer;
    int zeile = 0;
    // A filled row without the Joker: no choice.
    w.Druecken(Knopf(w, Ecken));
    EXPECT_FALSE(w.Uebernehmen(modus, zeile));
    // With the Joker every button is free and the row is 10.
    ASSERT_TRUE(w.JokerFrei(kCoiffeurjassJoker));
    w.JokerSetzen(kCoiffeurjassJoker);
    for (std::size_t i = 0; i < w.Knoepfe().size(); ++i) EXPECT_TRUE(w.KnopfFrei(i)) << i;
    ASSERT_TRUE(w.Uebernehmen(modus, zeile));
    EXPECT_EQ(modus, Ecken);
    EXPECT_EQ(zeile, 10);
    w.JokerSetzen(0);
    w.Druecken(Knopf(w, Tutti));
    ASSERT_TRUE(w.Uebernehmen(modus, zeile));
    EXPECT_EQ(modus, Tutti);
    EXPECT_EQ(zeile, 7);
    // A filled Joker row cannot be set.
    s.Punkte[1][10] = 90;
    TCoiffeurWahl ohne(s);
    EXPECT_FALSE(ohne.JokerFrei(kCoiffeurjassJoker));
    ohne.JokerSetzen(kCoiffeurjassJoker);
    EXPECT_EQ(ohne.Joker(), 0);
}

// A row scored with 0 points is filled: its buttons stay disabled in the window, in both forms,
// and a Joker row with 0 cannot be set.
TEST(CoiffeurFenster, ARowScoredWithZeroKeepsItsButtonDisabled) {
    FensterAnwendung();
    struct Fall {
        TCoiffeurTyp Form;
        int Zeile;
        std::vector<const char*> Knoepfe;  // disabled by the row
        const char* Frei;                  // a button of an open row
    };
    const Fall faelle[] = {{Coiff2, 6, {"SButton9"}, "SButton10"},
                           {Coiff2, 1, {"SButton1", "SButton2"}, "SButton3"},
                           {Coiff1, 4, {"SpeedButton1"}, "SpeedButton2"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.Form) + " row " + std::to_string(f.Zeile));
        TCoiffeurStand s = JassStand();
        if (f.Form == Coiff1) {
            s.Form = Coiff1;
            s.Zeilen = 8;
            s.Vielfach = VielfachLaden(Coiff1, std::nullopt);
        }
        s.Punkte[1][static_cast<std::size_t>(f.Zeile)] = 0;
        TCoiffeurFenster fenster(s, false);
        for (const char* name : f.Knoepfe) {
            auto* b = fenster.findChild<QPushButton*>(name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_FALSE(b->isEnabled()) << name;
        }
        auto* frei = fenster.findChild<QPushButton*>(f.Frei);
        ASSERT_NE(frei, nullptr);
        EXPECT_TRUE(frei->isEnabled());
    }
    TCoiffeurStand s = JassStand();
    s.Punkte[1][kCoiffeurjassJoker] = 0;
    EXPECT_FALSE(TCoiffeurWahl(s).JokerFrei(kCoiffeurjassJoker));
}

// The Coiffeur-Schieber's score window: the trump signs' rows from the running game's multipliers
// (a broken text counts as "123456"), the rows' values (a match r × 157 + 100) and the totals.
TEST(CoiffeurStand, RowsSignsAndTotalsOfTheScoreWindow) {
    TCoiffeurPunkte p = CoiffeurPunkteLeer();
    p[1][3] = 257;
    p[1][7] = 40;
    p[2][1] = 0;
    p[2][8] = 100;
    const TCoiffeurZwischenstand z = CoiffeurZwischenstandBerechnen(p, "43215600");
    EXPECT_EQ(z.ZeileVonModus, (std::array<int, 6>{4, 3, 2, 1, 5, 6}));
    EXPECT_EQ(z.Werte[1][3], "571");
    EXPECT_EQ(z.Werte[1][7], "280");
    EXPECT_EQ(z.Werte[1][1], "---");
    EXPECT_EQ(z.Werte[2][1], "0");
    EXPECT_EQ(z.Werte[2][8], "800");
    EXPECT_EQ(z.Total[1], 851);
    EXPECT_EQ(z.Total[2], 800);
    for (const char* kaputt : {"12345", "1234557", ""})
        EXPECT_EQ(CoiffeurZwischenstandBerechnen(p, kaputt).ZeileVonModus,
                  (std::array<int, 6>{1, 2, 3, 4, 5, 6}))
            << kaputt;

    FensterAnwendung();
    QWidget haupt;
    haupt.move(100, 50);
    rollen::TTestProgramm einstellungen;
    einstellungen.Einstellungen["Coiffeur.DiesesSpiel"] = "43215600";
    einstellungen.Einstellungen["Fensterpositionen.c_zwischenstand_dx"] = "250";
    einstellungen.Einstellungen["Fensterpositionen.c_zwischenstand_dy"] = "20";
    {
        TCoiffeurStandFenster f(haupt, einstellungen, 1);
        EXPECT_EQ(f.pos(), QPoint(350, 70));
        f.Zeichnen(p, false);
        EXPECT_EQ(f.Stand().Total[2], 800);
        EXPECT_EQ(f.size(), QSize(200, 300));
        f.move(130, 90);
        f.close();
    }
    EXPECT_EQ(einstellungen.Einstellungen["Fensterpositionen.c_zwischenstand_dx"], "30");
    EXPECT_EQ(einstellungen.Einstellungen["Fensterpositionen.c_zwischenstand_dy"], "40");
}

TEST(CoiffeurWahl, TheTimeOutPushesOrChoosesTheFirstOpenRow) {
    TCoiffeurStand s = JassStand();
    int zeile = 0;
    {
        TCoiffeurWahl w(s);
        EXPECT_EQ(w.Zeitablauf(zeile), geschoben);
    }
    s.SchiebenErlaubt = false;
    {
        TCoiffeurWahl w(s);
        EXPECT_EQ(w.Zeitablauf(zeile), Herz);
        EXPECT_EQ(zeile, 1);
    }
    // Only row 10 open: Herz times 10.
    for (int z = 1; z <= 9; ++z) s.Punkte[1][z] = 40;
    TCoiffeurWahl w(s);
    EXPECT_EQ(w.Zeitablauf(zeile), Herz);
    EXPECT_EQ(zeile, 10);
    EXPECT_EQ(w.Joker(), 10);
}

TEST(CoiffeurWahl, TheCountdown) {
    EXPECT_EQ(CoiffeurRestSekunden(20, 0), 20);
    EXPECT_EQ(CoiffeurNaechsterTick(20, 0), 1000);
    EXPECT_EQ(CoiffeurRestSekunden(20, 1300), 19);
    EXPECT_EQ(CoiffeurNaechsterTick(20, 1300), 700);
    EXPECT_EQ(CoiffeurRestSekunden(20, 20000), 0);
    EXPECT_EQ(CoiffeurNaechsterTick(20, 20000), 0);
}

TEST(CoiffeurFenster, OkTakesTheChoiceAndTheCloseBoxIsRefusedWhileAsking) {
    FensterAnwendung();
    TCoiffeurStand s = JassStand();
    s.SchiebenErlaubt = false;
    s.ZeitLimite = 20;
    TCoiffeurFenster f(s, false);
    EXPECT_EQ(f.windowTitle().toStdString(), "Coiffeurjass Trumpfen");
    auto* schieben = f.findChild<QPushButton*>("Button2");
    ASSERT_NE(schieben, nullptr);
    EXPECT_FALSE(schieben->isEnabled());
    // Closed by its close box without a choice: refused.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.Wahl, leer);
    f.findChild<QPushButton*>("SButton11")->click();
    f.OkDruecken();
    EXPECT_EQ(f.Wahl, Riesenslalom);
    EXPECT_EQ(f.Zeile, 8);

    // The time runs out im Fass: the first open mode is played.
    TCoiffeurFenster zeit(s, false);
    zeit.ZeitPruefen(5000);
    EXPECT_EQ(zeit.Wahl, leer);
    zeit.ZeitPruefen(20000);
    EXPECT_EQ(zeit.Wahl, Herz);
    EXPECT_EQ(zeit.Zeile, 1);

    // After the last round it only shows the table.
    for (int t = 1; t <= 2; ++t)
        for (int z = 1; z <= 10; ++z) s.Punkte[t][z] = 50;
    s.Schluss = true;
    TCoiffeurFenster schluss(s, false);
    EXPECT_FALSE(schluss.findChild<QPushButton*>("Button2")->isVisible());
    EXPECT_TRUE(schluss.close());
}

// The settings as a map.
struct Einstellungen : TEinstellungsDienst {
    std::map<std::string, std::string> Werte;
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
        const auto it = Werte.find(a + "." + k);
        return it == Werte.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        Werte[a + "." + k] = w;
        return true;
    }
};

TEST(CoiffeurEinst, TheListOrdersTheModesByTheirRows) {
    // "321045": Schaufel counts once, undenufe six times.
    const auto standard = CoiffeurListeAusText(std::nullopt);
    EXPECT_EQ(standard, (std::array<int, 6>{Schaufel, Kreuz, Ecken, Herz, obenabe, undenufe}));
    EXPECT_EQ(CoiffeurListeAusText("0123"), standard);
    EXPECT_EQ(CoiffeurTextAusListe(standard), "321045");

    FensterAnwendung();
    Einstellungen ini;
    ini.Werte["Coiffeur.Vielfach"] = "012345";
    TCoiffeurEinst d(ini);
    auto* uebernehmen = d.findChild<QPushButton*>("Uebernehmen");
    EXPECT_FALSE(uebernehmen->isEnabled());
    // Herz from the top row to the bottom one.
    for (int i = 0; i < 6; ++i) d.findChild<QPushButton*>("SpeedButton2")->click();
    EXPECT_EQ(d.Liste[5], Herz);
    ASSERT_TRUE(uebernehmen->isEnabled());
    uebernehmen->click();
    EXPECT_EQ(ini.Werte["Coiffeur.Vielfach"][0], '5');
    EXPECT_FALSE(uebernehmen->isEnabled());
}

TEST(CoiffeurEinst, TheTournamentOptionsAreStoredByOk) {
    FensterAnwendung();
    Einstellungen ini;
    TTurnierCoiffBew d(ini);
    EXPECT_TRUE(d.AllesEinfach->isChecked());
    EXPECT_FALSE(d.MatchBonus->isChecked());
    EXPECT_TRUE(d.Runden->isChecked());
    // Closed without OK: nothing is stored.
    d.close();
    EXPECT_TRUE(ini.Werte.empty());
    d.MatchBonus->setChecked(true);
    d.findChild<QPushButton*>("OK")->click();
    EXPECT_EQ(ini.Werte["TurnierCoiffeur.MatchBonus"], "1");
    EXPECT_EQ(ini.Werte["TurnierCoiffeur.AllesEinfach"], "1");
}

}  // namespace
