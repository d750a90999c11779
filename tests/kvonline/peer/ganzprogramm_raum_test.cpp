// A room of online clients on loopback, each built as main() builds it with its own data folder,
// its own ports and a stand-in game program on its local link. A stand-in web server gives the
// room's member list, which each client takes as the log-in hands it over. The clients link to
// each other, exchange their records, ping, notice one of them vanish and take it back when it
// returns. The uptime clock is the test's: nothing waits for a protocol timer.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "tests/kvonline/peer/raum_testhilfe.h"
#include "tests/platform/sntp_testhilfe.h"

using namespace kvonline::shell;
using kvonline::peer::kKeinPingWert;
using kvonline::peer::kSlots;
using namespace kvonline::peer::test;

namespace {

class GanzprogrammRaum : public kvonline::peer::test::TRaumFixture {};

}  // namespace

TEST_F(GanzprogrammRaum, ARoomOfEightMeshesExchangesRecordsPingsAndHealsWhenOneLeavesAndReturns) {
    Clients.resize(8);
    for (int i = 0; i < 8; ++i) {
        Clients[static_cast<std::size_t>(i)].Name = "Spieler" + std::to_string(i);
        Clients[static_cast<std::size_t>(i)].Nr = 10 + 3 * i;
        Starten(Clients[static_cast<std::size_t>(i)]);
    }
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));

    // The records: each slot holds the peer's own port, room and build.
    for (auto& a : Clients)
        for (auto& b : Clients) {
            if (&a == &b) continue;
            const auto& s =
                a.Netz().Spielerinnen[static_cast<std::size_t>(a.Netz().SpielerNummerVon(b.Name))];
            EXPECT_EQ(s.Port, std::to_string(b.Netz().ListenerPort()));
            EXPECT_EQ(s.Raum, "Jassraum");
            EXPECT_EQ(s.Build, b.P->Form->EigenerBuild);
            EXPECT_EQ(a.Netz().Spielerinnen[static_cast<std::size_t>(a.Nr)].Name, a.Name);
        }

    // The lobby's ping pass: every link gets its round trip.
    for (auto& c : Clients) c.Netz().AnpingenTimer.Tick();
    ASSERT_TRUE(Pumpen([&] {
        for (auto& a : Clients)
            for (auto& b : Clients)
                if (&a != &b &&
                    a.Netz().Spielerinnen[static_cast<std::size_t>(a.Netz().SpielerNummerVon(b.Name))].Ping ==
                        kKeinPingWert)
                    return false;
        return true;
    }));

    // A text of 1500 characters to all goes in the long form and arrives whole.
    const std::string lang(1500, 'x');
    Clients[0].Netz().GlobalSendeBefehl(97, lang);
    ASSERT_TRUE(Pumpen([&] {
        for (std::size_t i = 1; i < Clients.size(); ++i)
            if (Clients[i].P->Form->Werte->ReadString("VP97", "LastError", "") != lang) return false;
        return true;
    }));

    // The game program asks to connect: the client answers on the local link.
    Clients[1].Duzo->Senden(214, "");
    ASSERT_TRUE(Pumpen([&] { return Clients[1].Duzo->Gefunden(205, "") != nullptr; }));

    // The game program downloaded an update: the client asks, and No keeps it running.
    const auto gezeigt = [&](const std::string& text) {
        for (const auto& b : Boxen->shown)
            if (b.text == text) return true;
        return false;
    };
    Boxen->answers = {false};
    Clients[1].Duzo->Senden(250, "UPDATE VORHANDEN");
    ASSERT_TRUE(Pumpen([&] { return gezeigt("Soll das Update jetzt installiert werden?"); }));
    EXPECT_EQ(Clients[1].P->Form->ClientZustand(), TState::Online);
    // The menu entry of the finished-games statistics, while there are none.
    auto* werWieOft = Clients[1].P->Fenster->findChild<QAction*>("WievieleSpielewurdenzuEndegespielt1");
    ASSERT_NE(werWieOft, nullptr);
    werWieOft->trigger();
    EXPECT_TRUE(gezeigt("Momentan liegen leider keine aktuellen Daten vor."));

    // One client vanishes: the others close its slot.
    Beenden(Clients[3]);
    ASSERT_TRUE(Pumpen([&] { return SiehtNiemand("Spieler3"); }));
    // It comes back (on other ports) and rejoins the mesh.
    Starten(Clients[3]);
    ListeVeroeffentlichen();
    Anmelden(Clients[3]);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));

    // Closing saves the links of the PCs others can reach, and the own line last, in fixed columns.
    // The close's first step ends every link, the listener and the timers together: with the
    // listener left open a member still joining would link again.
    for (auto& sp : Clients[6].Netz().Spielerinnen) sp.CMarke = false;
    const std::string port6 = std::to_string(Clients[6].Netz().ListenerPort());
    Clients[6].P->Form->AlleVerbindungenSchliessen();
    Clients[6].P->Form->TimerBeenden();
    const std::string verbindungen = KvDateiLesen(Clients[6].Daten + "tempFiles/lastconnJassraum.txt");
    EXPECT_EQ(std::count(verbindungen.begin(), verbindungen.end(), '\n'), 8);
    EXPECT_NE(verbindungen.find("  28           127.0.0.1           127.0.0.1" +
                                std::string(10 - port6.size(), ' ') + port6 + "\r\n"),
              std::string::npos)
        << verbindungen;
    EXPECT_EQ(Clients[6].P->Form->Werte->ReadInteger("Conn", "JassraumEigeneNummer", -1), 28);
    ASSERT_TRUE(Pumpen([&] { return SiehtNiemand("Spieler6"); }));

    // The game program's fatal error takes its client offline; the others lose its links.
    Clients[5].Duzo->Senden(255, "");
    ASSERT_TRUE(Pumpen([&] { return Clients[5].P->Form->ClientZustand() == TState::Offline; }));
    EXPECT_EQ(Clients[5].Netz().AnzahlVerbundene(), 0);
    bool meldung = false;
    for (const auto& b : Boxen->shown)
        meldung = meldung || b.text.find("Schwerer Ausnahmefehler.") != std::string::npos;
    EXPECT_TRUE(meldung);
    ASSERT_TRUE(Pumpen([&] { return SiehtNiemand("Spieler5"); }));
}

// The two link windows and "Windows Einstellungen" of a client in a room of three, reached from the menu.
TEST_F(GanzprogrammRaum, TheLinkWindowsListTheRoomSortDumpAndKeepTheirOrder) {
    Clients.resize(3);
    for (int i = 0; i < 3; ++i) {
        Clients[static_cast<std::size_t>(i)].Name = "Spieler" + std::to_string(i);
        Clients[static_cast<std::size_t>(i)].Nr = 20 + i;
        Starten(Clients[static_cast<std::size_t>(i)]);
    }
    TClient& a = Clients[0];
    auto menu = [&](const char* name) {
        auto* aktion = a.P->Fenster->findChild<QAction*>(name);
        EXPECT_NE(aktion, nullptr) << name;
        if (aktion) aktion->trigger();
    };
    auto zeilen = [](QListWidget* l) {
        std::vector<std::string> z;
        for (int i = 0; i < l->count(); ++i) z.push_back(l->item(i)->text().toStdString());
        return z;
    };
    // Before the log-in there is nothing to show.
    menu("WelcherPCistwieschnell1");
    TSurfSpeedForm* surf = a.P->Fenster->SurfSpeedFenster();
    ASSERT_NE(surf, nullptr);
    EXPECT_EQ(zeilen(surf->Liste()), std::vector<std::string>{"Keine Verbindungen"});

    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    for (auto& c : Clients) c.Netz().AnpingenTimer.Tick();
    const auto gepingt = [&] {
        for (int s = 0; s < kSlots; ++s)
            if (a.Netz().SlotVerbunden(s) && a.Netz().Spielerinnen[s].Ping == kKeinPingWert) return false;
        return true;
    };
    ASSERT_TRUE(Pumpen(gepingt));

    // The name order lists the own slot and both peers, each with its reported mean ping or "-".
    for (QAction* s : surf->findChildren<QAction*>())
        if (s->text() == "nach Namen") s->trigger();
    auto namen = zeilen(surf->Liste());
    ASSERT_EQ(namen.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(namen[i].rfind("Spieler" + std::to_string(i) + " ", 0), 0u) << namen[i];
        EXPECT_EQ(namen[i].size(), namen[0].size() + (namen[i].back() == '?' ? 1 : 0)) << namen[i];
    }
    // A double click writes the list into the data folder.
    emit surf->Liste()->itemDoubleClicked(surf->Liste()->item(0));
    const std::string datei = KvDateiLesen(a.Daten + "vspeed.txt");
    EXPECT_EQ(datei.rfind("Verbindungsgeschwindigkeiten der PCs ", 0), 0u);
    EXPECT_NE(datei.find("\r\n\r\n" + namen[0] + "\r\n" + namen[1] + "\r\n" + namen[2] + "\r\n"),
              std::string::npos);
    // Closed and opened again, the window keeps its order and its height.
    surf->resize(300, 321);
    surf->close();
    ASSERT_TRUE(Pumpen([&] { return a.P->Fenster->SurfSpeedFenster() == nullptr; }));
    EXPECT_EQ(a.P->Form->Werte->ReadString("SurfSpeed", "Sortieren", ""), "NachName");
    menu("WelcherPCistwieschnell1");
    surf = a.P->Fenster->SurfSpeedFenster();
    EXPECT_EQ(surf->Sortierung, kvonline::peer::TSurfSortierung::NachName);
    EXPECT_EQ(surf->height(), 321);
    EXPECT_EQ(zeilen(surf->Liste()).size(), 3u);

    // The quality window: the own ping to each peer, the values in one column.
    menu("MeineVerbindungsqualitaet1");
    TVerbindungsQ* quali = a.P->Fenster->QualitaetsFenster();
    ASSERT_NE(quali, nullptr);
    ASSERT_TRUE(Pumpen([&] { return quali->Liste()->count() == 2; }));
    auto q = zeilen(quali->Liste());
    EXPECT_EQ(q[0].rfind("Spieler1 ", 0), 0u) << q[0];
    EXPECT_EQ(q[1].rfind("Spieler2 ", 0), 0u) << q[1];
    for (const auto& z : q)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(z.back())) || z.back() == '?') << z;
    emit quali->Liste()->itemDoubleClicked(quali->Liste()->item(0));
    EXPECT_EQ(KvDateiLesen(a.Daten + "ping.txt").rfind("Pingzeiten ", 0), 0u);
    // "Update" pings at once and refreshes; the timer gives the button back.
    quali->findChild<QPushButton*>("Button2")->click();
    EXPECT_FALSE(quali->findChild<QPushButton*>("Button2")->isEnabled());
    quali->anzeigetimer.Tick();
    EXPECT_TRUE(quali->findChild<QPushButton*>("Button2")->isEnabled());
    // Ticking the box keeps "open at log-in" and says so.
    quali->findChild<QCheckBox*>("CheckBox1")->click();
    EXPECT_TRUE(a.P->Form->Werte->ReadBool("Einstellungen", "VerbindungQZeigen", false));
    const auto gezeigt = [&](const std::string& teil) {
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(gezeigt("\"Verbindungsqualität\" angezeigt"));
    // Then the next log-in opens it again once it was closed.
    quali->close();
    ASSERT_TRUE(Pumpen([&] { return a.P->Fenster->QualitaetsFenster() == nullptr; }));
    menu("Abmelden1");
    auto* anmelden = a.P->Fenster->findChild<QPushButton*>("anmeld");
    ASSERT_TRUE(
        Pumpen([&] { return a.P->Form->ClientZustand() == TState::Offline && anmelden->isEnabled(); }));
    anmelden->click();
    ASSERT_TRUE(Pumpen([&] {
        return a.P->Fenster->QualitaetsFenster() != nullptr && a.P->Fenster->QualitaetsFenster()->isVisible();
    }));

    // "Windows Einstellungen": Linux has no such limit; the field stays empty, OK succeeds and writes
    // nothing.
    menu("WindowsEinstellungen1");
    TWindowsEinst* win = a.P->Fenster->WindowsEinstFenster();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->Feld()->text().isEmpty());
    EXPECT_FALSE(win->findChild<QPushButton*>("Button3")->isEnabled());
    Boxen->answers = {true};
    win->findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(gezeigt("Der Wert wurde geändert."));
    ASSERT_TRUE(Pumpen([&] { return a.P->Fenster->WindowsEinstFenster() == nullptr; }));
    EXPECT_FALSE(a.P->Form->Werte->SectionExists("Sockets"));
}

// "Server Einstellungen" from the menu: only online; the boxes show the settings, their notices
// come only for a box the user ticks, the port list appears with its buttons, and OK stores the
// switches, takes the flags over and announces them to the peer.
TEST_F(GanzprogrammRaum, TheServerSettingsWindowStoresTheRelaySwitchesAndAnnouncesThem) {
    Clients.resize(2);
    for (int i = 0; i < 2; ++i) {
        Clients[static_cast<std::size_t>(i)].Name = "Spieler" + std::to_string(i);
        Clients[static_cast<std::size_t>(i)].Nr = 30 + i;
        Starten(Clients[static_cast<std::size_t>(i)]);
    }
    TClient& a = Clients[0];
    auto* menu = a.P->Fenster->findChild<QAction*>("ServerButton");
    ASSERT_NE(menu, nullptr);
    const auto gezeigt = [&](const std::string& teil) {
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    };
    menu->trigger();
    EXPECT_TRUE(gezeigt("Sie müssen zuerst \"Anmelden\" drücken."));
    EXPECT_EQ(a.P->Fenster->ServerEinstellungenFenster(), nullptr);

    a.P->Form->Werte->WriteString("VServer", "VSWSAutoEin", "1");
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    menu->trigger();
    EXPECT_TRUE(gezeigt("In diesem Menu musst du in der Regel KEINE Einstellungen vornehmen."));
    TVServerForm* f = a.P->Fenster->ServerEinstellungenFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), "Server Einstellungen");
    // The defaults, and no notice while the boxes were filled; no port list yet.
    EXPECT_TRUE(f->wirsehenalle->isChecked());
    EXPECT_TRUE(f->autovserver->isChecked());
    EXPECT_TRUE(f->pingproblembox->isChecked());
    EXPECT_FALSE(f->vserverok->isChecked() || f->serverwillvserver->isChecked() || f->immerCBox->isChecked());
    EXPECT_FALSE(gezeigt("TIPP"));
    EXPECT_FALSE(f->filebutton->isVisible());

    // The port list: its notice, the file with the LAN address and the listener's port, the buttons.
    f->lanipportbox->click();
    EXPECT_TRUE(gezeigt("Falls Ihr Modem/Router Ihrem PC nicht immer die gleiche LAN IP Adresse vergibt"));
    const common::TMeinIniFile liste(a.Daten + "portliste.txt");
    EXPECT_EQ(liste.ReadInteger(a.Netz().GetLANIP(), "Port", 0), a.Netz().ListenerPort());
    EXPECT_TRUE(f->filebutton->isVisible());
    EXPECT_TRUE(f->serverwillvserver->isChecked());
    // Deleting the list hides its buttons and clears the box.
    f->listeloeschen->click();
    EXPECT_FALSE(std::filesystem::exists(a.Daten + "portliste.txt"));
    EXPECT_FALSE(f->listeloeschen->isVisible());
    EXPECT_FALSE(f->lanipportbox->isChecked());
    // "PC mit C": the notice, then the question; No clears the box.
    Boxen->answers = {false};
    f->immerCBox->click();
    EXPECT_TRUE(gezeigt("TIPP: Hier KEINEN Haken setzen"));
    EXPECT_FALSE(f->immerCBox->isChecked());

    // "LAN Adapter wählen": the warning, then the adapter window.
    f->findChild<QPushButton*>("Button4")->click();
    EXPECT_TRUE(gezeigt("Hier müssen Sie nur dann Änderungen vornehmen"));
    ASSERT_NE(a.P->Fenster->LANAdapterFenster(), nullptr);
    a.P->Fenster->LANAdapterFenster()->close();

    // "... immer" and the trigger; OK stores them, deletes the marker and tells the peer.
    f->vserverok->click();
    f->conntrigger->click();
    EXPECT_TRUE(gezeigt("Verbindungstrigger verfügt"));
    f->findChild<QPushButton*>("Button1")->click();
    ASSERT_TRUE(Pumpen([&] { return a.P->Fenster->ServerEinstellungenFenster() == nullptr; }));
    const auto& w = *a.P->Form->Werte;
    EXPECT_TRUE(w.ReadBool("VServer", "Einschalten", false));
    EXPECT_TRUE(w.ReadBool("VServer", "ConnTrigger", false));
    EXPECT_TRUE(w.ReadBool("VServer", "ServerWillVServer3", false));
    EXPECT_FALSE(w.ReadBool("VServer", "ImmerMitC", true));
    EXPECT_EQ(w.ReadString("VServer", "VSWSAutoEin", "weg"), "weg");
    auto& b = Clients[1].Netz();
    ASSERT_TRUE(Pumpen([&] {
        const int s = b.SpielerNummerVon("Spieler0");
        return s >= 0 && b.Spielerinnen[static_cast<std::size_t>(s)].VServer &&
               b.Spielerinnen[static_cast<std::size_t>(s)].VermittlungsFlag;
    }));
}

// An administrator's "INFO": the player's connection protocol comes back as a file word and is kept
// on the administrator's PC under the player's name.
TEST_F(GanzprogrammRaum, TheConnectionProtocolAskedByAnAdministratorArrivesAsAFile) {
    Clients.resize(2);
    for (int i = 0; i < 2; ++i) {
        Clients[static_cast<std::size_t>(i)].Name = "Spieler" + std::to_string(i);
        Clients[static_cast<std::size_t>(i)].Nr = 50 + i;
        Starten(Clients[static_cast<std::size_t>(i)]);
    }
    TClient& a = Clients[0];
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    a.P->Form->AdminFlagge[0] = true;
    Clients[1].Netz().Administratoren = {"Spieler0"};
    a.Netz().SendeBefehlAn(98, a.Netz().SpielerNummerVon("Spieler1"), "INFO");
    const std::string datei = a.Daten + "tempFiles/ADMIN/Spieler1verbproto.txt";
    ASSERT_TRUE(Pumpen([&] { return KvDateiLesen(datei).find("Meldungen : ") != std::string::npos; }));
    EXPECT_EQ(KvDateiLesen(datei), KvDateiLesen(Clients[1].Daten + "verbproto.txt"));
}

// A client that asked a time server tells the room; the others ask it back and take its time, and
// a large correction moves their log-in times, which the room learns.
TEST_F(GanzprogrammRaum, AClockSetByATimeServerSpreadsToTheRoom) {
    Clients.resize(2);
    for (int i = 0; i < 2; ++i) {
        Clients[static_cast<std::size_t>(i)].Name = "Spieler" + std::to_string(i);
        Clients[static_cast<std::size_t>(i)].Nr = 40 + i;
        Starten(Clients[static_cast<std::size_t>(i)]);
    }
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    const auto pc = [&] { return 46000.0 + static_cast<double>(Ms) / 86400000.0; };
    // The time server is 90 seconds ahead of the PCs.
    TTestZeitServer server;
    server.Setzen(pc() + 90 / 86400.0);
    a.P->Form->Werte->WriteString("Einstellungen", "Zeitserver", server.Adresse());
    a.P->Form->UhrSynchronisieren();
    EXPECT_EQ(server.Fragen, 1);
    EXPECT_NEAR(a.P->Form->ServerZeitGMT(), pc() + 90 / 86400.0, 1e-8);
    const auto& bb = b.Netz().Spielerinnen[static_cast<std::size_t>(b.Netz().EigeneNummer)];
    ASSERT_TRUE(Pumpen([&] { return bb.ZeitGuete > 0; }));
    EXPECT_LT(bb.ZeitGuete, 1000);
    EXPECT_NEAR(b.P->Form->ServerZeitGMT(), a.P->Form->ServerZeitGMT(), 1 / 86400.0);
    // Its game program learns the new base.
    char basis[48];
    std::snprintf(basis, sizeof basis, "%.10f", b.P->Form->SyncUhr.ServerZeitBasis);
    EXPECT_TRUE(Pumpen([&] { return b.Duzo->Gefunden(247, basis) != nullptr; })) << basis;
    // The room learns its moved log-in time.
    const auto bei = [&](TClient& wer, const std::string& name) -> const kvonline::peer::TSpielerin* {
        for (const auto& sp : wer.Netz().Spielerinnen)
            if (sp.Name == name) return &sp;
        return nullptr;
    };
    ASSERT_NE(bei(a, b.Name), nullptr);
    EXPECT_TRUE(Pumpen([&] { return std::fabs(bei(a, b.Name)->LoginZeit - bb.LoginZeit) < 1e-8; }));
    EXPECT_GT(bb.LoginZeit, pc() + 60 / 86400.0 - (Ms - b.Netz().ListeTick) / 86400000.0);
}

// The hidden diagnostic button closes the links that still hold data the system has not taken;
// the others stay.
TEST_F(GanzprogrammRaum, TheHiddenDiagnosticButtonClosesOnlyTheLinksWithUnsentData) {
    Clients.resize(3);
    for (int i = 0; i < 3; ++i) {
        Clients[static_cast<std::size_t>(i)].Name = "Spieler" + std::to_string(i);
        Clients[static_cast<std::size_t>(i)].Nr = 40 + i;
        Starten(Clients[static_cast<std::size_t>(i)]);
    }
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    auto& a = Clients[0];
    auto* knopf = a.P->Fenster->findChild<QPushButton*>("Button29");
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(knopf->isVisible());
    auto& netz = a.Netz();
    const int eins = netz.SpielerNummerVon("Spieler1");
    netz.SendeBefehlAn(68, eins, std::string(64 << 20, 'x'));
    knopf->click();
    EXPECT_FALSE(netz.SlotVerbunden(eins) &&
                 netz.Spielerinnen[static_cast<std::size_t>(eins)].Name == "Spieler1");
    EXPECT_EQ(Links(a, "Spieler2"), 1);
    EXPECT_NE(a.P->Form->Protokoll.ProtokollSpeicher.find(
                  "!!! Verbindungsproblem  SchliessenNotAllSentVerbindungen"),
              std::string::npos);
}

// The organiser's game program reports its table link's port (227); a player seated at that table
// gets it with the answer to the seat request.
TEST_F(GanzprogrammRaum, TheTablePortTheGameProgramReportsGoesToThePlayersItSeats) {
    ClientsStarten(2, 20, 1);
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    auto& org = Clients[0];
    auto& gast = Clients[1];
    // The lobby opens the table under its number; the game program listens and says so.
    org.Netz().Spielerinnen[static_cast<std::size_t>(org.Netz().EigeneNummer)].SpielNummer = "Spieler0-1";
    org.Duzo->Senden(209, "");
    org.Duzo->Senden(227, "8123");
    ASSERT_TRUE(Pumpen([&] {
        const int s = gast.Netz().SpielerNummerVon("Spieler0");
        return s >= 0 && gast.Netz().Spielerinnen[static_cast<std::size_t>(s)].Status ==
                             kvonline::peer::TStatus::OffenesSpiel;
    }));
    gast.Netz().SendeBefehlAn(4, gast.Netz().SpielerNummerVon("Spieler0"), "Spieler0-1");
    ASSERT_TRUE(Pumpen([&] {
        return gast.P->Form->Protokoll.ProtokollSpeicher.find(
                   "Wir erhalten Meldung bzgl. Spiel Spieler0-1") != std::string::npos;
    }));
    EXPECT_EQ(gast.Netz().DuzoPort, "8123");
}

// A peer whose frames come faster than they are worked off: the data event that would take its
// buffer past the bound drops the link, the diagnostics count it for the player (code 9), and with
// the last link gone the C players known through it go too.
TEST_F(GanzprogrammRaum, ALinkWhoseBacklogWouldPassTheBoundIsDroppedAndCounted) {
    ClientsStarten(2, 20, 1);
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    auto& a = Clients[0].Netz();
    a.CRouten.CSpielerinnen[3].Name = "Zora";
    const int slot = a.SpielerNummerVon("Spieler1");
    const std::string rahmen = kvonline::peer::PeerRahmen(68, "7&" + std::string(74, 'x'));
    std::string flut;
    while (flut.size() <= kvonline::peer::kEmpfangsPufferGrenze) flut += rahmen;
    // One data event as the socket delivers it.
    a.DatenEmpfangen(slot, flut);
    EXPECT_FALSE(a.SlotVerbunden(slot));
    const common::TMeinIniFile dserr(Clients[0].Daten + "tempFiles/Verbindungen/dserr.txt");
    EXPECT_EQ(dserr.ReadInteger("Spieler1", "9", 0), 1);
    EXPECT_TRUE(a.CRouten.CSpielerinnen[3].Name.empty());
    ASSERT_TRUE(Pumpen([&] { return SiehtNiemand("Spieler0"); }));
}
