/*
 * Two kinds of figures from play are kept in ini files: a smoothed sample limit per trump mode,
 * and counters of how the second trick was led. TrumpfenLimitLesen opens a cycle by clearing the
 * context's mark; the first TrumpfenLimitLernen after it sets the mark and stores a value, and
 * further calls do nothing until the next read. Both lock sperre_ around their access to the
 * options, while Stich2Statistik opens its own file for each lead it counts. Exceptions derived
 * from std::exception are logged instead of reaching the caller.
 */
#include "duzo/schieber/lernwerte.h"

#include <cmath>
#include <exception>
#include <limits>

namespace duzo::schieber {

namespace {
constexpr const char* Abschnitt = "TrumpfenLimit";

std::string ModusName(int trumpf) {
    return trumpf >= 0 && trumpf < FarbenAnzahl ? FarbName[trumpf] : "?";
}
}  // namespace

std::string TrumpfenLimitSchluessel(int trumpf, bool verschachtelt) {
    return ModusName(trumpf) + (verschachtelt ? "trumpfen" : "spielen");
}

TLernwerte::TLernwerte(common::TIniDatei& optionen, TSchieberUmgebung& umgebung)
    : ini_(optionen), umg_(umgebung) {}

int TLernwerte::TrumpfenLimitLesen(TSuchKontext& kontext, int trumpf, bool verschachtelt) {
    kontext.TrumpfenLimitGelernt = false;
    try {
        const std::lock_guard<std::mutex> lock(sperre_);
        const int wert = ini_.ReadInteger(Abschnitt, TrumpfenLimitSchluessel(trumpf, verschachtelt), 0);
        if (wert >= 0 && wert <= LimitHoechstens) return wert;
        umg_.FehlerLoggen("getschieberlimit f=" + ModusName(trumpf) + " t=" + (verschachtelt ? "1" : "0") +
                          " bad value " + std::to_string(wert));
        return wert < 0 ? 0 : LimitHoechstens;
    } catch (const std::exception&) {
        umg_.FehlerLoggen("getschieberlimit f=" + ModusName(trumpf) + " t=" + (verschachtelt ? "1" : "0"));
        return 0;
    }
}

void TLernwerte::TrumpfenLimitLernen(TSuchKontext& kontext, int wert, int trumpf, bool verschachtelt) {
    if (kontext.TrumpfenLimitGelernt) return;
    // Set before the write, so a write that throws is not tried again in the same cycle.
    kontext.TrumpfenLimitGelernt = true;
    // Collects a digit per step passed, for the log: "12" means that the old value was read but
    // the new one was not stored.
    std::string schritte;
    int stand = 0;
    try {
        const std::lock_guard<std::mutex> lock(sperre_);
        schritte += "1";
        const std::string schluessel = TrumpfenLimitSchluessel(trumpf, verschachtelt);
        const int alt = ini_.ReadInteger(Abschnitt, schluessel, 0);
        stand = alt;
        schritte += "2";
        // A stored value below 1 is replaced outright. Otherwise old 10 and new 17 give 107 / 10 +
        // 0.5 = 11.2, cut to 11; the factor 9.0 makes the sum a double, so it can't overflow an
        // int.
        const int neu = alt < 1 ? wert : static_cast<int>(std::trunc((9.0 * alt + wert) / 10.0 + 0.5));
        stand = neu;
        // Kept in the options in memory: the file is written when the program saves its options
        // (at the latest when the table closes), not on every choice.
        ini_.WriteInteger(Abschnitt, schluessel, neu);
        schritte += "3";
    } catch (const std::exception&) {
        umg_.FehlerLoggen("schieberlimit s=" + schritte + " g=" + std::to_string(wert) +
                          " f=" + ModusName(trumpf) + " t=" + (verschachtelt ? "1" : "0") +
                          " l=" + std::to_string(stand));
    }
}

void Stich2Statistik(const TSpielSituation& s, int slot, TDateiDienst& dateien, TSchieberUmgebung& umgebung) {
    try {
        const int sitz = s.AmZug;
        if (!IstSitz(sitz) || slot < 1 || slot > 9 || s.Trumpf > Schaufel) return;
        const TKarte& karte = s.Hand[sitz][slot];
        const bool trumpf = karte.Farbe == s.Trumpf;
        if (!trumpf) {
            bool hatTrumpf = false;
            for (int l = 1; l <= 9; ++l) {
                const TKarte& k = s.Hand[sitz][l];
                if (!k.Gespielt && k.Farbe == s.Trumpf) hatTrumpf = true;
            }
            // A seat without an unplayed trump had no choice between the two kinds of lead, so
            // nothing is counted.
            if (!hatTrumpf) return;
        }
        const int erster = s.Stiche[1].Ausspieler;
        common::TIniDatei ini(dateien.Pfad("sti2.txt"));
        dateien.DeinstallMerken("sti2.txt");
        const std::string schluessel = trumpf ? "1" : "0";
        auto zaehlen = [&](const std::string& abschnitt) {
            int wert = ini.ReadInteger(abschnitt, schluessel, 0);
            // A damaged counter starts over instead of overflowing.
            if (wert < 0 || wert == std::numeric_limits<int>::max()) wert = 0;
            ini.WriteInteger(abschnitt, schluessel, wert + 1);
        };
        // The section name joins the trump maker, the leader of trick 1 and the seat to move: 3, 1
        // and 1 give "311".
        zaehlen(std::to_string(s.TrumpfMacher) + std::to_string(erster) + std::to_string(sitz));
        if (s.TrumpfMacher != erster && erster == sitz) zaehlen("GeschTrAusSti2" + std::to_string(erster));
        ini.UpdateFile();
    } catch (const std::exception&) {
        umgebung.FehlerLoggen("stich2statistik");
    }
}

}  // namespace duzo::schieber
