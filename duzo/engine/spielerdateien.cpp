/*
 * Keeps the local players' values in fixed-size records of players.res and lays down two default
 * ranking files. A TSpielerSatz is just the raw bytes of a record, whose accessors turn block and
 * value numbers into offsets; TSpielerDatei moves whole records between such objects and the disk.
 * Nothing is cached between calls, and record numbers are plain positions that shift when an
 * earlier record is dropped.
 */
#include "duzo/engine/spielerdateien.h"

#include <cmath>
#include <cstdlib>

namespace duzo {

namespace {
// Each block takes 824 bytes: 100 values, 100 tags and the average. For b = 3 the average lies at
// 852 + 1648 = 2500 and so ends exactly at the record size of 2504. Neither index is checked, so b
// must stay in 1..3 and k in 1..100.
std::size_t WertOffset(int b, int k) {
    return static_cast<std::size_t>(48 + 824 * (b - 1) + 4 * (k - 1));
}
std::size_t TagOffset(int b, int k) {
    return static_cast<std::size_t>(448 + 824 * (b - 1) + 4 * (k - 1));
}
std::size_t SchnittOffset(int b) {
    return static_cast<std::size_t>(852 + 824 * (b - 1));
}
}  // namespace

std::int32_t TSpielerSatz::Wert(int b, int k) const {
    return Int32Lesen(&Bytes[WertOffset(b, k)]);
}
void TSpielerSatz::SetzeWert(int b, int k, std::int32_t wert) {
    Int32Schreiben(&Bytes[WertOffset(b, k)], wert);
}
std::int32_t TSpielerSatz::Tag(int b, int k) const {
    return Int32Lesen(&Bytes[TagOffset(b, k)]);
}
void TSpielerSatz::SetzeTag(int b, int k, std::int32_t tag) {
    Int32Schreiben(&Bytes[TagOffset(b, k)], tag);
}
std::int32_t TSpielerSatz::Schnitt(int b) const {
    return Int32Lesen(&Bytes[SchnittOffset(b)]);
}
void TSpielerSatz::SetzeSchnitt(int b, std::int32_t wert) {
    Int32Schreiben(&Bytes[SchnittOffset(b)], wert);
}

std::size_t TSpielerDatei::SpielerAnzahl() const {
    std::error_code ec;
    if (!std::filesystem::exists(datei_, ec)) {
        SatzSchreiben(datei_, 0, TBytes{});
        return 0;
    }
    const auto groesse = std::filesystem::file_size(datei_, ec);
    return ec ? 0 : static_cast<std::size_t>(groesse / SpielerSatzGroesse);
}

TSpielerSatz TSpielerDatei::SpielerLesen(std::size_t nummer) const {
    TSpielerSatz satz;
    const auto saetze = SaetzeLesen(datei_, SpielerSatzGroesse);
    // A number past the end gives the zero-filled record, just as an unreadable file does.
    if (saetze && nummer < saetze->size()) satz.Bytes = (*saetze)[nummer];
    return satz;
}

bool TSpielerDatei::SpielerSchreiben(std::size_t nummer, const TSpielerSatz& satz) const {
    std::error_code ec;
    if (!std::filesystem::exists(datei_, ec)) return false;
    return SatzSchreiben(datei_, nummer, satz.Bytes);
}

// A number past the end matches nothing; the file is then rewritten with all its records.
bool TSpielerDatei::SpielerLoeschen(std::size_t nummer) const {
    const auto saetze = SaetzeLesen(datei_, SpielerSatzGroesse);
    if (!saetze) return false;
    TBytes rest;
    for (std::size_t i = 0; i < saetze->size(); ++i)
        if (i != nummer) rest.insert(rest.end(), (*saetze)[i].begin(), (*saetze)[i].end());
    return DateiErsetzen(datei_, rest);
}

void TSpielerDatei::SpielerPflegen(std::int32_t heute) const {
    const auto saetze = SaetzeLesen(datei_, SpielerSatzGroesse);
    if (!saetze) return;
    TBytes bleiben;
    bool geaendert = false;
    for (const auto& bytes : *saetze) {
        TSpielerSatz satz;
        satz.Bytes = bytes;
        int zaehlen = 0;
        for (int b = 1; b <= 3; ++b) {
            std::int64_t summe = 0;
            int anzahl = 0;
            for (int k = 1; k <= 100; ++k) {
                // Widened to 64 bits so that the difference cannot overflow. Tags on either side
                // of heute count: with heute = 1000, tags 969 to 1031 stay and 968 expires.
                if (std::llabs(static_cast<std::int64_t>(heute) - satz.Tag(b, k)) < 32) {
                    if (satz.Wert(b, k) != KeinWert) {
                        summe += satz.Wert(b, k);
                        ++anzahl;
                    }
                } else {
                    // The new tag makes the cleared slot pass as current on the next runs, where
                    // KeinWert keeps it out of the sum.
                    satz.SetzeTag(b, k, heute);
                    satz.SetzeWert(b, k, KeinWert);
                }
            }
            // Average in hundredths, cut toward zero: 10, 10 and 11 give 31 / 3 * 100 = 1033. With
            // no current value the old average stays and no division by zero occurs.
            if (anzahl > 0)
                satz.SetzeSchnitt(
                    b, static_cast<std::int32_t>(std::trunc(static_cast<double>(summe) / anzahl * 100)));
            zaehlen += anzahl;
        }
        geaendert |= satz.Bytes != bytes;
        // A record may hold nothing but KeinWert under current tags. Its bytes then don't change,
        // yet it has to go, so the flag is set here too.
        if (zaehlen == 0) {
            geaendert = true;
            continue;
        }
        bleiben.insert(bleiben.end(), satz.Bytes.begin(), satz.Bytes.end());
    }
    if (geaendert) DateiErsetzen(datei_, bleiben);
}

void SpielerDateienAnlegen(const std::filesystem::path& ordner, const std::string& standardName,
                           double jetzt) {
    const std::pair<const char*, std::int32_t> dateien[] = {{"top20fi.res", KeinWert},
                                                            {"halloff.res", 2098752}};
    for (const auto& [name, punkte] : dateien) {
        std::error_code ec;
        if (std::filesystem::exists(ordner / name, ec)) continue;
        TBytes alles;
        for (int i = 0; i < 23; ++i) {
            // Name in bytes 0 to 23, time at 24, points at 32; the last 4 bytes stay zero.
            TBytes satz(40, 0);
            KurzTextSchreiben(&satz[0], 24, standardName);
            DoubleSchreiben(&satz[24], jetzt);
            Int32Schreiben(&satz[32], punkte);
            alles.insert(alles.end(), satz.begin(), satz.end());
        }
        DateiErsetzen(ordner / name, alles);
    }
}

}  // namespace duzo
