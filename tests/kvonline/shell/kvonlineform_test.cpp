// The online client built as main() builds it, with a temporary home: its start without a game
// program, the settings mirror and the access test, the single-instance guard, and the local link
// against a stand-in game program that speaks the game's frames (the link's token, the greeting,
// text commands and their answers, the keep-alive and its fall-back to the local socket, the
// waiting connections, the partner check and a flood); the base port, the user's folder, the
// window's place, and the program file run as a process (a start that fails, the session's end).
#include <QPushButton>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/meininifile.h"
#include "kvonline/shell/kleinedienste.h"
#include "platform/clock.h"
#include "platform/netzmodul.h"
#include "platform/screen.h"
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

TEST_F(KvOnline, ABasePortOutOfRangeFallsBackAndAMissingNetworkModuleSaysSoOnce) {
    const std::string notiz = StandInAnlegen();
    WerteSetzen("VERBINDUNG", "BASISPORT", "70000");
    Starten();
    ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(notiz); }));
    const int port = std::stoi(P->Form->DuzoLinkPort);
    EXPECT_GE(port, 7000);
    EXPECT_LT(port, 7100);
    EXPECT_FALSE(BoxGezeigt("Kann keinen freien Port finden."));
    EXPECT_NE(P->Form->Netz->ListenerPort(), 0);
    EXPECT_EQ(common::TMeinIniFile(Daten() + "werte.txt").ReadString("VERBINDUNG", "BASISPORT", ""), "7000");

    // The next start finds no network module: it says so once, and not as a busy port.
    P.reset();
    platform::ProcessMessages();
    Boxen->shown.clear();
    platform::netzmodul::FehlenVortaeuschen(true);
    P = std::make_unique<TkvOnlineProgramm>();
    ProgrammAufbauen(*P, {}, &Einzelstart);
    P->Fenster->show();
    ASSERT_TRUE(Pumpen([&] { return !Boxen->shown.empty(); }));
    for (int i = 0; i < 20; ++i) kvonline::test::Drehen();
    platform::netzmodul::FehlenVortaeuschen(false);
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_NE(Boxen->shown[0].text.find("Das Netzmodul libduzo_netz.so fehlt"), std::string::npos);
    EXPECT_FALSE(BoxGezeigt("Kann keinen freien Port finden."));
    EXPECT_FALSE(P->Fenster->findChild<QPushButton*>("anmeld")->isEnabled());
}

TEST_F(KvOnline, AUserNameOfTheCommandLineStaysBelowTheUsersFolder) {
    // No game program beside it: the client says so and closes by itself.
    common::ProgrammDateiSetzen(Ordner + "programm/kvOnline/kvOnline");
    // As main() does before the guard.
    common::OnlineBenutzerSetzen("../x");
    Starten({"USER../x"});
    EXPECT_EQ(P->Form->OnlineBenutzer, "../x");
    EXPECT_EQ(Daten(), Ordner + "data/Zavudorude/users/_46_46_47x/");
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    EXPECT_TRUE(std::filesystem::exists(Daten() + "werte.txt"));
    EXPECT_FALSE(std::filesystem::exists(Ordner + "data/Zavudorude/x"));
}

TEST_F(KvOnline, AConnectionThatShowsNoTokenWithinTenSecondsIsClosed) {
    std::uint64_t ms = 1'000'000;
    platform::setClockForTests([&] { return ms; }, [] { return 46000.5; });
    const std::string notiz = StandInAnlegen();
    Starten();
    ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(notiz); }));
    std::ifstream(notiz) >> Token;
    TkvOnlineForm& f = *P->Form;
    const int port = std::stoi(f.DuzoLinkPort);
    TDuzoStandIn stumm;
    stumm.TcpVerbinden(port);
    const auto wartet = [&] {
        return f.Protokoll.ProtokollSpeicher.find("Verbindung wartet auf den Schlüssel") != std::string::npos;
    };
    ASSERT_TRUE(Pumpen(wartet));
    ms += TkvOnlineForm::kKandidatFristMs - 1;
    f.KandidatenUhr.Tick();
    for (int i = 0; i < 20; ++i) kvonline::test::Drehen();
    EXPECT_FALSE(stumm.Geschlossen);
    EXPECT_EQ(f.Abgewiesen, 0);
    ms += 1;
    f.KandidatenUhr.Tick();
    ASSERT_TRUE(Pumpen([&] { return stumm.Geschlossen; }));
    EXPECT_EQ(f.Abgewiesen, 1);
    // The game program still links.
    Duzo.TcpVerbinden(port);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Verbunden; }));
    Duzo.Senden(250, "LINKTOKEN&" + Token);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(238, "") != nullptr; }));
}

TEST_F(KvOnline, AGameProgramThatSendsFasterThanTheClientReadsLosesItsStreamNotMoreMemory) {
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    // Small frames, many more than a turn works off.
    const std::string rahmen = common::OnlineRahmen(250, "KVPONG&0");
    std::string flut;
    flut.reserve(common::kRahmenPufferGrenze + 1024 * rahmen.size());
    while (flut.size() <= common::kRahmenPufferGrenze + 1000 * rahmen.size()) flut += rahmen;
    Duzo.Leitung->Send(flut);
    std::size_t groesste = 0;
    ASSERT_TRUE(Pumpen([&] {
        groesste = std::max(groesste, f.DuzoPuffer.size());
        return groesste > common::kRahmenPufferGrenze ||
               f.Protokoll.ProtokollSpeicher.find("Datenstrom Error=6") != std::string::npos;
    }));
    EXPECT_LE(groesste, common::kRahmenPufferGrenze);
}

// The partner check of the local socket: a process of the same user that knocks before the game
// program has come is refused, and what it sent is never heard.
TEST_F(KvOnline, OnTheLocalSocketAProcessThatKnocksBeforeTheGameProgramIsRefused) {
    StandInAnlegen();
    WerteSetzen("Einstellungen", "kvZavudoRude_WM", "1");
    Starten();
    TkvOnlineForm& f = *P->Form;
    ASSERT_FALSE(f.DuzoTcpVerbindung);
    const pid_t kind =
        LokalKlopfen(platform::LocalServer::PathFor(f.Handle), common::OnlineRahmen(250, "UPDATEN CLOSE"));
    ASSERT_TRUE(Pumpen([&] { return f.Abgewiesen >= 1 || !P->Fenster->isVisible(); }));
    EXPECT_EQ(KlopfenErgebnis(kind), 0);
    EXPECT_EQ(f.Abgewiesen, 1);
    EXPECT_TRUE(P->Fenster->isVisible());
}

// A game program that announces itself on the local socket is answered only when it lies in the
// folder right above the client's, not anywhere on the client's path.
TEST_F(KvOnline, TheGameProgramsAnnouncementIsAnsweredOnlyFromTheFolderAboveOurs) {
    StandInAnlegen();
    WerteSetzen("Einstellungen", "kvZavudoRude_WM", "1");
    Starten();
    TkvOnlineForm& f = *P->Form;
    const platform::HWND spiel = getpid() * 256LL + 7;
    f.DuzoFensterHandle = spiel;
    auto s = std::make_unique<platform::LocalSocket>();
    platform::LocalSocket* roh = s.get();
    Duzo.Setzen(std::move(s));
    roh->ConnectToWindow(f.Handle);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Verbunden; }));
    const std::filesystem::path eigen = std::filesystem::path(common::ProgrammOrdner()).parent_path();
    const std::string oben = eigen.parent_path().string();
    const auto melden = [&](const std::string& programm) {
        Duzo.Senden(250, "TAVOLINA APPNAME&" + std::to_string(spiel) + "&" + programm);
        ASSERT_TRUE(
            Pumpen([&] { return f.Protokoll.ProtokollSpeicher.find("d=" + programm) != std::string::npos; }));
    };
    // Higher up the path, the client's own folder, a relative path: no answer.
    melden(eigen.parent_path().parent_path().string() + "/duzo");
    melden("/duzo");
    melden(eigen.string() + "/duzo");
    melden("duzo");
    melden(oben + "/duzo");
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "KVONLINE APPNAME&") != nullptr; }));
    for (int i = 0; i < 20; ++i) kvonline::test::Drehen();
    int antworten = 0;
    for (const auto& r : Duzo.Empfangen)
        antworten += r.befehl == 249 && r.text.rfind("KVONLINE APPNAME&", 0) == 0;
    EXPECT_EQ(antworten, 1);
    EXPECT_TRUE(SpielOrdnerUeberUns("/opt/duzo/x/../duzo", "/opt/duzo/kvOnline/"));
    EXPECT_FALSE(SpielOrdnerUeberUns("/opt/duzo", "/opt/duzo/kvOnline/"));
}

TEST_F(KvOnline, AWindowPlaceKeptFromABiggerScreenIsPulledBackOntoThisOne) {
    platform::setScreenForTests({0, 0, 1024, 768});
    StandInAnlegen();
    WerteSetzen("Form", "Left", "3000");
    WerteSetzen("Form", "Top", "2000");
    Starten();
    const QWidget& w = *P->Fenster;
    EXPECT_GE(w.x(), 0);
    EXPECT_GE(w.y(), 0);
    EXPECT_LE(w.x() + w.width(), 1024);
    EXPECT_LE(w.y() + w.height(), 768);
    platform::setScreenForTests({});
}

namespace {

// The real program file run as a process with the test's home; its standard error, and how it ended.
struct TLauf {
    pid_t pid = -1;
    int fehlerFd = -1;
    std::string fehler;
    int status = 0;

    void Starten(const std::vector<std::string>& argumente) {
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        pid = fork();
        if (pid == 0) {
            dup2(rohr[1], 2);
            close(rohr[0]);
            std::vector<char*> argv{const_cast<char*>(KVONLINE_PROGRAMM)};
            for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KVONLINE_PROGRAMM, argv.data());
            _exit(9);
        }
        close(rohr[1]);
        fehlerFd = rohr[0];
        fcntl(fehlerFd, F_SETFL, O_NONBLOCK);
    }
    // True once the process has ended (its standard error read to the end).
    bool Beendet() {
        char puffer[4096];
        ssize_t n;
        while ((n = read(fehlerFd, puffer, sizeof puffer)) > 0)
            fehler.append(puffer, static_cast<std::size_t>(n));
        if (n != 0) return false;
        return waitpid(pid, &status, WNOHANG) == pid;
    }
    ~TLauf() {
        if (fehlerFd >= 0) close(fehlerFd);
    }
};

}  // namespace

TEST_F(KvOnline, AStartThatCannotWriteItsDataFolderSaysSoInGermanAndNamesTheFolder) {
    // Where the data folder belongs lies a file: nothing can be written there, also by root.
    std::filesystem::create_directories(Ordner + "data/Zavudorude");
    std::ofstream(Ordner + "data/Zavudorude/kvOnline") << "x";
    TLauf lauf;
    lauf.Starten({});
    ASSERT_TRUE(Pumpen([&] { return lauf.Beendet(); }));
    EXPECT_TRUE(WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == 1) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("kvOnline konnte nicht gestartet werden."), std::string::npos) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("Datenordner: " + Ordner + "data/Zavudorude/kvOnline/"), std::string::npos)
        << lauf.fehler;
}

// The end of the desktop session (the signal a log-out sends): the client tells the game program
// and ends without a question, putting its files away.
TEST_F(KvOnline, TheEndOfTheSessionTellsTheGameProgramAndEndsTheClient) {
    StandInAnlegen();
    OhneInternet(Daten());
    platform::TcpListener hoerer;
    ASSERT_TRUE(hoerer.Listen("127.0.0.1", 0));
    hoerer.onNewClient = [&](std::unique_ptr<platform::TcpSocket> s) {
        Duzo.Setzen(std::move(s));
        Duzo.Verbunden = true;
    };
    const std::string token(32, 'c');
    setenv(kLinkTokenVariable, token.c_str(), 1);
    TLauf lauf;
    lauf.Starten({"/PORT:" + std::to_string(hoerer.Port()) + "/ADDR:127.0.0.1/USER:"});
    unsetenv(kLinkTokenVariable);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(238, "") != nullptr || lauf.Beendet(); })) << lauf.fehler;
    ASSERT_NE(Duzo.Gefunden(249, "LINKTOKEN&" + token), nullptr);
    ASSERT_TRUE(std::filesystem::exists(Daten() + "mh.dat"));
    kill(lauf.pid, SIGTERM);
    ASSERT_TRUE(Pumpen([&] { return lauf.Beendet(); }));
    EXPECT_TRUE(WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == 0) << lauf.fehler;
    EXPECT_NE(Duzo.Gefunden(249, "WMQueryEndSession"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Daten() + "mh.dat"));
}
