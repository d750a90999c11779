#pragma once
// Trump-maker hand statistics: after every round in which the local player made trump, his nine
// cards are kept in small record files (per player, valuation and trump mode, and shared). When a
// computer seat samples the hidden hands, one recorded hand that fits what is known of the trump
// maker's Buur, Nell and As is drawn and moved into the trump maker's hand in the sample. The files
// are read once per round; the cache is shared by every search under its own lock.

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/schieberumgebung.h"

namespace duzo::schieber {

using THandSatz = std::array<byte, 9>;
inline constexpr int HandSatzGroesse = 9;
inline constexpr int HandDateiSaetze = 1000;
inline constexpr int HandCacheSaetze = 1001;

// The class of the trump mode's multiplier: "B" below half the mean multiplier, "T" from 1.5
// times the mean, else (and with no multiplier above 0) "N".
std::string TrumpfVielfachKlasse(const TRegeln& regeln, int trumpf);
// The extension: ".TSV" for a trump made without a push, ".TSG" after a push.
std::string HandDateiEndung(const TSpielSituation& situation);
// The valuation in the names of the hand files: in a Coiffeur game the one the options file keeps
// for it ([Coiffeur] Temp, given as `coiffeurText`), else the multipliers of the trump modes.
std::string HandDateiBewertung(const TRegeln& regeln, const std::string& coiffeurText);
// Writes a hand through the engine's record writer (the table's saved hands), a file of the service.
bool HandSatzSchreiben(TDateiDienst& dateien, const std::string& name, const THandSatz& satz);
// The complete, valid records of a file: nine different card numbers 0..35 each.
std::vector<THandSatz> HandSaetzeLesen(const std::string& inhalt);

class TTrumpfmacherStatistik {
  public:
    TTrumpfmacherStatistik(TDateiDienst& dateien, TSchieberUmgebung& umgebung = StandardSchieberUmgebung());
    // The per-round reset: the files are read again at the next use, named with `bewertung`
    // (empty: the multipliers of the rules).
    void RundeZuruecksetzen(const std::string& bewertung = {});
    // May move cards of the sample into the trump maker's hand (viewer `sitz`).
    void SchieberStatistikLaden(TSpielSituation& probe, int sitz, const TRegeln& regeln);

    // For tests: the records loaded and their count (-1 when no file exists).
    int Anzahl() const;

  private:
    struct Cache {
        std::vector<THandSatz> Saetze;
        std::vector<byte> Klasse;
        int Start[8], Laenge[8];
        int Anzahl = 0;
        bool Geladen = false;
        int Quelle = 2;
        bool FallbackAnhaengig = false;
        bool LetztePersoenlich = false;
    };
    void Fuellen(const TSpielSituation& k, int t, const TRegeln& regeln);
    bool FallbackLesen(const TSpielSituation& k, int t, const TRegeln& regeln);
    void DateiAnhaengen(const std::string& name, int quellFarbe, int trumpf, bool ohneLetzten);
    void Klassifizieren(const TSpielSituation& k);

    std::string Bewertung(const TRegeln& regeln) const;

    TDateiDienst& dateien_;
    TSchieberUmgebung& umg_;
    mutable std::mutex sperre_;
    // The caches of the round by the kind of question, and the one in use.
    std::map<std::string, Cache> caches_;
    Cache* c_;
    std::string bewertung_;
};

}  // namespace duzo::schieber
