#pragma once
// A table without a window for tests: a clock that moves only when asked, fixed seeds for the
// deals, settings in a map, recorded messages, and a driver that plays the human seat through
// the table's input routines (first legal card, take tricks in, continue after a round).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace tischtest {

class TTestUmgebung : public TTischUmgebung {
  public:
    std::uint32_t Uhr = 1000;
    std::int32_t Uhrsamen = 4711;
    std::map<std::string, std::string> Einstellungen;
    std::map<std::string, std::string> Ablaufcode;
    std::vector<std::string> AblaufZeilen, Log, Meldungen, Fragen;
    std::vector<std::string> Info;  // the online client's info channel: "number:text"
    // The thinking stopwatch: the commands it got and the text it reads.
    std::vector<std::string> UhrBefehle;
    std::string UhrText = "00:00:00";
    int KartenSpeichernAnzahl = 0;
    bool Antwort = true;
    bool Online = false;
    // The human's Schieber trump: a trump, 8 to push; leer lets the computer choose.
    byte MenschTrumpf = leer;
    std::function<void()> BeimStatusZeichnen;

    std::uint32_t TickZahl() override { return Uhr += 7; }
    void ZufallAusUhr() override { ZufallsStartwertSetzen(Uhrsamen++); }
    std::int32_t MinutenSeitJahresbeginn() override { return 12345; }
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
        const auto it = Einstellungen.find(a + "." + k);
        if (it == Einstellungen.end()) return std::nullopt;
        return it->second;
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        Einstellungen[a + "." + k] = w;
        return true;
    }
    void EinstellungAbschnittLoeschen(const std::string& a) override {
        std::erase_if(Einstellungen, [&](const auto& e) { return e.first.rfind(a + ".", 0) == 0; });
    }
    std::optional<std::string> AblaufcodeWert(const std::string& k) override {
        const auto it = Ablaufcode.find(k);
        if (it == Ablaufcode.end()) return std::nullopt;
        return it->second;
    }
    void AblaufcodeZeileMerken(const std::string& z) override { AblaufZeilen.push_back(z); }
    void FehlerLoggen(const std::string& t) override { Log.push_back(t); }
    void InfoKanalSenden(const std::string& t, int n) override {
        Info.push_back(std::to_string(n) + ":" + t);
    }
    void InfoMeldung(const std::string& t) override { Meldungen.push_back(t); }
    void FehlerMeldung(const std::string& t) override { Meldungen.push_back(t); }
    bool FrageJaNein(const std::string& t, const std::string&, bool) override {
        Fragen.push_back(t);
        return Antwort;
    }
    void KartenSpeichern(const TSpielSituation&) override { ++KartenSpeichernAnzahl; }
    void Stoppuhr(const std::string& befehl) override { UhrBefehle.push_back(befehl); }
    // The Differenzler's entry field.
    std::string SchaetzungsFeld;
    std::string SchaetzungsBoxText() override { return SchaetzungsFeld; }
    void SchaetzungsBoxSetzen(const std::string& text) override { SchaetzungsFeld = text; }
    std::string StoppuhrText() override { return UhrText; }
    // The Schieber bookkeeping the program does: the match's results (coiffeur, totals) and the
    // rounds whose course was kept.
    std::vector<std::pair<bool, ProSitz<std::int32_t>>> SchieberErgebnisse;
    int SchieberRundenGespeichert = 0;
    void SchieberErgebnisEintragen(bool coiffeur, const ProSitz<std::int32_t>& summen) override {
        SchieberErgebnisse.emplace_back(coiffeur, summen);
    }
    void SchieberRundeGespeichert(const TSpielSituation&) override { ++SchieberRundenGespeichert; }
    bool IstOnlineVerbunden() override { return Online; }
    void StatusZeileZeichnen() override {
        if (BeimStatusZeichnen) BeimStatusZeichnen();
    }
    int SchieberTrumpfMachenZeigen(TTisch& tisch) override {
        if (MenschTrumpf == leer) return TTischUmgebung::SchieberTrumpfMachenZeigen(tisch);
        const bool mussMachen = tisch.TischStatus == TSchieber_1MachtGeschoben && MenschTrumpf == geschoben;
        tisch.SchieberTrumpfDialogWahl(mussMachen ? static_cast<byte>(Herz) : MenschTrumpf);
        return 1;
    }
};

// Plays the human seat: the first legal card, tricks taken in by a click, the next round after
// each finished one; answers the Differenzler estimate and the Sticheln choosers.
// Ticks only while the table's timer is on. Stops at the match end, after `rundenMax` rounds or
// when nothing moves; returns the number of ticks.
inline int Spielen(TTisch& tisch, int rundenMax = 1000, int tickMax = 200000) {
    int ticks = 0;
    while (ticks < tickMax) {
        tisch.BefehleAbarbeiten();
        const byte s = tisch.TischStatus;
        if (s == Spiel_beendet) break;
        if (s == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled) {
            for (int slot = 1; slot <= 9; ++slot)
                if (!tisch.Spiel.Hand[1][slot].Gespielt &&
                    IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot)) {
                    tisch.MenschKarteWaehlen(slot);
                    break;
                }
        } else if (s == statusNimmvomtisch || s == StatusNimmVomTisch_NachWeisen) {
            tisch.StichReinKlick();
        } else if (s == WarteAufGeben && tisch.WeiterAngefordert) {
            if (tisch.Runde >= rundenMax) break;
            tisch.NaechstesSpielAnstossen();
        } else if (s == Warte_auf_Eingabe && tisch.Modus == Differenzler) {
            tisch.SchaetzungEingeben(40);
        } else if (s == bieten_1) {
            tisch.MenschBietet(0);
        } else if (s == trumpfe_1) {
            tisch.SticheTrumpfWahl(Herz);
        } else if (s == sage_1) {
            tisch.MenschSagtAn(tisch.Sticheln().RestAnsage == 1 ? 2 : 1);
        }
        if (!tisch.Timer1.Enabled && tisch.Warteschlange.empty()) {
            ADD_FAILURE() << "Tisch steht in " << StatusName(tisch.TischStatus) << " Runde " << tisch.Runde;
            break;
        }
        tisch.Timer1Timer();
        ++ticks;
    }
    return ticks;
}

// A new game of the kind, started with a fixed seed, up to the first tick. The cards follow the
// environment's clock seed (Uhrsamen).
inline void Starten(TTisch& tisch, spielart modus, std::int32_t samen) {
    tisch.SpielWaehlen(modus);
    ZufallsStartwertSetzen(samen);
    tisch.HButton1Click();
}

}  // namespace tischtest
