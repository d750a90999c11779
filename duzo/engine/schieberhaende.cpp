/*
 * Stores hands of nine cards in learning files, named by player, valuation and trump mode.
 * AlveraSchieberSpeichern works out who chose the trump, turns the hand into a record with
 * HandSatzVon and passes it to HandSatzSchreiben, which finds the place in the file. Seat 1's hand
 * goes into its own and the shared file, and for trumps 1..3 also into a file with the suits
 * exchanged. After a push the hand of the seat that passed is stored as well.
 */
#include "duzo/engine/schieberhaende.h"

#include <fstream>

#include "common/dateiname.h"
#include "duzo/engine/satzdatei.h"

namespace duzo {

bool HandSatzSchreiben(const std::filesystem::path& datei, const THandSatz& satz) {
    std::error_code ec;
    // A missing file counts as size 0, so its first record gets number 0.
    const auto groesse = std::filesystem::exists(datei, ec) ? std::filesystem::file_size(datei, ec) : 0;
    if (ec) return false;
    // At 8991 bytes the number is 999 and the record is appended as the 1000th. At 9000 bytes the
    // position would be 9000, so a random one of the 1000 is replaced.
    std::size_t nummer = static_cast<std::size_t>(groesse / 9);
    if (nummer * 9 > 8999) nummer = ZufallsSatz(1000);
    // A damaged length that is no multiple of 9 is cut back to whole records.
    if (groesse % 9 != 0) {
        std::filesystem::resize_file(datei, groesse / 9 * 9, ec);
        if (ec) return false;
    }
    return SatzSchreiben(datei, nummer, TBytes(satz.begin(), satz.end()));
}

std::optional<THandSatz> HandSatzVon(const TSpielSituation& spiel, int sitz) {
    if (sitz < 1 || sitz > 4) return std::nullopt;
    THandSatz satz{};
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = spiel.Hand[sitz][slot];
        const int index = KartenIndex(k.Farbe, k.Wert);
        // Suit and rank are checked as well as the number, since an invalid pair could still give
        // a number within 0..35.
        if (k.Farbe > 3 || k.Wert > 8 || index < 0 || index > 35) return std::nullopt;
        satz[static_cast<std::size_t>(slot - 1)] = static_cast<std::uint8_t>(index);
    }
    return satz;
}

// With trump 2, card 4 (suit 0) becomes 22, card 22 becomes 4, and card 13 of suit 1 stays. Rank
// and slot are kept. A trump outside the four suits leads to none if the hand holds a suit 0 card.
std::optional<THandSatz> HandSatzGetauscht(const THandSatz& satz, int trumpf) {
    THandSatz neu{};
    for (std::size_t i = 0; i < 9; ++i) {
        int farbe = satz[i] / 9;
        const int wert = satz[i] % 9;
        if (farbe == 0)
            farbe = trumpf;
        else if (farbe == trumpf)
            farbe = 0;
        const int index = farbe * 9 + wert;
        if (index < 0 || index > 35) return std::nullopt;
        neu[i] = static_cast<std::uint8_t>(index);
    }
    return neu;
}

std::string SchieberBewertungsText(const std::int32_t* m, bool coiffeurForm2) {
    std::string text;
    for (int i = 0; i < (coiffeurForm2 ? 16 : 8); ++i) text += std::to_string(m[i]);
    return text;
}

// With multipliers 1, 2, 3, 4 and four zeros the mean is 2.5: trump 3 gives 1.6 and "T", trump 0
// gives 0.4 and "B", trump 1 gives 0.8 and "N". Zeros do not lower the mean. Without a positive
// multiplier or a trump in 0..7 the answer is "N".
std::string TrumpfVielfachKlasse(const std::int32_t* m, int trumpf) {
    double summe = 0;
    int anzahl = 0;
    for (int i = 0; i < 8; ++i)
        if (m[i] > 0) {
            summe += m[i];
            ++anzahl;
        }
    if (anzahl == 0 || trumpf < 0 || trumpf > 7) return "N";
    const double verhaeltnis = m[trumpf] / (summe / anzahl);
    return verhaeltnis < 0.5 ? "B" : verhaeltnis >= 1.5 ? "T" : "N";
}

void AlveraSchieberSpeichernPruefen(const TSpielSituation& spiel, const THaendeAuftrag& auftrag) {
    if (auftrag.ZufallsVerteilung && auftrag.Modus == AlveraSchieber) AlveraSchieberSpeichern(spiel, auftrag);
}

std::string SpielerHandDateiName(const std::string& spieler, const std::string& bewertung, int trumpf,
                                 const std::string& endung) {
    return "F_" + common::DateinameMaskieren(spieler) + "_" + bewertung + "_" + std::to_string(trumpf) +
           endung;
}

std::string GemeinsameHandDateiName(const std::string& bewertung, int trumpf, const std::string& endung) {
    return "F_TSchieber_" + bewertung + "_" + std::to_string(trumpf) + endung;
}

void AlveraSchieberSpeichern(const TSpielSituation& spiel, const THaendeAuftrag& a) {
    auto loggen = [&](const std::string& text) {
        if (a.FehlerLoggen) a.FehlerLoggen(text);
    };
    auto schreiben = [&](const std::filesystem::path& datei, const THandSatz& satz) {
        if (a.DateiMerken) a.DateiMerken(datei);
        return HandSatzSchreiben(datei, satz);
    };
    try {
        const bool geschoben = spiel.Vorhand == 0;
        const int vorhand = NaechsterSpieler(spiel.Geber);
        // In a Coiffeur game the leader of the first trick counts as the chooser, otherwise the
        // seat after the dealer. After a push it is the partner two seats on: 1 becomes 3, 4
        // becomes 2.
        int waehler = a.Coiffeur ? spiel.Stiche[1].Ausspieler : vorhand;
        if (!a.Coiffeur && geschoben) waehler = waehler > 2 ? waehler - 2 : waehler + 2;
        const std::string endung = geschoben ? ".TSG" : ".TSV";
        if (waehler == 1) {
            const auto satz = HandSatzVon(spiel, waehler);
            if (satz) {
                const std::string eigene = SpielerHandDateiName(a.Spieler, a.Bewertung, spiel.Trumpf, endung);
                const std::string gemeinsam = GemeinsameHandDateiName(a.Bewertung, spiel.Trumpf, endung);
                bool beide = schreiben(a.Ordner / eigene, *satz);
                // The write stands before the &&, so the shared file is written even when the
                // first one failed.
                if (gemeinsam != eigene) beide = schreiben(a.Ordner / gemeinsam, *satz) && beide;
                if (!beide) loggen("AlveraSchieberSpeichern.speichern");
                // Exchanging the trump with suit 0 lets hands of trumps 1..3 share one file per
                // class, as if suit 0 had been trump.
                if (beide && spiel.Trumpf >= 1 && spiel.Trumpf <= 3 && a.Multiplikatoren) {
                    if (const auto getauscht = HandSatzGetauscht(*satz, spiel.Trumpf))
                        if (!schreiben(
                                a.Ordner / ("F_TSchieber_" +
                                            TrumpfVielfachKlasse(a.Multiplikatoren, spiel.Trumpf) + endung),
                                *getauscht))
                            loggen("AlveraSchieberSpeichern.speichern");
                }
            }
        }
        // This hand is stored whichever seat passed, with the seat number in the file name.
        if (!a.Coiffeur && geschoben) {
            if (const auto satz = HandSatzVon(spiel, vorhand)) {
                std::filesystem::create_directories(a.Ordner / "geschoben");
                if (!schreiben(
                        a.Ordner / "geschoben" / ("G" + std::to_string(vorhand) + a.Bewertung + ".dat"),
                        *satz))
                    loggen("AlveraSchieberSpeichern.speichern");
            }
        }
    } catch (const std::exception&) {
        loggen("AlveraSchieberSpeichern");
    }
}

}  // namespace duzo
