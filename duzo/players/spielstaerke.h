#pragma once
// What the strength dialog ("Spielstärke") shows and stores, without its window: the controls'
// values read from section [Einstellungen], the checks and the keys written on OK, and the note
// about the measured power of this computer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace duzo::players {

// The dialog's controls: sliders and boxes as values, the edits as their texts.
struct TSpielstaerkeWerte {
    std::int32_t Trainingsstaerke = 3;  // slider 0..3
    std::int32_t PCTrumpfenLevel = 30;  // slider 30..250, steps of 10
    std::string TrumpfMaxZeit = "8";    // s
    bool TrumpfenThread = true;
    std::int32_t PCSpielLevel = 100;       // slider 20..500, steps of 20
    std::string Schieber_TRZeit = "2000";  // ms, offline
    bool Sch_TRZ_verwenden = true;
    std::string Schieber_MAZeit = "2000";  // ms, at a networked table
    bool Sch_MAZ_verwenden = true;
};

// The controls filled from the settings (`lesen` gives a key of [Einstellungen], none when missing).
TSpielstaerkeWerte SpielstaerkeLaden(
    const std::function<std::optional<std::string>(const std::string&)>& lesen);

// The outcome of OK: the keys of [Einstellungen] to write in this order, the messages to show, the
// edits to colour yellow; the dialog closes only without an error. Section [TrumpfenLimit] is
// erased in every case.
struct TSpielstaerkeSpeichern {
    std::vector<std::pair<std::string, std::string>> Schluessel;
    std::vector<std::string> Meldungen;
    bool Edit1Gelb = false, Edit2Gelb = false, TrumpfZeitGelb = false;
    bool Fehler = false;
};
TSpielstaerkeSpeichern SpielstaerkeSpeichern(const TSpielstaerkeWerte& werte);

// The note shown once per measurement when the share of the set effort that this computer reached
// lies strictly between 0 and 100 ("PCPower" of [Schieber]); none otherwise.
std::optional<std::string> PCPowerHinweis(std::int32_t prozent, const std::string& produkt);

}  // namespace duzo::players
