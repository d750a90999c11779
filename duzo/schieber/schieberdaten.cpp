/*
 * Builds the data one Schieber table's inference works from and hands it out by value.
 * RundeStarten assembles a whole new record and publishes it in one assignment; the setters then
 * change single fields as the round runs, and SucheErstellen gives a search its own copy. One
 * mutex guards that record, the loaded Coiffeur bank and its written mark, while the public
 * members lie outside it. The bank is loaded at first use, and a finished match goes to its file,
 * not into the loaded object.
 */
#include "duzo/schieber/schieberdaten.h"

#include "duzo/engine/zufall.h"
#include "duzo/schieber/verwerfkonventionen.h"

namespace duzo::schieber {

TSchieberTischDaten::TSchieberTischDaten(TDateiDienst& dateien, common::TIniDatei& optionen,
                                         TSchieberUmgebung& umgebung)
    : Dateien(dateien),
      Umgebung(umgebung),
      DenkLog(dateien, umgebung),
      Lernwerte(optionen, umgebung),
      Trumpfmacher(dateien, umgebung),
      optionen_(optionen) {}

void TSchieberTischDaten::RundeStarten(const TRegeln& regeln, const TSchieberSpielerRegeln& spieler,
                                       const TCoiffeurZeilen& zeilen, std::int32_t deal) {
    // Built on a local copy, so the option and statistics reads below run without the lock and a
    // concurrent Daten() gets either the old round or the new one, never a mixture.
    TSchieberWissensDaten neu = Daten();
    neu.Regeln = regeln;
    neu.Spieler = spieler;
    neu.Zeilen = zeilen;
    // Nothing of the round before: no suit wish, no Weis shown yet.
    neu.FarbWunsch = KeinFarbWunsch;
    neu.WeisLuecken = TWeisLuecken{};
    {
        // The conventions drawn for the opponents belong to the deal: they neither depend on what
        // the searches before drew from the generator nor move it for those after.
        const ZufallsStartwertMerken merken;
        ZufallsStartwertSetzen(deal);
        VerwerfenEinstellungenLesen(neu.Konventionen, optionen_, regeln.Modus == AlveraSchieber, Umgebung);
    }
    // The round statistics serve the Schieber's trump choice; a Sidi Barrani round keeps them.
    if (regeln.Modus != SidiBarrani) RundenStatistik.AlveraStatLaden(regeln, Dateien, Umgebung);
    Trumpfmacher.RundeZuruecksetzen(HandDateiBewertung(regeln, optionen_.ReadString("Coiffeur", "Temp", "")));
    const std::lock_guard<std::mutex> lock(sperre_);
    daten_ = neu;
    coiffeurBankGeschrieben_ = false;
}

// Reads the options, not daten_: a changed setting reaches new searches only through
// SpielerRegelnSetzen or RundeStarten.
TSchieberSpielerRegeln TSchieberTischDaten::SpielerRegelnLesen() const {
    return schieber::SpielerRegelnLesen(optionen_, Umgebung);
}

void TSchieberTischDaten::SpielerRegelnSetzen(const TSchieberSpielerRegeln& spieler) {
    const std::lock_guard<std::mutex> lock(sperre_);
    daten_.Spieler = spieler;
}

void TSchieberTischDaten::WeisGezeigt(const TSpielSituation& spiel) {
    const TWeisLuecken luecken = WeisLueckenErmitteln(spiel);
    const std::lock_guard<std::mutex> lock(sperre_);
    daten_.WeisLuecken = luecken;
}

void TSchieberTischDaten::FarbWunschSetzen(const TSpielSituation& spiel) {
    const std::lock_guard<std::mutex> lock(sperre_);
    // Needs the lock for reading too, since the conventions come from the same record.
    daten_.FarbWunsch = FarbWunschAusVerwerfen(spiel, daten_.Konventionen);
}

TSchieberWissensDaten TSchieberTischDaten::Daten() const {
    const std::lock_guard<std::mutex> lock(sperre_);
    return daten_;
}

std::unique_ptr<TSchieberSuche> TSchieberTischDaten::SucheErstellen(TGeberUmgebung& tisch) {
    // The data are copied, but the trump-maker hands are shared by pointer, so this object must
    // outlive the search.
    return std::make_unique<TSchieberSuche>(tisch, Daten(), &Trumpfmacher);
}

const TCoiffeurBank& TSchieberTischDaten::CoiffeurBank() {
    // Held through the load, so two first callers cannot both read the file. The returned
    // reference stays valid after unlocking because a bank once set is never replaced.
    std::lock_guard<std::mutex> lock(sperre_);
    if (coiffeurBank_) return *coiffeurBank_;
    constexpr const char* kName = "cbank2.res";
    Dateien.DeinstallMerken(kName);
    const auto inhalt = Dateien.Lesen(kName);
    if (inhalt) {
        coiffeurBank_ = std::make_unique<TCoiffeurBank>(TCoiffeurBank::AusBytes(*inhalt));
        if (coiffeurBank_->Verworfen > 0)
            Umgebung.FehlerLoggen("cbank: " + std::to_string(coiffeurBank_->Verworfen) +
                                  " ungültige Datensätze übergangen");
    } else {
        // The empty bank is kept, so later calls do not try the file again. A file that exists but
        // gave no content is not overwritten here.
        coiffeurBank_ = std::make_unique<TCoiffeurBank>();
        if (!Dateien.Existiert(kName) && !Dateien.Schreiben(kName, ""))
            Umgebung.FehlerLoggen("cbank: " + std::string(kName) + " nicht angelegt");
    }
    return *coiffeurBank_;
}

void TSchieberTischDaten::CoiffeurBankSchreiben(const TCoiffeurPunkte& tabelle) {
    constexpr const char* kName = "cbank2.res";
    {
        std::lock_guard<std::mutex> lock(sperre_);
        if (coiffeurBankGeschrieben_) return;
        // Marked before the write and outside the file work, so a second call returns at once,
        // even after a failed write.
        coiffeurBankGeschrieben_ = true;
    }
    Dateien.DeinstallMerken(kName);
    // The record replaced in a full bank is drawn from the clock, apart from the game's sequence.
    const ZufallsStartwertMerken gemerkt;
    ZufallsStartwertAusUhr();
    // Taken from the file rather than coiffeurBank_, which lacks the matches written since it was
    // loaded.
    const std::string alt = Dateien.Lesen(kName).value_or("");
    if (!Dateien.Schreiben(kName, TCoiffeurBank::Fortschreiben(alt, tabelle)))
        Umgebung.FehlerLoggen("cbank: " + std::string(kName) + " nicht geschrieben");
}

}  // namespace duzo::schieber
