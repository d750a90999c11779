// The whole program as main() builds it, for tests that drive it as a user: a fresh data folder
// with one signed-up player, dialogs closed with their OK, the clock and the timers moved by hand
// in the order the event loop would run them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "duzo/engine/passwortdatei.h"
#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/clock.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "platform/timer.h"
#include "tests/duzo/shell/programm_testhilfe.h"

// The computer's background threads run on real time while the steps move the clock by hand: on a
// busy machine the table waits through many more steps for an answer. A loop's limit of steps
// only catches a hang.
inline constexpr int kSchrittGrenze = 20'000'000;

inline const char* const kName = "Beat";
inline const char* const kPasswort = "Jass4711";

class TGanzesProgrammBasis : public ::testing::Test {
  protected:
    void SetUp() override {
        TestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        ProgrammUmgebungSetzen(Ordner);
        TDateTime heute = 0;
        TryEncodeDate(2026, 12, 14, heute);
        Utc0 = heute + 0.5;
        // Each look at the clock moves it on a little: an animation that waits for its end sees it come.
        // A background thread's clock starts where the test's stood and moves only by its own looks:
        // a search's time budget then depends on its own steps, not on how the threads take turns
        // on a busy machine. (The platform asks under its lock.)
        platform::setClockForTests(
            [this] {
                if (std::this_thread::get_id() == Testfaden) return Ms += 20;
                return Faeden.try_emplace(std::this_thread::get_id(), Ms.load()).first->second += 20;
            },
            [this] { return Utc0 + static_cast<double>(Ms) / 86'400'000.0; });
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
        // Each dialog is looked at and answered as the test says for its name, else closed with
        // its OK, as the user would.
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [this](QDialog& d) {
            const std::string name = d.objectName().toStdString();
            Dialoge.push_back(name);
            const auto it = Antworten.find(name);
            if (it != Antworten.end())
                it->second(d);
            else
                d.accept();
        };
        platform::setDialogHandler(dialoge);
        Daten = AnwendungsDatenVerzeichnis();
        // The player signed up in an earlier session.
        std::filesystem::create_directories(Daten);
        ASSERT_EQ(SpielerHinzufuegen(std::filesystem::path(Daten) / "pw.res", kName, kPasswort, Utc0),
                  THinzufuegen::Hinzugefuegt);
        // No timer of the program ticks by itself: the steps tick them in their order.
        platform::Timer::SetByHand(true);
        Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
        ASSERT_EQ(Einzelstart.EinzelstartPruefen(*Kommandozeile, common::ProgrammDatei()),
                  TEinzelstart::Weiter);
        P = std::make_unique<TProgramm>();
        ProgrammAufbauen(*P, *Kommandozeile, Einzelstart);
        ASSERT_FALSE(P->Form->BeendenAngefordert);
        P->Fenster->show();
    }
    void TearDown() override {
        // The program makes its data folder the current one; it goes with the test.
        std::filesystem::current_path(Arbeitsordner);
        P.reset();
        platform::ProcessMessages();
        platform::Timer::SetByHand(false);
        platform::setDialogHandler(nullptr);
        setMessageBoxHandler(nullptr);
        platform::setClockForTests(nullptr, nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    // The event loop's turn: the posted messages and Qt's events, then the timer due first with
    // the clock moved to its time.
    void Schritt() {
        // Lets a background thread the table waits for go on.
        std::this_thread::yield();
        platform::ProcessMessages();
        QCoreApplication::processEvents();
        TTavolinaForm& f = *P->Form;
        table::TTischFenster& t = *P->TischFenster;
        struct TUhrTimer {
            bool an;
            unsigned intervall;
            std::uint64_t& faellig;
        };
        // The start panel's watch looks when its time has come; it does not move the clock.
        platform::Timer& wache = P->StartPanel->Wache;
        if (!wache.Enabled()) {
            Faellig[3] = 0;
        } else if (Faellig[3] == 0) {
            Faellig[3] = Ms + wache.Interval();
        } else if (Ms >= Faellig[3]) {
            Faellig[3] = 0;
            wache.Tick();
        }
        TUhrTimer timer[] = {
            {f.Timer1.Enabled(), f.Timer1.Interval(), Faellig[0]},
            {f.automatischstichreintimer.Enabled(), f.automatischstichreintimer.Interval(), Faellig[1]},
            {f.Tisch.autoplaytimer.Enabled, f.Tisch.autoplaytimer.Interval, Faellig[2]},
            {f.turniertimer.Enabled(), f.turniertimer.Interval(), Faellig[4]}};
        int naechster = -1;
        for (int i = 0; i < 4; ++i) {
            if (!timer[i].an) {
                timer[i].faellig = 0;
                continue;
            }
            if (timer[i].faellig == 0) timer[i].faellig = Ms + std::max(1u, timer[i].intervall);
            if (naechster < 0 || timer[i].faellig < timer[naechster].faellig) naechster = i;
        }
        if (naechster < 0) {
            Ms += 50;
            return;
        }
        Ms = std::max(Ms.load(), timer[naechster].faellig);
        timer[naechster].faellig = 0;
        switch (naechster) {
            case 0:
                f.Timer1.Tick();
                break;
            case 1:
                f.automatischstichreintimer.Tick();
                break;
            case 3:
                f.turniertimer.Tick();
                break;
            default:
                t.Autoplay.autoplaytimerTimer();
                t.Pumpen();
                break;
        }
    }

    // The start panel as the user fills it: the game of a Duzo menu entry, the signed-up player,
    // then "Start".
    void AmStartPanelStarten(const char* menu) {
        auto* panel = P->StartPanel->Fenster;
        panel->SpielZeigen(menu);
        panel->NamenBox()->setEditText(kName);
        panel->PasswortBox()->setText(kPasswort);
        panel->StartKnopf()->click();
    }

    // The named player starts the start panel's game under autoplay, at the least strength (few
    // play-outs).
    void MitAutoplayStarten(const char* menu) {
        P->Form->OptionenIni->WriteInteger("Einstellungen", "Schieberstaerke_TR", 0);
        P->TischFenster->MenuBefehl("Autoplay1");
        AmStartPanelStarten(menu);
    }

    // The human's move where the table waits for him: his first allowed card, the trick taken
    // in, the next round.
    void MenschZug() {
        TTisch& tisch = P->Form->Tisch;
        const TSpielSituation& s = tisch.Spiel;
        if (tisch.TischStatus == Im_Spiel && s.AmZug == 1 && !P->Form->Timer1.Enabled()) {
            for (int slot = 1; slot <= 9; ++slot)
                if (!s.Hand[1][slot].Gespielt && IstKarteErlaubt(s, tisch.RegelnAktuell(), slot)) {
                    tisch.MenschKarteWaehlen(slot);
                    break;
                }
        } else if (tisch.TischStatus == statusNimmvomtisch ||
                   tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
            tisch.StichReinKlick();
        } else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert) {
            tisch.NaechstesSpielAnstossen();
        }
    }

    // Plays as the human until `fertig` holds or the match is over. As the window does after his
    // click, the main timer follows the table's switch.
    template <class F>
    void SpielenBis(F fertig) {
        for (int i = 0; i < kSchrittGrenze && !fertig() && !MatchZuEnde(); ++i) {
            MenschZug();
            P->Form->TimerAbgleichen();
            Schritt();
        }
    }

    bool Gezeigt(const std::string& name) const {
        return std::find(Dialoge.begin(), Dialoge.end(), name) != Dialoge.end();
    }

    bool MatchZuEnde() const {
        return P->Form->Tisch.TischStatus == Spiel_beendet && P->Form->Tisch.MatchBeendet;
    }

    bool Da(const std::string& datei) const {
        return std::filesystem::exists(std::filesystem::path(Daten) / datei);
    }
    bool DaMitEndung(const std::string& anfang, const std::string& endung) const {
        for (const auto& e : std::filesystem::recursive_directory_iterator(Daten)) {
            const std::string n = e.path().filename().string();
            if (n.starts_with(anfang) && n.ends_with(endung)) return true;
        }
        return false;
    }

    std::filesystem::path Arbeitsordner;
    TTempOrdner Ordner;
    std::string Daten;
    // The clock of the test thread (a background thread reads it once, when it first looks).
    std::atomic<std::uint64_t> Ms = 5'000'000;
    const std::thread::id Testfaden = std::this_thread::get_id();
    std::map<std::thread::id, std::uint64_t> Faeden;
    TDateTime Utc0 = 0;
    std::uint64_t Faellig[5] = {0, 0, 0, 0, 0};
    std::vector<std::string> Dialoge;  // the dialogs shown, by name
    // A dialog's answer by its name.
    std::map<std::string, std::function<void(QDialog&)>> Antworten;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
    std::unique_ptr<TKommandozeile> Kommandozeile;
    TNichtDoppeltStarten Einzelstart;
    std::unique_ptr<TProgramm> P;
};
