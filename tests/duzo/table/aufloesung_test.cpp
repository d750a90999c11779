// The resolution switcher with a fake display and with the null one: the list and its default,
// no switch to the start mode unless forced, a confirmed mode without the 15-second test, a test
// answered No that forgets the choice, and the honest message where nothing can be switched.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>

#include <map>

#include "duzo/table/aufloesung.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo::table;
using platform::DisplayMode;

namespace {

// A display in memory: apply() succeeds on whatever it is given, makes it the current mode and
// logs it in Gesetzt. The log is needed because setting the mode that is already current would
// leave no trace in Jetzt.
class TFalscheModi : public platform::DisplayModeProvider {
  public:
    std::vector<DisplayMode> Liste;
    DisplayMode Jetzt{1280, 1024, 24, 60};
    std::vector<DisplayMode> Gesetzt;
    std::vector<DisplayMode> modes() override { return Liste; }
    std::optional<DisplayMode> current() override { return Jetzt; }
    // A rate of 99 marks a mode that is listed but that the display refuses, so a test can plant
    // one in Liste.
    bool test(const DisplayMode& m) override { return m.frequency != 99; }
    bool apply(const DisplayMode& m) override {
        Gesetzt.push_back(m);
        Jetzt = m;
        return true;
    }
};

// Settings kept in a map under "section.key", for example "Screen.Res". The lambdas hold this
// object's address and look into Werte at each call, so it must outlive the TAufloesung that uses
// them, and a test may change Werte in between.
struct TEinstellungen {
    std::map<std::string, std::string> Werte;
    TAufloesungsEinstellungen Dienste() {
        TAufloesungsEinstellungen e;
        e.Lesen = [this](const std::string& a, const std::string& k) -> std::optional<std::string> {
            const auto it = Werte.find(a + "." + k);
            // A missing key is reported as nullopt, which keeps it distinct from a key stored with
            // an empty text.
            if (it == Werte.end()) return std::nullopt;
            return it->second;
        };
        e.Schreiben = [this](const std::string& a, const std::string& k, const std::string& w) {
            Werte[a + "." + k] = w;
        };
        e.Loeschen = [this](const std::string& a, const std::string& k) { Werte.erase(a + "." + k); };
        e.AbschnittLoeschen = [this](const std::string& a) {
            // The dot belongs to the prefix, so deleting "Screen" leaves a section whose name
            // merely starts with those letters alone.
            std::erase_if(Werte, [&](const auto& p) { return p.first.rfind(a + ".", 0) == 0; });
        };
        return e;
    }
};

TEST(Aufloesung, ListeUndStandard) {
    TFalscheModi modi;
    // Eight modes go in and five come out in their old order: 640x480 is dropped, the repeated
    // 1024x768 at 24 bit and 75 Hz appears once, and the 99 Hz mode fails test().
    modi.Liste = {{640, 480, 24, 60},  {1024, 768, 24, 75}, {1024, 768, 24, 75},  {800, 600, 16, 56},
                  {1024, 768, 32, 60}, {1024, 768, 32, 70}, {1280, 1024, 24, 99}, {1280, 1024, 24, 60}};
    const TAufloesungsListe l = AufloesungslisteFuellen(modi);
    EXPECT_EQ(l.Texte, (std::vector<std::string>{"1024x768, 24bit, 75Hz", "800x600, 16bit, 56Hz",
                                                 "1024x768, 32bit, 60Hz", "1024x768, 32bit, 70Hz",
                                                 "1280x1024, 24bit, 60Hz"}));
    // Of at least 60 Hz: the smallest, then the most bits, then the lowest rate.
    EXPECT_EQ(l.Texte[static_cast<std::size_t>(l.Standard)], "1024x768, 32bit, 60Hz");
}

TEST(Aufloesung, StartmodusNurErzwungenUndZurueckNachDemOnlinespiel) {
    TFalscheModi modi;
    modi.Liste = {{1280, 1024, 24, 60}, {1024, 768, 24, 60}};
    TEinstellungen e;
    TAufloesung a(modi, e.Dienste());
    std::vector<std::string> zentriert;
    a.Zentrieren = [&](const std::string& g) { zentriert.push_back(g); };
    // Has to come before any switch: it records 1280x1024 as the start mode, which the unforced
    // call is compared with and the last step returns to.
    a.MomentaneAufloesungMerken();
    EXPECT_FALSE(a.AufloesungAendern("1280x1024, 24bit, 60Hz", false));
    // Jetzt would look the same after a needless switch to the start mode, so the log of applied
    // modes is checked instead.
    EXPECT_TRUE(modi.Gesetzt.empty());
    EXPECT_TRUE(a.AufloesungAendern("1280x1024, 24bit, 60Hz", true));
    // Replaces the whole map. WBeimPStart is 0, yet the switch at the start of a game still
    // happens, with Wechseln at 1 and a mode in Res.
    e.Werte = {
        {"Screen.Wechseln", "1"}, {"Screen.WBeimPStart", "0"}, {"Screen.Res", "1024x768, 24bit, 60Hz"}};
    a.AufloesungBeiSpielbeginn();
    EXPECT_TRUE(a.AufloesungGewechselt);
    EXPECT_EQ(modi.Jetzt, (DisplayMode{1024, 768, 24, 60}));
    // The callback gets just the size, without bits and rate.
    EXPECT_EQ(zentriert.back(), "1024x768");
    a.StandardAufloesungWiederherstellen();
    EXPECT_FALSE(a.AufloesungGewechselt);
    EXPECT_EQ(modi.Jetzt, (DisplayMode{1280, 1024, 24, 60}));
}

TEST(Aufloesungsdialog, BestaetigterModusOhneTestUndNeinVergisstDieWahl) {
    FensterAnwendung();
    TFalscheModi modi;
    modi.Liste = {{1280, 1024, 24, 60}, {1024, 768, 24, 60}};
    TEinstellungen e;
    TAufloesung a(modi, e.Dienste());
    std::vector<std::string> online;
    a.AnOnlineClient = [&](const std::string& t) { online.push_back(t); };
    a.MomentaneAufloesungMerken();
    // The mark of a confirmed mode is stored under the mode's full list text, so it holds for this
    // size, depth and rate together.
    e.Werte["ScrOK.1024x768, 24bit, 60Hz"] = "1";
    {
        Taufloesung_form d(a);
        std::vector<std::string> info;
        d.Info = [&](const std::string& t) { info.push_back(t); };
        d.Oeffnen();
        d.ComboBox1->setCurrentText("1024x768, 24bit, 60Hz");
        d.BeimStart->setChecked(true);
        d.OKBtnClick();
        EXPECT_TRUE(info.empty()) << "a confirmed mode needs no test";
        EXPECT_FALSE(d.Timer1.isActive());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(e.Werte["Screen.Res"], "1024x768, 24bit, 60Hz");
        EXPECT_EQ(e.Werte["Screen.WBeimPStart"], "1");
        EXPECT_EQ(e.Werte["Screen.Changed"], "1");
        EXPECT_EQ(online, std::vector<std::string>{"CHRES&1024x768"});
    }
    // Without the mark the same choice has to go through the test again.
    e.Werte.erase("ScrOK.1024x768, 24bit, 60Hz");
    {
        Taufloesung_form d(a);
        int infos = 0;
        d.Info = [&](const std::string&) { ++infos; };
        d.Frage = [](const std::string& t) {
            EXPECT_EQ(t, "Wurde das Bild korrekt dargestellt?");
            return false;
        };
        d.Oeffnen();
        d.ComboBox1->setCurrentText("1024x768, 24bit, 60Hz");
        d.OKBtnClick();
        EXPECT_EQ(infos, 1);
        EXPECT_TRUE(d.Timer1.isActive());
        // The timer handlers are called by hand, as no event loop runs here and no real seconds
        // pass. Twenty ticks against fifteen show that the bar stops at its end.
        for (int i = 0; i < 20; ++i) d.Timer2Timer();
        EXPECT_EQ(d.ProgressBar1->value(), 15);
        // Stands for the end of the test time. Frage answers No, so the mode is taken back and the
        // dialog is not accepted.
        d.Timer1Timer();
        // Back to the start mode, the choice forgotten, the dialog asks again.
        EXPECT_EQ(modi.Jetzt, (DisplayMode{1280, 1024, 24, 60}));
        // count() is used because operator[] would insert the missing key and hide whether it was
        // erased.
        EXPECT_EQ(e.Werte.count("Screen.Res"), 0u);
        EXPECT_EQ(e.Werte.count("ScrOK.1024x768, 24bit, 60Hz"), 0u);
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
}

TEST(Aufloesungsdialog, OhneUmschaltenSagtDasSystemEsEhrlich) {
    FensterAnwendung();
    // Declared before the TAufloesung that works on it, so the provider is destroyed after it.
    auto modi = platform::makeNullDisplayModes();
    TEinstellungen e;
    TAufloesung a(*modi, e.Dienste());
    a.MomentaneAufloesungMerken();
    // The null display has no current mode to record, so the start mode stays empty.
    EXPECT_FALSE(a.StartAufloesung);
    Taufloesung_form d(a);
    std::vector<std::string> info;
    d.Info = [&](const std::string& t) { info.push_back(t); };
    d.Oeffnen();
    EXPECT_EQ(d.Anzahl(), 0);
    // ASSERT ends the test here if the message is missing, before info[0] would read past the end.
    ASSERT_EQ(info.size(), 1u);
    // rfind with position 0 compares just the beginning, so the text after the blank line is left
    // open.
    EXPECT_EQ(info[0].rfind("Dein System lässt leider keine direkte Änderung der Auflösung zu.\n\n", 0), 0u);
    EXPECT_TRUE(d.CheckBox1->isChecked());
    // Nothing is switched: switching back is a no-op.
    a.GemerkteAufloesungSetzen();
    EXPECT_FALSE(a.Umgeschaltet);
}

}  // namespace
