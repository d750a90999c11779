// The table's small services and the stored side of the file requests, on the program built as
// main() builds it with a stand-in game program on the local link.
#include <QAction>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "kvonline/peer/peerrahmen.h"
#include "kvonline/shell/kleinedienste.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"

using namespace kvonline::shell;
namespace fs = std::filesystem;
using kvonline::peer::TStatus;

namespace {

class KvTisch : public TKvOnlineMitDuzo {
  protected:
    void SetUp() override {
        TKvOnlineMitDuzo::SetUp();
        // The desktop's opener is a stand-in that does nothing.
        AlterPfad = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::create_directories(Ordner + "bin");
        std::ofstream(Ordner + "bin/xdg-open") << "#!/bin/sh\n";
        fs::permissions(Ordner + "bin/xdg-open", fs::perms::owner_all);
        setenv("PATH", (Ordner + "bin:" + AlterPfad).c_str(), 1);
        MitStandInVerbinden();
        F = P->Form.get();
        F->Netz->EigeneNummer = 0;
        F->Netz->Spielerinnen[0].Name = "Anna";
        F->EigenerName = "Anna";
    }
    void TearDown() override {
        setenv("PATH", AlterPfad.c_str(), 1);
        TKvOnlineMitDuzo::TearDown();
    }
    std::string AlterPfad;
    kvonline::peer::TSpielerin& Slot(int i) { return F->Netz->Spielerinnen[static_cast<std::size_t>(i)]; }
    kvonline::peer::TCSpielerin& CEintrag(int i) {
        return F->Netz->CRouten.CSpielerinnen[static_cast<std::size_t>(i)];
    }
    TkvOnlineForm* F = nullptr;
};

}  // namespace

TEST(FeldAbschneiden, CutsTrimmedFieldsOffTheFrontInCodePageCharacters) {
    struct Fall {
        std::string text;
        int n;
        std::string feld, rest;
    } faelle[] = {
        {"  Anna  Bea", 6, "Anna", "  Bea"},
        {"Zürich12", 6, "Zürich", "12"},
        {"kurz", 10, "kurz", ""},
        {"abc", 0, "", "abc"},
    };
    for (auto& f : faelle) {
        std::string text = f.text, feld = "alt";
        FeldAbschneiden(text, f.n, feld);
        EXPECT_EQ(feld, f.feld) << f.text;
        EXPECT_EQ(text, f.rest) << f.text;
    }
}

// A co-player's status change at the own running table tells the game program whose chat to hide
// (option M of each player), through the mesh's status writer.
TEST_F(KvTisch, AStatusChangeAtTheOwnTableSendsTheChatHideList) {
    Slot(0).SpielNummer = "Anna-7";
    Slot(3).Name = "Bea";
    Slot(3).SpielNummer = "Anna-7";
    Slot(3).OptMeldungen = false;
    Slot(4).Name = "Cla";
    Slot(4).SpielNummer = "Anna-7";
    Slot(5).Name = "Dora";
    Slot(5).SpielNummer = "Dora-1";
    // A C player at the table counts too; one at another table does not.
    CEintrag(2).Name = "Eva";
    CEintrag(2).SpielNummer = "Anna-7";
    CEintrag(2).OptMeldungen = false;
    CEintrag(3).Name = "Fritz";
    CEintrag(3).SpielNummer = "Dora-1";
    F->Netz->SetzeStatusVon(0, TStatus::SpielLaeuft, 0);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "CHAT AUSBLENDEN&") != nullptr; }));
    EXPECT_EQ(Duzo.Gefunden(249, "CHAT AUSBLENDEN&")->text, "CHAT AUSBLENDEN&Bea&0&Cla&1&Eva&0&");
    // A table elsewhere changes nothing.
    const auto vorher = Duzo.Empfangen.size();
    F->Netz->SetzeStatusVon(5, TStatus::SpielLaeuft, 0);
    platform::ProcessMessages();
    EXPECT_EQ(Duzo.Empfangen.size(), vorher);
}

TEST_F(KvTisch, TheNoWarningListCountsEveryPlayerOfTheTable) {
    Slot(3).Name = "Bea";
    Slot(3).SpielNummer = "Bea-2";
    Slot(4).Name = "Cla";
    Slot(4).SpielNummer = "Cla-1";
    CEintrag(7).Name = "Eva";
    CEintrag(7).SpielNummer = "Bea-2";
    F->NichtWarnenListeErgaenzen("Bea-2");
    F->NichtWarnenListeErgaenzen("Bea-2");
    F->NichtWarnenListeErgaenzen("");
    common::TMeinIniFile liste(Daten() + "nichtwarnen.txt");
    EXPECT_EQ(liste.ReadInteger("Bea", "A", 0), 2);
    EXPECT_EQ(liste.ReadInteger("Eva", "A", 0), 2);
    EXPECT_EQ(liste.ReadInteger("Bea", "D", 0), static_cast<int>(std::floor(F->ServerZeitGMT())));
    EXPECT_FALSE(liste.SectionExists("Cla"));
}

TEST_F(KvTisch, TheStartSectionIsErasedOnceAMonthAndStartMessagesAreCounted) {
    const auto t = common::DecodeDateTime(F->ServerZeitGMT());
    const std::string monat = std::to_string(t.Jahr) + "_" + std::to_string(t.Monat);
    F->Werte->WriteString("Start", "Dat", "1999_1");
    F->Werte->WriteString("Start", "Evt", "5");
    // The start button's procedure.
    F->Procausfuehren(38, 0);
    EXPECT_EQ(F->Werte->ReadString("Start", "Dat", ""), monat);
    EXPECT_FALSE(F->Werte->ValueExists("Start", "Evt"));
    F->Werte->WriteString("Start", "Evt", "6");
    F->StartDatumPruefen();
    EXPECT_EQ(F->Werte->ReadString("Start", "Evt", ""), "6");
    F->StartmeldungZaehlen();
    F->StartmeldungZaehlen();
    EXPECT_NE(F->Protokoll.ProtokollSpeicher.find("# Startmeldungen = 2"), std::string::npos);
}

// A received file is stored only when it was asked of that player, under a path inside the data
// folder, and with the MD5 it announces; then it keeps an origin record and the sender's times.
TEST_F(KvTisch, AReceivedFileIsStoredOnlyWhenAskedForAndIntact) {
    const std::string inhalt = "1;Zürich;1200\r\n";
    const std::string ansi = common::Utf8ZuAnsi(inhalt);
    const std::string md5 = common::MD5VonText(inhalt);
    const auto datei = [&](const std::string& pfad, const std::string& summe) {
        return summe + "&" + std::to_string(pfad.size()) + "&" + pfad + "&" + std::to_string(ansi.size()) +
               "&" + ansi;
    };
    F->AngeforderteDateien["top/vov1.txt"] = "Bea";
    F->AngeforderteDateien["../werte.txt"] = "Bea";
    struct Fall {
        std::string von, pfad, summe;
    } abgelehnt[] = {
        {"Cla", "top\\vov1.txt", md5},         // asked of another player
        {"Bea", "top\\vov2.txt", md5},         // not asked for
        {"Bea", "..\\werte.txt", md5},         // leaves the data folder
        {"Bea", "\\top\\vov1.txt", md5},       // a leading backslash
        {"Bea", "top\\vov1.txt", "0BADC0DE"},  // damaged on the way
    };
    for (const auto& f : abgelehnt) {
        F->DateiSpeichern(f.von, datei(f.pfad, f.summe));
        EXPECT_FALSE(fs::exists(Daten() + "top/vov1.txt")) << f.von << " " << f.pfad;
    }
    EXPECT_FALSE(fs::exists(Ordner + "werte.txt"));
    F->DateiSpeichern("Bea", datei("top\\vov1.txt", md5));
    EXPECT_EQ(KvDateiLesen(Daten() + "top/vov1.txt"), ansi);
    EXPECT_EQ(KvDateiLesen(Daten() + "tempFiles/vov1.txtDN"), md5 + "\r\n");
    // Asked once, stored once.
    EXPECT_TRUE(F->AngeforderteDateien.find("top/vov1.txt") == F->AngeforderteDateien.end());

    // The sender's write time, written with a decimal comma.
    F->FileDatumSetzen(md5 + "&12&top\\vov1.txt&45000,5&45000,5&45000,25&");
    common::TDateTime e = 0, z = 0, g = 0;
    ASSERT_TRUE(DateiZeitenLesen(Daten() + "top/vov1.txt", e, z, g));
    EXPECT_NEAR(g, 45000.25, 1e-6);
    // Times for another content are not set.
    F->FileDatumSetzen("0BADC0DE&12&top\\vov1.txt&45001&45001&45001&");
    ASSERT_TRUE(DateiZeitenLesen(Daten() + "top/vov1.txt", e, z, g));
    EXPECT_NEAR(g, 45000.25, 1e-6);
}

// The connection report from the protocol menu (procedure 49): the room, the own line and the
// counts, written to verbinfo.txt.
TEST_F(KvTisch, TheConnectionReportListsTheOwnSlotAndTheCounts) {
    F->Netz->AktuellerRaum = "Jassraum";
    Slot(0).Raum = "Jassraum";
    Slot(0).CMarke = false;
    Slot(0).Build = 3100;
    Slot(0).FreierSpeicher = 4;
    Slot(0).Status = TStatus::Warten;
    Slot(0).WanIP = "10.0.0.1";
    Slot(0).Port = "6000";
    // A C player's completion rate is listed under its marked name; one named like a slot once.
    CEintrag(4).Name = "Eva";
    CEintrag(4).FertigRate = 87.65L;
    CEintrag(5).Name = "Anna";
    CEintrag(5).FertigRate = 50.0L;
    P->Fenster->findChild<QAction*>("Verbindungsinfo1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return fs::exists(Daten() + "verbinfo.txt"); }));
    const std::string t = common::AnsiZuUtf8(KvDateiLesen(Daten() + "verbinfo.txt"));
    EXPECT_EQ(t.rfind("WirSindImRaum = Jassraum\r\nRaumName = Jassraum\r\n", 0), 0u) << t;
    EXPECT_EQ(t.find("ChatServer2"), std::string::npos);
    EXPECT_NE(t.find("\r\n1 3100         0   0  0:           Anna       Warten   4%  . . . . . "),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(":       10.0.0.1: 6000\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Anzahl Cs     = 0\r\nAnzahl Server = 1\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("            Anna 4\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\r\nAnna            -1.0\r\nEva             87.6\r\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("50.0"), std::string::npos) << t;
    EXPECT_EQ(t.find("C-C Verbindungen"), std::string::npos) << t;
}

// A client with the C mark lists its C entries with their tables.
TEST_F(KvTisch, TheConnectionReportOfACClientListsItsCEntries) {
    Slot(0).CMarke = true;
    CEintrag(4).Name = "Eva";
    CEintrag(4).SpielNummer = "Eva-C3";
    F->Verbindungsinfo();
    const std::string t = common::AnsiZuUtf8(KvDateiLesen(Daten() + "verbinfo.txt"));
    EXPECT_NE(t.find("C-C Verbindungen\r\n  4           Eva           Eva-C3\r\n\r\nV Verbindungen"),
              std::string::npos)
        << t;
}

// An empty room: the two central relay hosts of the settings are asked for links, at most every
// five seconds; without a host set nothing is asked.
TEST_F(KvTisch, AnEmptyRoomAsksTheCentralRelayHostsAtMostEveryFiveSeconds) {
    const auto angefragt = [&](const std::string& name) {
        for (const auto& e : F->Netz->VerbindungsAnfragen)
            if (e.Name == name) return e.IP + ":" + e.Port + ":" + e.Grund;
        return std::string();
    };
    const auto versuche = [&] {
        std::size_t n = 0, pos = 0;
        const std::string& p = F->Protokoll.ProtokollSpeicher;
        while ((pos = p.find("=> Direkte Verbindung mit Relais 2", pos)) != std::string::npos) ++n, ++pos;
        return n;
    };
    F->Werte->WriteString("Einstellungen", "RelaisHost2", "127.0.0.9");
    F->DirekteServerVerbindungHerstellen();
    EXPECT_EQ(angefragt("?0"), "");
    EXPECT_EQ(angefragt("?1"), "127.0.0.9:7001:backup");
    F->DirekteServerVerbindungHerstellen();
    EXPECT_EQ(versuche(), 1u);
}

// The organiser of the C table the own player sits at changes its status: the client follows
// him back to waiting; the state reaches us as command 48 through a relay of the real mesh.
TEST_F(KvTisch, TheOwnPlayerFollowsTheOrganiserOfHisCTableBackToWaiting) {
    Slot(2).Name = "Rolf";
    const auto befehl48 = [&](const std::string& text) {
        F->Netz->SlotPuffer[2] += kvonline::peer::PeerRahmen(48, text);
        F->Netz->BefehleAbarbeiten(2);
    };
    const auto amTisch = [&](TStatus status, const std::string& nummer) {
        F->Netz->SetzeStatusVon(0, status, 0);
        Slot(0).SpielNummer = nummer;
    };
    const struct {
        TStatus eigener;
        const char* eigeneNummer;
        const char* info;
        TStatus danach;
    } faelle[] = {
        // Cora waits again: we too.
        {TStatus::COffenesSpiel, "Cora-C3", "Cora&0&&&1&", TStatus::Warten},
        // Cora already organises a newer table: we leave the old one.
        {TStatus::OffenesSpiel, "Cora-C3", "Cora&2&Cora-C5&Schieber&2&", TStatus::Warten},
        // An older table of hers, another organiser, or no open table of ours: nothing.
        {TStatus::COffenesSpiel, "Cora-C3", "Cora&2&Cora-C2&Schieber&3&", TStatus::COffenesSpiel},
        {TStatus::COffenesSpiel, "Cora-C3", "Dora&0&&&1&", TStatus::COffenesSpiel},
        {TStatus::SpielLaeuft, "Cora-C3", "Cora&0&&&4&", TStatus::SpielLaeuft},
        {TStatus::COffenesSpiel, "", "Cora&0&&&5&", TStatus::COffenesSpiel},
    };
    for (const auto& f : faelle) {
        amTisch(f.eigener, f.eigeneNummer);
        befehl48(f.info);
        EXPECT_EQ(Slot(0).Status, f.danach) << f.info;
    }
    EXPECT_NE(F->Protokoll.ProtokollSpeicher.find("C Server Cora geht von  ins Warten zurück - wir auch!"),
              std::string::npos);
    EXPECT_NE(F->Protokoll.ProtokollSpeicher.find("Wir sind im Spiel Cora-C3, Cora bereits im Spiel Cora-C5"),
              std::string::npos);
}

// Players with more than nine conflicts whom the own tables do not take are blocked: on their
// record at once, everybody at most every 25 minutes of the time of day.
TEST_F(KvTisch, BlockCodesGoToPlayersWithManyConflictsWhomOurTablesRefuse) {
    const auto setzen = [](auto& e, const char* name, bool tisch, int konflikte) {
        e.Name = name;
        e.OptTisch = tisch;
        e.Konflikte = konflikte;
    };
    setzen(Slot(3), "Bea", false, 10);
    setzen(Slot(4), "Cla", false, 9);
    setzen(Slot(5), "Dora", true, 50);
    setzen(CEintrag(1), "Eva", false, 12);
    setzen(CEintrag(2), "Fritz", true, 12);
    EXPECT_EQ(F->SendeBlockCodes("Bea"), std::vector<std::string>{"Bea"});
    EXPECT_EQ(F->SendeBlockCodes("Eva"), std::vector<std::string>{"Eva"});
    EXPECT_TRUE(F->SendeBlockCodes("Cla").empty());

    const common::TDateTime jetzt = F->ServerZeitGMT();
    const double minute = 1.0 / 1440;
    F->BlockCodesZuletzt = jetzt - 1 - 10 * minute;
    EXPECT_TRUE(F->SendeBlockCodes("").empty());
    F->BlockCodesZuletzt = jetzt - 30 * minute;
    EXPECT_EQ(F->SendeBlockCodes(""), (std::vector<std::string>{"Bea", "Eva"}));
    EXPECT_TRUE(F->SendeBlockCodes("").empty());

    // The periodic timer sends them while online.
    F->BlockCodesZuletzt = jetzt - 30 * minute;
    F->SetzeOnlineState(TState::Online);
    F->PingTimerTimer();
    EXPECT_GT(F->BlockCodesZuletzt, jetzt - minute);
    F->SetzeOnlineState(TState::Offline);
}

TEST_F(KvTisch, APlayersGameNumberComesFromHisSlotHisCEntryOrHisRelayEntry) {
    Slot(3).Name = "Bea";
    CEintrag(4).Name = "Bea";
    CEintrag(4).SpielNummer = "Cla-4";
    EXPECT_EQ(F->getIntNummerVon("Bea"), "Cla-4");
    Slot(6).Name = "Bea";
    Slot(6).SpielNummer = "Bea-2";
    EXPECT_EQ(F->getIntNummerVon("Bea"), "Bea-2");
    F->Netz->VS.VSpielerinnen[9].Name = "Gina";
    F->Netz->VS.VSpielerinnen[9].SpielNummer = "Gina-C1";
    EXPECT_EQ(F->getIntNummerVon("Gina"), "Gina-C1");
    EXPECT_EQ(F->getIntNummerVon("Hans"), "");
    EXPECT_EQ(F->getIntNummerVon(""), "");
}

// The room's entry list takes the names of the slots, the C entries and the relay entries, each
// name once; a log-in empties it.
TEST_F(KvTisch, TheEntryListCountsEachPlayerOnceAcrossTheThreeLists) {
    Slot(3).Name = "Bea";
    Slot(5).Name = "?7";
    CEintrag(4).Name = "Bea";
    F->Netz->VS.VSpielerinnen[9].Name = "Gina";
    F->EintrittsTonPruefen();
    EXPECT_EQ(F->EintrittsListe.Anzahl(), 3u);  // Anna, Bea, Gina
    F->EintrittsListeLeeren();
    EXPECT_EQ(F->EintrittsListe.Anzahl(), 0u);
}

// The folder of a player's received files: whether it holds any, and opened with the desktop;
// a name never leads out of the received-files folder.
TEST_F(KvTisch, ReceivedFilesOfAPlayerAreFoundAndTheirFolderOpened) {
    const std::string von = Daten() + "p2p/rec/GesendetVon/";
    fs::create_directories(von + "Bea");
    EXPECT_FALSE(F->HatEmpfangeneDateienVon("Bea"));
    std::ofstream(von + "Bea/bild.jpg") << "x";
    std::ofstream(von + ".versteckt") << "x";
    EXPECT_TRUE(F->HatEmpfangeneDateienVon("Bea"));
    EXPECT_FALSE(F->HatEmpfangeneDateienVon("Cla"));
    EXPECT_FALSE(F->HatEmpfangeneDateienVon(".."));
    EXPECT_FALSE(F->HatEmpfangeneDateienVon(""));
    EXPECT_EQ(fs::path(F->EmpfangeneDateienOrdner("../../x")).parent_path(), fs::path(von).parent_path());
    F->EmpfangeneDateienVonZeigen("Bea");
    EXPECT_TRUE(Boxen->shown.empty());
}

// The folders and settings the start reads: the own store and the info page inside the data
// folder, the room of the room box, the online list's font and whether the user administers
// the PC.
TEST_F(KvTisch, TheStartMakesTheOwnStoreAndReportsTheAdministrator) {
    EXPECT_EQ(F->MeinSpeicherPfad(), Daten() + "Daten/MeinSpeicher");
    EXPECT_TRUE(fs::is_directory(F->MeinSpeicherPfad()));
    EXPECT_EQ(F->InfowebPfad(), Daten() + "infoweb/index.htm");
    EXPECT_EQ(F->GewaehlterRaum(), "");
    EXPECT_EQ(F->Netz->AktuellerRaum, "");
    const std::string admin = std::string("WindowaAdmin    : ") + (F->IstWindowsAdmin() ? "1" : "0");
    EXPECT_NE(F->Protokoll.ProtokollSpeicher.find(admin), std::string::npos);
    EXPECT_GT(P->Fenster->OnlineBoxZeilenhoehe, 1);
    const auto frei = F->Protokoll.ProtokollSpeicher.find("Freier Speicher : ");
    ASSERT_NE(frei, std::string::npos);
    const int prozent = std::stoi(F->Protokoll.ProtokollSpeicher.substr(frei + 18));
    EXPECT_GE(prozent, 0);
    EXPECT_LE(prozent, 100);
}
