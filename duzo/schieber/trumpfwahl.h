#pragma once
// The trump choice of a computer seat in the Schieber: every playable trump mode is tried by the
// card search from the round's first card, and the modes are compared by the chance to win the
// match, the points the trump-making team takes and the point difference, under the thresholds
// the human sets for his computer partner. The first hand may push instead; its partner must then
// name a mode. The reasons go line by line into the thinking log.

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/schieber/ausspielen.h"
#include "duzo/schieber/coiffeur.h"
#include "duzo/schieber/simulationstabellen.h"
#include "duzo/schieber/spielerdienste.h"

namespace duzo::schieber {

// What the trump choice reads and writes outside its copy of the round.
class TTrumpfWahlUmgebung : public TEinstellungsDienst, public TSitzNamen {
  public:
    // How often the mode (by its display name) was made after a push with this valuation
    // (vfach_gesp.txt); none when the file or the key is missing.
    virtual std::optional<int> GeschobenZaehler(const std::string& abschnitt, const std::string& modus) = 0;
    // One line of the thinking log; "*" ends a decision.
    virtual void DenkLog(const std::string& zeile) = 0;
    // The share (0..1) of the requested samples a choice's searches achieved: stored smoothed as
    // [Schieber] PCPower for the strength dialog; returns the stored percent (-1 when kept for later).
    virtual std::int32_t SuchAnteilMelden(double anteil);
};

// Stores a choice's search share as [Schieber] PCPower, smoothed over the choices; the percent
// stored (0..100).
std::int32_t LeistungSchreiben(TEinstellungsDienst& einstellungen, double anteil);

// What a choice on another thread reads, taken beforehand on the GUI thread from `quelle`; its
// thinking log lines wait in `Zeilen` for the GUI thread.
class TTrumpfWahlSchnappschuss : public TTrumpfWahlUmgebung {
  public:
    TTrumpfWahlSchnappschuss(TTrumpfWahlUmgebung& quelle, const TRegeln& regeln,
                             const std::string& schluessel, const std::string& vorgabeName);
    std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                const std::string& schluessel) override;
    // A copy on another thread writes no setting: the GUI thread stores what it keeps.
    bool EinstellungSchreiben(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::optional<int> GeschobenZaehler(const std::string& abschnitt, const std::string& modus) override;
    void DenkLog(const std::string& zeile) override { Zeilen.push_back(zeile); }
    std::string SitzName(int sitz) override { return IstSitz(sitz) ? namen_[sitz] : ""; }
    // Kept for the GUI thread, which stores it when it takes the answer.
    std::int32_t SuchAnteilMelden(double anteil) override {
        SuchAnteil = anteil;
        return -1;
    }

    std::vector<std::string> Zeilen;
    double SuchAnteil = -1;
    // The same settings, counts and names were read.
    bool GleicheEingaben(const TTrumpfWahlSchnappschuss& o) const {
        for (int sitz = 1; sitz <= 4; ++sitz)
            if (namen_[sitz] != o.namen_[sitz]) return false;
        return einstellungen_ == o.einstellungen_ && zaehler_ == o.zaehler_;
    }

  private:
    std::map<std::string, std::optional<std::string>> einstellungen_;
    std::map<std::string, std::optional<int>> zaehler_;
    ProSitz<std::string> namen_;
};

// The thresholds of a player for his computer partner (section [AlveraSchieber]).
struct TTrumpfWahlEinstellungen {
    std::int32_t Punktdifferenz = 0;  // the point difference a trump must promise
    std::int32_t Selbst = 75;         // points the trump-making team must take itself
    bool SollSiegP = false;
    std::int32_t GeschobenMut = 3;  // 0..10
    std::int32_t VorhandMut = 5;    // 0..10
};

struct TTrumpfWahlAuftrag {
    std::int32_t Runde = 1;
    ProSitz<std::int32_t> MatchStand{};
    bool Geschoben = false;  // the first hand pushed: its partner chooses
    TSpielSituation Situation{};
    std::int32_t Sitz = 0;          // the deciding seat, named in the log
    std::int32_t Stichproben = 30;  // samples per trial mode
    std::int32_t MaxZeit = 8;       // seconds for all modes together
    // The player's name and Schieber variant that key the thresholds ("name_variant").
    std::string Schluessel;
    std::string VorgabeName;  // the player whose thresholds serve players without their own
    // Set from another thread to give up: the choice then ends without a mode.
    const std::atomic<bool>* Halt = nullptr;
    // Coiffeur-Schieber: the rows filled so far and the seat asked first this round.
    TCoiffeurPunkte CoiffeurPunkte = CoiffeurPunkteLeer();
    std::int32_t CoiffeurErster = 0;
};

struct TTrumpfWahlErgebnis {
    byte Trumpf = leer;  // the mode, or leer for a push (or for an abandoned choice)
    // The slalom direction the first hand would start with if its partner made slalom.
    std::int32_t SlalomRichtung = -1;
    std::int32_t GeschobenChance = 0;  // percent
    bool Abgebrochen = false;
    // Per mode tried: win chance (per mille), points of the trump maker and point difference.
    struct TModus {
        byte Trumpf;
        std::int32_t Chance, Punkte, Delta, Stichproben;
    };
    std::vector<TModus> Modi;
    // Share of the requested samples the searches achieved, percent; −1 when nothing was searched.
    std::int32_t Leistung = -1;
    // Coiffeur-Schieber: the row the chosen mode fills (1..8), 0 for a push.
    std::int32_t Zeile = 0;
};

// The default point difference: 43 × the mean factor of the modes in play, −1000 when none.
std::int32_t PunktdifferenzVorgabe(const TRegeln& regeln);
// The sample range a courage of 0..10 keeps of n sorted samples (1-based, inclusive).
void MutBereich(int mut, int n, int& erster, int& letzter);
// Per candidate (only row 1 when `geschoben`) the averages of samples 1..anzahl: the best win
// average (per mille), with the points and difference averages and the slot that gave it.
int SiegchanceAuswerten(bool geschoben, const TErgebnisTabelle& sieg, const TErgebnisTabelle& delta,
                        const TErgebnisTabelle& punkte, int anzahl, int& besterSlot, int& besterPunkte,
                        int& besteDelta);
// Slalom top-down (obeslalom) wants an Ass to start with, bottom-up a 6.
bool HatSlalomStartkarte(const TSpielSituation& s, int sitz, byte trumpf);
// The thresholds of the player, or the built-in ones where the settings do not apply.
TTrumpfWahlEinstellungen TrumpfWahlEinstellungenLesen(TTrumpfWahlUmgebung& umgebung, const TRegeln& regeln,
                                                      const std::string& schluessel,
                                                      const std::string& vorgabeName, bool eigene);

// The chances one choice estimated, by row and row value: valid for one bank, round, table and team.
using TCoiffeurZeilenChancen = std::map<std::int32_t, std::int32_t>;

// Coiffeur-Schieber: the team's chance (per mille) when the samples a..b of the candidate with the
// most points (a = count div 5, b = 4a) go into its row; that candidate's average points in
// `punkteSchnitt`. Only candidates marked in `kandidat` count. With `geschaetzt`, each row value's
// chance is estimated once and read from there after.
int CoiffeurZeilenSiegchance(const TCoiffeurBank& bank, std::int32_t basis, const TCoiffeurPunkte& tabelle,
                             int team, int zeile, int anzahl, const bool (&kandidat)[10],
                             const TErgebnisTabelle& delta, const TErgebnisTabelle& punkte,
                             int& punkteSchnitt, TCoiffeurZeilenChancen* geschaetzt = nullptr);

// Coiffeur-Schieber: one row rated for a mode (chance per mille, points; 257 a match).
struct TCoiffeurZeilenWert {
    int Modus = leer;
    int Zeile = 0;
    int Chance = -1, Punkte = -1;
};
// The row to fill from the rows rated in order: false when the seat passes. A seat that chooses
// first passes below 100 points (120 in rows 1 and 2) or a chance below `erforderlich`, any other
// below 81 points or a chance not above it (a certain win waives the chance). After a push, a Joker row
// with fewer than 100 points gives way to the best row up to 6.
bool CoiffeurZeileEntscheiden(const std::vector<TCoiffeurZeilenWert>& werte, int erforderlich, bool geschoben,
                              bool ersterSitz, TCoiffeurZeilenWert& wahl);

class TTrumpfWahl {
  public:
    TTrumpfWahl(TSpielerDienste& dienste, TSuchUhr& uhr, const TRegeln& regeln,
                TTrumpfWahlUmgebung& umgebung);

    // The choice of the request: true with a mode named, false for a push or an abandoned choice.
    bool Waehlen(const TTrumpfWahlAuftrag& auftrag, TTrumpfWahlErgebnis& ergebnis);
    // The chance in percent that `sitz`'s team wins the match when the trump is made after a push;
    // the teams' shares per mille (0 and 0 when nothing was counted). `sollSiegP`: the simulated
    // round may come from the rounds played after a push.
    int GeschobenSiegchance(int runde, const ProSitz<std::int32_t>& matchStand,
                            const TSpielSituation& situation, int& anteil2, int& anteil1, int sitz,
                            bool sollSiegP = false);

    TMatchZiel Ziel;
    // The Coiffeur-Schieber's bank of finished matches; null: the one default record.
    const TCoiffeurBank* CoiffeurBank = nullptr;

  private:
    void Log(const std::string& zeile) { umgebung_.DenkLog(zeile); }
    // The Coiffeur-Schieber's row with its mode, or a push.
    void CoiffeurWaehlen(const TTrumpfWahlAuftrag& a, TTrumpfWahlErgebnis& ergebnis);

    TSpielerDienste& dienste_;
    TSuchUhr& uhr_;
    const TRegeln& regeln_;
    TTrumpfWahlUmgebung& umgebung_;
};

}  // namespace duzo::schieber
