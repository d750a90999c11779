// Two online clients of a room pass a ranking list to each other: the one that lacks it asks the
// other from the menu "Ranglisten laden" (the chain of procedure 70), the other serves the copy it
// got intact, and the first stores it with its origin record. An administrator on his own link
// gets a file of the data folder offered through the file exchange, never the settings file.
#include <QPushButton>
#include <filesystem>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/md5.h"
#include "tests/kvonline/peer/raum_testhilfe.h"

using namespace kvonline::peer::test;
namespace fs = std::filesystem;

namespace {

class GanzprogrammDateiAnfrage : public TRaumFixture {
  protected:
    // Spieler0 and Spieler1 linked, pinged, and linked for more than five minutes.
    void RaumAufbauen() {
        Clients.resize(2);
        for (int i = 0; i < 2; ++i) {
            auto& c = Clients[static_cast<std::size_t>(i)];
            c.Name = "Spieler" + std::to_string(i);
            c.Nr = 30 + i;
            // Each player's own data folder: the folder of the user named last is not kept.
            common::AnwendungsDatenZuruecksetzen();
            Starten(c);
        }
        // Spieler0 obeys Spieler1 as its administrator.
        Clients[0].P->Form->Werte->WriteString("Einstellungen", "Administratoren", "Spieler1");
        ListeVeroeffentlichen();
        for (auto& c : Clients) Anmelden(c);
        ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
        Ms += 301'000;
        for (auto& c : Clients) c.Netz().AnpingenTimer.Tick();
        ASSERT_TRUE(Pumpen([&] {
            for (auto& c : Clients)
                if (c.P->Form->RanglistenQuelleWaehlen() < 0) return false;
            return true;
        }));
    }
    bool Gezeigt(const std::string& teil) {
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(GanzprogrammDateiAnfrage, AMissingRankingListComesFromAnotherPlayersIntactCopy) {
    RaumAufbauen();
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    const std::string liste = "1;Anna;1200\r\n2;Bea;1100\r\n";
    fs::create_directories(a.Daten + "top");
    { std::ofstream(a.Daten + "top/vov26.txt", std::ios::binary) << liste; }
    a.P->Form->HerkunftSchreiben(a.Daten + "top/vov26.txt");
    // A copy that was changed after it arrived is never served.
    { std::ofstream(a.Daten + "top/vov2.txt", std::ios::binary) << "alt"; }
    a.P->Form->HerkunftSchreiben(a.Daten + "top/vov2.txt");
    { std::ofstream(a.Daten + "top/vov2.txt", std::ios::binary) << "geändert"; }

    b.P->Fenster->findChild<QAction*>("Ranglisten1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return fs::exists(b.Daten + "top/vov26.txt"); }));
    EXPECT_EQ(KvDateiLesen(b.Daten + "top/vov26.txt"), liste);
    EXPECT_EQ(KvDateiLesen(b.Daten + "tempFiles/vov26.txtDN"), common::MD5VonText(liste) + "\r\n");
    // The chain went through all sixteen lists and then to the web.
    ASSERT_TRUE(Pumpen([&] { return b.P->Form->RanglistenWebGeladen; }));
    EXPECT_FALSE(fs::exists(b.Daten + "top/vov2.txt"));

    // Asked again with the same copy, the server sends nothing new.
    const int downloads = b.P->Form->Werte->ReadInteger("Filedownload", "Nr", 0);
    EXPECT_EQ(downloads, 1);
    b.P->Form->DateiAnfordern("top\\vov26.txt", b.Netz().SpielerNummerVon("Spieler0"));
    for (int i = 0; i < 50; ++i) Pumpen([] { return false; }, 1);
    EXPECT_EQ(b.P->Form->Werte->ReadInteger("Filedownload", "Nr", 0), downloads);
}

TEST_F(GanzprogrammDateiAnfrage, AnAdministratorOnHisOwnLinkIsOfferedADataFileButNeverTheSettings) {
    RaumAufbauen();
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    { std::ofstream(a.Daten + "verbproto.txt", std::ios::binary) << "Protokoll\r\n"; }
    const std::string& ich = b.Netz().Spielerinnen[static_cast<std::size_t>(b.Netz().EigeneNummer)].Name;
    b.Netz().Routen.SendeDatenPaketAn(ich, "Spieler0", "GFILE&werte.txt", true, false);
    b.Netz().Routen.SendeDatenPaketAn(ich, "Spieler0", "GFILE&verbproto.txt", true, false);
    // The offer waits behind the "?" button; pressed, it asks the user (who declines).
    auto* fragen = b.P->Fenster->findChild<QPushButton*>("WDDButton");
    ASSERT_TRUE(Pumpen([&] { return fragen->isVisible(); }));
    Boxen->answers = {false};
    fragen->click();
    ASSERT_TRUE(Pumpen([&] { return Gezeigt("verbproto.txt"); }));
    EXPECT_NE(a.P->Form->Protokoll.ProtokollSpeicher.find("CSendeDieDatei verweigert: werte.txt"),
              std::string::npos);
    EXPECT_FALSE(Gezeigt("werte.txt"));

    // Spieler0 is no administrator of Spieler1: its request is refused.
    a.Netz().Routen.SendeDatenPaketAn("Spieler0", "Spieler1", "GFILE&verbproto.txt", true, false);
    ASSERT_TRUE(Pumpen([&] {
        return b.P->Form->Protokoll.ProtokollSpeicher.find(
                   "GFILE von Spieler0 über einen Umweg abgelehnt.") != std::string::npos;
    }));
}

// The administrator asks for the game program's kept debug lines and gets them as a data sheet;
// a sheet nobody asked for is not written, and a player who is no administrator is not answered.
TEST_F(GanzprogrammDateiAnfrage, TheDebugLinesGoOnlyToAnAdministratorWhoAskedForThem) {
    RaumAufbauen();
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    // The desktop's opener is a stand-in that does nothing.
    const std::string bin = b.Daten + "bin/";
    fs::create_directories(bin);
    { std::ofstream(bin + "xdg-open") << "#!/bin/sh\n"; }
    fs::permissions(bin + "xdg-open", fs::perms::owner_all);
    const std::string pfad = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + pfad).c_str(), 1);
    a.P->Form->DebugModus = true;
    a.P->Form->DebugAblauf("Karte gespielt: Schellen-Ass");
    const std::string blatt = b.Daten + "Daten/Debug.txt";
    const auto protokolliert = [](TClient& c, const std::string& text) {
        return c.P->Form->Protokoll.ProtokollSpeicher.find(text) != std::string::npos;
    };
    a.P->Form->DebugSenden("Spieler1");
    ASSERT_TRUE(Pumpen([&] { return protokolliert(b, "DEBUG DATA von Spieler0 nicht angefragt"); }));
    EXPECT_FALSE(fs::exists(blatt));
    b.P->Form->DebugAnfordern("Spieler0");
    ASSERT_TRUE(Pumpen([&] { return fs::exists(blatt); }));
    const std::string text = common::AnsiZuUtf8(common::DateiLesen(blatt).value_or(""));
    EXPECT_EQ(text.rfind("Debugdatenblatt von Spieler0\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("Karte gespielt: Schellen-Ass\r\n"), std::string::npos) << text;
    EXPECT_TRUE(b.P->Form->DebugAngefragt.empty());

    // Spieler0 is no administrator of Spieler1: its request gets nothing back.
    b.P->Form->DebugModus = true;
    b.P->Form->DebugAblauf("geheim");
    a.P->Form->DebugAnfordern("Spieler1");
    ASSERT_TRUE(
        Pumpen([&] { return protokolliert(b, "Sende DEBUG von Spieler0 über einen Umweg abgelehnt."); }));
    EXPECT_FALSE(fs::exists(a.Daten + "Daten/Debug.txt"));
    setenv("PATH", pfad.c_str(), 1);
}
