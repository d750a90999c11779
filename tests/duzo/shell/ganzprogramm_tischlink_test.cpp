// Four game programs built as main() builds them, each with its own data folder, link as one
// table on 127.0.0.1: the organiser listens on a port the system picks, three clients connect
// through the tests' proxy (split, delayed per line, damaged), get their seats, and the messages
// of every seat reach every other program once and in order through the organiser. A table set up
// through the wizard on the machine's own address; a hostile seat's batches and seat claims on its
// real line; the internet options dialog where the user left it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>

#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/verbindungsfenster.h"
#include "duzo/table/tischfenster.h"
#include "platform/clock.h"
#include "platform/dialoge.h"
#include "platform/messages.h"
#include "platform/sockets.h"
#include "tests/duzo/shell/bildschirmbild.h"
#include "tests/duzo/shell/ereignisschleife_testhilfe.h"
#include "tests/duzo/shell/menuwahl_testhilfe.h"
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
        platform::setDialogHandler(nullptr);
        platform::setClockForTests(nullptr, nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    // Chooses an entry of program k's menu as a user does.
    void Waehlen(int k, const char* menu, const char* eintrag) {
        testhilfe::MenuEintragWaehlen(*Spieler[k].P, menu, eintrag);
    }
    // Each program opens the connection for a new table as its menu and the online client do;
    // the clients connect through the proxy (pieces of that size, each line's delay).
    void Verbinden(
        std::size_t stueck = 0, std::function<int(int)> verzoegerung = [](int) { return 0; }) {
        for (int k = 0; k < 4; ++k) Spieler[k].P->Form->MeldungsfensterSchliessen(1);
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(Link(k).VerbindungBereit()) << k;
        Link(0).AlsOrganisatorWarten(3);
        Proxy = std::make_unique<duzo::test::TTestProxy>(std::stoi(Link(0).ListenPortText));
        Proxy->Stueck = stueck;
        Proxy->Verzoegerung = std::move(verzoegerung);
        for (int k = 1; k < 4; ++k) {
            Link(k).AlsClientVerbinden("127.0.0.1", std::to_string(Proxy->Port()));
            ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
        }
        ASSERT_TRUE(Bis([&] {
            return Link(0).AlleVerbunden && Link(1).AlleVerbunden && Link(2).AlleVerbunden &&
                   Link(3).AlleVerbunden;
        }));
    }
    // The program at a link seat.
    int AmSitz(int sitz) {
        for (int k = 0; k < 4; ++k)
            if (Link(k).EigenerSitz == sitz) return k;
        return -1;
    }
    // Bytes a client writes on its real line to the organiser, past its own link; true once the
    // organiser has read them all.
    bool RohSenden(int k, const std::string& bytes) {
        const auto& leitung = Link(0).Leitungen[static_cast<std::size_t>(Link(k).EigenerSitz)];
        const std::uint32_t vorher = leitung.BytesEmpfangenSocket;
        if (Link(k).Leitungen[1].Socket->Schreiben(bytes) != bytes.size()) return false;
        return Bis([&] { return leitung.BytesEmpfangenSocket >= vorher + bytes.size(); });
    }
    // Every exchange of the first row arrives, within a minute of the programs' time.
    void AustauschPruefen(int anzahl, const std::string& marke) {
        Austauschen(anzahl, marke);
        for (int i = 0; i < 60 && !Vollstaendig(anzahl, marke); ++i) Sekunde();
        Pruefen(anzahl, marke);
    }
    std::size_t Gefunden(int k, const std::string& teil) {
        std::size_t n = 0;
        for (const auto& m : Netz(k).TischNetz().Zugestellt) n += m.find(teil) != std::string::npos;
        return n;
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
    Verbinden(9, [](int verbindung) { return 2 * verbindung; });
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

// The machine's own address: the wizard shows it, the organiser listens on it alone ([LANIP]
// "Default" off), and a client that types it in links and gets its seat.
TEST_F(GanzprogrammTischLink, AnOrganiserAndAClientLinkOnTheMachinesOwnAddressThatTheWizardShows) {
    platform::setLocalAddressesForTests(nullptr);
    const std::vector<std::string> adressen = platform::localAddresses();
    if (adressen.empty()) GTEST_SKIP() << "this machine has no network adapter";
    auto dialoge = std::make_shared<platform::ScriptedDialogs>();
    dialoge->answer = [](QDialog&) {};
    platform::setDialogHandler(dialoge);
    for (int k = 0; k < 2; ++k) {
        Spieler[k].P->Form->OptionenIni->WriteString("LANIP", "Default", "0");
        Waehlen(k, "DidoroziRava1", "Verbinden2");
        ASSERT_TRUE(Bis([&] { return Netz(k).Assistent() && Netz(k).Assistent()->isVisible(); })) << k;
    }
    TVerbindung& org = *Netz(0).Assistent();
    const std::string eigene = org.Edit1->text().toStdString();
    EXPECT_NE(eigene, "127.0.0.1");
    EXPECT_NE(std::find(adressen.begin(), adressen.end(), eigene), adressen.end()) << eigene;
    org.PageControl1->setCurrentIndex(TVerbindung::TabSheet2);
    testhilfe::FensterBild(org, "verbindung_eigene_adresse");
    const std::string port = org.Edit10->text().toStdString();
    org.Button2->click();
    org.UpDown1->setValue(1);
    org.Edit8->setText("Anna");
    org.Button5->click();
    // The client reads the address off the organiser's screen.
    TVerbindung& client = *Netz(1).Assistent();
    client.PageControl1->setCurrentIndex(TVerbindung::TabSheet3);
    client.Edit5->setText(QString::fromStdString(eigene));
    client.Edit9->setText(QString::fromStdString(port));
    client.Edit6->setText("Beat");
    client.Button4->click();
    ASSERT_TRUE(Bis([&] { return Link(1).EigenerSitz != 0; }));
    ASSERT_TRUE(Bis([&] { return Link(0).AlleVerbunden && Link(1).AlleVerbunden; }));
    // The organiser listens on the own address alone: loopback finds nobody on its port.
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in ziel{};
        ziel.sin_family = AF_INET;
        ziel.sin_port = htons(static_cast<std::uint16_t>(std::stoi(port)));
        ::inet_pton(AF_INET, "127.0.0.1", &ziel.sin_addr);
        EXPECT_NE(::connect(fd, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel), 0);
        ::close(fd);
    }
    // The first client of a table gets line 4.
    EXPECT_EQ(Link(1).EigenerSitz, 4);
    EXPECT_EQ(Link(0).SitzNamen[4], "Beat");
    // The client's line comes from the machine's own address (message 1 follows the set-up).
    ASSERT_TRUE(Bis([&] { return !Link(0).SitzAdressen[4].empty(); }));
    EXPECT_EQ(Link(0).SitzAdressen[4], eigene);
    EXPECT_EQ(Spieler[0].P->Form->Tisch.StatusBox,
              "Ihr PC ist Server. Wählen Sie ein Spiel aus dem Menu Duzo!");
}

// A seat's resend batch that holds another batch, a thousand deep in one packet: refused whole,
// whether it names every seat or the organiser; nothing of it is passed on, and the packet at its
// bottom (the seat's next) is not taken from it.
TEST_F(GanzprogrammTischLink, ABatchInsideABatchIsRefusedAndNothingOfALineIsPassedOn) {
    Verbinden();
    const int k = AmSitz(2);
    ASSERT_GE(k, 1);
    for (const std::uint8_t an : {std::uint8_t{0}, std::uint8_t{1}}) {
        const std::uint32_t naechste = Link(0).Leitungen[2].ZuletztAngenommen + 1;
        std::string stapel = duzo::network::PaketBauen(duzo::network::MeldungBauen(2, 20, "tief"), naechste);
        int tiefe = 0;
        while (stapel.size() + 60 < duzo::network::MaxArgLaenge) {
            duzo::network::NEWmeldtype m =
                duzo::network::MeldungBauen(2, duzo::network::MeldungWort, "PCK" + stapel);
            m.A = an;
            stapel = duzo::network::PaketBauen(m, 0);
            ++tiefe;
        }
        ASSERT_GT(tiefe, 1000);
        const int abgewiesen = Link(0).AbgewieseneMeldungen;
        std::array<std::uint32_t, 5> gesendet{};
        for (int l = 3; l <= 4; ++l) gesendet[l] = Link(0).Leitungen[l].BytesGesamt;
        ASSERT_TRUE(RohSenden(k, stapel)) << int(an);
        for (int i = 0; i < 300; ++i) Drehen();
        EXPECT_EQ(Link(0).AbgewieseneMeldungen, abgewiesen + 1) << int(an);
        // The other lines carried what the table says anyway (acknowledgements, pings), no batch.
        for (int l = 3; l <= 4; ++l) EXPECT_LT(Link(0).Leitungen[l].BytesGesamt - gesendet[l], 2000u) << l;
        for (int j = 0; j < 4; ++j) EXPECT_EQ(Gefunden(j, "tief"), 0u) << j;
    }
    // The seat's own stream goes on as before.
    AustauschPruefen(3, "n");
}

// Message 24 moves a client's line to its seat only when that seat's own line is down: a seat
// naming another whose line is up moves no line, and every seat's messages still come on its own.
TEST_F(GanzprogrammTischLink, AMessage24ForASeatWhoseLineIsUpSwapsNoLines) {
    Verbinden();
    const int k = AmSitz(3);
    ASSERT_GE(k, 1);
    const int abgewiesen = Link(0).AbgewieseneMeldungen;
    duzo::network::NEWmeldtype m = duzo::network::MeldungBauen(2, duzo::network::MeldungMeinSitz, "2");
    m.A = 1;
    ASSERT_TRUE(RohSenden(k, duzo::network::PaketBauen(m, 0)));
    for (int i = 0; i < 100; ++i) Drehen();
    EXPECT_EQ(Link(0).AbgewieseneMeldungen, abgewiesen + 1);
    AustauschPruefen(3, "z");
}

// The internet options open where the user left them, also after the program wrote its settings.
TEST_F(GanzprogrammTischLink, TheInternetOptionsDialogOpensWhereItWasLeft) {
    auto dialoge = std::make_shared<platform::ScriptedDialogs>();
    QPoint gesehen;
    dialoge->answer = [&](QDialog& d) {
        gesehen = d.pos();
        if (d.objectName() == "internetoptionen") d.move(123, 87);
        d.reject();
    };
    platform::setDialogHandler(dialoge);
    Waehlen(0, "DidoroziRava1", "InternetOptionen1");
    ASSERT_EQ(dialoge->shown, 1);
    Waehlen(0, "DidoroziRava1", "InternetOptionen1");
    ASSERT_EQ(dialoge->shown, 2);
    EXPECT_EQ(gesehen, QPoint(123, 87));
}

}  // namespace
