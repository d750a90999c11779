// The log-in's decisions that are no format: which server is asked first, what the prerequisites
// file makes of the own build, the client's state in the window, and the progress window's two
// intervals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kvonline/lobby/onlinestate.h"
#include "kvonline/lobby/serverwahl.h"
#include "kvonline/lobby/verbindungsanzeige.h"
#include "kvonline/lobby/voraussetzung.h"

using namespace kvonline::lobby;

namespace {

TEST(ServerWahl, KnownCredentialsGoToTheSecondServerWithinSixHoursUnlessItFailedOrSawNobody) {
    const double jetzt = 46000.5, stunde = 1.0 / 24;
    const struct {
        bool bekannt;
        double hauptVor, zweitFehlerVor;  // hours ago; -1 none
        const char* problem;
        int erster;
        bool loeschen, gewechselt;
    } faelle[] = {
        {false, 1, -1, "", 1, false, false},  // unknown credentials: the main server
        {true, 2, -1, "", 2, false, false},   // the main server took them two hours ago
        {true, 7, -1, "", 1, false, false},   // seven hours ago
        {true, 2, 0.5, "", 1, false, false},  // the second server failed half an hour ago
        {true, 2, 3, "", 2, true, false},     // an old failure is forgotten
        {true, 2, -1, "2", 1, false, true},   // the last log-in through it saw nobody
        {true, 7, -1, "1", 2, false, true},
        {false, 7, -1, "1", 1, false, false},  // the problem counts for known credentials only
    };
    for (const auto& f : faelle) {
        TServerWahlLage l;
        l.Bekannt = f.bekannt;
        l.Gmt = jetzt;
        l.LetzteHauptAnmeldung = jetzt - f.hauptVor * stunde;
        l.ZweitFehler = f.zweitFehlerVor < 0 ? 0 : jetzt - f.zweitFehlerVor * stunde;
        l.Problem = f.problem;
        const TServerWahl w = ErsterServer(l);
        EXPECT_EQ(w.Erster, f.erster) << f.hauptVor << " " << f.zweitFehlerVor << " " << f.problem;
        EXPECT_EQ(w.ZweitFehlerLoeschen, f.loeschen);
        EXPECT_EQ(w.Gewechselt, f.gewechselt);
    }
}

TEST(Voraussetzung, TheBuildCheckRunsOncePerProgramRunAndTheBetaBuildsReplaceTheOthers) {
    TVoraussetzung v;
    v.MinBuild = 3000;
    v.MaxBuild = 3005;
    v.BetaMinBuild = 2900;
    v.BetaMaxBuild = 3010;
    // Too old: only at the first check of the run.
    TBuildPruefung p = BuildPruefen(v, false, 2999, -1, true);
    EXPECT_EQ(p.Code, 1);
    EXPECT_EQ(p.Urteil, TBuildUrteil::MussUpdaten);
    EXPECT_EQ(p.Hoechster, 3010);
    p = BuildPruefen(v, false, 2999, -1, false);
    EXPECT_EQ(p.Code, 0);
    EXPECT_EQ(p.Urteil, TBuildUrteil::KeinUpdate);
    // A newer build: fetched in the background.
    EXPECT_EQ(BuildPruefen(v, false, 3001, -1, true).Urteil, TBuildUrteil::ImHintergrund);
    EXPECT_EQ(BuildPruefen(v, false, 3005, -1, true).Urteil, TBuildUrteil::KeinUpdate);
    // Beta testers: 2950 may log in, 3005 is not the newest.
    p = BuildPruefen(v, true, 2950, -1, true);
    EXPECT_EQ(p.Code, 0);
    EXPECT_EQ(p.Urteil, TBuildUrteil::ImHintergrund);
    EXPECT_EQ(p.LowerMinBuild, 2900);
    // No file: no contact, the log-in goes on.
    p = BuildPruefen(TVoraussetzung{}, false, 3001, -1, true);
    EXPECT_EQ(p.Code, 2);
    EXPECT_EQ(p.Urteil, TBuildUrteil::KeinUpdate);
}

TEST(Voraussetzung, TheFileIsReadAsTheServerWritesItAndAMissingOneKnowsNothing) {
    const std::string datei = (std::filesystem::temp_directory_path() /
                               ("voraussetzung" + std::to_string(std::random_device{}()) + ".txt"))
                                  .string();
    EXPECT_EQ(VoraussetzungLesen(datei).MinBuild, -1);
    std::ofstream(datei) << "[Version]\r\nMinBuild=5\r\nMaxBuild=9\r\nOKBuild=7\r\nUpdateUrl=http://u/x\r\n"
                            "[UpToDate]\r\nBuild=8\r\n[Beta]\r\nMinBuild=4\r\nMaxBuild=10\r\n";
    const TVoraussetzung v = VoraussetzungLesen(datei);
    EXPECT_EQ(v.MinBuild, 5);
    EXPECT_EQ(v.MaxBuild, 9);
    EXPECT_EQ(v.OKBuild, 7);
    EXPECT_EQ(v.UpdateUrl, "http://u/x");
    EXPECT_EQ(v.UpToDateBuild, 8);
    EXPECT_EQ(v.BetaMinBuild, 4);
    EXPECT_EQ(v.BetaMaxBuild, 10);
    std::filesystem::remove(datei);
}

TEST(OnlineState, TheLabelAndTheCaptionFollowTheState) {
    EXPECT_EQ(StatusLabelMeldung(TState::Online), 5);
    EXPECT_EQ(StatusLabelMeldung(TState::Offline), 6);
    EXPECT_EQ(StatusLabelMeldung(TState::Connecting), 7);
    EXPECT_EQ(StatusLabelMeldung(TState::AnmeldenGedrueckt), 0);
    EXPECT_EQ(FormTitel(TState::Online, false, "Tavolina!! Online", "Anna", "Plausch"),
              "Tavolina!! Online - Verbunden - Anna - Plausch");
    EXPECT_EQ(FormTitel(TState::Offline, true, "Tavolina!! Online", "Anna", "Plausch"),
              "(B) Tavolina!! Online");
    EXPECT_STREQ(StateName(TState::AbmeldenLaeuft), "AbmeldenLaeuft");
    EXPECT_EQ(static_cast<int>(TState::SchliessenOhneAbmelden), 9);
}

struct TAnzeigeRecorder : TVerbindungsAnzeigeRolle {
    std::vector<std::string> Ereignisse;
    void VerbindungsfensterZeigen(const std::string& t) override { Ereignisse.push_back("zeigen " + t); }
    void VerbindungsfensterLabel(const std::string& t) override { Ereignisse.push_back("label " + t); }
    void VerbindungsfensterAbbrechenZeigen() override { Ereignisse.push_back("abbrechen"); }
    void VerbindungsfensterFortschritt(int p, int m) override {
        Ereignisse.push_back("balken " + std::to_string(p) + "/" + std::to_string(m));
    }
    void VerbindungsfensterSchliessen() override { Ereignisse.push_back("zu"); }
};

struct VerbindungsAnzeigeTest : ::testing::Test {
    VerbindungsAnzeigeTest() {
        A.Ticks = [this] { return Jetzt; };
        A.ConnSuccess = [this] { return Success; };
        A.Abbrechen = [this] {
            ++Abgebrochen;
            A.Schliessen();
        };
    }
    TAnzeigeRecorder R;
    TVerbindungsAnzeige A{R};
    std::uint64_t Jetzt = 1000;
    bool Success = true;
    int Abgebrochen = 0;
};

TEST_F(VerbindungsAnzeigeTest, AHangingRequestShowsTheCancelButtonAfterOneIntervalAndEndsAfterTwo) {
    A.TextSetzen("Anmeldung läuft...");
    A.Oeffnen();
    EXPECT_EQ(A.Timer1.Interval(), 5000u);
    Jetzt += 2500;
    A.Progress.Tick();
    A.Timer1.Tick();
    EXPECT_EQ(Abgebrochen, 0);
    A.Timer1.Tick();
    EXPECT_EQ(Abgebrochen, 1);
    EXPECT_FALSE(A.Offen());
    const std::vector<std::string> erwartet = {"zeigen Anmeldung läuft...", "balken 25/100",
                                               "label ....gleich geht's los.", "abbrechen", "zu"};
    EXPECT_EQ(R.Ereignisse, erwartet);
}

TEST_F(VerbindungsAnzeigeTest, AfterALogInThatReachedNoServerOnlyTheButtonEndsIt) {
    Success = false;
    A.Oeffnen();
    A.Timer1.Tick();
    A.Timer1.Tick();
    EXPECT_EQ(Abgebrochen, 0);
    EXPECT_TRUE(A.Offen());
    A.Button1Click();
    EXPECT_EQ(Abgebrochen, 1);
    // A caller that allows the abort and waits longer: its interval, forgotten at the close.
    A.Intervall = 15000;
    A.AbbruchErlaubt = true;
    A.Oeffnen();
    EXPECT_EQ(A.Timer1.Interval(), 15000u);
    A.Timer1.Tick();
    A.Timer1.Tick();
    EXPECT_EQ(Abgebrochen, 2);
    EXPECT_EQ(A.Intervall, TVerbindungsAnzeige::kUngesetzt);
    EXPECT_FALSE(A.AbbruchErlaubt);
}

}  // namespace
