// The deferred procedures as a table: every number posted to the running program, and what the
// user or the game program can see of it afterwards. A procedure does its own work and nothing of
// the numbers after it.
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "tests/kvonline/shell/kvonline_testhilfe.h"

using namespace kvonline::shell;
namespace fs = std::filesystem;

namespace {

class KvProzeduren : public TKvOnlineMitDuzo {
  protected:
    void SetUp() override {
        TKvOnlineMitDuzo::SetUp();
        AlterPfad = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The desktop's opener notes what it is asked to open.
        const std::string bin = Ordner + "bin/";
        fs::create_directories(bin);
        {
            std::ofstream s(bin + "xdg-open");
            s << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << Ordner << "xdg-open.txt'\n";
        }
        fs::permissions(bin + "xdg-open", fs::perms::owner_all);
        setenv("PATH", (bin + ":" + AlterPfad).c_str(), 1);
        Neu();
    }
    void TearDown() override {
        setenv("PATH", AlterPfad.c_str(), 1);
        TKvOnlineMitDuzo::TearDown();
    }
    // A fresh run linked with the stand-in; the own player sits in the room.
    void Neu() {
        P.reset();
        platform::ProcessMessages();
        Duzo = TDuzoStandIn{};
        // The stand-in notes its token anew at the next start.
        fs::remove(Ordner + "gestartet.txt");
        fs::create_directories(Daten());
        {
            common::TMeinIniFile werte(Daten() + "werte.txt");
            werte.WriteBool("Einstellungen", "InfoWebSeite", false);
            werte.UpdateFile();
        }
        MitStandInVerbinden();
        auto& netz = *P->Form->Netz;
        netz.EigeneNummer = 0;
        netz.Spielerinnen[0].Name = "Anna";
        netz.Spielerinnen[0].Status = kvonline::peer::TStatus::Warten;
    }
    int Anzahl(const std::string& teil) {
        const std::string& spur = P->Form->Protokoll.ProtokollSpeicher;
        int n = 0;
        for (auto p = spur.find(teil); p != std::string::npos; p = spur.find(teil, p + 1)) ++n;
        return n;
    }
    std::string AlterPfad;
};

// What can be seen of the program, before and after a procedure.
struct TSicht {
    int Schliessen = 0, Listen = 0, DuzoStart = 0, Vordergrund = 0, Verlassen = 0, InfoSeite = 0,
        Ranglisten = 0;
    bool Qualitaet = false, Verbindungsinfo = false, Sichtbar = false, UpdateProblem = false,
         StartDatum = false;
};

}  // namespace

TEST_F(KvProzeduren, EachNumberDoesItsOwnWorkAndNoneFallsThroughIntoTheNext) {
    const auto sicht = [&] {
        TSicht s;
        s.Schliessen = Anzahl("FormCloseQuery s=");
        s.Listen = Anzahl("jasssocket.listen?");
        s.DuzoStart = Anzahl("Duzo starten: ");
        s.Vordergrund = Anzahl("Zavudorudefenster in den Vordergrund g=");
        s.Verlassen = Anzahl("SpielerIn ist im Status C/Offenes Spiel");
        s.InfoSeite = Anzahl("LadeInfoWebSeite BEGIN");
        s.Ranglisten = Anzahl("LadeRanglistenAusWeb");
        s.Qualitaet = P->Fenster->QualitaetsFenster() != nullptr;
        s.Verbindungsinfo = fs::exists(Daten() + "verbinfo.txt");
        s.Sichtbar = P->Fenster->isVisible();
        s.UpdateProblem = P->Form->Werte->ValueExists("UpdateProblem", "Build");
        s.StartDatum = P->Form->Werte->ValueExists("Start", "Dat");
        return s;
    };
    // The effects a procedure had, by name.
    const auto wirkungen = [](const TSicht& v, const TSicht& n) {
        std::set<std::string> w;
        if (n.Schliessen > v.Schliessen) w.insert("schliessen");
        if (n.Listen > v.Listen) w.insert("lauschen");
        if (n.DuzoStart > v.DuzoStart) w.insert("spielstarten");
        if (n.Vordergrund > v.Vordergrund) w.insert("vordergrund");
        if (n.Verlassen > v.Verlassen) w.insert("tischverlassen");
        if (n.InfoSeite > v.InfoSeite) w.insert("infoseite");
        if (n.Ranglisten > v.Ranglisten) w.insert("ranglisten");
        if (n.Qualitaet && !v.Qualitaet) w.insert("qualitaet");
        if (n.Verbindungsinfo && !v.Verbindungsinfo) w.insert("verbindungsinfo");
        if (n.Sichtbar && !v.Sichtbar) w.insert("zeigen");
        if (n.UpdateProblem && !v.UpdateProblem) w.insert("updateproblem");
        if (n.StartDatum && !v.StartDatum) w.insert("startdatum");
        return w;
    };
    struct Zeile {
        int nummer;
        std::set<std::string> wirkung;
        platform::LPARAM arg = 0;
        std::function<void()> vorher = {};
        // Set for a number whose own work belongs to another part of the program: only these
        // effects of the numbers after it must not come.
        std::set<std::string> nichtWeiter = {};
    };
    const auto offenerTisch = [&] {
        P->Form->Netz->Spielerinnen[0].Status = kvonline::peer::TStatus::OffenesSpiel;
        P->Form->Netz->Spielerinnen[0].SpielNummer = "Anna-1";
    };
    const std::vector<Zeile> tabelle = {
        {0, {}},
        {1, {}},
        {2, {}},
        {3, {}},
        {4, {}},
        {5, {}},
        {6, {}},
        {7, {}},
        {8, {}},
        {9, {}},
        {10, {"schliessen"}},
        {11, {}},
        {12, {}},
        {13, {}},
        {14, {}},
        {15, {}},
        {16, {"lauschen", "spielstarten", "vordergrund"}},
        {17, {"spielstarten", "vordergrund"}},
        {18, {}},
        {19, {"zeigen"}, 0, [&] { P->Fenster->hide(); }},
        {20, {}},
        {21, {}},
        {22, {"schliessen"}},
        {23, {}},
        {24, {}},
        {25, {}},
        {26, {"schliessen"}},
        {27, {}},
        {28, {}},
        {29, {}},
        {30, {}},
        {31, {"tischverlassen"}, 0, offenerTisch},
        {32, {}},
        {33, {}},
        {34, {}},
        {35, {}},
        {36, {}},
        {37, {"updateproblem"}},
        {38, {"startdatum"}},
        {39, {}, 3},
        {40, {"ranglisten"}},
        {41, {}},
        {42, {}},
        {43, {}, 98},
        {44, {}},
        {45, {}},
        {46, {"qualitaet"}},
        {47, {}},
        {48, {}},
        {49, {"verbindungsinfo"}},
        {50, {}},
        {51, {}},
        {52, {"schliessen"}},
        {53, {}, 1},
        {54, {}},
        {55, {}},
        // The log-in proper (the lobby's) does what it does, but never what the numbers after it do.
        {56, {}, 0, {}, {"infoseite", "schliessen"}},
        {57, {}},
        {58, {}},
        {59, {"infoseite"}},
        {60, {}, 77},
        {61, {}, 77},
        {62, {}, 77},
        {63, {}, 77},
        {64, {}},
        {65, {}},
        {66, {}},  // the folder of received files, opened by the desktop (below)
        {67, {}},
        {68, {}},
        {69, {}},
        {70, {}},
        {71, {}},
        {72, {"schliessen"}},
        {73, {}},
        {74, {}},
        {75, {}},
        {76, {}},
        {77, {"ranglisten"}},  // the rankings page, from the web when it is not here yet
        {78, {"vordergrund"}},
        {79, {}},
        {200, {}},
    };
    for (const Zeile& z : tabelle) {
        if (z.vorher) z.vorher();
        fs::remove(Daten() + "verbinfo.txt");
        P->Form->Werte->DeleteKey("UpdateProblem", "Build");
        P->Form->Werte->EraseSection("Start");
        std::set<std::string> erwartet = z.wirkung;
        // Only a window that is not the active one is brought to the front.
        if (z.nummer == 74 && !P->Fenster->isActiveWindow()) erwartet.insert("vordergrund");
        const TSicht vorher = sicht();
        P->Form->ProzedurPosten(z.nummer, z.arg);
        for (int i = 0; i < 6; ++i) kvonline::test::Drehen();
        const std::set<std::string> gesehen = wirkungen(vorher, sicht());
        if (z.nichtWeiter.empty()) {
            EXPECT_EQ(gesehen, erwartet) << "Prozedur " << z.nummer;
        } else {
            for (const std::string& w : z.nichtWeiter)
                EXPECT_EQ(gesehen.count(w), 0u) << "Prozedur " << z.nummer;
            erwartet.clear();
        }
        if (erwartet.count("schliessen")) {
            ASSERT_TRUE(Pumpen([&] { return Geschlossen(); })) << z.nummer;
            Neu();
        }
        if (erwartet.count("qualitaet")) delete P->Fenster->QualitaetsFenster();
    }
    // The desktop opened what the table says and nothing else: the connection report of 49, the
    // folder of received files of 66 and the rankings page of 77.
    const std::set<std::string> geoeffnet = {Daten() + "verbinfo.txt", P->Form->Dateitausch->Ordner() + "rec",
                                             Daten() + "top/vov_ranglisten.htm"};
    const auto zeilen = [&] {
        std::set<std::string> z;
        std::ifstream ein(Ordner + "xdg-open.txt");
        for (std::string zeile; std::getline(ein, zeile);) z.insert(zeile);
        return z;
    };
    ASSERT_TRUE(Pumpen([&] { return zeilen().size() >= geoeffnet.size(); }));
    for (int i = 0; i < 50; ++i) kvonline::test::Drehen();
    EXPECT_EQ(zeilen(), geoeffnet);
    EXPECT_EQ(KvDateiLesen(Ordner + "xdg-open.txt").size(),
              (Daten() + "verbinfo.txt\n").size() + (P->Form->Dateitausch->Ordner() + "rec\n").size() +
                  (Daten() + "top/vov_ranglisten.htm\n").size());
}
