/*
 * Stands in for the table around the dealing code, so that tests can steer it through public
 * fields and read back what it did. Calls that carry text or settings end up in vectors and maps,
 * calls that mark a step raise a counter, and the remaining ones do nothing or give a fixed
 * answer. Playing a card is the exception: it goes on to the engine and changes the game. All
 * state belongs to the object, apart from the random seed, which is set through the engine's own
 * function.
 */
#pragma once
// A recording table for the deal and knowledge tests: settings in a map, the log and messages
// collected, the clock replaced by fixed seeds; no peer, no inference step, every seat played here.

#include <map>
#include <string>
#include <vector>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

class TTestGeberUmgebung : public TOhneSchieberSchritte {
  public:
    std::map<std::string, std::string> Einstellungen;  // "Abschnitt/Schluessel"
    std::map<std::string, std::string> Ablaufcode;
    std::vector<std::string> Fehler, Meldungen, Info, Geloggt, Gesendet;
    // Set it before the deal to get another shuffle; the same value gives the same random
    // sequence.
    std::int32_t UhrStartwert = 4711;
    std::int32_t Minuten = 1234;
    // These only ever count up, so a test that deals more than once has to compare with the
    // earlier value.
    int Fertig = 0, ImSpiel = 0, Vorbereitet = 0, Zurueckgesetzt = 0;
    // SpieltMit and ProgrammSpieltSitz for every seat.
    bool Mit = true, ProgrammSpielt = true;

    std::string SitzName(int sitz) override { return "Spieler " + std::to_string(sitz); }
    void FehlerLoggen(const std::string& t) override { Fehler.push_back(t); }
    void MeldungZeigen(const std::string& t) override { Meldungen.push_back(t); }
    bool AutoplayLaeuft() override { return false; }
    bool ReplayLaeuft() override { return false; }
    void StoeckWeisStichSpeichern() override {}
    void PunktenachtragSetzen() override {}
    // A key that was never set gives nullopt rather than an empty text, so the caller can tell a
    // missing setting from a blank one. Values written through EinstellungSchreiben are found here
    // again, as both build the same key.
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& s) override {
        auto it = Einstellungen.find(a + "/" + s);
        if (it == Einstellungen.end()) return std::nullopt;
        return it->second;
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& s, const std::string& w) override {
        Einstellungen[a + "/" + s] = w;
        return true;
    }
    // Served from its own map, which only the test fills; lines passed to AblaufcodeZeileMerken go
    // to Geloggt and are not found here.
    std::optional<std::string> AblaufcodeWert(const std::string& name) override {
        auto it = Ablaufcode.find(name);
        if (it == Ablaufcode.end()) return std::nullopt;
        return it->second;
    }
    void AblaufcodeZeileMerken(const std::string& zeile) override { Geloggt.push_back(zeile); }
    // Reseeds on every call, so the random sequence starts over each time instead of running on.
    void ZufallAusUhr() override { ZufallsStartwertSetzen(UhrStartwert); }
    std::int32_t MinutenSeitJahresbeginn() override { return Minuten; }
    void InfoPufferAnfuegen(const std::string& t) override { Info.push_back(t); }
    bool TischImSpielStatus() override { return true; }

    int KartenverteilungsArt() override { return 0; }
    // Seats keep their numbers in both directions, so seat numbers in the log can be compared
    // directly with those in the game.
    int SitzFuerLog(int sitz) override { return sitz; }
    int SitzAusLog(int sitz) override { return sitz; }
    // The round is joined to the text, so one entry shows both: "X" in round 2 is stored as "X
    // RUNDE=2".
    void SendeVerteilung(const std::string& text, int runde) override {
        Gesendet.push_back(text + " RUNDE=" + std::to_string(runde));
    }
    void SendeZufallsStart(int) override {}
    void SendeSpielUndRunde(int) override {}
    void SendeVerteilInfo(int, int) override {}
    std::string EmpfangeneVerteilung(int) override { return {}; }
    void RundeVorbereiten() override { ++Vorbereitet; }
    void TischAnzeigeZuruecksetzen(const TSpielSituation&) override { ++Zurueckgesetzt; }
    void GebenAbgeschlossen(const TSpielSituation&) override {}
    // No value means that no chance is known, which is different from a chance of 0.
    std::optional<int> Siegchance(const TSpielSituation&, int) override { return std::nullopt; }
    void TischFertig() override { ++Fertig; }
    void TischImSpiel() override { ++ImSpiel; }
    // Plays the card at once on the game passed in, under the rules given, so the caller sees the
    // changed state on return.
    void KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) override {
        KarteSpielen(spiel, regeln, slot);
    }
    void SpielstandSetzen(int, int, int, int) override {}
    // Hands back the base effort whatever the name, so a player's name has no influence on the
    // computing effort.
    std::int32_t RechenAufwandFuerName(const std::string&, std::int32_t grund) override { return grund; }
    bool SpieltMit(int) override { return Mit; }
    bool ProgrammSpieltSitz(int) override { return ProgrammSpielt; }
    void SidiBietCheck(TSpielSituation&, int) override {}
};
