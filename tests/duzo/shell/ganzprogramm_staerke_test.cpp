// The strength window of the whole program, opened from its menu entry: the values confirmed
// with OK reach optionen.txt and the players at once (training strength in memory, the Schieber
// player's settings reloaded); a faulty time keeps the window open; competition mode refuses it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include "common/meininifile.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/table/spielstaerkeform.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

using namespace duzo;
using namespace duzo::table;

class GanzprogrammStaerke : public TGanzesProgrammBasis {
  protected:
    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [this](QDialog& d) {
            Dialoge.push_back(d.objectName().toStdString());
            if (auto* s = dynamic_cast<TSpielstaerke*>(&d))
                Antwort(*s);
            else
                d.accept();
        };
        platform::setDialogHandler(dialoge);
    }
    std::unique_ptr<common::TMeinIniFile> Optionen() {
        P->Form->OptionenIni->UpdateFile();
        return std::make_unique<common::TMeinIniFile>(P->Form->OptionenIni->FileName());
    }
    std::function<void(TSpielstaerke&)> Antwort;
};

TEST_F(GanzprogrammStaerke, OkErreichtDateiUndSpieler) {
    bool ersterVersuchAbgelehnt = false;
    Antwort = [&](TSpielstaerke& d) {
        d.TrackBar1->setValue(1);
        d.spiellevel->setValue(260);
        d.pcueberlegt->setValue(90);
        d.zeitlimitetrumpfen->setText("12");
        d.Edit1->setText("99");  // below 200 ms: refused, the window stays
        ersterVersuchAbgelehnt = !d.Button1Click() && d.isVisible();
        d.Edit1->setText("4000");
        d.Button1Click();
    };
    P->TischFenster->MenuBefehl("Spielstrke1");
    EXPECT_EQ(Dialoge, std::vector<std::string>{"Spielstaerke"});
    EXPECT_TRUE(ersterVersuchAbgelehnt);
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_EQ(Boxen->shown.front().text, "Die maximale Überlegzeit muss im Intervall 200ms-10sec liegen.");
    auto f = Optionen();
    EXPECT_EQ(f->ReadString("Einstellungen", "Trainingsstaerke", ""), "1");
    EXPECT_EQ(f->ReadString("Einstellungen", "PCSpielLevel", ""), "260");
    EXPECT_EQ(f->ReadString("Einstellungen", "PCTrumpfenLevel", ""), "90");
    EXPECT_EQ(f->ReadString("Einstellungen", "TrumpfMaxZeit", ""), "12");
    EXPECT_EQ(f->ReadString("Einstellungen", "Schieber_TRZeit", ""), "4000");
    // The next decision of a computer seat thinks with them.
    EXPECT_EQ(P->Form->Tisch.Trainingsstaerke, 1);
    const auto& e = P->Form->SchieberSpieler().Einstellungen;
    EXPECT_EQ(e.PCSpielLevel, 260);
    EXPECT_EQ(e.PCTrumpfenLevel, 90);
    EXPECT_EQ(e.TrumpfMaxZeit, 12);
    EXPECT_EQ(e.Schieber_TRZeit, 4000);
}

TEST_F(GanzprogrammStaerke, ImWettbewerbsmodusGesperrt) {
    P->TischFenster->Optionen.Wettbewerbsmodus = 1;
    P->TischFenster->MenuBefehl("Spielstrke1");
    EXPECT_TRUE(Dialoge.empty());
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_EQ(Boxen->shown.back().text, "Im Wettbewerbsmodus hast du keinen Zugriff auf dieses Menu.");
}

}  // namespace
