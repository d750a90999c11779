// Files between the clients of a room on loopback, each built as main() builds it: a sender and
// a receiver that cannot link to each other, two players who hold the same file and serve it as
// mirrors, everything in routed packets through the relays of the mesh. The sender leaves before
// the file is complete; the mirrors finish it.
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <random>

#include "common/md5.h"
#include "tests/kvonline/peer/raum_testhilfe.h"

using namespace kvonline::peer::test;
using kvonline::peer::kSlots;
namespace fs = std::filesystem;

namespace {

class GanzprogrammDateitausch : public TRaumFixture {
  protected:
    // Spieler1 (the sender) and Spieler2 (the receiver) never link.
    static bool Verboten(const std::string& a, const std::string& b) {
        return (a == "Spieler1" && b == "Spieler2") || (a == "Spieler2" && b == "Spieler1");
    }
    void Raum(int n) {
        ClientsStarten(n, 10, 3);
        for (auto& c : Clients)
            RouterStellen(c,
                          [ziel = c.Name](const std::string& anrufer) { return !Verboten(ziel, anrufer); });
        ListeVeroeffentlichen();
        for (auto& c : Clients) Anmelden(c);
        ASSERT_TRUE(Pumpen([&] { return Vermascht(Verboten); }));
    }
    QPushButton* Knopf(TClient& c, const char* name) { return c.P->Fenster->findChild<QPushButton*>(name); }
    // The chunks the receiver holds, by its chunk map.
    int Stuecke(TClient& c, const std::string& code) {
        std::ifstream ein(c.Daten + "p2p/dat/R" + code + ".dat", std::ios::binary);
        const std::string karte{std::istreambuf_iterator<char>(ein), {}};
        return static_cast<int>(std::count(karte.begin(), karte.end(), '1'));
    }
    // Drops the files on the line of `spieler` in the list, as the desktop does; false when no line
    // names the player or the list refuses them.
    static bool Ablegen(QListWidget* liste, const std::string& spieler,
                        const std::vector<std::string>& dateien) {
        for (int i = 0; i < liste->count(); ++i) {
            QListWidgetItem* it = liste->item(i);
            if (it->text().toStdString().find(spieler) == std::string::npos) continue;
            QMimeData mime;
            QList<QUrl> urls;
            for (const auto& d : dateien) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(d)));
            mime.setUrls(urls);
            const QPoint pos = liste->visualItemRect(it).center();
            QDragEnterEvent hinein(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(liste->viewport(), &hinein);
            if (!hinein.isAccepted()) return false;
            QDropEvent ab(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(liste->viewport(), &ab);
            return ab.isAccepted();
        }
        return false;
    }
    static void MenuPunkt(TClient& c, const char* name) {
        QAction* a = c.P->Fenster->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    static std::string Zufallsdatei(const std::string& pfad, std::size_t groesse, unsigned saat) {
        std::string inhalt(groesse, '\0');
        std::mt19937 z(saat);
        for (auto& c : inhalt) c = static_cast<char>(z());
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return inhalt;
    }
    static std::string Lesen(const std::string& pfad) {
        std::ifstream ein(pfad, std::ios::binary);
        return {std::istreambuf_iterator<char>(ein), {}};
    }
};

}  // namespace

TEST_F(GanzprogrammDateitausch, AFileCrossesTheRoomThroughRelaysAndMirrorsFinishItAfterTheSenderLeaves) {
    Raum(4);
    // The same 3 MB file lies with the sender and with the two players who will serve as mirrors.
    std::string inhalt(3 * 1024 * 1024 + 1000, '\0');
    std::mt19937 z(50);
    for (auto& c : inhalt) c = static_cast<char>(z());
    for (int i : {0, 1, 3}) {
        std::ofstream(Clients[static_cast<std::size_t>(i)].Daten + "Ferien.pdf", std::ios::binary) << inhalt;
    }
    const std::string code =
        common::MD5VonDatei(Clients[1].Daten + "Ferien.pdf") + std::to_string(inhalt.size());
    auto& sender = *Clients[1].P->Form;
    auto& empfaenger = *Clients[2].P->Form;
    // The mirrors offered it to each other before (the offers wait unasked).
    Clients[0].P->Form->P2PSendeMehrereDateien({Clients[0].Daten + "Ferien.pdf"}, "Spieler3");
    Clients[3].P->Form->P2PSendeMehrereDateien({Clients[3].Daten + "Ferien.pdf"}, "Spieler0");

    // The sender drops the file on the receiver, who is no linked player of its own.
    sender.P2PSendeMehrereDateien({Clients[1].Daten + "Ferien.pdf"}, "Spieler2");
    ASSERT_TRUE(Pumpen([&] { return Knopf(Clients[2], "WDDButton")->isVisible(); }));
    EXPECT_FALSE(Knopf(Clients[2], "datButton")->isVisible());
    // "?" asks the offer: the receiver wants it.
    Boxen->answers = {true};
    Knopf(Clients[2], "WDDButton")->click();
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_NE(
        Boxen->shown.back().text.find("Spieler1 möchte dir die folgende Datei senden:\n\nFerien.pdf, 3.0MB"),
        std::string::npos)
        << Boxen->shown.back().text;
    ASSERT_TRUE(empfaenger.Dateitausch->JobDa(code));

    // Once a third has come, the sender leaves; the two mirrors hold the file.
    ASSERT_TRUE(Pumpen([&] { return Stuecke(Clients[2], code) > 130; }));
    Beenden(Clients[1]);
    ASSERT_TRUE(Pumpen([&] { return !empfaenger.Dateitausch->Abgelegt.empty(); }));
    const std::string ziel = empfaenger.Dateitausch->Abgelegt.front();
    EXPECT_EQ(ziel, Clients[2].Daten + "p2p/rec/GesendetVon/Spieler1/Ferien.pdf");
    EXPECT_EQ(common::MD5VonDatei(ziel), code.substr(0, 32));
    EXPECT_EQ(fs::file_size(ziel), inhalt.size());
    // Both mirrors were asked for chunks; the job is done; the received file is never executable.
    const auto& mirrors = empfaenger.Dateitausch->Mirrors[code];
    for (const char* m : {"Spieler0", "Spieler3"}) {
        EXPECT_NE(std::find(mirrors.begin(), mirrors.end(), m), mirrors.end()) << m;
        EXPECT_TRUE(empfaenger.Dateitausch->Quellen.count(m)) << m;
    }
    EXPECT_FALSE(empfaenger.Dateitausch->JobDa(code));
    EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::owner_exec, fs::perms::none);
    // Links to it among all files and the new ones; the offer is kept as done.
    EXPECT_EQ(fs::read_symlink(Clients[2].Daten + "p2p/rec/AlleDateien/Ferien.pdf"), ziel);
    EXPECT_EQ(fs::read_symlink(Clients[2].Daten + "p2p/rec/neu/Ferien.pdf"), ziel);
    EXPECT_TRUE(fs::exists(Clients[2].Daten + "p2p/dat/D" + code + ".txt"));
    EXPECT_FALSE(fs::exists(Clients[2].Daten + "p2p/dat/J" + code + ".txt"));

    // "DAT" offers it for opening (text 388); the user declines and the button goes.
    ASSERT_TRUE(Pumpen([&] { return Knopf(Clients[2], "datButton")->isVisible(); }));
    Boxen->answers = {false};
    Knopf(Clients[2], "datButton")->click();
    EXPECT_EQ(Boxen->shown.back().text,
              "Spieler1 hat dir die Datei Ferien.pdf gesendet.\n\nSoll die Datei "
              "geöffnet werden?");
    EXPECT_FALSE(Knopf(Clients[2], "datButton")->isVisible());

    // The same offer again finds the file here and asks nothing.
    Clients[3].P->Form->P2PSendeMehrereDateien({Clients[3].Daten + "Ferien.pdf"}, "Spieler2");
    const auto gefragt = Boxen->shown.size();
    ASSERT_TRUE(Pumpen([&] {
        common::TMeinIniFile fertig(Clients[2].Daten + "p2p/dat/D" + code + ".txt");
        return fertig.ReadString("Spieler3", "en", "") == "Ferien.pdf";
    }));
    Pumpen([] { return false; }, 50);
    EXPECT_FALSE(Knopf(Clients[2], "WDDButton")->isVisible());
    EXPECT_EQ(Boxen->shown.size(), gefragt);
}

// The user opens "Welcher PC ist wie schnell im Netz?" and drags a file onto a player's line; that
// player is asked and receives it. Several files at once go with one question of the sender
// ("p2pSendeBest"); the own line and a line without a player take nothing.
TEST_F(GanzprogrammDateitausch, FilesDroppedOnAPlayersLineOfTheLinkWindowsAreOfferedToThatPlayer) {
    Raum(2);
    auto& sender = Clients[0];
    auto& empfaenger = *Clients[1].P->Form;
    const std::string brief = Zufallsdatei(sender.Daten + "Brief.txt", 20000, 7);
    MenuPunkt(sender, "WelcherPCistwieschnell1");
    auto* speed = sender.P->Fenster->SurfSpeedFenster();
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(Pumpen([&] { return speed->Liste()->findItems("Spieler1", Qt::MatchContains).size() == 1; }));
    EXPECT_FALSE(Ablegen(speed->Liste(), "Spieler0", {sender.Daten + "Brief.txt"}));
    ASSERT_TRUE(Ablegen(speed->Liste(), "Spieler1", {sender.Daten + "Brief.txt"}));

    ASSERT_TRUE(Pumpen([&] { return Knopf(Clients[1], "WDDButton")->isVisible(); }));
    Boxen->answers = {true};
    Knopf(Clients[1], "WDDButton")->click();
    EXPECT_NE(
        Boxen->shown.back().text.find("Spieler0 möchte dir die folgende Datei senden:\n\nBrief.txt, 19.5KB"),
        std::string::npos)
        << Boxen->shown.back().text;
    ASSERT_TRUE(Pumpen([&] { return !empfaenger.Dateitausch->Abgelegt.empty(); }));
    EXPECT_EQ(empfaenger.Dateitausch->Abgelegt.front(),
              Clients[1].Daten + "p2p/rec/GesendetVon/Spieler0/Brief.txt");
    EXPECT_EQ(Lesen(empfaenger.Dateitausch->Abgelegt.front()), brief);

    // Two files on the quality window's line: the sender is asked once, then both are offered.
    Zufallsdatei(sender.Daten + "a.txt", 100, 1);
    Zufallsdatei(sender.Daten + "b.txt", 200, 2);
    sender.P->Form->Werte->WriteBool("Einstellungen", "p2pSendeBest", true);
    MenuPunkt(sender, "MeineVerbindungsqualitaet1");
    auto* quali = sender.P->Fenster->QualitaetsFenster();
    ASSERT_NE(quali, nullptr);
    ASSERT_TRUE(Pumpen([&] {
        quali->QualitaetAnzeigen(true);
        return quali->Liste()->findItems("Spieler1", Qt::MatchContains).size() == 1;
    }));
    const auto gefragt = Boxen->shown.size();
    Boxen->answers = {true};
    ASSERT_TRUE(Ablegen(quali->Liste(), "Spieler1", {sender.Daten + "a.txt", sender.Daten + "b.txt"}));
    ASSERT_EQ(Boxen->shown.size(), gefragt + 1);
    EXPECT_EQ(Boxen->shown.back().text, "Willst du die 2 Dateien an Spieler1 senden?");
    ASSERT_TRUE(Pumpen([&] {
        int angebote = 0;
        for (const auto& e : fs::directory_iterator(Clients[1].Daten + "p2p/dat"))
            angebote += e.path().filename().string().front() == 'J';
        return angebote == 2;
    }));
}

// A player seen only as a C player carries its exchange state in the C-player table: while it
// says "off" nothing is sent (text 392); its state word "P2P&1", as the routed-packet dispatcher
// hands it over, switches it on there and the offer goes out.
TEST_F(GanzprogrammDateitausch, TheExchangeStateOfACPlayerComesFromItsEntryAndItsStateWord) {
    Raum(3);
    auto& sender = *Clients[1].P->Form;
    Zufallsdatei(Clients[1].Daten + "Bild.png", 5000, 3);
    const std::string code = common::MD5VonDatei(Clients[1].Daten + "Bild.png") + "5000";
    sender.Netz->CRouten.CSpielerinnen[5].Name = "Spieler2";
    sender.Netz->CRouten.CSpielerinnen[5].P2PZustand = 0;

    const auto gefragt = Boxen->shown.size();
    sender.P2PSendeMehrereDateien({Clients[1].Daten + "Bild.png"}, "Spieler2");
    ASSERT_EQ(Boxen->shown.size(), gefragt + 1);
    EXPECT_EQ(Boxen->shown.back().text, "Spieler2 will momentan keine Dateien austauschen.");
    Pumpen([] { return false; }, 20);
    EXPECT_FALSE(fs::exists(Clients[1].Daten + "p2p/snt/" + code + ".dat"));

    sender.Dateitausch->WortVerarbeiten("Spieler2", "P2P", "1");
    EXPECT_EQ(sender.Netz->CRouten.CSpielerinnen[5].P2PZustand, 1);
    sender.P2PSendeMehrereDateien({Clients[1].Daten + "Bild.png"}, "Spieler2");
    ASSERT_TRUE(Pumpen([&] { return fs::exists(Clients[1].Daten + "p2p/snt/" + code + ".dat"); }));
    EXPECT_EQ(Boxen->shown.size(), gefragt + 1);
}

// A player known only through the relay-server list carries its exchange state in its entry there:
// unknown until that player tells it, so nothing is sent (text 392); its own "P2P" state word goes
// to the players of its relay-server list too, switches it on and the offer arrives; "NM" switches
// it off again.
TEST_F(GanzprogrammDateitausch, TheExchangeStateOfARelayListedPlayerComesFromItsEntryAndItsStateWord) {
    Raum(3);
    auto& sender = *Clients[1].P->Form;
    auto& empfaenger = *Clients[2].P->Form;
    Zufallsdatei(Clients[1].Daten + "Bild.png", 5000, 3);
    const std::string code = common::MD5VonDatei(Clients[1].Daten + "Bild.png") + "5000";
    // Each is reported to the other by the list server Spieler0.
    const auto melden = [](kvonline::shell::TkvOnlineForm& bei, const std::string& name, int i) {
        auto& v = bei.Netz->VS.VSpielerinnen[static_cast<std::size_t>(i)];
        v.Name = name;
        v.Router = "Spieler0";
        bei.Netz->VS.VSRouter[name] = "Spieler0";
    };
    melden(sender, "Spieler2", 7);
    melden(empfaenger, "Spieler1", 3);
    const auto& eintrag = sender.Netz->VS.VSpielerinnen[7];
    EXPECT_EQ(eintrag.P2PZustand, 2);

    const auto gefragt = Boxen->shown.size();
    sender.P2PSendeMehrereDateien({Clients[1].Daten + "Bild.png"}, "Spieler2");
    ASSERT_EQ(Boxen->shown.size(), gefragt + 1);
    EXPECT_EQ(Boxen->shown.back().text, "Spieler2 will momentan keine Dateien austauschen.");

    empfaenger.P2PStatusSenden();
    ASSERT_TRUE(Pumpen([&] { return eintrag.P2PZustand == 1; }));
    sender.P2PSendeMehrereDateien({Clients[1].Daten + "Bild.png"}, "Spieler2");
    ASSERT_TRUE(Pumpen([&] { return Knopf(Clients[2], "WDDButton")->isVisible(); }));
    EXPECT_EQ(Boxen->shown.size(), gefragt + 1);
    EXPECT_TRUE(fs::exists(Clients[2].Daten + "p2p/dat/J" + code + ".txt"));

    sender.Dateitausch->WortVerarbeiten("Spieler2", "NM", code);
    EXPECT_EQ(eintrag.P2PZustand, 0);
}

// During play on a slow line the exchange holds back: an accepted file waits. When the own player
// is back in the room the download goes on at once.
TEST_F(GanzprogrammDateitausch, AnAcceptedFileWaitsDuringPlayAndComesWhenThePlayerWaitsAgain) {
    Raum(2);
    auto& empfaenger = *Clients[1].P->Form;
    auto& netz = *empfaenger.Netz;
    const std::string brief = Zufallsdatei(Clients[0].Daten + "Brief.txt", 50000, 9);
    netz.SetzeStatusVon(netz.EigeneNummer, kvonline::peer::TStatus::SpielLaeuft, 0);
    netz.Spielerinnen[static_cast<std::size_t>(netz.EigeneNummer)].MittelPing = 900;

    Clients[0].P->Form->P2PSendeMehrereDateien({Clients[0].Daten + "Brief.txt"}, "Spieler1");
    ASSERT_TRUE(Pumpen([&] { return Knopf(Clients[1], "WDDButton")->isVisible(); }));
    Boxen->answers = {true};
    Knopf(Clients[1], "WDDButton")->click();
    const std::string code = common::MD5VonDatei(Clients[0].Daten + "Brief.txt") + "50000";
    ASSERT_TRUE(empfaenger.Dateitausch->JobDa(code));
    Pumpen([] { return false; }, 100);
    EXPECT_FALSE(fs::exists(Clients[1].Daten + "p2p/dat/" + code + ".dat"));

    netz.SetzeStatusVon(netz.EigeneNummer, kvonline::peer::TStatus::Warten, 0);
    ASSERT_TRUE(Pumpen([&] { return !empfaenger.Dateitausch->Abgelegt.empty(); }, 500));
    EXPECT_EQ(Lesen(empfaenger.Dateitausch->Abgelegt.front()), brief);
}
