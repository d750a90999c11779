// A room of eight online clients, each built as main() builds it with its own data folder and a
// stand-in game program on its local link, logs in through the "Anmelden" button against the
// service's stand-in (a process of its own): all see each other and are linked; a ninth is refused
// by a ban; one logs off through the menu and the others see it leave; with the main web server
// down the second server takes the next log-in.
#include <QAction>

#include <algorithm>
#include <sstream>

#include "tests/kvonline/lobby/anmeldung_testhilfe.h"
#include "tests/kvonline/peer/raum.h"

using namespace kvonline::lobby::test;
using kvonline::peer::kSlots;
using kvonline::peer::test::TClient;
using kvonline::shell::TState;

namespace {

class GanzprogrammRaumAnmeldung : public ::testing::Test, public kvonline::peer::test::TRaum {
  protected:
    void SetUp() override {
        Oeffnen("127.0.0.1:9");
        Dienst = std::make_unique<kvonline::standin::test::TStandinProzess>(Ordner);
        const std::string host = Dienst->Host();
        WerteVorbereiten = [host](common::TMeinIniFile& w) { DienstEinstellen(w, host); };
    }
    void TearDown() override {
        Schliessen();
        Dienst.reset();
    }
    static std::string Passwort(const TClient& c) { return std::to_string(10 + c.Nr) + "-geheim"; }
    bool Online(TClient& c) { return c.P->Form->ClientZustand() == TState::Online; }
    // The client's table holds every other running client by name.
    bool SiehtAlle(TClient& a, const std::function<bool(const std::string&)>& ausser) {
        for (auto& b : Clients)
            if (&a != &b && b.P && !ausser(b.Name) && a.Netz().SpielerNummerVon(b.Name) < 0) return false;
        return true;
    }

    std::unique_ptr<kvonline::standin::test::TStandinProzess> Dienst;
};

TEST_F(GanzprogrammRaumAnmeldung,
       EightLogInThroughTheButtonTheBannedNinthIsRefusedOneLeavesAndTheSecondServerStandsIn) {
    Clients.resize(9);
    for (int i = 0; i < 9; ++i) {
        TClient& c = Clients[static_cast<std::size_t>(i)];
        c.Name = "Spieler" + std::to_string(i);
        c.Nr = i;
        Dienst->Befehl("konto " + c.Name + " " + Passwort(c));
        ASSERT_TRUE(Starten(c));
    }
    Dienst->Befehl("sperre Spieler8");
    const auto ohneNeun = [](const std::string& a, const std::string& b) {
        return a == "Spieler8" || b == "Spieler8";
    };

    for (auto& c : Clients) ASSERT_TRUE(PerKnopfAnmelden(*c.P, c.Name, Passwort(c))) << c.Name;
    // A second press while the first log-in runs finds the button disabled.
    EXPECT_FALSE(PerKnopfAnmelden(*Clients[0].P, Clients[0].Name, Passwort(Clients[0])));
    ASSERT_TRUE(Pumpen([&] {
        for (std::size_t i = 0; i < 8; ++i)
            if (!Online(Clients[i])) return false;
        return Clients[8].P->Form->ClientZustand() == TState::Offline && Vermascht(ohneNeun);
    }));
    for (std::size_t i = 0; i < 8; ++i) {
        TClient& c = Clients[i];
        EXPECT_TRUE(SiehtAlle(c, [](const std::string& n) { return n == "Spieler8"; })) << c.Name;
        // The game program learnt the name and the state; the caption names the room.
        EXPECT_NE(c.Duzo->Gefunden(206, c.Name + "&"), nullptr);
        EXPECT_NE(c.Duzo->Gefunden(237, "1"), nullptr);
        EXPECT_EQ(c.P->Fenster->windowTitle().toStdString(),
                  "Tavolina!! Online - Verbunden - " + c.Name + " - Plausch");
        EXPECT_EQ(c.P->Form->StartRaum, "Plausch");
    }
    // The service lists the room's members; the web server got each log-in as the form asks.
    std::vector<std::string> mitglieder;
    std::istringstream liste(Dienst->Abfrage("mitglieder Plausch"));
    for (std::string m; std::getline(liste, m, ',');) mitglieder.push_back(m);
    std::sort(mitglieder.begin(), mitglieder.end());
    EXPECT_EQ(mitglieder, (std::vector<std::string>{"Spieler0", "Spieler1", "Spieler2", "Spieler3",
                                                    "Spieler4", "Spieler5", "Spieler6", "Spieler7"}));
    const std::string koerper = Dienst->Abfrage("koerper login 0");
    EXPECT_EQ(koerper.rfind("kvName=Spieler", 0), 0u) << koerper;
    EXPECT_NE(koerper.find("&kvPasswort=1"), std::string::npos);
    EXPECT_NE(
        koerper.find("%2Dgeheim&kvBuild=" + std::to_string(Clients[0].P->Form->EigenerBuild) + "&LocalIP="),
        std::string::npos)
        << koerper;
    EXPECT_NE(koerper.find("&Status=ONL&PNum=%2D1&Raum=Plausch&HauptRaum=Plausch&NebenRaumNr=0&jt=1&TZ="),
              std::string::npos)
        << koerper;
    EXPECT_TRUE(koerper.ends_with("&Server=0")) << koerper;

    // The banned ninth saw the server's reason and stays out.
    bool gesperrt = false;
    for (const auto& b : Boxen->shown)
        gesperrt = gesperrt || (b.text.rfind("Fehler beim Anmelden.", 0) == 0 &&
                                b.text.find("Du bist vom Jassraum ausgeschlossen.") != std::string::npos);
    EXPECT_TRUE(gesperrt);
    EXPECT_TRUE(SiehtNiemand("Spieler8"));
    EXPECT_TRUE(Clients[8].P->Fenster->findChild<QPushButton*>("anmeld")->isEnabled());

    // One logs off through the menu: the others see it leave.
    auto* abmelden = Clients[3].P->Fenster->findChild<QAction*>("Abmelden1");
    ASSERT_NE(abmelden, nullptr);
    abmelden->trigger();
    ASSERT_TRUE(Pumpen(
        [&] { return Clients[3].P->Form->ClientZustand() == TState::Offline && SiehtNiemand("Spieler3"); }));
    EXPECT_NE(Clients[3].Duzo->Gefunden(237, "2"), nullptr);
    EXPECT_TRUE(Clients[3].P->Fenster->findChild<QPushButton*>("anmeld")->isEnabled());

    // The main web server is down; the ninth, no longer banned, comes in through the second server.
    Dienst->Befehl("web aus");
    Dienst->Befehl("entsperre Spieler8");
    ASSERT_TRUE(PerKnopfAnmelden(*Clients[8].P, "Spieler8", Passwort(Clients[8])));
    ASSERT_TRUE(Pumpen([&] { return Online(Clients[8]) && Links(Clients[8], "Spieler0") == 1; }));
    EXPECT_EQ(Clients[8].P->Form->Werte->ReadString("Login", "Via", ""), "2");
    EXPECT_EQ(Dienst->Abfrage("anzahl login2"), "1");
    EXPECT_NE(Dienst->Abfrage("koerper login2").find("name=Spieler8&passwort=18%2Dgeheim&raum=Plausch&LAN="),
              std::string::npos);

    // No password lies in the clear in a data folder or a trace tail.
    for (auto& c : Clients) {
        EXPECT_EQ(DateienMit(c.Daten, Passwort(c)), std::vector<std::string>{}) << c.Name;
        EXPECT_EQ(c.P->Form->Protokoll.ProtokollSpeicher.find(Passwort(c)), std::string::npos) << c.Name;
    }
}

}  // namespace
