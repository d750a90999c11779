/*
 * Keeps the ranks of past matches in a file of fixed-size records that are rewritten one at a
 * time. A booking finds or creates the record by name and real flag, fills a slot and writes the
 * record back under the number found. A new record's number is the record count at the time of the
 * search, so no other record may be appended before it is written. The slot booked at the start of
 * a match is passed in again at its end and then gets the true rank.
 */
#include "duzo/engine/r100datei.h"

namespace duzo {

TR100Satz R100NeuerSatz(const std::string& name, bool echt) {
    TR100Satz satz;
    satz.Name = KurzTextForm(name, 21);
    satz.Echt = echt;
    // The dates stay 0, so empty slots count as the oldest and are filled before a played one is
    // overwritten.
    satz.Art.fill(R100LeereArt);
    return satz;
}

// The caller must pass a full record: the last date ends at byte 224 + 8 * 99 + 7 = 1023, and the
// length is not checked here.
TR100Satz R100SatzAusBytes(const TBytes& b) {
    TR100Satz satz;
    satz.Name = KurzTextLesen(&b[0], 21);
    satz.Echt = b[21] == 1;
    for (std::size_t i = 0; i < 100; ++i) {
        satz.Rang[i] = b[22 + i];
        satz.Art[i] = b[122 + i];
        satz.Datum[i] = DoubleLesen(&b[224 + 8 * i]);
    }
    satz.Roh = b;
    return satz;
}

// A record read from the file is patched on top of its own bytes, so bytes without a field here
// survive. Its name is rewritten only when changed and its Echt byte not at all; a new record gets
// both.
TBytes R100SatzBytes(const TR100Satz& satz) {
    TBytes b = satz.Roh.size() == R100SatzGroesse ? satz.Roh : TBytes(R100SatzGroesse, 0);
    if (satz.Roh.size() != R100SatzGroesse || KurzTextLesen(&b[0], 21) != satz.Name) {
        KurzTextSchreiben(&b[0], 21, satz.Name);
    }
    if (satz.Roh.size() != R100SatzGroesse) {
        b[21] = satz.Echt ? 1 : 0;
        b[1024] = 1;
    }
    for (std::size_t i = 0; i < 100; ++i) {
        b[22 + i] = satz.Rang[i];
        b[122 + i] = satz.Art[i];
        // An unchanged date keeps its bytes (also an odd value the file held).
        if (DoubleLesen(&b[224 + 8 * i]) != satz.Datum[i]) DoubleSchreiben(&b[224 + 8 * i], satz.Datum[i]);
    }
    return b;
}

std::optional<std::vector<TR100Satz>> R100Lesen(const std::filesystem::path& datei) {
    const auto saetze = SaetzeLesen(datei, R100SatzGroesse);
    if (!saetze) return std::nullopt;
    std::vector<TR100Satz> ergebnis;
    ergebnis.reserve(saetze->size());
    for (const auto& b : *saetze) ergebnis.push_back(R100SatzAusBytes(b));
    return ergebnis;
}

TR100Fund R100SatzSuchen(const std::filesystem::path& datei, const std::string& name, bool echt) {
    TR100Fund fund;
    auto saetze = R100Lesen(datei);
    if (!saetze) {
        std::error_code ec;
        // R100SatzSchreiben refuses a file that does not exist, so it has to be created before the
        // write.
        if (!std::filesystem::exists(datei, ec)) SatzSchreiben(datei, 0, TBytes{});
        saetze.emplace();
    }
    const std::string gesucht = KurzTextForm(name, 21);
    for (std::size_t i = 0; i < saetze->size(); ++i)
        if ((*saetze)[i].Name == gesucht && (*saetze)[i].Echt == echt) {
            fund.Nummer = static_cast<std::int64_t>(i);
            fund.Satz = std::move((*saetze)[i]);
            fund.Neu = false;
            return fund;
        }
    fund.Nummer = static_cast<std::int64_t>(saetze->size());
    fund.Satz = R100NeuerSatz(name, echt);
    return fund;
}

int R100PlatzBelegen(TR100Satz& satz, int art, int rang, int slot, double jetzt) {
    if (slot < 1 || slot > 100) {
        int eigene = 0;
        for (std::size_t i = 0; i < 100; ++i)
            if (satz.Art[i] == art) ++eigene;
        int best = 0;
        // A kind that already has ten slots gives up its own oldest, so its eleventh result
        // displaces no other kind. The strict comparison makes a new record fill from slot 1
        // upward.
        for (int i = 1; i <= 100; ++i) {
            if (eigene > 9 && satz.Art[static_cast<std::size_t>(i - 1)] != art) continue;
            if (best == 0 ||
                satz.Datum[static_cast<std::size_t>(i - 1)] < satz.Datum[static_cast<std::size_t>(best - 1)])
                best = i;
        }
        slot = best;
    }
    const auto i = static_cast<std::size_t>(slot - 1);
    satz.Rang[i] = static_cast<std::uint8_t>(rang);
    satz.Art[i] = static_cast<std::uint8_t>(art);
    satz.Datum[i] = jetzt;
    return slot;
}

bool R100SatzSchreiben(const std::filesystem::path& datei, const TR100Satz& satz, std::int64_t nummer) {
    std::error_code ec;
    if (nummer < 0 || !std::filesystem::exists(datei, ec)) return false;
    return SatzSchreiben(datei, static_cast<std::size_t>(nummer), R100SatzBytes(satz));
}

int RangVierVormerken(const std::filesystem::path& datei, const std::string& name, int art, double jetzt) {
    auto fund = R100SatzSuchen(datei, name, true);
    const int slot = R100PlatzBelegen(fund.Satz, art, 4, 0, jetzt);
    // A 0 can be passed on to R100Verbuchen as it is: R100PlatzBelegen then picks a slot itself.
    return R100SatzSchreiben(datei, fund.Satz, fund.Nummer) ? slot : 0;
}

std::string ErgebnisName(const std::string& anzeigeName) {
    if (anzeigeName.size() >= 2 && anzeigeName.front() == '<' && anzeigeName.back() == '>')
        return anzeigeName.substr(1, anzeigeName.size() - 2);
    return anzeigeName;
}

void R100Verbuchen(const std::filesystem::path& datei, const TNamen& namen, const TWerte& raenge, int art,
                   int gebuchterSlot, double jetzt) {
    // Each seat is searched after the previous one was written, so two new computer names get
    // different numbers.
    for (int s = 1; s <= 4; ++s) {
        const bool echt = s == 1;
        auto fund = R100SatzSuchen(datei, echt ? ErgebnisName(namen[s]) : namen[s], echt);
        R100PlatzBelegen(fund.Satz, art, raenge[s], echt ? gebuchterSlot : 0, jetzt);
        R100SatzSchreiben(datei, fund.Satz, fund.Nummer);
    }
}

}  // namespace duzo
