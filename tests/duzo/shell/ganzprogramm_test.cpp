// The whole program as main() builds it, driven as a user drives it: a named player starts a game
// kind from the start panel, the computer plays seat 1, the match runs to its end and the program
// is closed. Afterwards the data folder holds what the kind keeps. The clock and the timers are
// moved by hand, in the order the event loop would run them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSpinBox>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/inidatei.h"
#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/passwortdatei.h"
#include "duzo/engine/r100datei.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/clock.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace fs = std::filesystem;

namespace {

struct TArtFall {
    const char* Menu;  // the start panel's game: its Duzo menu entry
    spielart Modus;
    // Files of the data folder after the match and the close, beside the ones every kind leaves.
    std::vector<const char*> Dateien;
    bool Schieber = false;
    // The kind has a discipline ranking: "Rauf und runter" after the match, the player in it.
    bool Disziplin = true;
    // The work that builds what the kind still lacks at the table; set, the row is switched off.
    const char* Fehlt = nullptr;
    // A Coiffeur form: the rows are filled to the match end.
    TCoiffeurTyp Coiffeur = Kein;
    // The target typed into the start panel's number box ("Punkte zum Sieg"); 0 leaves the offer.
    int Ziel = 0;
    // The match is booked for the named player (r100.res and the rankings).
    bool Gebucht = true;
};

void PrintTo(const TArtFall& f, std::ostream* os) {
    *os << f.Menu;
}

class GanzesProgramm : public TGanzesProgrammBasis, public ::testing::WithParamInterface<TArtFall> {};

TEST_P(GanzesProgramm, EinBenannterSpielerSpieltDasMatchZuEndeUndDieDatenBleiben) {
    const TArtFall& fall = GetParam();
    if (fall.Fehlt) GTEST_SKIP() << "Noch nicht am Tisch: " << fall.Fehlt;
    auto* panel = P->StartPanel->Fenster;
    ASSERT_FALSE(panel->isHidden());
    // The computer plays for seat 1 (the "Autoplay" menu entry).
    P->TischFenster->MenuBefehl("Autoplay1");
    panel->SpielZeigen(fall.Menu);
    if (fall.Ziel) {
        ASSERT_EQ(panel->Zahlen().size(), 1u);
        panel->Zahlen()[0]->setValue(fall.Ziel);
    }
    panel->NamenBox()->setEditText(kName);
    panel->PasswortBox()->setText(kPasswort);
    panel->StartKnopf()->click();
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, fall.Modus);
    ASSERT_EQ(tisch.Spielmodus, 1) << "not started as a named player";
    ASSERT_EQ(tisch.Name(1), kName);

    // Whether the named player chose a trump in some round: only then are that round's hands kept.
    bool selbstGewaehlt = false;
    int schritte = 0;
    for (; schritte < kSchrittGrenze && !MatchZuEnde(); ++schritte) {
        Schritt();
        const TSpielSituation& s = tisch.Spiel;
        if (fall.Schieber && s.KartenGespielt > 0) {
            int waehler = NaechsterSpieler(s.Geber);
            if (s.Vorhand == 0) waehler = waehler > 2 ? waehler - 2 : waehler + 2;
            selbstGewaehlt = selbstGewaehlt || waehler == 1;
        }
    }
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde << " after "
                               << schritte << " steps";
    const TWerte stand = tisch.MatchStand;
    const int runde = tisch.Runde;
    if (fall.Ziel) {
        // The panel's target ended the match: the winner passed it within one round's best score.
        const auto hoechst = *std::max_element(stand.begin(), stand.end());
        EXPECT_GE(hoechst, fall.Ziel);
        EXPECT_LE(hoechst, fall.Ziel + 14);
    }
    if (fall.Coiffeur != Kein) {
        // Every row of both teams is filled, and the status box tells the final totals.
        const TSchieber& sch = tisch.Schieber();
        const int zeilen = fall.Coiffeur == Coiff2 ? kCoiffeurjassZeilen : kCoiffeurZeilen;
        for (int t = 1; t <= 2; ++t)
            for (int z = 1; z <= zeilen; ++z)
                EXPECT_GE(fall.Coiffeur == Coiff2 ? sch.CoiffeurjassPunkte[t][z] : sch.CoiffeurTabelle[t][z],
                          0)
                    << "team " << t << " row " << z;
        EXPECT_EQ(runde, 2 * zeilen);
        const std::string ende = tisch.StatusBox;
        EXPECT_NE(ende.find("Schlussresultat"), std::string::npos) << ende;
        EXPECT_NE(ende.find(std::to_string(stand[1])), std::string::npos) << ende;
    } else if (fall.Schieber) {
        // The status box tells the end with the totals.
        const std::string ende = tisch.StatusBox;
        EXPECT_TRUE(ende.find("gewinnen das Spiel") != std::string::npos ||
                    ende.find("unentschieden") != std::string::npos)
            << ende;
        EXPECT_NE(ende.find(std::to_string(std::max(stand[1], stand[2]))), std::string::npos) << ende;
    } else {
        // The ranks before and after the match were shown to the named player.
        if (fall.Disziplin) {
            EXPECT_NE(std::find(Dialoge.begin(), Dialoge.end(), "RaufUndRunterForm"), Dialoge.end());
        }
        // The result window's last round: each seat's total as the match ended.
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(P->Form->OptionenIni->ReadString("GListe",
                                                       std::to_string(s) + "_" + std::to_string(runde), ""),
                      std::to_string(stand[s]))
                << "seat " << s;
    }

    // The user closes the program.
    P->Fenster->close();
    ASSERT_TRUE(P->Form->Geschlossen);
    P.reset();

    // Every kind: the local players' files and the settings.
    for (const char* datei : {"top20fi.res", "halloff.res", "optionen.txt"}) EXPECT_TRUE(Da(datei)) << datei;
    // Every file the program made is on its deinstall lists: registered when it was opened, or
    // in a folder the program made.
    {
        const common::TIniDatei optionen(Daten + "optionen.txt");
        const common::TIniDatei ordner(Daten + "kvOnline/DuzoDirs.txt");
        std::set<std::string> registriert;
        for (std::string name : optionen.ReadSection("Deinstall")) {
            std::replace(name.begin(), name.end(), '\\', '/');
            registriert.insert(name);
        }
        for (const auto& e : fs::recursive_directory_iterator(Daten)) {
            if (e.is_directory()) continue;
            const std::string datei = fs::relative(e.path(), Daten).string();
            if (datei == "optionen.txt") continue;  // goes with the settings object at the end
            EXPECT_TRUE(registriert.contains(datei) ||
                        ordner.ReadBool("DelDirs", e.path().parent_path().string(), false))
                << datei;
        }
        // The program made every folder of the fresh data folder, each once in one spelling, and
        // listed it.
        std::set<std::string> klein;
        for (const auto& e : fs::recursive_directory_iterator(Daten)) {
            if (!e.is_directory()) continue;
            EXPECT_TRUE(ordner.ReadBool("DelDirs", e.path().string(), false)) << e.path();
            std::string name = e.path().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(klein.insert(name).second) << e.path();
        }
    }
    for (const char* datei : fall.Dateien) EXPECT_TRUE(Da(datei)) << datei;
    if (fall.Coiffeur == Coiff2) {
        // The final table: the rows of both teams and their totals.
        const std::string coiff = DateiLesen(Daten + "coiff.txt");
        EXPECT_NE(coiff.find("TEAM A=" + std::string(kName) + ", "), std::string::npos) << coiff;
        EXPECT_NE(coiff.find("A=" + std::to_string(stand[1]) + "\r\n"), std::string::npos) << coiff;
        EXPECT_NE(coiff.find("A-B=" + std::to_string(stand[1]) + "-" + std::to_string(stand[2])),
                  std::string::npos)
            << coiff;
    } else if (fall.Schieber) {
        const auto saetze = SchieberSaetzeLesen(SchieberResultatDatei(Daten, fall.Coiffeur == Coiff1));
        ASSERT_TRUE(saetze.has_value());
        const auto eigener = std::find_if(saetze->begin(), saetze->end(),
                                          [](const TSchieberSatz& s) { return s.Name == kName && s.Echt; });
        ASSERT_NE(eigener, saetze->end());
        const std::uint8_t erwartet = stand[1] > stand[2]   ? SchieberGewonnen
                                      : stand[1] < stand[2] ? SchieberVerloren
                                                            : SchieberUnentschieden;
        EXPECT_EQ(eigener->Ergebnis[0], erwartet);
        EXPECT_NE(DateiLesen(Daten + (fall.Coiffeur == Coiff1 ? "R100_Schieber_C.txt" : "R100_Schieber.txt"))
                      .find(kName),
                  std::string::npos);
        // The course of every round but the last (the plain Schieber's), and the hands a trump was
        // chosen with.
        if (fall.Coiffeur == Kein) {
            EXPECT_TRUE(DaMitEndung("abl", ".dat"));
        }
        if (selbstGewaehlt) {
            EXPECT_TRUE(DaMitEndung("F_TSchieber_", ".TSV") || DaMitEndung("F_TSchieber_", ".TSG"));
        }
    } else if (fall.Gebucht) {
        const auto saetze = R100Lesen(fs::path(Daten) / "r100.res");
        ASSERT_TRUE(saetze.has_value());
        // A slot of the player's own record holds the match's rank.
        EXPECT_TRUE(std::any_of(saetze->begin(), saetze->end(), [&](const TR100Satz& s) {
            if (s.Name != kName || !s.Echt) return false;
            for (std::size_t i = 0; i < s.Rang.size(); ++i)
                if (s.Art[i] == fall.Modus && s.Rang[i] >= 1 && s.Rang[i] <= 4) return true;
            return false;
        }));
        // The rankings built from it, at the match end and again at the close.
        for (const char* datei : {"Gesamtwertung.txt", "Einzelwertung.txt", "gesamt.res", "einzel.res"})
            EXPECT_TRUE(Da(datei)) << datei;
        if (fall.Disziplin) {
            EXPECT_NE(DateiLesen(Daten + "Einzelwertung.txt").find(kName), std::string::npos);
        }
    }
    // The files are on the deinstall list.
    const std::string optionen = DateiLesen(Daten + "optionen.txt");
    EXPECT_NE(optionen.find("top20fi.res=Y"), std::string::npos);
    EXPECT_NE(optionen.find("players.res=Y"), std::string::npos);
}

// Every kind of the start panel. A kind whose table flow is not built yet stays listed, switched
// off, with the work that builds it.
const TArtFall kArten[] = {
    {"Differenzler1", Differenzler, {"r100.res"}},
    {"OffenerDifferenzler1", Differenzler, {"r100.res"}},
    // The fallback players seldom hit their announcements: to the offered 50 a match takes from 25
    // to several hundred rounds, so the player types a lower target into the panel.
    {"Sticheansagen1", Sticheansagen, {"r100.res", "StichelnStat.res"}, false, true, nullptr, Kein, 15},
    {"WenigerMehr1", WenigerMehr, {"r100.res"}},
    {"Guggitaler1", Guggitaler, {"r100.res"}},
    {"TotalGuggitaler2", GuggitalerTutti, {"r100.res"}},
    {"Schiltenoberjass1", Schiltenober, {"r100.res"}},
    {"Schaufeldamejass1", Schaufeldame, {"r100.res"}},
    {"Molotow1", Molotow, {"r100.res"}},
    {"Schellenjass1", Schellenjass, {"r100.res", "SchellenStat.res"}},
    {"N21er1", Handjass, {"r100.res"}},
    {"N26er1", Handjass, {"r100.res"}},
    {"Einfacher1", AlveraSchieber, {"R100_Schieber.res", "vfach_gesp.txt"}, true},
    {"urnier2", AlveraSchieber, {"R100_Schieber.res", "vfach_gesp.txt"}, true},
    {"Gerechter1", AlveraSchieber, {"R100_Schieber.res", "vfach_gesp.txt"}, true},
    {"ohneWeisen1", AlveraSchieber, {"R100_Schieber.res", "vfach_gesp.txt"}, true},
    {"AlveraSchieber1", AlveraSchieber, {"R100_Schieber.res", "vfach_gesp.txt"}, true},
    {"Einzeln1", MisereMolotow, {"r100.res", "molo_e.dat"}, false, false},
    {"eam1", MisereMolotow, {"r100.res"}, false, false},
    {"CoiffeurSchieber1",
     AlveraSchieber,
     {"R100_Schieber_C.res", "R100_Schieber_C.txt"},
     true,
     true,
     nullptr,
     Coiff1},
    {"Coiffeurjass1", AlveraSchieber, {"coiff.txt"}, true, false, nullptr, Coiff2},
    // Sidi Barrani keeps its own files; its matches are not booked.
    {"SidiBarranimitMisere1",
     SidiBarrani,
     {"sidi/sidistat.dat", "sidi/sidiopt.txt"},
     false,
     false,
     nullptr,
     Kein,
     0,
     false},
    {"SidiBarraniohneMisere1",
     SidiBarrani,
     {"sidi/sidistat.dat", "sidi/sidioptB.txt"},
     false,
     false,
     nullptr,
     Kein,
     0,
     false},
    {"SidiBarraniTurniermodus1",
     SidiBarrani,
     {"sidi/sidistat.dat", "sidi/sidiopt.txt"},
     false,
     false,
     nullptr,
     Kein,
     0,
     false},
};

INSTANTIATE_TEST_SUITE_P(Arten, GanzesProgramm, ::testing::ValuesIn(kArten),
                         [](const ::testing::TestParamInfo<TArtFall>& info) {
                             return std::string(info.param.Menu);
                         });

}  // namespace
