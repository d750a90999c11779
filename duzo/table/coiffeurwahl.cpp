/*
 * Decides which trump may be chosen and what a choice means, without any window.
 * CoiffeurStandVomTisch takes a snapshot of the table, and TCoiffeurWahl builds its buttons and
 * Joker rows from that copy, so later changes at the table do not reach it. Druecken and
 * JokerSetzen only record state; Uebernehmen checks it and yields mode and row. Zeitablauf uses
 * the same path when it picks a trump itself. The two functions at the end compute the countdown
 * from the elapsed time alone.
 */
#include "duzo/table/coiffeurwahl.h"

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/tisch.h"

namespace duzo::table {

TCoiffeurStand CoiffeurStandVomTisch(TTisch& tisch, bool imFass) {
    TCoiffeurStand s;
    const TSchieber& sch = tisch.Schieber();
    s.Form = tisch.Regeln.CoiffeurArt == Coiff1 ? Coiff1 : Coiff2;
    s.Vielfach = VielfachDerRegeln(tisch.Regeln);
    if (s.Form == Coiff1) {
        s.Zeilen = kCoiffeurZeilen;
        for (int t = 1; t <= 2; ++t) {
            // The array starts with zeros, which would count as played rows. Filling with -1 keeps
            // the entries that the loop does not reach open, here rows 9 and 10.
            s.Punkte[t].fill(-1);
            for (int z = 1; z <= kCoiffeurZeilen; ++z) s.Punkte[t][z] = sch.CoiffeurTabelle[t][z];
            s.Total[t] = CoiffeurTeamTotal(sch.CoiffeurTabelle, t);
        }
        // The Coiffeur-Schieber's rows of the six modes as the rules order them.
        for (int m = Herz; m <= undenufe; ++m) s.Vielfach[m] = CoiffeurZeileVonModus(tisch.Regeln, m);
    } else {
        s.Turnier = sch.CoiffeurjassWertung.Turnier;
        for (int t = 1; t <= 2; ++t) {
            s.Punkte[t].fill(-1);
            for (int z = 1; z <= kCoiffeurjassZeilen; ++z) s.Punkte[t][z] = sch.CoiffeurjassPunkte[t][z];
            s.Total[t] = CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte,
                                           sch.CoiffeurjassWertung, t);
        }
        // Only this form can become final; in the other, Schluss stays false and the time limit 0.
        s.Schluss = CoiffeurjassGefuellt(sch.CoiffeurjassPunkte) == 2 * kCoiffeurjassZeilen;
        s.ZeitLimite = s.Schluss ? 0 : sch.CoiffeurZeitLimite;
    }
    const int vorhand = tisch.NaechsterCoiffeurTrumpfSpieler();
    s.SchiebenErlaubt = !imFass && !s.Schluss;
    s.StatusRot = s.Form == Coiff2 && (vorhand == 1 || vorhand == 3);
    s.Status = s.Schluss      ? "Schlussresultat"
               : vorhand == 1 ? " Sie sind im Fass."
                              : " " + tisch.Name(vorhand) + " ist im Fass.";
    return s;
}

// Herz must stay first in both lists, because Zeitablauf presses index 0 for it.
TCoiffeurWahl::TCoiffeurWahl(const TCoiffeurStand& stand) : stand_(stand) {
    if (stand_.Form == Coiff1) {
        knoepfe_ = {{Herz, 0, "SpeedButton1", "Herz"},       {Ecken, 0, "SpeedButton2", "Ecken"},
                    {Kreuz, 0, "SpeedButton5", "Kreuz"},     {Schaufel, 0, "SpeedButton3", "Schaufel"},
                    {obenabe, 0, "SpeedButton4", "obenabe"}, {undenufe, 0, "SpeedButton6", "undenufe"}};
        joker_ = {7, 8};
    } else {
        knoepfe_ = {{Herz, 0, "SButton1", "Herz"},
                    {Ecken, 0, "SButton2", "Ecken"},
                    {Kreuz, 0, "SButton3", "Kreuz"},
                    {Schaufel, 0, "SButton13", "Schaufel"},
                    {obenabe, 0, "SButton5", "obenabe"},
                    {undenufe, 0, "SButton6", "undenufe"},
                    {obeslalom, 0, "SButton7", "Slalom oben"},
                    {undeslalom, 0, "SButton8", "Slalom unten"},
                    {TMisere, 0, "SButton9", "Misère"},
                    {Tutti, 0, "SButton10", "Tutti"},
                    {Riesenslalom, 0, "SButton11", "Riesenslalom"},
                    {DreiMalDrei, 0, "SButton12", "3x3"}};
        joker_ = {kCoiffeurjassJoker};
    }
    // The zeros above are placeholders; the row is the mode's entry in Vielfach, which serves as
    // multiplier and row number alike.
    for (auto& k : knoepfe_) k.Zeile = stand_.Vielfach[k.Modus];
}

bool TCoiffeurWahl::JokerFrei(int zeile) const {
    if (stand_.Schluss || zeile < 1 || zeile > stand_.Zeilen) return false;
    for (int j : joker_)
        if (j == zeile) return stand_.Punkte[1][static_cast<std::size_t>(zeile)] < 0;
    return false;
}

// A set Joker frees all mode buttons, since the choice is then entered in the Joker's row and the
// mode's own row no longer matters. Otherwise a mode without a valid row, such as 0, stays locked.
bool TCoiffeurWahl::KnopfFrei(std::size_t i) const {
    if (stand_.Schluss || i >= knoepfe_.size()) return false;
    if (joker0_ != 0) return true;
    const int z = knoepfe_[i].Zeile;
    return z >= 1 && z <= stand_.Zeilen && stand_.Punkte[1][static_cast<std::size_t>(z)] < 0;
}

// Whether the button is free is not checked here but in Uebernehmen, so button and Joker may be
// set in either order. An index out of range keeps the former press.
void TCoiffeurWahl::Druecken(std::size_t i) {
    if (i < knoepfe_.size()) gedrueckt_ = static_cast<int>(i);
}

// A row that is not free also clears a Joker set before.
void TCoiffeurWahl::JokerSetzen(int zeile) {
    joker0_ = JokerFrei(zeile) ? zeile : 0;
}

// On false, modus and zeile stay untouched.
bool TCoiffeurWahl::Uebernehmen(byte& modus, int& zeile) const {
    if (gedrueckt_ < 0 || !KnopfFrei(static_cast<std::size_t>(gedrueckt_))) return false;
    const TCoiffeurKnopf& k = knoepfe_[static_cast<std::size_t>(gedrueckt_)];
    modus = k.Modus;
    zeile = joker0_ != 0 ? joker0_ : k.Zeile;
    return true;
}

// For a push or leer, zeile is not written, so the caller must not read a row from it then.
byte TCoiffeurWahl::Zeitablauf(int& zeile) {
    if (stand_.SchiebenErlaubt) return geschoben;
    int erste = 0;
    // Counting down leaves the lowest open row in erste: with 3 and 7 open it ends at 3. The Joker
    // rows are the highest, so erste is one of them only when all the others are filled.
    for (int z = stand_.Zeilen; z >= 1; --z)
        if (stand_.Punkte[1][static_cast<std::size_t>(z)] < 0) erste = z;
    if (erste == 0) return leer;
    for (int j : joker_)
        if (j == erste) {
            // Only Joker rows are left: Herz as the Joker.
            JokerSetzen(j);
            Druecken(0);
            byte modus = leer;
            return Uebernehmen(modus, zeile) ? modus : static_cast<byte>(leer);
        }
    // A Joker still set would make every button free and send the choice to its row.
    JokerSetzen(0);
    // The first free of the buttons in the window's order, one per row.
    static constexpr byte kReihenfolge[] = {Herz,  Kreuz,        obenabe,     undenufe, obeslalom, TMisere,
                                            Tutti, Riesenslalom, DreiMalDrei, Ecken,    Schaufel};
    // Modes without a button in this form, such as Tutti in Coiff1, match nothing and are passed
    // over. The order of the list decides, so the row taken need not be erste.
    for (byte m : kReihenfolge)
        for (std::size_t i = 0; i < knoepfe_.size(); ++i)
            if (knoepfe_[i].Modus == m && KnopfFrei(i)) {
                Druecken(i);
                byte modus = leer;
                return Uebernehmen(modus, zeile) ? modus : static_cast<byte>(leer);
            }
    return leer;
}

// With a limit of 20 and 300 ms gone, 19700 ms remain and 20 is shown; after 600 ms it is 19.
// Below 500 ms the result is already 0.
int CoiffeurRestSekunden(std::int32_t limite, std::int64_t vergangenMs) {
    const std::int64_t rest = static_cast<std::int64_t>(limite) * 1000 - vergangenMs;
    return rest <= 0 ? 0 : static_cast<int>((rest + 500) / 1000);
}

// The first wait evens out the remainder: 19700 ms left gives 700, after which 19000 are left and
// the ticks fall on whole seconds. 0 means that the time is up.
int CoiffeurNaechsterTick(std::int32_t limite, std::int64_t vergangenMs) {
    const std::int64_t rest = static_cast<std::int64_t>(limite) * 1000 - vergangenMs;
    if (rest <= 0) return 0;
    const int teil = static_cast<int>(rest % 1000);
    return teil == 0 ? 1000 : teil;
}

}  // namespace duzo::table
