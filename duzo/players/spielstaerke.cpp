/*
 * Moves the strength settings between stored texts and dialog values. Loading replaces missing or
 * unreadable numbers by defaults but passes the time edits on as raw text. Saving parses those
 * texts, checks their ranges and collects keys, messages and colour flags in one result, leaving
 * the writing and showing to the caller.
 */
#include "duzo/players/spielstaerke.h"

#include <charconv>

namespace duzo::players {

namespace {

// An edit's whole text as a number; -1 for anything else.
std::int32_t Ganzzahl(const std::string& text) {
    std::int32_t wert = -1;
    // from_chars accepts no leading blank or plus sign and stops at the first foreign character,
    // so the end check is what rejects "12x". An overflowing number returns an error. A typed "-1"
    // looks the same as a failure.
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc{} || ende != text.data() + text.size()) return -1;
    return wert;
}

std::string Bool(bool b) {
    return b ? "1" : "0";
}

}  // namespace

TSpielstaerkeWerte SpielstaerkeLaden(
    const std::function<std::optional<std::string>(const std::string&)>& lesen) {
    TSpielstaerkeWerte w;
    // A stored 0 is kept, while -1 counts as unreadable and gives the default. Nothing is limited
    // to the slider ranges here.
    const auto zahl = [&](const char* schluessel, std::int32_t vorgabe) {
        const auto text = lesen(schluessel);
        const std::int32_t n = text ? Ganzzahl(*text) : -1;
        return text && n != -1 ? n : vorgabe;
    };
    const auto text = [&](const char* schluessel, const char* vorgabe) {
        return lesen(schluessel).value_or(vorgabe);
    };
    w.Trainingsstaerke = zahl("Trainingsstaerke", 3);
    w.PCTrumpfenLevel = zahl("PCTrumpfenLevel", 30);
    w.TrumpfMaxZeit = text("TrumpfMaxZeit", "8");
    // Any readable number but 0 and -1 switches the box on; -1 and unreadable text fall back to
    // the default, which is on.
    w.TrumpfenThread = zahl("TrumpfenThread", 1) != 0;
    w.PCSpielLevel = zahl("PCSpielLevel", 100);
    w.Schieber_TRZeit = text("Schieber_TRZeit", "2000");
    w.Sch_TRZ_verwenden = zahl("Sch_TRZ_verwenden", 1) != 0;
    w.Schieber_MAZeit = text("Schieber_MAZeit", "2000");
    w.Sch_MAZ_verwenden = zahl("Sch_MAZ_verwenden", 1) != 0;
    return w;
}

TSpielstaerkeSpeichern SpielstaerkeSpeichern(const TSpielstaerkeWerte& w) {
    TSpielstaerkeSpeichern e;
    e.Schluessel.emplace_back("Trainingsstaerke", std::to_string(w.Trainingsstaerke));
    const auto denkzeit = [&](const std::string& text, const char* schluessel, bool& gelb) {
        const std::int32_t ms = Ganzzahl(text);
        if (ms == -1 || ms < 200 || ms > 10000) {
            e.Meldungen.emplace_back("Die maximale Überlegzeit muss im Intervall 200ms-10sec liegen.");
            gelb = true;
            e.Fehler = true;
        }
        // The error flag is shared by all three time checks, so one bad edit also holds back the
        // valid times after it, but not those before: with "500" and "100" the first key is
        // listed, the second and TrumpfMaxZeit are not. The parsed number is stored, so "0500"
        // becomes "500".
        if (!e.Fehler) e.Schluessel.emplace_back(schluessel, std::to_string(ms));
    };
    denkzeit(w.Schieber_TRZeit, "Schieber_TRZeit", e.Edit1Gelb);
    denkzeit(w.Schieber_MAZeit, "Schieber_MAZeit", e.Edit2Gelb);
    const std::int32_t s = Ganzzahl(w.TrumpfMaxZeit);
    // Both bounds are allowed: 5 and 20 pass, 4 and 21 do not.
    if (s == -1 || s < 5 || s > 20) {
        e.Meldungen.emplace_back("Die maximale Trumpfmach-Überlegzeit muss im Intervall 5s-20sec liegen.");
        e.TrumpfZeitGelb = true;
        e.Fehler = true;
    }
    if (!e.Fehler) e.Schluessel.emplace_back("TrumpfMaxZeit", std::to_string(s));
    // From here on the keys are listed even after an error, since boxes and sliders are not
    // checked.
    e.Schluessel.emplace_back("Sch_TRZ_verwenden", Bool(w.Sch_TRZ_verwenden));
    e.Schluessel.emplace_back("Sch_MAZ_verwenden", Bool(w.Sch_MAZ_verwenden));
    e.Schluessel.emplace_back("PCTrumpfenLevel", std::to_string(w.PCTrumpfenLevel));
    e.Schluessel.emplace_back("PCSpielLevel", std::to_string(w.PCSpielLevel));
    e.Schluessel.emplace_back("TrumpfenThread", Bool(w.TrumpfenThread));
    return e;
}

std::optional<std::string> PCPowerHinweis(std::int32_t prozent, const std::string& produkt) {
    if (prozent <= 0 || prozent >= 100) return std::nullopt;
    return "Dein PC erreicht beim Trumpfen " + std::to_string(prozent) +
           "% der von dir eingestellten Leistung.\n\nWenn du einen schnelleren PCs kaufst, dann wird " +
           produkt + " tiefer denken...";
}

}  // namespace duzo::players
