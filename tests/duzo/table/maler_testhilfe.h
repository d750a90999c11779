#pragma once
// A live table with its drawing and no window: the engine's test table, a drawing environment
// that records what it is told, a data folder of its own, and helpers that play a seeded
// Schieber round to a given card and compare regions of the drawn window with the card set.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "duzo/table/tischmaler.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"
#include "tests/duzo/table/rollen_testhilfe.h"

namespace malertest {

namespace fs = std::filesystem;
using namespace duzo::table;

class TMalRecorder : public tischrollen::TMalerDouble {
  public:
    std::uint32_t Uhr = 10000;
    std::map<std::string, std::string> Einstellungen;
    std::vector<std::string> Log, Meldungen, Ablauf, Gemeldet;
    std::vector<TRechteck> Aktualisiert;
    std::string Daten, Programm;
    bool Melden = false;
    int WerfenBeiAktualisieren = 0;  // the next that many window updates fail

    std::uint32_t TickZahl() override { return Uhr; }
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
        const auto it = Einstellungen.find(a + "." + k);
        if (it == Einstellungen.end()) return std::nullopt;
        return it->second;
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        Einstellungen[a + "." + k] = w;
        return true;
    }
    void EinstellungLoeschen(const std::string& a, const std::string& k) override {
        Einstellungen.erase(a + "." + k);
    }
    void FehlerLoggen(const std::string& t) override { Log.push_back(t); }
    void FehlerMeldung(const std::string& t) override { Meldungen.push_back(t); }
    void AblaufcodeZeileMerken(const std::string& z) override { Ablauf.push_back(z); }
    bool StandMelden() override { return Melden; }
    void StandAnOnlineClient(const std::string& t) override { Gemeldet.push_back(t); }
    std::string DatenVerzeichnis() override { return Daten; }
    std::vector<std::string> Deinstall;
    void DeinstallDateiMerken(const std::string& name) override { Deinstall.push_back(name); }
    std::string ProgrammOrdner() override { return Programm; }
    void FensterAktualisieren(const TRechteck& r) override {
        if (WerfenBeiAktualisieren > 0) {
            --WerfenBeiAktualisieren;
            throw std::runtime_error("Fenster");
        }
        Aktualisiert.push_back(r);
    }
};

// A fresh data and program folder per test.
struct TOrdner {
    fs::path Wurzel;
    TOrdner() {
        Wurzel =
            fs::temp_directory_path() / ("tisch_maler_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Wurzel);
        fs::create_directories(Wurzel / "daten");
        fs::create_directories(Wurzel / "programm" / "kvOnline" / "spec_edition");
    }
    ~TOrdner() {
        std::error_code f;
        fs::remove_all(Wurzel, f);
    }
    std::string Daten() const { return (Wurzel / "daten").string() + "/"; }
    std::string Programm() const { return (Wurzel / "programm").string() + "/"; }
};

// The region of a window where a card's face lies (its left `breite` columns) equals the card's
// cell in the card set.
inline ::testing::AssertionResult ZeigtKarteIn(const QImage& fenster, const QImage& satz, TPunkt ecke,
                                               const TKarte& karte, int breite = GesichtBreite) {
    const TRechteck g = KartenGesicht(karte.Farbe, karte.Wert);
    const QImage soll = satz.copy(g.left, g.top, breite, GesichtHoehe).convertToFormat(QImage::Format_RGB32);
    const QImage ist = fenster.copy(ecke.x + KartenRand, ecke.y + KartenRand, breite, GesichtHoehe)
                           .convertToFormat(QImage::Format_RGB32);
    if (soll == ist) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "card " << int(karte.Farbe) << "/" << int(karte.Wert)
                                         << " not at (" << ecke.x << ", " << ecke.y << ")";
}

struct TMalerTest : ::testing::Test {
    TOrdner ordner;
    tischtest::TTestUmgebung tischUmg;
    TTisch tisch{tischUmg};
    TMalRecorder umg;
    std::unique_ptr<TTischMaler> maler;

    void SetUp() override {
        // Pictures are converted on Qt's worker threads, without an application object too.
        ArbeitsfaedenBeimEndeBeenden();
        umg.Daten = ordner.Daten();
        umg.Programm = ordner.Programm();
        maler = std::make_unique<TTischMaler>(tisch, umg);
        maler->HintergrundAufbauen(4, false, true);
        maler->VorErstemZeigen = false;
    }

    // A second painter (on a clock of its own) that starts from this painter's pictures.
    void BilderUebernehmen(TTischMaler& m) const {
        m.VorErstemZeigen = false;
        m.KartenBild = maler->KartenBild;
        m.TischBild = maler->TischBild;
        m.Fenster = maler->Fenster;
    }

    // A seeded Schieber round played by the test driver until that many cards lie played.
    void SpielenBisKarten(int karten, std::int32_t samen = 21) {
        tischtest::Starten(tisch, AlveraSchieber, samen);
        for (int ticks = 0; ticks < 20000 && tisch.Spiel.KartenGespielt < karten; ++ticks) {
            tisch.BefehleAbarbeiten();
            if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled) {
                for (int slot = 1; slot <= 9; ++slot)
                    if (!tisch.Spiel.Hand[1][slot].Gespielt &&
                        IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot)) {
                        tisch.MenschKarteWaehlen(slot);
                        break;
                    }
            } else if (tisch.TischStatus == statusNimmvomtisch ||
                       tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
                tisch.StichReinKlick();
            }
            tisch.Timer1Timer();
        }
        ASSERT_EQ(tisch.Spiel.KartenGespielt, karten);
    }

    ::testing::AssertionResult ZeigtKarte(TPunkt ecke, const TKarte& karte,
                                          int breite = GesichtBreite) const {
        return ZeigtKarteIn(maler->Fenster, maler->KartenBild, ecke, karte, breite);
    }

    // A region of the window equals the same region of the table picture (nothing lies on it).
    bool WieTischBild(const TRechteck& r) const {
        return maler->Fenster.copy(r.left, r.top, r.Breite(), r.Hoehe())
                   .convertToFormat(QImage::Format_RGB32) ==
               maler->TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe())
                   .convertToFormat(QImage::Format_RGB32);
    }
};

}  // namespace malertest
