// The Schieber player at its table: the data it keeps there (files, statistics, what it infers
// from the play) and the table's steps that renew it.

#include <string>
#include <vector>

#include "duzo/engine/tisch.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/schieber/schiebstatistik.h"

namespace duzo::schieber {

void TSchieberSpieler::TischDatenSetzen(TSchieberTischDaten* daten) {
    // The searches ahead read the data bound so far.
    VorausEinholen();
    tischDaten_ = daten;
    if (!daten) {
        suche_ = std::make_unique<TTrumpfspielSuche>(dienste_, uhr_, regeln_, wissen_);
        schieberSuche_.reset();
        return;
    }
    // The search refines its samples through the player's steps on its own copy of the data.
    auto neu = daten->SucheErstellen(tisch_.GeberUmgebung());
    suche_ = std::make_unique<TTrumpfspielSuche>(dienste_, uhr_, regeln_, neu->Kontext.Wissen);
    suche_->Konventionen = &neu->Daten.Konventionen;
    schieberSuche_ = std::move(neu);
}

namespace {
// The seed of what is drawn for a deal: its cards, not how many deals this program made before
// (a game resumed after a break draws what the same deal drew without one).
std::int32_t DealSamen(const TSpielSituation& spiel) {
    const std::uint64_t h = Verteilung(spiel);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)) & 0x7fffffffu);
}
}  // namespace

void TSchieberSpieler::RundeGegeben(TTisch& tisch) {
    ersatz_.RundeGegeben(tisch);
    // A new deal, also the first of a new game or a round dealt again under its number.
    RestGehoertUnsRunde = 0;
    KartenPipelineLeeren();
    const TRegeln& regeln = tisch.RegelnAktuell();
    if (!tischDaten_) return;
    if (regeln.Modus == SidiBarrani) {
        // The Sidi card search refines its samples through this player's steps: the round publishes
        // its own data (its rules, the discard conventions read now and drawn for this deal, no Weis
        // gaps, no Coiffeur rows), so nothing an earlier Schieber round left is read.
        tischDaten_->RundeStarten(regeln, tischDaten_->SpielerRegelnLesen(), TCoiffeurZeilen{},
                                  DealSamen(tisch.Spiel));
        return;
    }
    if (!IstSchieber(regeln)) return;
    SpielerRegeln = tischDaten_->SpielerRegelnLesen();
    CoiffeurZeilenUebernehmen();
    tischDaten_->RundeStarten(regeln, SpielerRegeln, CoiffeurZeilen, DealSamen(tisch.Spiel));
    if (regeln.Modus == AlveraSchieber)
        tischDaten_->DenkLog.SchieberDenkLog("Spiel = " + tisch.Geber.Verteilungen.DiesesSpiel);
    ProtokollWeitergeben();
}

void TSchieberSpieler::RundeZurueckgesetzt(TTisch& tisch) {
    ersatz_.RundeZurueckgesetzt(tisch);
    RestGehoertUnsRunde = 0;
    KartenPipelineLeeren();
}

void TSchieberSpieler::KartenPipelineLeeren() {
    VorausEinholen();
    pipeline_.Leeren();
}

void TSchieberSpieler::WeisGezeigt(TTisch& tisch) {
    ersatz_.WeisGezeigt(tisch);
    // The searches ahead read the Weis gaps as they were.
    KartenPipelineLeeren();
    if (tischDaten_) tischDaten_->WeisGezeigt(tisch.Spiel);
}

void TSchieberSpieler::SchieberRundeGewertet(TTisch& tisch, const TSpielSituation& s, bool matchBeendet) {
    ersatz_.SchieberRundeGewertet(tisch, s, matchBeendet);
    if (tischDaten_) {
        const TRegeln& regeln = tisch.RegelnAktuell();
        if (!matchBeendet)
            AlveraStatSpeichern(s, regeln, tisch.GeberUmgebung().KartenverteilungsArt(), tischDaten_->Dateien,
                                tischDaten_->Umgebung);
        GeschobenSpeichern(s, regeln, tischDaten_->Dateien);
    }
    // The files the choice reads are written: the next round's first choice may start now.
    if (!matchBeendet) NaechsteRundeVorausBerechnen(tisch);
}

void TSchieberSpieler::CoiffeurMatchBeendet(TTisch& tisch, const TCoiffeurPunkte& zeilen) {
    ersatz_.CoiffeurMatchBeendet(tisch, zeilen);
    if (tischDaten_ && tisch.Regeln.CoiffeurArt == Coiff1) tischDaten_->CoiffeurBankSchreiben(zeilen);
}

bool TSchieberSpieler::CoiffeurQuoteSchaetzen(TTisch& tisch, const TCoiffeurPunkte& zeilen,
                                              TCoiffeurQuote& quote) {
    if (!tischDaten_ || tisch.Regeln.CoiffeurArt != Coiff1)
        return ersatz_.CoiffeurQuoteSchaetzen(tisch, zeilen, quote);
    const TCoiffeurBank& bank = tischDaten_->CoiffeurBank();
    const TCoiffeurSchaetzung e = CoiffeurSiegchanceSchaetzen(bank, tisch.Runde, 1000, zeilen);
    for (int t = 1; t <= 2; ++t) {
        quote.Chance[t] = e.Chance[t];
        quote.Erwartet[t] = e.Erwartet[t];
    }
    quote.BankSaetze = static_cast<int>(bank.Saetze.size());
    return true;
}

std::int64_t TSchieberSpieler::InferenzSchritte() const {
    return schieberSuche_ ? schieberSuche_->Umgebung.Schritte : 0;
}

void TSchieberSpieler::CoiffeurZeilenUebernehmen() {
    // The Coiffeurjass decision window's choices, where it made them; the rest keep their defaults.
    const TCoiffeurZeilen vorgabe;
    for (int p = 0; p < 2; ++p) {
        const TSchieber::TCoiffeurjassWahl& wahl = tisch_.Schieber().CoiffeurjassWahl[p];
        for (int d = 0; d < 3; ++d) CoiffeurZeilen.DreiMalDreiWahl[p][d] = wahl.DreiMalDreiWahl[d];
        const bool richtung = wahl.RiesenslalomModus == obenabe || wahl.RiesenslalomModus == undenufe;
        CoiffeurZeilen.RiesenslalomModus[p] =
            richtung ? wahl.RiesenslalomModus : vorgabe.RiesenslalomModus[p];
        CoiffeurZeilen.RiesenslalomWechselStich[p] = wahl.RiesenslalomWechselStich > 0
                                                         ? wahl.RiesenslalomWechselStich
                                                         : vorgabe.RiesenslalomWechselStich[p];
    }
}

void TSchieberSpieler::EntscheidungVorbereiten(const TSpielSituation& situation) {
    CoiffeurZeilenUebernehmen();
    // The no-trump search refines with the player's own knowledge even when the table's is bound.
    for (TComputerWissen* wissen : {&wissen_, schieberSuche_ ? &schieberSuche_->Kontext.Wissen : &wissen_}) {
        for (int i = 0; i < 4; ++i) wissen->FarbReihenfolge[i] = i;
        for (int i = 0; i < 9; ++i) wissen->WertReihenfolge[i] = i;
    }
    TWissenKontext kontext;
    kontext.Spielmodus = tisch_.Spielmodus;
    kontext.SpielWeisGezeigt = situation.WeisGezeigt != 0;
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 3; ++d) kontext.DreiMalDreiWahl[p][d] = CoiffeurZeilen.DreiMalDreiWahl[p][d];
    suche_->WissenKontextSetzen(kontext);
    if (schieberSuche_) {
        // The discards so far tell each seat's suit wish; the search's samples follow them.
        tischDaten_->FarbWunschSetzen(situation);
        schieberSuche_->Daten = tischDaten_->Daten();
        schieberSuche_->Daten.Zeilen = CoiffeurZeilen;
    }
    ProtokollWeitergeben();
}

void TSchieberSpieler::ProtokollWeitergeben() {
    if (!tischDaten_) return;
    const std::vector<std::string> zeilen = tischDaten_->DenkLog.ProtokollAbholen();
    if (zeilen.empty() || !tisch_.Programm().ProtokollAktiv()) return;
    for (const std::string& zeile : zeilen) tisch_.Programm().ProtokollSenden(zeile);
}

}  // namespace duzo::schieber
