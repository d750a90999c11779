// The online client built as main() builds it, with a temporary home: its start without a game
// program, the settings mirror and the access test, the single-instance guard, and the local link
// against a stand-in game program that speaks the game's frames (the link's token, the greeting,
// text commands and their answers, the keep-alive and its fall-back to the local socket).
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "common/meininifile.h"
#include "platform/clock.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"

using namespace kvonline::shell;

namespace {

class KvOnline : public TKvOnlineMitDuzo {};

}  // namespace

TEST_F(KvOnline, WithoutTheGameProgramTheClientSaysSoAndClosesInThreePasses) {
    common::ProgrammDateiSetzen(Ordner + "programm/kvOnline/kvOnline");
    Starten();
    EXPECT_TRUE(BoxGezeigt("kann das Jassprogramm nicht finden"));
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    const std::string& spur = P->Form->Protokoll.ProtokollSpeicher;
    EXPECT_NE(spur.find("Jassdir unbekannt"), std::string::npos);
    // Nothing was open: the first pass finds it so, the second sweeps, the third closes.
    for (const char* pass : {"FormCloseQuery s=0", "FormCloseQuery s=2", "FormCloseQuery s=3"})
        EXPECT_NE(spur.find(pass), std::string::npos) << pass;
    EXPECT_EQ(common::TMeinIniFile(Daten() + "bootlog.txt").ReadString("Step", "Nr", ""), "6");
    // The folder tree and the uninstall list of the data folder.
    for (const char* o :
         {"tempFiles/Verbindungen", "Daten/Meldungen/nichtgesendet", "infoweb", "spec_edition"})
        EXPECT_TRUE(std::filesystem::is_directory(Daten() + o)) << o;
    EXPECT_TRUE(std::filesystem::is_directory(Ordner + "data/Zavudorude/users"));
}

TEST_F(KvOnline, TheRegistryMirrorLivesInBothFilesAndKeepsPasswordsOut) {
    StandInAnlegen();
    Starten();
    TkvOnlineForm& f = *P->Form;
    f.WriteToRegistry("InstDir", "/opt/duzo", "test");
    common::TMeinIniFile optionen(Daten() + "optionen.txt");
    EXPECT_EQ(optionen.ReadString("Registry", "InstDir", ""), "/opt/duzo");
    EXPECT_EQ(common::TMeinIniFile(Daten() + "werte.txt").ReadString("Registry", "InstDir", ""), "/opt/duzo");
    f.WriteToRegistry("InstDir", "", "test");
    EXPECT_FALSE(common::TMeinIniFile(Daten() + "optionen.txt").ValueExists("Registry", "InstDir"));
    EXPECT_FALSE(f.Werte->ValueExists("Registry", "InstDir"));
    {
        common::TMeinIniFile o(Daten() + "optionen.txt");
        o.WriteString("Registry", "JAdm", "N");
        o.UpdateFile();
    }
    EXPECT_EQ(f.ReadFromRegistry("JAdm", "test"), "N");
    f.WriteToRegistry("ServerPasswort", "Jass4711", "test");
    EXPECT_EQ(KvDateiLesen(Daten() + "optionen.txt").find("Jass4711"), std::string::npos);
}

TEST_F(KvOnline, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    StandInAnlegen();
    Starten();
    P->Fenster->hide();
    const pid_t zweiter = fork();
    if (zweiter == 0) {
        execl(KVONLINE_PROGRAMM, KVONLINE_PROGRAMM, static_cast<char*>(nullptr));
        _exit(9);
    }
    int status = 0;
    ASSERT_TRUE(Pumpen([&] { return waitpid(zweiter, &status, WNOHANG) == zweiter; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(Pumpen([&] { return P->Fenster->isVisible(); }));
    // Another user's client has a guard of its own.
    EXPECT_NE(TNichtDoppeltStarten::MutexName(KVONLINE_PROGRAMM, Ordner + "data/Zavudorude/kvOnline/"),
              TNichtDoppeltStarten::MutexName(KVONLINE_PROGRAMM, Ordner + "data/Zavudorude/users/Anna/"));
}

TEST_F(KvOnline, AStaleWindowEntryIsRemovedAndNothingIsSent) {
    std::filesystem::create_directories(Daten());
    {
        common::TMeinIniFile mh(Daten() + "mh.dat");
        mh.WriteString("MyHa", "HandleKVON", std::to_string(getpid() * 256LL + 201));
        mh.UpdateFile();
    }
    TNichtDoppeltStarten zweiter;
    EXPECT_EQ(zweiter.ErsteInstanzZeigen(), TEinzelstart::KeinFenster);
    EXPECT_FALSE(common::TMeinIniFile(Daten() + "mh.dat").ValueExists("MyHa", "HandleKVON"));
}

TEST_F(KvOnline, TheClientStartsTheGameWithATokenAndTakesOnlyThatProgram) {
    const std::string notiz = StandInAnlegen();
    Starten();
    ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(notiz); }));
    std::ifstream in(notiz);
    std::getline(in, Token);
    std::getline(in, Parameter);
    const std::string port = P->Form->DuzoLinkPort;
    EXPECT_EQ(Parameter, "/PORT:" + port + "/ADDR:127.0.0.1/USER:");
    ASSERT_EQ(Token.size(), 32u);
    // A program without the token, and one with a wrong one, are closed on.
    TDuzoStandIn fremd, falsch;
    fremd.TcpVerbinden(std::stoi(port));
    falsch.TcpVerbinden(std::stoi(port));
    ASSERT_TRUE(Pumpen([&] { return fremd.Verbunden && falsch.Verbunden; }));
    fremd.Senden(250, "KVPONG&1");
    falsch.Senden(250, "LINKTOKEN&" + std::string(32, '0'));
    ASSERT_TRUE(Pumpen([&] { return fremd.Geschlossen && falsch.Geschlossen; }));
    EXPECT_EQ(P->Form->Abgewiesen, 2);
    EXPECT_FALSE(P->Form->DuzoVerbunden);

    // The game program shows its token: the client greets it.
    Duzo.TcpVerbinden(std::stoi(port));
    ASSERT_TRUE(Pumpen([&] { return Duzo.Verbunden; }));
    Duzo.Senden(250, "LINKTOKEN&" + Token);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(238, "") != nullptr; }));
    ASSERT_EQ(Duzo.Empfangen.size(), 3u);
    EXPECT_EQ(Duzo.Empfangen[0].befehl, 223);
    EXPECT_EQ(Duzo.Empfangen[0].text, "Hello Tavolina!!");
    EXPECT_EQ(Duzo.Empfangen[1].befehl, 226);
    EXPECT_EQ(Duzo.Empfangen[2].text, "1");
    EXPECT_TRUE(P->Form->DuzoVerbunden);
    // The token never reaches the trace.
    EXPECT_EQ(P->Form->Protokoll.ProtokollSpeicher.find(Token), std::string::npos);
}

TEST_F(KvOnline, TextCommandsOfTheGameAreAnsweredAsTheGameReadsThem) {
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    Duzo.Senden(224, "Hello kvOnline!!, hier ist Tavolina!! 1.0&");
    Duzo.Senden(248, "2" + Ordner + "data/Zavudorude/");
    Duzo.Senden(250, "DUZO.EXE BUILD&1.0.0.7");
    // Bob's rate is cached in his slot; Anna's is unknown and counts as 100 %.
    f.Netz->Spielerinnen[5].Name = "Bob";
    f.Netz->Spielerinnen[5].FertigRate = 87.65L;
    Duzo.Senden(250, "GETFSR&Anna&&Bob&");
    Duzo.Senden(250, "KVSTKN OK");
    Duzo.Senden(250, "START");
    Duzo.Senden(250, "UNBEKANNTES WORT&1");
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "FSR&") != nullptr && f.DuzoSpielLaeuft; }));
    EXPECT_EQ(Duzo.Gefunden(249, "FSR&")->text, "FSR&1000&&877&&");
    EXPECT_NE(Duzo.Gefunden(206, ""), nullptr);
    EXPECT_EQ(f.DuzoVersion, "1.0.0.7");
    EXPECT_EQ(f.SpielBestaetigt, 1);
    EXPECT_EQ(f.DuzoFensterHandle, getpid() * 256LL + 7);
    // The game's folder report runs the access test once: written, read back, copied to werte.old.
    EXPECT_TRUE(f.ZugriffstestGelaufen);
    EXPECT_FALSE(f.ZugriffsProblem);
    EXPECT_EQ(KvDateiLesen(Daten() + "werte.old"), KvDateiLesen(Daten() + "werte.txt"));
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("Zugriff werte.txt : OK"), std::string::npos);
    Duzo.Senden(250, "STOP");
    Duzo.Senden(250, "GetProto dann TechInfosSenden");
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "Hier Proto nun TechInfos senden&") != nullptr; }));
    EXPECT_FALSE(f.DuzoSpielLaeuft);
    EXPECT_NE(Duzo.Gefunden(249, "Hier Proto nun TechInfos senden&")->text.find("Duzo SPIELENDE"),
              std::string::npos);
}

TEST_F(KvOnline, TheKeepAliveMeasuresAndThreeSlowAnswersSwitchToTheLocalSocket) {
    std::uint64_t ms = 1'000'000;
    platform::setClockForTests([&] { return ms; }, [] { return 46000.5; });
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    ASSERT_TRUE(f.PingTimer.Enabled());
    // The test moves the timer by hand.
    f.PingTimer.SetInterval(1u << 30);
    f.PingTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "KVPING&") != nullptr; }));
    const std::string tick = Duzo.Gefunden(249, "KVPING&")->text.substr(7);
    EXPECT_EQ(tick, std::to_string(static_cast<std::uint32_t>(ms)));
    ms += 40;
    Duzo.Senden(250, "KVPONG&" + tick);
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPingStart == 0; }));
    EXPECT_EQ(f.DuzoPing, 40);
    EXPECT_TRUE(f.IstDuzoVerbindungOK());
    // No more answers: each tick finds the keep-alive older; the third slow one switches.
    for (int i = 0; i < 4; ++i) {
        f.PingTimer.Tick();
        ms += 10000;
    }
    EXPECT_EQ(f.DuzoPingFehler, 3);
    EXPECT_FALSE(f.DuzoTcpVerbindung);
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("!! 3 Jasspingfehler => Umschalten von tcp auf WM"),
              std::string::npos);
}

TEST_F(KvOnline, ASlowAnswerOfTheGameDuringPlayIsToldOnceAndTheNextTwoTimelyOnesAfterIt) {
    std::uint64_t ms = 1'000'000;
    platform::setClockForTests([&] { return ms; }, [] { return 46000.5; });
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    auto& netz = *f.Netz;
    netz.EigeneNummer = 3;
    auto& ich = netz.Spielerinnen[3];
    ich.Name = "Anna";
    ich.SpielNummer = "Anna-3";
    const auto gemeldet = [&](const std::string& text) {
        int n = 0;
        for (const auto& r : Duzo.Empfangen) n += r.befehl == 249 && r.text == "DuzoProblem&Anna&" + text;
        return n;
    };
    const auto pong = [&](std::uint64_t alter) {
        Duzo.Senden(250, "KVPONG&" + std::to_string(static_cast<std::uint32_t>(ms - alter)));
        Duzo.Senden(250, "KVPONG&0");
    };
    // Not while waiting; a tick of 0 answers nothing.
    ich.Status = kvonline::peer::TStatus::Warten;
    pong(12000);
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPing == 12000; }));
    ich.Status = kvonline::peer::TStatus::SpielLaeuft;
    pong(30);
    pong(12000);
    pong(30);
    pong(40);
    pong(50);
    ASSERT_TRUE(Pumpen([&] { return f.DuzoPing == 50; }));
    for (int i = 0; i < 20; ++i) kvonline::test::Drehen();
    EXPECT_EQ(gemeldet("1"), 1);
    EXPECT_EQ(gemeldet("0"), 2);
}
