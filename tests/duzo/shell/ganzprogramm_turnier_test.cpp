// The whole program driven as a user drives it: an offline tournament started from the menu, its
// stage kinds fixed in the kinds dialog, played through its stages with the computer at seat 1;
// the same name plays the same quarter final. The rankings, the Schieber lists, the About and the
// rules windows opened from the menu show what the files hold.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

#include "duzo/engine/ranglisten.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/table/hilfefenster.h"
#include "duzo/table/ranglistenfenster.h"
#include "duzo/table/resultatfenster.h"
#include "duzo/table/turnierfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace fs = std::filesystem;

namespace {

class GanzesProgrammTurnier : public TGanzesProgrammBasis {
  protected:
    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [this](QDialog& d) { Antworten(d); };
        platform::setDialogHandler(dialoge);
        P->TischFenster->DokumentOeffnen = [this](const std::string& pfad) {
            Geoeffnet.push_back(fs::path(pfad).filename().string());
            return true;
        };
    }

    // The user at each window: the tournament's names and kinds, "Weiter"; OK everywhere else.
    void Antworten(QDialog& d) {
        const std::string name = d.objectName().toStdString();
        Dialoge.push_back(name);
        TTisch& tisch = P->Form->Tisch;
        if (auto* t = dynamic_cast<table::TTurnierFenster*>(&d)) {
            if (tisch.Turnier.TurnierStufe == 1) {
                t->Edit1->setText(QString::fromStdString(TurnierName));
                t->Edit2->setText(kName);
                t->Button2->click();
                t->Button1->click();  // the field is drawn
            } else {
                Tableaus.push_back(tisch.Turnier);
                Endstaende.push_back(tisch.MatchStand);
            }
            t->Button1->click();
            return;
        }
        if (auto* k = dynamic_cast<table::TTurnierJassvarianten*>(&d)) {
            k->Listen[0]->setCurrentIndex(Guggitaler);
            k->Listen[1]->setCurrentIndex(Differenzler);
            k->Listen[2]->setCurrentIndex(Schellenjass);
            k->OkKnopf->click();
            return;
        }
        if (auto* r = dynamic_cast<table::TResultatForm*>(&d)) {
            // The window shows the last round the settings hold.
            EXPECT_EQ(r->GezeigteRunde(), P->Form->OptionenIni->ReadInteger("LetzteRunde", "Nr", 0));
            ++Resultate;
        }
        if (auto* r = dynamic_cast<table::TRanglistenForm*>(&d)) {
            // The overall ranking, then the Guggitaler's.
            for (int y : {210, 65}) {
                r->MenuKlick(y);
                Zeilen.push_back(r->windowTitle().toStdString());
                for (int i = 0; i < r->Liste()->count(); ++i)
                    Zeilen.push_back(r->Liste()->item(i)->text().toStdString());
            }
        }
        if (auto* a = dynamic_cast<table::TAboutForm*>(&d)) {
            Zeilen.push_back(a->TextLabel()->text().toStdString());
            a->MailOeffnen();
        }
        d.accept();
    }

    bool TurnierVorbei() const {
        const TTisch& t = P->Form->Tisch;
        return t.Spielmodus != 0 && t.TischStatus == Spiel_beendet;
    }

    int Spielen(int maxSchritte = kSchrittGrenze) {
        int schritte = 0;
        for (; schritte < maxSchritte && !TurnierVorbei(); ++schritte) Schritt();
        return schritte;
    }

    std::string TurnierName = "Sommercup";
    std::vector<TOfflineTurnier> Tableaus;
    std::vector<TWerte> Endstaende;
    std::vector<std::string> Geoeffnet, Zeilen;
    int Resultate = 0;
};

TEST_F(GanzesProgrammTurnier, VomMenuDurchAlleStufenBisZumSieger) {
    table::TTischFenster& fenster = *P->TischFenster;
    TTisch& tisch = P->Form->Tisch;
    fenster.MenuBefehl("Autoplay1");
    fenster.MenuBefehl("Resultatzeigen1");
    fenster.MenuBefehl("TavolinaTurnier1");
    ASSERT_EQ(tisch.Spielmodus, 0) << "the tournament did not start";
    ASSERT_EQ(std::count(Dialoge.begin(), Dialoge.end(), "TurnierJassvarianten"), 1);
    EXPECT_EQ(tisch.Turnier.TurnierSpielarten, (std::array<byte, 3>{Guggitaler, Differenzler, Schellenjass}));
    EXPECT_EQ(tisch.Modus, Guggitaler);
    EXPECT_EQ(tisch.Name(1), kName);
    EXPECT_EQ(tisch.Name(2), tisch.Turnier.Viertelfinal[1].Name);
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Turnier", "TName", ""), TurnierName);
    // The tournament names the players: no start panel over its table.
    EXPECT_TRUE(P->StartPanel->Fenster->isHidden());

    const int schritte = Spielen();
    ASSERT_TRUE(TurnierVorbei()) << StatusName(tisch.TischStatus) << " stage " << tisch.Turnier.TurnierStufe
                                 << " after " << schritte << " steps";
    // A window after each game, with the user's totals of that game in the bracket.
    ASSERT_FALSE(Tableaus.empty());
    for (std::size_t i = 0; i < Tableaus.size(); ++i) {
        const TOfflineTurnier& t = Tableaus[i];
        const TTurnierEintrag& eigener = i == 0 ? t.Viertelfinal[0] : i == 1 ? t.Halbfinal[0] : t.Final[0];
        EXPECT_EQ(eigener.Name, kName);
        EXPECT_EQ(eigener.Punkte, Endstaende[i][1]) << "stage " << i + 1;
    }
    EXPECT_TRUE(tisch.Turnier.HatSieger());
    EXPECT_GT(Resultate, 0);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_EQ(tisch.Regeln.TurnierStufe, 0);
    EXPECT_FALSE(P->StartPanel->Fenster->isHidden()) << "the panel is back for the next game";
    const std::size_t fenstermal =
        static_cast<std::size_t>(std::count(Dialoge.begin(), Dialoge.end(), "kv_turnier"));
    EXPECT_EQ(fenstermal, Tableaus.size() + 1);

    // The same name again: the same quarter final, entry by entry.
    const TOfflineTurnier erstes = Tableaus[0];
    Tableaus.clear();
    fenster.MenuBefehl("TavolinaTurnier1");
    ASSERT_EQ(tisch.Spielmodus, 0);
    for (int i = 0; i < kSchrittGrenze && Tableaus.empty(); ++i) Schritt();
    ASSERT_FALSE(Tableaus.empty());
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(Tableaus[0].Viertelfinal[i].Name, erstes.Viertelfinal[i].Name);
        EXPECT_EQ(Tableaus[0].Viertelfinal[i].Punkte, erstes.Viertelfinal[i].Punkte) << i;
    }
    // "Turnier abbrechen" between the games ends it.
    if (tisch.Spielmodus == 0) {
        fenster.MenuBefehl("Turnierabbrechen1");
        EXPECT_EQ(tisch.Spielmodus, 2);
        EXPECT_EQ(tisch.StatusBox, "Turnier abgebrochen. Wählen Sie ein neues Spiel aus dem Menu <Duzo !>");
    }
}

TEST_F(GanzesProgrammTurnier, RanglistenUndHilfeAusDemMenu) {
    table::TTischFenster& fenster = *P->TischFenster;
    // The files a named player's matches leave: r100.res and the rankings built from it, the
    // Schieber results.
    const fs::path daten(Daten);
    R100Verbuchen(daten / "r100.res", TNamen{{kName, "Anna", "Urs", "Vreni"}}, TWerte{{1, 2, 3, 4}},
                  Guggitaler, 0, Utc0);
    TRanglistenAuftrag auftrag;
    auftrag.Ordner = daten;
    auftrag.Produkt = "Tavolina!!";
    auftrag.Jetzt = Utc0;
    GesamtwertungErstellen(auftrag);
    EinzelwertungErstellen(auftrag);
    for (const char* datei : {"einzel.res", "gesamt.res", "Gesamtwertung.txt"})
        ASSERT_TRUE(Da(datei)) << datei;

    // The player ranks first in both lists, the fourth place last.
    fenster.MenuBefehl("Ranglisten1");
    ASSERT_EQ(std::count(Dialoge.begin(), Dialoge.end(), "rangliste_form"), 1);
    ASSERT_EQ(Zeilen.size(), 10u);
    EXPECT_EQ(Zeilen[0], "Gesamtrangliste");
    EXPECT_NE(Zeilen[1].find(kName), std::string::npos) << Zeilen[1];
    EXPECT_NE(Zeilen[4].find("Vreni"), std::string::npos) << Zeilen[4];
    EXPECT_EQ(Zeilen[5], "Rangliste Guggitaler");
    EXPECT_NE(Zeilen[6].find(kName), std::string::npos) << Zeilen[6];

    fenster.MenuBefehl("SchieberRanglisten1");
    EXPECT_TRUE(Geoeffnet.empty());
    EXPECT_EQ(Boxen->shown.back().text, "Die Schieberranglisten sind noch leer.");
    ASSERT_TRUE(SchieberErgebnisseEintragen(SchieberResultatDatei(daten, false),
                                            TNamen{{kName, "Anna", "Urs", "Vreni"}},
                                            TWerte{{1000, 800, 1000, 800}}, Utc0));
    fenster.MenuBefehl("SchieberRanglisten1");
    EXPECT_EQ(Geoeffnet, std::vector<std::string>{"R100_Schieber.txt"});
    EXPECT_NE(DateiLesen(Daten + "R100_Schieber.txt").find(kName), std::string::npos);

    Zeilen.clear();
    Geoeffnet.clear();
    fenster.MenuBefehl("About2");
    ASSERT_EQ(Zeilen.size(), 1u);
    EXPECT_EQ(Zeilen[0].rfind("\"Tavolina!!\" Version ", 0), 0u) << Zeilen[0];
    ASSERT_EQ(Geoeffnet.size(), 1u);
    EXPECT_EQ(Geoeffnet[0].rfind("mailto:", 0), 0u);

    fenster.MenuBefehl("SpielregelnderneuenSpiele1");
    EXPECT_NE(std::find(Dialoge.begin(), Dialoge.end(), "SpielregelnForm"), Dialoge.end());
    EXPECT_NE(Boxen->shown.back().text.find("guggitaler.rtf\nnicht gefunden."), std::string::npos);
}

}  // namespace
