/*
 * Keeps what was learned from finished rounds in binary files of little-endian 32-bit numbers and
 * gives it back to the searches. Pushed hands are appended to one file per valuation, cached in
 * memory, and drawn at random to shape a sample deal. Round results go into a ring file whose
 * first number names the slot written last. Records are checked on reading, and a bad one is
 * dropped while the others stay in use. Loaded tables are shared through pointers to const data,
 * so a reader keeps its table when a newer one replaces it.
 */
#include "duzo/schieber/schiebstatistik.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>

#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::schieber {

namespace {

// Lowest byte first: the bytes 01 02 00 00 give 513. The cast to unsigned char stops bytes from
// 0x80 up from spreading their sign. The caller must make sure that four bytes exist at `pos`.
std::int32_t LiesInt(const std::string& d, std::size_t pos) {
    std::uint32_t w = 0;
    for (int i = 3; i >= 0; --i) w = (w << 8) | static_cast<unsigned char>(d[pos + i]);
    return static_cast<std::int32_t>(w);
}

// Grows the string with zero bytes when the number would end past it, so a record can be written
// straight into an empty string.
void SchreibInt(std::string& d, std::size_t pos, std::int32_t wert) {
    if (d.size() < pos + 4) d.resize(pos + 4, '\0');
    const std::uint32_t w = static_cast<std::uint32_t>(wert);
    for (int i = 0; i < 4; ++i) d[pos + i] = static_cast<char>((w >> (8 * i)) & 0xFF);
}

std::string SatzText(const TGeschobenSatz& satz) {
    std::string d;
    for (int i = 0; i < 9; ++i) SchreibInt(d, 4 * i, satz[i]);
    return d;
}

// The range test must come first, because the card number then indexes `gesehen`.
bool IstGeschobenSatz(const TGeschobenSatz& satz) {
    bool gesehen[36] = {};
    for (const std::int32_t k : satz) {
        if (k < 0 || k > 35 || gesehen[k]) return false;
        gesehen[k] = true;
    }
    return true;
}

}  // namespace

std::string GeschobenDateiName(const TRegeln& regeln) {
    return "geschoben" + regeln.SchieberBewertungsText() + ".dat";
}

std::vector<TGeschobenSatz> GeschobenSaetzeLesen(const std::string& inhalt) {
    std::vector<TGeschobenSatz> saetze;
    // Whole division leaves out an incomplete record at the end: 80 bytes give 2 records.
    const std::size_t n = inhalt.size() / GeschobenSatzGroesse;
    saetze.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        TGeschobenSatz satz;
        for (int i = 0; i < 9; ++i) satz[i] = LiesInt(inhalt, r * GeschobenSatzGroesse + 4 * i);
        if (IstGeschobenSatz(satz)) saetze.push_back(satz);
    }
    return saetze;
}

void GeschobenSpeichern(const TSpielSituation& s, const TRegeln& regeln, TDateiDienst& dateien) {
    if (regeln.CoiffeurArt == Coiff1 || regeln.CoiffeurArt == Coiff2 || s.Vorhand) return;
    // Only seat 1's hand is learned from, so the trump maker must be that seat's partner. IstSitz
    // goes first because the round may have no valid trump maker.
    if (!IstSitz(s.TrumpfMacher) || PartnerSitz(s.TrumpfMacher) != 1) return;
    TGeschobenSatz satz;
    for (int slot = 1; slot <= 9; ++slot) satz[slot - 1] = KartenIndex(s.Hand[1][slot]);
    if (!IstGeschobenSatz(satz)) return;
    const std::string name = GeschobenDateiName(regeln);
    dateien.DeinstallMerken(name);
    std::string d = dateien.Lesen(name).value_or(std::string());
    std::size_t position = 0;
    bool voll = false, schreiben = true;
    if (!d.empty()) {
        // Start of the last complete record: 80 bytes give 36. The type is signed because a file
        // shorter than one record gives -36; `position` then stays 0 and the fragment is
        // overwritten.
        long long p = static_cast<long long>(d.size() / GeschobenSatzGroesse) * GeschobenSatzGroesse -
                      GeschobenSatzGroesse;
        // Reached from 1001 records on (36,036 bytes). The position below is then fixed at byte
        // 36,036, so the file holds at most 1002 records after this write.
        if (p >= 36000) {
            p = 36000;
            voll = true;
        }
        if (p >= 0) {
            TGeschobenSatz letzter;
            for (int i = 0; i < 9; ++i) letzter[i] = LiesInt(d, static_cast<std::size_t>(p) + 4 * i);
            schreiben = letzter != satz;
            position = static_cast<std::size_t>(p) + GeschobenSatzGroesse;
        }
    }
    if (!schreiben) return;
    const std::string text = SatzText(satz);
    // Also covers a fragment after the last complete record: the new record starts on the record
    // boundary and overwrites it.
    if (d.size() < position + GeschobenSatzGroesse) d.resize(position + GeschobenSatzGroesse, '\0');
    d.replace(position, GeschobenSatzGroesse, text);
    // In a full file the hand also replaces a random one of the first 1000 records, so new hands
    // keep entering the older part.
    if (voll)
        d.replace(static_cast<std::size_t>(GeschobenSatzGroesse) * Random(1000), GeschobenSatzGroesse, text);
    dateien.Schreiben(name, d);  // a push file that cannot be written is simply not learned from
}

// Takes no lock itself; both callers hold `sperre_`. A file already held is not read again, even
// if hands were stored in it since.
std::shared_ptr<const std::vector<TGeschobenSatz>> TGeschobenCache::Laden(const TRegeln& regeln,
                                                                          TDateiDienst& dateien,
                                                                          TSchieberUmgebung& umgebung) {
    const std::string name = GeschobenDateiName(regeln);
    if (name != pfad_) {
        // `pfad_` stays unchanged here, so the next call looks for the file again and finds it
        // once it has been created.
        if (!dateien.Existiert(name)) return nullptr;
        const std::string inhalt = dateien.Lesen(name).value_or(std::string());
        auto saetze = std::make_shared<std::vector<TGeschobenSatz>>(GeschobenSaetzeLesen(inhalt));
        // The first test finds records dropped as invalid, the second a file that ends inside a
        // record. Both are only logged; the good records are still used.
        if (saetze->size() != inhalt.size() / GeschobenSatzGroesse ||
            inhalt.size() % GeschobenSatzGroesse != 0)
            umgebung.FehlerLoggen("GeschobenAnwenden damaged records skipped n=" + name);
        saetze_ = std::move(saetze);
        pfad_ = name;
    }
    return saetze_;
}

std::shared_ptr<const std::vector<TGeschobenSatz>> TGeschobenCache::Saetze(const TRegeln& regeln,
                                                                           TDateiDienst& dateien,
                                                                           TSchieberUmgebung& umgebung) {
    const std::lock_guard<std::mutex> lock(sperre_);
    return Laden(regeln, dateien, umgebung);
}

void TGeschobenCache::GeschobenAnwenden(TSpielSituation& probe, int sitz, int zusatz,
                                        std::int32_t mischZaehler, const TRegeln& regeln,
                                        TDateiDienst& dateien, TSchieberUmgebung& umgebung) {
    if (!IstSitz(sitz)) return;
    const std::lock_guard<std::mutex> lock(sperre_);
    // Calls Laden and not Saetze, which would lock the same non-recursive mutex again.
    if (const auto saetze = Laden(regeln, dateien, umgebung))
        GeschobenSatzAnwenden(probe, sitz, zusatz, mischZaehler, *saetze);
}

void GeschobenSatzAnwenden(TSpielSituation& probe, int sitz, int zusatz, std::int32_t mischZaehler,
                           const std::vector<TGeschobenSatz>& saetze) {
    if (!IstSitz(sitz)) return;
    // The same deal and addition give the same draw: counter 12345 and addition 7 seed 345007. The
    // remainder keeps the product small.
    ZufallsStartwertSetzen(static_cast<std::int32_t>((mischZaehler % 1000) * 1000 + zusatz));
    const int c = static_cast<int>(saetze.size());
    // With 40 records the draw is from 100 and only 0..39 hit, a 40 percent chance; with 250
    // records each draw hits.
    const int r = Random(c >= 100 ? c : 100);
    if (r >= c) return;
    const int p = PartnerSitz(sitz);
    for (const std::int32_t karte : saetze[r]) {
        const int f = FarbeVonIndex(karte), w = WertVonIndex(karte);
        // Looks for the card in its own suit first, then for the same value in the following
        // suits, wrapping from 3 to 0. Cards already held by `sitz` or the partner are passed
        // over. The first other card ends the search, and it is swapped only if a seat holds it.
        for (int i = 0; i < 4; ++i) {
            const int index = KartenIndex((f + i) % 4, w);
            const int h = probe.Besitzer[index];
            if (h == sitz || h == p) continue;
            if (IstSitz(h)) KarteTauschen(probe, h, probe.Platz[index], p);
            break;
        }
    }
}

// Every valuation and target has its own files, so results on different scales never mix. Eight
// multipliers of 1 and target 1000 give STAT_1_1_1_1_1_1_1_1_1000.TSS.
std::string StatDateiName(const TRegeln& regeln, bool geschoben) {
    std::string name = "STAT";
    for (int m = 0; m < 8; ++m) name += "_" + std::to_string(regeln.Bewertung(m));
    return name + "_" + std::to_string(regeln.Zielpunkte) + (geschoben ? ".TSG" : ".TSS");
}

bool IstStatSatz(const TStatRundenSatz& satz) {
    for (int k = 0; k < 9; ++k)
        for (int t = 0; t < 2; ++t) {
            const std::int32_t w = satz.Punkte[k][t];
            // Equal totals are allowed, since a trick may add nothing to a team; 20 followed by 15
            // is refused. The first trick has no predecessor to compare.
            if (w < 0 || w > 10000 || (k > 0 && w < satz.Punkte[k - 1][t])) return false;
        }
    return true;
}

namespace {

// The ring file after the round is recorded: a new or damaged header starts the ring over.
void StatRingEintragen(std::string& d, const TSpielSituation& s) {
    std::int32_t kopf = -1;
    if (d.size() >= 4) kopf = LiesInt(d, 0);
    // A header of -1 is valid and means that no slot is written yet; the next index is then 0.
    if (d.size() < 4 || kopf < -1 || kopf >= StatRingGroesse) {
        d.clear();
        kopf = -1;
    }
    std::int32_t index = kopf + 1;
    // After slot 999 the ring goes back to slot 0 and overwrites the oldest round.
    if (index >= StatRingGroesse) index = 0;
    std::size_t position = 4 + static_cast<std::size_t>(StatSatzGroesse) * index;
    // The header names more records than the file holds. Starting over avoids a gap of zero bytes,
    // which would pass IstStatSatz as played rounds.
    if (d.size() < position) {
        d.clear();
        index = 0;
        position = 4;
    }
    const int t1 = TeamVonSpieler(IstSitz(s.TrumpfMacher) ? s.TrumpfMacher : 1);
    const int t2 = TeamVonSpieler(NaechsterSpieler(t1));
    TStatRundenSatz satz{};
    for (int k = 1; k <= 9; ++k) {
        satz.Punkte[k - 1][0] = s.Stiche[k].PunkteDanach[t1];
        satz.Punkte[k - 1][1] = s.Stiche[k].PunkteDanach[t2];
    }
    for (int k = 0; k < 9; ++k)
        for (int t = 0; t < 2; ++t) SchreibInt(d, position + 8 * k + 4 * t, satz.Punkte[k][t]);
    SchreibInt(d, 0, index);
}

}  // namespace

void AlveraStatSpeichern(const TSpielSituation& s, const TRegeln& regeln, int kartenverteilungsArt,
                         TDateiDienst& dateien, TSchieberUmgebung& umg) {
    if (kartenverteilungsArt != 0) return;
    for (int art = 1; art <= 2; ++art) {
        if (art == 2 && s.Vorhand) break;
        // The try stands inside the loop, so a failure with the first file still lets the second
        // be written.
        try {
            const std::string name = StatDateiName(regeln, art == 2);
            dateien.DeinstallMerken(name);
            std::string d = dateien.Lesen(name).value_or(std::string());
            StatRingEintragen(d, s);
            if (!dateien.Schreiben(name, d)) throw std::runtime_error("write");
        } catch (const std::exception&) {
            umg.FehlerLoggen("AlveraSTAT_Store d=" + std::to_string(art));
        }
    }
}

// Starts with empty tables, so Aktuell gives a valid pointer before the first load. Lesen
// dereferences it, so Setzen must not be given null.
TRundenStatistikSpeicher::TRundenStatistikSpeicher() : aktuell_(std::make_shared<TRundenStatistik>()) {}

void TRundenStatistikSpeicher::AlveraStatLaden(const TRegeln& regeln, TDateiDienst& dateien,
                                               TSchieberUmgebung& umg) {
    Setzen(Lesen(regeln, dateien, &umg));
}

std::shared_ptr<const TRundenStatistik> TRundenStatistikSpeicher::Vorauslesen(const TRegeln& regeln,
                                                                              TDateiDienst& dateien) const {
    return Lesen(regeln, dateien, nullptr);
}

std::shared_ptr<const TRundenStatistik> TRundenStatistikSpeicher::Vorauslesen(
    const TRegeln& regeln, TDateiDienst& dateien, const TSpielSituation& runde) const {
    return Lesen(regeln, dateien, nullptr, &runde);
}

// Without `umg` nothing is logged, deleted or noted for the deinstall.
std::shared_ptr<TRundenStatistik> TRundenStatistikSpeicher::Lesen(const TRegeln& regeln,
                                                                  TDateiDienst& dateien,
                                                                  TSchieberUmgebung* umg,
                                                                  const TSpielSituation* runde) const {
    // Works on a private copy of the current tables, so a missing file leaves its table as it was
    // and readers see nothing half loaded. Aktuell takes `sperre_`, so the caller must not hold
    // it.
    auto neu = std::make_shared<TRundenStatistik>(*Aktuell());
    for (int art = 1; art <= 2; ++art) {
        const std::string name = StatDateiName(regeln, art == 2);
        std::vector<TStatRundenSatz>& tabelle = art == 1 ? neu->Alle : neu->Geschoben;
        // A round still to be recorded goes in as the store will write it.
        const bool eintragen = runde && (art == 1 || !runde->Vorhand);
        // With a round to enter, a missing file is no reason to skip: the ring then starts with
        // that round alone.
        if (!eintragen && !dateien.Existiert(name)) continue;
        if (umg) dateien.DeinstallMerken(name);
        std::optional<std::string> d = dateien.Lesen(name);
        if (eintragen) {
            std::string inhalt = d.value_or(std::string());
            StatRingEintragen(inhalt, *runde);
            d = std::move(inhalt);
        }
        // Must come before the subtraction below, which is unsigned and would wrap for fewer than
        // 4 bytes.
        if (!d || d->size() < 4) {
            if (umg) {
                umg->FehlerLoggen("AlveraSTAT_LOAD_DATA n=" + name);
                dateien.Loeschen(name);
            }
            tabelle.clear();
            continue;
        }
        // 148 bytes give 2 records. Records are taken in slot order, which is no longer the order
        // of play once the ring has wrapped.
        const std::size_t n = std::min<std::size_t>((d->size() - 4) / StatSatzGroesse, StatRingGroesse);
        tabelle.clear();
        tabelle.reserve(n);
        std::size_t beschaedigt = 0;
        for (std::size_t i = 0; i < n; ++i) {
            TStatRundenSatz satz;
            for (int k = 0; k < 9; ++k)
                for (int t = 0; t < 2; ++t)
                    satz.Punkte[k][t] = LiesInt(*d, 4 + i * StatSatzGroesse + 8 * k + 4 * t);
            if (IstStatSatz(satz))
                tabelle.push_back(satz);
            else
                ++beschaedigt;
        }
        if (beschaedigt > 0 && umg)
            umg->FehlerLoggen("AlveraSTAT_LOAD_DATA n=" + name + " skipped=" + std::to_string(beschaedigt));
    }
    return neu;
}

// The lock covers only the copying of the pointer; the table itself is read without it.
std::shared_ptr<const TRundenStatistik> TRundenStatistikSpeicher::Aktuell() const {
    const std::lock_guard<std::mutex> lock(sperre_);
    return aktuell_;
}

void TRundenStatistikSpeicher::Setzen(std::shared_ptr<const TRundenStatistik> neu) {
    const std::lock_guard<std::mutex> lock(sperre_);
    aktuell_ = std::move(neu);
}

}  // namespace duzo::schieber
