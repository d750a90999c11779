/*
 * Makes sampled deals more lifelike by giving the trump maker a hand taken from recorded hands.
 * SchieberStatistikLaden is the entry: it picks the cache for the kind of question, has Fuellen
 * read the files on first use, draws a record that fits what is known, and swaps its cards into
 * the sample. Klassifizieren must run after records are added, because the draw for suit trumps
 * relies on its sorted ranges. The entry holds the lock throughout; the helpers work on c_ without
 * taking it, and calling Anzahl() from them would lock the same mutex twice.
 */
#include "duzo/schieber/trumpfmacherstatistik.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <numeric>

#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/denklog.h"
#include "duzo/schieber/schiebstatistik.h"

namespace duzo::schieber {

namespace {

// Accepts only different card numbers from 0 to 35, since the numbers later index tables of 36
// cards and a duplicate would ask for the same card twice.
bool IstHandSatz(const THandSatz& satz) {
    bool gesehen[36] = {};
    for (const byte k : satz) {
        if (k > 35 || gesehen[k]) return false;
        gesehen[k] = true;
    }
    return true;
}

// A stable sort of a few elements that needs no buffer (the sample loop allocates nothing).
template <class T, std::size_t N, class Vor>
void Einsortieren(std::array<T, N>& a, Vor vor) {
    for (std::size_t i = 1; i < N; ++i)
        for (std::size_t j = i; j > 0 && vor(a[j], a[j - 1]); --j) std::swap(a[j], a[j - 1]);
}

// Exchanges the two suits in both directions. Moving only suit a onto b would make duplicates in a
// hand that holds the same rank in both.
byte FarbenTauschen(byte karte, int a, int b) {
    const int f = FarbeVonIndex(karte), w = WertVonIndex(karte);
    const int neu = f == a ? b : f == b ? a : f;
    return static_cast<byte>(KartenIndex(neu, w));
}

}  // namespace

// Compares the mode's factor with the average of the positive factors. Factors 1, 1, 2, 2, 3, 3
// average 2: a 3 gives 1.5 and thus "T", while a 1 gives exactly 0.5 and stays "N". Without a
// positive factor the answer is "N", which also avoids a division by zero.
std::string TrumpfVielfachKlasse(const TRegeln& regeln, int trumpf) {
    long long summe = 0;
    int anzahl = 0;
    for (int m = 0; m < FarbenAnzahl; ++m)
        if (regeln.Bewertung(m) > 0) {
            summe += regeln.Bewertung(m);
            ++anzahl;
        }
    if (anzahl == 0) return "N";
    const double verhaeltnis = regeln.Bewertung(trumpf) / (static_cast<double>(summe) / anzahl);
    return verhaeltnis < 0.5 ? "B" : verhaeltnis >= 1.5 ? "T" : "N";
}

// Hands chosen by the first hand and hands chosen after a push are kept in separate files.
std::string HandDateiEndung(const TSpielSituation& s) {
    return s.Vorhand ? ".TSV" : ".TSG";
}

std::string HandDateiBewertung(const TRegeln& regeln, const std::string& coiffeurText) {
    return regeln.CoiffeurArt != Kein ? coiffeurText : regeln.SchieberBewertungsText();
}

bool HandSatzSchreiben(TDateiDienst& dateien, const std::string& name, const THandSatz& satz) {
    if (!IstHandSatz(satz)) return false;
    dateien.DeinstallMerken(name);
    return duzo::HandSatzSchreiben(dateien.Pfad(name), satz);
}

// Goes forward in whole records, so a damaged one is dropped without shifting those behind it, and
// an incomplete rest at the end is ignored.
std::vector<THandSatz> HandSaetzeLesen(const std::string& inhalt) {
    std::vector<THandSatz> saetze;
    for (std::size_t pos = 0; pos + HandSatzGroesse <= inhalt.size(); pos += HandSatzGroesse) {
        THandSatz satz;
        for (int i = 0; i < HandSatzGroesse; ++i) satz[i] = static_cast<byte>(inhalt[pos + i]);
        if (IstHandSatz(satz)) saetze.push_back(satz);
    }
    return saetze;
}

// c_ points to an entry from the start, so Anzahl() has something to read before the first
// question. Its initializer uses caches_, which must therefore be declared before it in the class.
TTrumpfmacherStatistik::TTrumpfmacherStatistik(TDateiDienst& dateien, TSchieberUmgebung& umgebung)
    : dateien_(dateien), umg_(umgebung), c_(&caches_[std::string()]) {}

// Clearing destroys the entry c_ points to, so the pointer is set anew under the same lock.
void TTrumpfmacherStatistik::RundeZuruecksetzen(const std::string& bewertung) {
    const std::lock_guard<std::mutex> lock(sperre_);
    caches_.clear();
    c_ = &caches_[std::string()];
    bewertung_ = bewertung;
}

std::string TTrumpfmacherStatistik::Bewertung(const TRegeln& regeln) const {
    return bewertung_.empty() ? regeln.SchieberBewertungsText() : bewertung_;
}

int TTrumpfmacherStatistik::Anzahl() const {
    const std::lock_guard<std::mutex> lock(sperre_);
    return c_->Anzahl;
}

// Appends a file's records to the current cache. Where the file was written for another suit, that
// suit is exchanged with the trump, so that its records can serve for this one.
void TTrumpfmacherStatistik::DateiAnhaengen(const std::string& name, int quellFarbe, int trumpf,
                                            bool ohneLetzten) {
    const std::optional<std::string> d = dateien_.Lesen(name);
    if (!d) return;
    std::size_t ganze = d->size() / HandSatzGroesse;
    if (ohneLetzten && ganze > 0) --ganze;
    const std::vector<THandSatz> gelesen = HandSaetzeLesen(d->substr(0, ganze * HandSatzGroesse));
    // `ganze` is the number of records asked for, so any difference comes from records that failed
    // the check.
    if (gelesen.size() != ganze)
        umg_.FehlerLoggen("Init_AlveraSchieberSpeichern damaged records skipped n=" + name);
    for (THandSatz satz : gelesen) {
        // The limit applies to the cache as a whole: records from earlier files count, and a later
        // file only fills the remaining room.
        if (c_->Saetze.size() >= static_cast<std::size_t>(HandCacheSaetze)) break;
        if (quellFarbe != trumpf)
            for (byte& k : satz) k = FarbenTauschen(k, quellFarbe, trumpf);
        c_->Saetze.push_back(satz);
    }
    c_->Anzahl = static_cast<int>(c_->Saetze.size());
}

// Reads the personal file only on the first call for a cache and only if seat 1 is the trump
// maker; unless that fills the cache, the shared file follows. Later calls go straight to the
// shared file, because FallbackAnhaengig is set. False means that no record is there at all.
bool TTrumpfmacherStatistik::FallbackLesen(const TSpielSituation& k, int t, const TRegeln& regeln) {
    const bool schieber = regeln.Modus == AlveraSchieber;
    const std::string endung = HandDateiEndung(k);
    auto persoenlich = [&] {
        return schieber
                   ? SpielerHandDateiName(umg_.Anzeige().SitzName(1), Bewertung(regeln), k.Trumpf, endung)
                   : "F_" + common::DateinameMaskieren(umg_.Anzeige().SitzName(1)) + endung;
    };
    auto gemeinsam = [&] {
        return schieber ? GemeinsameHandDateiName(Bewertung(regeln), k.Trumpf, endung)
                        : "F_TSchieber" + endung;
    };
    if (t == 1 && !c_->FallbackAnhaengig) {
        const std::string name = persoenlich();
        c_->FallbackAnhaengig = true;
        if (dateien_.Existiert(name)) {
            dateien_.DeinstallMerken(name);
            DateiAnhaengen(name, k.Trumpf, k.Trumpf, true);
            c_->LetztePersoenlich = true;
            if (c_->Anzahl >= HandCacheSaetze) return true;
        }
    }
    c_->FallbackAnhaengig = true;
    const std::string name = gemeinsam();
    if (!dateien_.Existiert(name)) {
        if (c_->Saetze.empty()) {
            // A count of -1 together with Geladen makes the entry method return early, so the
            // missing files are not looked up again in this round.
            c_->Anzahl = -1;
            c_->Geladen = true;
            return false;
        }
        return true;
    }
    dateien_.DeinstallMerken(name);
    DateiAnhaengen(name, k.Trumpf, k.Trumpf, true);
    c_->LetztePersoenlich = false;
    return true;
}

// Fills an empty cache. Suit trumps in the Alvera game draw on several files, everything else on
// FallbackLesen alone. If that finds nothing it has already marked the cache as loaded, so leaving
// without Klassifizieren is correct.
void TTrumpfmacherStatistik::Fuellen(const TSpielSituation& k, int t, const TRegeln& regeln) {
    c_->Saetze.clear();
    c_->Saetze.reserve(HandCacheSaetze);
    c_->Anzahl = 0;
    const int trumpf = k.Trumpf;
    if (regeln.Modus == AlveraSchieber && trumpf <= Schaufel) {
        const std::string endung = HandDateiEndung(k);
        struct Quelle {
            std::string Name;
            int Farbe;
        };
        std::vector<Quelle> quellen;
        const std::string spieler = umg_.Anzeige().SitzName(1);
        const std::string bewertung = Bewertung(regeln);
        // The order is a ranking, because reading stops at the limit: the player's own hands for
        // this suit, the shared ones, the factor class, and last the other suits with the same
        // factor.
        quellen.push_back({SpielerHandDateiName(spieler, bewertung, trumpf, endung), trumpf});
        quellen.push_back({GemeinsameHandDateiName(bewertung, trumpf, endung), trumpf});
        // The records of this file are taken as hands with trump suit 0; for trump 2 suits 0 and 2
        // are exchanged.
        quellen.push_back({"F_TSchieber_" + TrumpfVielfachKlasse(regeln, trumpf) + endung, 0});
        for (int f = 0; f < 4; ++f)
            if (f != trumpf && regeln.Bewertung(f) == regeln.Bewertung(trumpf)) {
                quellen.push_back({SpielerHandDateiName(spieler, bewertung, f, endung), f});
                quellen.push_back({GemeinsameHandDateiName(bewertung, f, endung), f});
            }
        for (const Quelle& q : quellen) {
            if (c_->Anzahl >= HandCacheSaetze) break;
            if (!dateien_.Existiert(q.Name)) continue;
            dateien_.DeinstallMerken(q.Name);
            DateiAnhaengen(q.Name, q.Farbe, trumpf, false);
            // Remembers whether the last file read was the personal one. Comparing addresses works
            // because the list no longer grows in this loop.
            c_->LetztePersoenlich = &q == &quellen[0];
        }
    } else if (!FallbackLesen(k, t, regeln)) {
        return;
    }
    if (c_->Anzahl == 0 && c_->LetztePersoenlich && !c_->FallbackAnhaengig && !FallbackLesen(k, t, regeln))
        return;
    Klassifizieren(k);
}

// Gives each record a class from 0 to 7, the sum of 4 for the Buur, 2 for the Nell and 1 for the
// As of trumps, and sorts the cache so that each class is one unbroken range. Without a suit trump
// the records stay in file order and the ranges stay empty.
void TTrumpfmacherStatistik::Klassifizieren(const TSpielSituation& k) {
    // The cache is shared: its order must not depend on, nor shift, the generator of the search
    // that happens to fill it.
    const ZufallsStartwertMerken merken;
    ZufallsStartwertSetzen(static_cast<std::int32_t>(c_->Saetze.size()));
    const int trumpf = k.Trumpf;
    const int n = static_cast<int>(c_->Saetze.size());
    c_->Klasse.assign(n, 0);
    for (int c = 0; c < 8; ++c) {
        c_->Start[c] = -1;
        c_->Laenge[c] = 0;
    }
    if (trumpf <= Schaufel && n > 0) {
        for (int i = 0; i < n; ++i) {
            THandSatz& satz = c_->Saetze[i];
            int schluessel[9];
            for (int j = 0; j < 9; ++j) {
                const int f = FarbeVonIndex(satz[j]), w = WertVonIndex(satz[j]);
                // Trumps come before the other suits, with Buur and Nell lifted above the As. The
                // rest go by falling rank, and Random(4) only mixes cards of equal rank, as
                // neighbouring ranks lie 4 apart.
                schluessel[j] = f == trumpf ? 65536 + w +
                                                  (w == Buur   ? 20
                                                   : w == Nell ? 19
                                                               : 0)
                                            : 4 * w + Random(4);
            }
            int ordnung[9];
            std::iota(ordnung, ordnung + 9, 0);
            std::stable_sort(ordnung, ordnung + 9,
                             [&](int a, int b) { return schluessel[a] > schluessel[b]; });
            THandSatz sortiert;
            for (int j = 0; j < 9; ++j) sortiert[j] = satz[ordnung[j]];
            satz = sortiert;
            int klasse = 0;
            // Stops at the first card that is not one of the three top trumps, which is right only
            // because the sort put those in front. Buur and As without the Nell give 4 + 1 = 5.
            for (const byte karte : satz) {
                if (FarbeVonIndex(karte) != trumpf) break;
                const int w = WertVonIndex(karte);
                if (w == Buur)
                    klasse += 4;
                else if (w == Nell)
                    klasse += 2;
                else if (w == As)
                    klasse += 1;
                else
                    break;
            }
            c_->Klasse[i] = static_cast<byte>(klasse);
        }
        std::vector<int> ordnung(n);
        std::iota(ordnung.begin(), ordnung.end(), 0);
        std::stable_sort(ordnung.begin(), ordnung.end(),
                         [&](int a, int b) { return c_->Klasse[a] < c_->Klasse[b]; });
        std::vector<THandSatz> saetze(n);
        std::vector<byte> klassen(n);
        for (int i = 0; i < n; ++i) {
            saetze[i] = c_->Saetze[ordnung[i]];
            klassen[i] = c_->Klasse[ordnung[i]];
        }
        c_->Saetze.swap(saetze);
        c_->Klasse.swap(klassen);
        // Classes 0, 0, 5, 7, 7 give class 0 start 0 and length 2, class 5 start 2 and length 1,
        // class 7 start 3 and length 2. Absent classes keep -1 and 0.
        for (int i = 0; i < n; ++i) {
            const int c = c_->Klasse[i];
            if (c_->Start[c] < 0) c_->Start[c] = i;
            ++c_->Laenge[c];
        }
    }
    c_->Geladen = true;
    c_->Quelle = c_->LetztePersoenlich ? 1 : 2;
}

// Rearranges the sample K so that the trump maker t holds a recorded hand as far as the view of
// seat V allows: V's own cards and cards already played stay where they are. If no fitting record
// is found, the deal remains as sampled.
void TTrumpfmacherStatistik::SchieberStatistikLaden(TSpielSituation& K, int V, const TRegeln& regeln) {
    try {
        if (K.Trumpf == leer) return;
        const std::lock_guard<std::mutex> lock(sperre_);
        if (!IstSitz(K.Geber)) return;
        // The records a question reads depend on its trump mode, on whether the trump was pushed
        // and on its trump maker: each such kind has its cache for the round, so no question reads
        // what an earlier one of another kind loaded.
        int t = NaechsterSpieler(K.Geber);
        if (K.Vorhand == 0) t = PartnerSitz(t);
        // Seat 1 as trump maker gets a cache of its own, since FallbackLesen reads the personal
        // file only for it.
        c_ = &caches_[std::to_string(K.Trumpf) + HandDateiEndung(K) + (t == 1 ? "1" : "") + "_" +
                      std::to_string(regeln.Modus) + "_" + Bewertung(regeln)];
        // A small cache is used with chance records/30: drawn here once the cache is filled, or
        // after filling it on the round's first call, never twice in one call.
        if (c_->Geladen && c_->Anzahl <= 0) return;
        const bool gezogen = c_->Geladen && c_->Anzahl < 30;
        // Random(30) gives 0 to 29, so with 12 records the call goes on in 12 of 30 cases.
        if (gezogen && c_->Anzahl <= Random(30)) return;
        // V knows its own hand, so there is nothing to assume when V made trump itself.
        if (t == V) return;
        const bool farbTrumpf = K.Trumpf <= Schaufel;
        KartenIndexAufbauen(K);

        bool erlaubt[8];
        for (bool& e : erlaubt) e = true;
        if (farbTrumpf) {
            const int bits[3][2] = {{Buur, 4}, {Nell, 2}, {As, 1}};
            for (const auto& [wert, bit] : bits) {
                const int index = KartenIndex(K.Trumpf, wert);
                // A played card has no holder any more: the seat that played it counts.
                const bool gespielt = !IstSitz(K.Besitzer[index]);
                const int h = gespielt ? K.GespieltVon[index] : K.Besitzer[index];
                if (!IstSitz(h)) continue;
                const bool gezeigt = !gespielt && K.WeisGezeigt && K.Hand[h][K.Platz[index]].Gezeigt;
                // `nicht`: t cannot have had the card, because V holds it or another seat showed
                // or played it. `sicher`: t showed or played it. If V holds the Nell, classes 2,
                // 3, 6 and 7 drop out; if t also showed the Buur, only 4 and 5 remain. A hidden
                // card at another seat rules out nothing, as its place is just the sample's guess.
                const bool nicht =
                    (!gespielt && h == V) || (!gespielt && h != t && gezeigt) || (gespielt && h != t);
                const bool sicher = (gespielt && h == t) || (!gespielt && h == t && gezeigt);
                for (int c = 0; c < 8; ++c)
                    if ((nicht && (c & bit)) || (sicher && !(c & bit))) erlaubt[c] = false;
            }
        }

        if (!c_->Geladen) Fuellen(K, t, regeln);
        if (c_->Anzahl <= 0) return;
        if (c_->Anzahl <= 30) {
            // A small cache that ended with the personal file is enlarged and then sorted again,
            // since appended records lie outside the class ranges.
            if (c_->Quelle == 1) {
                FallbackLesen(K, t, regeln);
                Klassifizieren(K);
            } else if (!gezogen && c_->Anzahl <= Random(30)) {
                return;
            }
        }
        if (c_->Anzahl <= 0) return;
        int gewaehlt = -1;
        if (farbTrumpf) {
            int summe = 0;
            for (int c = 0; c < 8; ++c)
                if (erlaubt[c]) summe += c_->Laenge[c];
            if (summe == 0) return;
            // Draws evenly over the records of all permitted classes. With lengths 4 and 6 a draw
            // of 7 passes the first class, leaving 7 - 4 = 3, and takes the record at start + 3 of
            // the second.
            int r = Random(summe);
            for (int c = 0; c < 8 && gewaehlt < 0; ++c) {
                if (!erlaubt[c]) continue;
                if (r < c_->Laenge[c])
                    gewaehlt = c_->Start[c] + r;
                else
                    r -= c_->Laenge[c];
            }
        } else {
            gewaehlt = Random(c_->Anzahl);
        }
        if (gewaehlt < 0 || gewaehlt >= c_->Anzahl) return;
        THandSatz satz = c_->Saetze[gewaehlt];
        if (!farbTrumpf) {
            // Mixed first, because the sorting below is stable and would otherwise keep cards of
            // equal rank in the order of the file.
            for (int i = 0; i < 9; ++i) std::swap(satz[Random(9)], satz[Random(9)]);
            auto wert = [](byte karte) { return WertVonIndex(karte); };
            // In a slalom both ends of the rank order count: ranks 0 and 8 are 4 away from the
            // middle and come first, rank 4 comes last.
            if (K.Trumpf == obeslalom || K.Trumpf == undeslalom)
                Einsortieren(satz,
                             [&](byte a, byte b) { return std::abs(4 - wert(a)) > std::abs(4 - wert(b)); });
            else if (K.Trumpf == obenabe)
                Einsortieren(satz, [&](byte a, byte b) { return wert(a) > wert(b); });
            else if (K.Trumpf == undenufe)
                Einsortieren(satz, [&](byte a, byte b) { return wert(a) < wert(b); });
        }
        for (const byte karte : satz) {
            const int h = K.Besitzer[karte];
            const int slot = K.Platz[karte];
            // Skips cards the sample may not move: those without a holder or slot, those in V's
            // hand and those already played.
            if (!IstSitz(h) || !IstSlot(slot) || h == V || K.Hand[h][slot].Gespielt) continue;
            KarteTauschen(K, h, slot, t);
        }
        if (!farbTrumpf) return;
        // Skipped cards can leave t with fewer trumps than the record had. With 5 in the record
        // and 3 in hand, two more are fetched from the lowest rank upwards, but not from V and not
        // if shown, so the trump length is matched where possible.
        int imSatz = 0, beiT = 0;
        for (const byte karte : satz) imSatz += FarbeVonIndex(karte) == K.Trumpf;
        for (const TKarte& karte : K.Hand[t]) beiT += !karte.Gespielt && karte.Farbe == K.Trumpf;
        if (beiT >= imSatz) return;
        int fehlend = imSatz - beiT;
        for (int w = 0; w < 9 && fehlend > 0; ++w) {
            const int index = KartenIndex(K.Trumpf, w);
            const int h = K.Besitzer[index];
            const int slot = K.Platz[index];
            if (!IstSitz(h) || h == V || h == t || K.Hand[h][slot].Gespielt || K.Hand[h][slot].Gezeigt)
                continue;
            KarteTauschen(K, h, slot, t);
            --fehlend;
        }
    } catch (const std::exception&) {
        // Only logged, so a failure here does not end the search; it goes on with the sample as it
        // stands.
        umg_.FehlerLoggen("Init_AlveraSchieberSpeichern");
    }
}

}  // namespace duzo::schieber
