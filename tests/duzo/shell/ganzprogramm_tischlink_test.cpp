// Four game programs built as main() builds them, each with its own data folder, link as one
// table on 127.0.0.1: the organiser listens on a port the system picks, three clients connect
// through the tests' proxy (split, delayed per line, damaged), get their seats, and the messages
// of every seat reach every other program once and in order through the organiser.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <filesystem>

#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "tests/duzo/shell/ereignisschleife_testhilfe.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/testproxy.h"

using namespace duzo::shell;

namespace {

class GanzprogrammTischLink : public ::testing::Test, protected duzo::shell::testhilfe::TEreignisschleife {
  protected:
    struct TSpieler {
        std::unique_ptr<TTempOrdner> Ordner;
        std::unique_ptr<TKommandozeile> Kommandozeile;
        std::unique_ptr<TNichtDoppeltStarten> Einzelstart;
        std::unique_ptr<TProgramm> P;
    };

    void SetUp() override {
        TestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        platform::setClockForTests([this] { return Ms; }, [this] { return 46000.5 + Ms / 86'400'000.0; });
        Dazu = [this] {
            if (Proxy) Proxy->Weiter();
        };
        for (auto& s : Spieler) {
            s.Ordner = std::make_unique<TTempOrdner>();
            ProgrammUmgebungSetzen(*s.Ordner);
            s.Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
            s.Einzelstart = std::make_unique<TNichtDoppeltStarten>();
            s.P = std::make_unique<TProgramm>();
            ProgrammAufbauen(*s.P, *s.Kommandozeile, *s.Einzelstart);
            ASSERT_FALSE(s.P->Form->BeendenAngefordert);
            s.P->Form->OptionenIni->WriteString("Internet", "Basis Port", "0");
            s.P->Form->OptionenIni->WriteString("LANIP", "Default", "0");
        }
    }
    void TearDown() override {
        std::filesystem::current_path(Arbeitsordner);
        Proxy.reset();
        for (auto& s : Spieler) s.P.reset();
        platform::ProcessMessages();
        platform::setClockForTests(nullptr, nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    TProgrammNetzDienste& Netz(int k) {
        return dynamic_cast<TProgrammNetzDienste&>(Spieler[k].P->Form->Netz);
    }
    duzo::network::TTcp& Link(int k) { return Netz(k).TischLink(); }

    // A second passes on the programs' clock; their link timers run.
    void Sekunde() {
        Ms += 1000;
        for (int k = 0; k < 4; ++k) Netz(k).TischNetz().Takt.Tick();
        for (int i = 0; i < 50; ++i) Drehen();
    }
    std::vector<std::string> Von(int k, int sitz, const std::string& marke) {
        std::vector<std::string> v;
        for (const auto& m : Netz(k).TischNetz().Zugestellt)
            if (m.rfind(std::to_string(sitz) + ":20:" + marke, 0) == 0) v.push_back(m);
        return v;
    }
    bool Vollstaendig(int anzahl, const std::string& marke) {
        for (int k = 0; k < 4; ++k)
            for (int sitz = 1; sitz <= 4; ++sitz)
                if (sitz != Link(k).EigenerSitz &&
                    Von(k, sitz, marke).size() < static_cast<std::size_t>(anzahl))
                    return false;
        return true;
    }
    void Austauschen(int anzahl, const std::string& marke) {
        for (int i = 0; i < anzahl; ++i)
            for (int k = 0; k < 4; ++k)
                Link(k).SendenAnAlle(20,
                                     marke + std::to_string(Link(k).EigenerSitz) + "-" + std::to_string(i));
    }
    void Pruefen(int anzahl, const std::string& marke) {
        for (int k = 0; k < 4; ++k)
            for (int sitz = 1; sitz <= 4; ++sitz) {
                if (sitz == Link(k).EigenerSitz) continue;
                std::vector<std::string> erwartet;
                for (int i = 0; i < anzahl; ++i)
                    erwartet.push_back(std::to_string(sitz) + ":20:" + marke + std::to_string(sitz) + "-" +
                                       std::to_string(i));
                EXPECT_EQ(Von(k, sitz, marke), erwartet) << "program " << k << " from seat " << sitz;
            }
    }

    std::filesystem::path Arbeitsordner;
    std::uint64_t Ms = 1'000'000;
    std::array<TSpieler, 4> Spieler;
    std::unique_ptr<duzo::test::TTestProxy> Proxy;
};

TEST_F(GanzprogrammTischLink, FourProgramsLinkAndExchangeMessagesThroughTheOrganiser) {
    // Each program opens the connection for a new table as its menu and the online client do.
    for (int k = 0; k < 4; ++k) Spieler[k].P->Form->MeldungsfensterSchliessen(1);
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(Link(k).VerbindungBereit()) << k;
    Link(0).AlsOrganisatorWarten(3);
    Proxy = std::make_unique<duzo::test::TTestProxy>(std::stoi(Link(0).ListenPortText));
    Proxy->Stueck = 9;
    Proxy->Verzoegerung = [](int verbindung) { return 2 * verbindung; };
    for (int k = 1; k < 4; ++k) {
        Link(k).AlsClientVerbinden("127.0.0.1", std::to_string(Proxy->Port()));
        ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
    }
    ASSERT_TRUE(Bis([&] {
        return Link(0).AlleVerbunden && Link(1).AlleVerbunden && Link(2).AlleVerbunden &&
               Link(3).AlleVerbunden;
    }));
    EXPECT_EQ(Link(1).EigenerSitz, 4);
    EXPECT_EQ(Link(3).EigenerSitz, 2);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Netz(k).IstNetzSpiel()) << k;
        for (int p = 1; p <= 4; ++p) EXPECT_TRUE(Netz(k).IstPositionVerbunden(p)) << k << " " << p;
    }
    EXPECT_TRUE(Netz(0).IstServer());
    EXPECT_FALSE(Netz(2).IstServer());
    // The table's status box tells the organiser to choose a game.
    EXPECT_EQ(Spieler[0].P->Form->Tisch.StatusBox,
              "Ihr PC ist Server. Wählen Sie ein Spiel aus dem Menu Duzo!");
    EXPECT_EQ(Netz(0).LinkSitzName(4), Netz(1).LinkSitzName(4));

    Austauschen(10, "a");
    ASSERT_TRUE(Bis([&] { return Vollstaendig(10, "a"); }));
    Pruefen(10, "a");

    // Damaged pieces on the lines: refused, and resent by the senders' timers.
    int stueck = 0;
    Proxy->Stoerung = [&](int, int, std::string& b) {
        if (++stueck % 30 == 0) b[b.size() / 2] ^= 0x33;
    };
    Austauschen(10, "b");
    for (int i = 0; i < 300; ++i) Drehen();
    Proxy->Stoerung = nullptr;
    for (int i = 0; i < 120 && !Vollstaendig(10, "b"); ++i) Sekunde();
    Pruefen(10, "b");
    EXPECT_NE(Netz(0).StatusblattVerbindungen().find("Leitung 2"), std::string::npos);

    // The online client's commands reach the link: the organiser names its port for a line to
    // rebuild (231), a seat's problem mark shows in the link picture (word "DuzoProblem").
    Spieler[0].P->Form->OnlineBefehlAusfuehren(231, {"x", "3"}, "x&3");
    EXPECT_EQ(Link(0).WiederaufbauLeitung, 3);
    const std::string name = Spieler[0].P->Form->Tisch.Namen().SitzName(2);
    Spieler[0].P->Form->OnlineBefehlAusfuehren(249, {"DuzoProblem", name, "1"}, "DuzoProblem&" + name + "&1");
    EXPECT_TRUE(Link(0).HatProblemMarke(2));

    // The program's close leaves the table: the others see its seat go; its own name box goes
    // with the table.
    TStartPanelFenster* panel = Spieler[3].P->StartPanel->Fenster;
    ASSERT_TRUE(panel->NamenBox()->isVisibleTo(panel));
    Spieler[3].P->Form->Netz.InternetAbbruch(12);
    ASSERT_TRUE(Bis([&] { return !Netz(0).IstPositionVerbunden(Link(0).SitzPosition[2]); }));
    EXPECT_FALSE(panel->NamenBox()->isVisibleTo(panel));
}

}  // namespace
