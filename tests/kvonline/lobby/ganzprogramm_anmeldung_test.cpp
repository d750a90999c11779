// One online client as main() builds it, linked with a stand-in game program, logs in through the
// "Anmelden" button against the service's stand-in: the server's refusal and its text, a reply that
// is none, replies beyond their bounds, a server that hangs, HTTPS with the stand-in's own
// certificate, the prerequisites file, a ban of the client itself, the sealed password, a private
// room's password kept out of the log, and the log-off when the window closes.
#include <QLabel>
#include <QProgressBar>

#include "common/geheimnis.h"
#include "common/webform.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/webzugriff.h"
#include "tests/kvonline/lobby/anmeldung_testhilfe.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"

using namespace kvonline::lobby::test;
using kvonline::shell::TState;

namespace {

class GanzprogrammAnmeldung : public TKvOnlineMitDuzo {
  protected:
    void SetUp() override {
        TKvOnlineMitDuzo::SetUp();
        Dienst = std::make_unique<kvonline::standin::test::TStandinProzess>(Ordner);
        Dienst->Befehl("konto Anna 17-geheim");
    }
    void TearDown() override {
        TKvOnlineMitDuzo::TearDown();
        Dienst.reset();
    }
    // The client started with the stand-in's hosts (or others) and linked with its game program.
    void MitDienstStarten(const std::string& host = {}, const std::string& zertifikate = {}) {
        std::filesystem::create_directories(Daten());
        {
            common::TMeinIniFile werte(Daten() + "werte.txt");
            DienstEinstellen(werte, host.empty() ? Dienst->Host() : host, zertifikate);
            werte.UpdateFile();
        }
        MitStandInVerbinden();
    }
    TState Zustand() { return P->Form->ClientZustand(); }
    // Logged in as Anna, until the log-in ended one way or the other.
    void Anmelden(const std::string& passwort = "17-geheim") {
        Boxen->shown.clear();
        ASSERT_TRUE(PerKnopfAnmelden(*P, "Anna", passwort));
        ASSERT_TRUE(Pumpen([&] {
            return (Zustand() == TState::Online && P->Form->Netz->EigeneNummerGueltig()) ||
                   (Zustand() == TState::Offline &&
                    P->Fenster->findChild<QPushButton*>("anmeld")->isEnabled());
        }));
    }
    bool ImProtokoll(const std::string& text) {
        return P->Form->Protokoll.ProtokollSpeicher.find(text) != std::string::npos;
    }

    std::unique_ptr<kvonline::standin::test::TStandinProzess> Dienst;
};

TEST_F(GanzprogrammAnmeldung, TheServersRefusalShowsItsTextAndAWrongPasswordForgetsTheStoredOne) {
    MitDienstStarten();
    // A stored password of the name that the server will refuse.
    P->Form->PasswortSpeichern("Anna", "17-alt");
    Anmelden("17-falsch");
    EXPECT_EQ(Zustand(), TState::Offline);
    EXPECT_TRUE(BoxGezeigt("Fehler beim Anmelden.\n\nError 7\nDas Passwort ist falsch.\n"));
    EXPECT_FALSE(P->Form->Werte->ValueExists("UserNames", "Anna"));
    EXPECT_FALSE(P->Form->Werte->ValueExists("Login", "Anna"));
    // The game program saw the state go Connecting, Online (the post went through) and back, and
    // the attempt's end.
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(211, "") != nullptr; }));
    EXPECT_NE(Duzo.Gefunden(237, "4"), nullptr);
    EXPECT_NE(Duzo.Gefunden(237, "2"), nullptr);
    EXPECT_EQ(Duzo.Gefunden(206, ""), nullptr);
}

TEST_F(GanzprogrammAnmeldung, AReplyThatIsNoAnswerLeadsToTheBackupScript) {
    MitDienstStarten();
    Dienst->Befehl("antwort login Hallo\\nWelt");
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Online);
    EXPECT_TRUE(P->Form->BackupAnmeldung);
    EXPECT_EQ(Dienst->Abfrage("anzahl backup1"), "1");
    EXPECT_EQ(Dienst->Abfrage("anzahl login2"), "0");
    const std::string port = P->Form->Netz->ListenPort;
    EXPECT_EQ(Dienst->Abfrage("koerper backup1"),
              "LocalIP=" + common::UrlKodieren(P->Form->Netz->GetLANIP()) + "&Port=" + port +
                  "&EigeneNummer=%2D1&Raum=Plausch&Server=0");
}

TEST_F(GanzprogrammAnmeldung, RepliesBeyondTheirBoundsAreRefusedAndTheClientStaysOfflineWithAGermanMessage) {
    MitDienstStarten();
    // A list of 150 members more than a room holds, from every server.
    Dienst->Befehl("listenzusatz 150");
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Offline);
    EXPECT_TRUE(BoxGezeigt(
        "Die Antwort des Servers war unbrauchbar und wurde verworfen (IP-Liste mit 151 Mitgliedern"));
    EXPECT_TRUE(ImProtokoll("Antwort verworfen: IP-Liste mit 151 Mitgliedern (höchstens 100)"));
    EXPECT_EQ(P->Form->Netz->EigeneNummer, -1);
    Dienst->Befehl("listenzusatz 0");
    // Replies that never end, from every server.
    for (const char* s : {"login", "login2", "backup1", "backup2"})
        Dienst->Befehl(std::string("endlos ") + s);
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Offline);
    EXPECT_TRUE(BoxGezeigt("(Antwort länger als 65536 Bytes)"));
    EXPECT_TRUE(ImProtokoll("Fehler Antwort länger als 65536 Bytes"));
}

TEST_F(GanzprogrammAnmeldung,
       AHangingServerIsGivenUpAfterTheProgressWindowsTwoIntervalsAndTheSecondServerTakesOver) {
    MitDienstStarten();
    Dienst->Befehl("haengen login");
    std::string label;
    bool abbrechenSichtbar = false;
    // The progress window's clock, turned by hand while the post waits.
    TWennDann zweiTakte(
        [&] { return P->Form->Verbindungsfenster().Offen() && Dienst->Abfrage("anzahl login") == "1"; },
        [&] {
            auto& fenster = P->Form->Verbindungsfenster();
            fenster.Timer1.Tick();
            auto* v = P->Fenster->Verbindungsfenster();
            label = v->findChild<QLabel*>("Label1")->text().toStdString();
            abbrechenSichtbar = v->findChild<QPushButton*>("Button1")->isVisibleTo(v);
            fenster.Timer1.Tick();
        });
    Anmelden();
    EXPECT_TRUE(zweiTakte.Erledigt);
    EXPECT_EQ(label, "....gleich geht's los.");
    EXPECT_TRUE(abbrechenSichtbar);
    EXPECT_TRUE(ImProtokoll("http Zeitüberschreitung"));
    EXPECT_EQ(Zustand(), TState::Online);
    EXPECT_EQ(P->Form->Werte->ReadString("Login", "Via", ""), "2");
    EXPECT_EQ(P->Fenster->Verbindungsfenster(), nullptr);
    Dienst->Befehl("loslassen login");
}

TEST_F(GanzprogrammAnmeldung, OverHttpsTheClientTrustsTheStandInsCertificateOnlyThroughItsSetting) {
    const std::string zertifikat = Dienst->Abfrage("zertifikat");
    ASSERT_FALSE(zertifikat.empty());
    MitDienstStarten(Dienst->HttpsHost(), zertifikat);
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Online);
    EXPECT_EQ(Dienst->Abfrage("anzahl login"), "1");
    EXPECT_NE(Dienst->Abfrage("koerper login").find("&kvPasswort=17%2Dgeheim&"), std::string::npos);
}

TEST_F(GanzprogrammAnmeldung, OverHttpsWithoutTheCertificateNoServerIsReached) {
    MitDienstStarten(Dienst->HttpsHost());
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Offline);
    EXPECT_TRUE(BoxGezeigt("hat zu KEINEM der Server eine Verbindung herstellen können."));
    EXPECT_EQ(Dienst->Abfrage("anzahl login"), "0");
    EXPECT_FALSE(P->Form->Werte->ReadBool("Conn", "Success", true));
}

TEST_F(GanzprogrammAnmeldung,
       ABuildBelowTheLowestAllowedStopsTheFirstLogInOnlyAndThePrerequisitesAreKeptFourHours) {
    MitDienstStarten();
    const int mindestens = P->Form->EigenerBuild + 1;
    Dienst->Befehl("voraussetzung Version MinBuild " + std::to_string(mindestens));
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Offline);
    EXPECT_TRUE(BoxGezeigt("Sie müssen dieses Programm KVOnline updaten"));
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(211, "") != nullptr; }));
    EXPECT_NE(Duzo.Gefunden(220, ""), nullptr);
    EXPECT_EQ(Dienst->Abfrage("anzahl login"), "0");
    EXPECT_EQ(common::TIniDatei(Daten() + "voraussetzung.txt").ReadInteger("Version", "MinBuild", -1),
              mindestens);
    // The next log-in of the same run checks no more and fetches the file no sooner than in four hours.
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Online);
    EXPECT_EQ(Dienst->Abfrage("anzahl voraussetzung"), "1");
    EXPECT_TRUE(ImProtokoll("Voraussetzung wird nicht erneut geladen (4h Limite)"));
}

TEST_F(GanzprogrammAnmeldung, ABanOfThisClientThatEndsWithinADayRefusesTheLogInBeforeAnyPost) {
    StandInAnlegen();
    {
        common::TMeinIniFile werte(Daten() + "werte.txt");
        DienstEinstellen(werte, Dienst->Host());
        werte.WriteDateTime("Ban", "Ziel", platform::systemTimeUtc() + 30.0 / 1440);
        werte.WriteString("Ban", "Grund", "Beleidigungen im Chat");
        werte.UpdateFile();
    }
    MitStandInVerbinden();
    Anmelden();
    EXPECT_EQ(Zustand(), TState::Offline);
    EXPECT_TRUE(BoxGezeigt("Error 96"));
    EXPECT_TRUE(BoxGezeigt("Beleidigungen im Chat"));
    EXPECT_EQ(Dienst->Abfrage("anzahl login"), "0");
    // The support address learnt it once.
    EXPECT_NE(Dienst->Abfrage("koerper info").find("&info=Anna%0D%0AError+96Meldung%3D"), std::string::npos)
        << Dienst->Steuern("koerper info") << P->Form->Protokoll.ProtokollSpeicher;
}

TEST_F(GanzprogrammAnmeldung, TheStoredPasswordIsSealedAndNoPasswordReachesALogOrTheDataFolderInTheClear) {
    MitDienstStarten();
    P->Form->ProtokollAn = true;
    // The room the room dialog leaves for a private room: its password stays out of the log too.
    P->Form->PrivatRaumCode = "STAMMTISCH_ZWERGENWEG";
    Anmelden();
    ASSERT_EQ(Zustand(), TState::Online);
    const std::string gespeichert = P->Form->Werte->ReadString("UserNames", "Anna", "");
    EXPECT_TRUE(common::IstVersiegelt(gespeichert));
    EXPECT_EQ(P->Form->GespeichertesPasswort("Anna"), "17-geheim");
    EXPECT_EQ(P->Form->Werte->ReadString("Login", "Anna", "").rfind("P1:", 0), 0u);
    EXPECT_EQ(P->Form->Netz->AktuellerRaum, "STAMMTISCH_ZWERGENWEG");
    P->Form->Werte->UpdateFile();
    for (const char* geheim : {"17-geheim", "17%2Dgeheim", "ZWERGENWEG"}) {
        EXPECT_EQ(DateienMit(Daten(), geheim), std::vector<std::string>{}) << geheim;
        EXPECT_FALSE(ImProtokoll(geheim)) << geheim;
    }
    EXPECT_TRUE(ImProtokoll("Wir sind im Raum STAMMTISCH_***"));
    // The game program was given the password for its own posts.
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(206, "Anna&") != nullptr; }));
    EXPECT_NE(Duzo.Gefunden(249, "517-geheim"), nullptr);
    // A restart fills the field from the sealed store.
    P.reset();
    platform::ProcessMessages();
    P = std::make_unique<kvonline::shell::TkvOnlineProgramm>();
    kvonline::shell::ProgrammAufbauen(*P, {}, &Einzelstart);
    EXPECT_EQ(P->Fenster->findChild<QLineEdit*>("Edit2")->text().toStdString(), "17-geheim");
}

TEST_F(GanzprogrammAnmeldung, ClosingTheWindowOnlineLogsOffFirst) {
    MitDienstStarten();
    Anmelden();
    ASSERT_EQ(Zustand(), TState::Online);
    P->Fenster->close();
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    EXPECT_TRUE(ImProtokoll("spielerinabmelden g=11 s=1 a=0"));
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(237, "2") != nullptr; }));
    // The own PC counts as C-marked until a peer reached it from outside.
    EXPECT_GT(P->Form->Werte->ReadDateTime("Logoff", "Client", 0), 0);
}

TEST_F(GanzprogrammAnmeldung, TwoLogOffsRunOnceWithTheLaterReasonAndALogOffWithLogInAgainComesBackOnline) {
    MitDienstStarten();
    Anmelden();
    ASSERT_EQ(Zustand(), TState::Online);
    EXPECT_EQ(P->Form->Werte->ReadString("Login", "Via", ""), "1");
    // Two requests within 500 ms: one log-off, with the later reason.
    P->Form->ProzedurPosten(1);
    P->Form->ProzedurPosten(3);
    ASSERT_TRUE(Pumpen([&] { return Zustand() == TState::Offline; }));
    EXPECT_FALSE(ImProtokoll("spielerinabmelden g=3 "));
    EXPECT_TRUE(ImProtokoll("spielerinabmelden g=4 s=0 a=0"));
    // Online again, now through the second server first: the same credentials went through the
    // main server just now.
    Anmelden();
    ASSERT_EQ(Zustand(), TState::Online);
    EXPECT_EQ(P->Form->Werte->ReadString("Login", "Via", ""), "2");
    EXPECT_EQ(Dienst->Abfrage("anzahl login2"), "1");
    // A log-off that logs in again comes back with the same name and room.
    P->Form->ProzedurPosten(55);
    ASSERT_TRUE(Pumpen([&] { return ImProtokoll("spielerinabmelden g=7 s=0 a=1"); }));
    ASSERT_TRUE(Pumpen([&] { return Zustand() == TState::Online && P->Form->Netz->EigeneNummerGueltig(); }));
    EXPECT_EQ(P->Form->EigenerName, "Anna");
    EXPECT_EQ(P->Form->StartRaum, "Plausch");
    EXPECT_EQ(Dienst->Abfrage("anzahl login2"), "2");
}

// The blocking download of the web server's files: only a whole body of the announced length
// with status 200 replaces the file, which takes the server's date; a file the server dates as the
// local copy is not fetched again.
TEST_F(GanzprogrammAnmeldung, ADownloadKeepsOnlyWholeFilesAndSkipsTheSameFile) {
    const std::string basis = "http://" + Dienst->Host();
    const std::string ziel = Ordner + "liste.txt";
    std::vector<std::string> log;
    std::vector<std::string> herkunft;
    kvonline::shell::THttpLadeArt art;
    art.Protokoll = [&](const std::string& t) { log.push_back(t); };
    art.Herkunft = [&](const std::string& d) { herkunft.push_back(d); };
    platform::HttpClient client;
    std::string fehler;
    Dienst->Befehl("datei /liste.txt Erste\\nZweite");
    ASSERT_TRUE(kvonline::shell::HttpDateiLaden(client, basis + "/liste.txt", ziel, fehler, art));
    EXPECT_EQ(KvDateiLesen(ziel), "Erste\r\nZweite");
    EXPECT_EQ(herkunft, std::vector<std::string>{ziel});
    // The server's date: Mon, 02 Jan 2023 10:00:00.
    common::TDateTime erstellt = 0, zugriff = 0, geschrieben = 0;
    ASSERT_TRUE(kvonline::shell::DateiZeitenLesen(ziel, erstellt, zugriff, geschrieben));
    common::TDateTime soll = 0;
    ASSERT_TRUE(common::TryEncodeDateTime({2023, 1, 2, 10, 0, 0, 0}, soll));
    EXPECT_NEAR(geschrieben, soll, 1e-6);
    // The same date again: the file stays as it is and counts as loaded.
    Dienst->Befehl("datei /liste.txt Neu");
    ASSERT_TRUE(kvonline::shell::HttpDateiLaden(client, basis + "/liste.txt", ziel, fehler, art));
    EXPECT_EQ(KvDateiLesen(ziel), "Erste\r\nZweite");
    EXPECT_NE(std::find(log.begin(), log.end(), "HTTP Download abgebrochen, da File bereits vorhanden ist."),
              log.end());
    // A newer date fetches it, also through a relocation.
    Dienst->Befehl("datum /liste.txt Tue, 03 Jan 2023 10:00:00 GMT");
    Dienst->Befehl("umleiten /alt.txt /liste.txt");
    ASSERT_TRUE(kvonline::shell::HttpDateiLaden(client, basis + "/alt.txt", ziel, fehler, art));
    EXPECT_EQ(KvDateiLesen(ziel), "Neu");
    // Without a length nothing is kept and the reason is the size, not the transfer.
    Dienst->Befehl("datei /ohne.txt Inhalt");
    Dienst->Befehl("ohnelaenge /ohne.txt");
    EXPECT_FALSE(
        kvonline::shell::HttpDateiLaden(client, basis + "/ohne.txt", Ordner + "ohne.txt", fehler, art));
    EXPECT_EQ(fehler, "");
    EXPECT_FALSE(std::filesystem::exists(Ordner + "ohne.txt"));
    EXPECT_EQ(log.back(), "Dateigrösse 6 erwartet -1");
    // A missing file is an HTTP error; the old copy stays.
    EXPECT_FALSE(kvonline::shell::HttpDateiLaden(client, basis + "/fehlt.txt", ziel, fehler, art));
    EXPECT_EQ(fehler, "404 Not Found");
    EXPECT_EQ(KvDateiLesen(ziel), "Neu");
}

}  // namespace
