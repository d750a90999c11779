// The synchronised clock between peers: a peer that has just asked a time server says "SYNC", a
// peer asks one with a better clock "GETTIME", the answer "TIM" carries the time and its expected
// error, and "LOGONZEIT" moves a player's log-in time after a large correction. Each time on the
// wire is the sender's tick in 32 bits or a time text of eight numbers.

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/datumzeit.h"
#include "common/texte.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/peernetz.h"

namespace kvonline::peer {

namespace {

// Measures the offset to a peer's clock by a round trip and adopts the peer's time if its expected
// error is small enough. The asker's tick travels out in "GETTIME" and comes back unchanged in
// "TIM", so the asker keeps no record of open requests. Half the round trip is added to the
// received time, and the result is stored as a base relative to the own uptime clock. ZeitGuete in
// the own slot holds the error of the adopted time and decides whether a later answer is better.
constexpr double kMsProTag = 86400000.0;
constexpr std::int32_t kKeineSchwelle = std::numeric_limits<std::int32_t>::max();

}  // namespace

// The weekday stands third, before the day of the month, and the numbers are not padded with
// zeros.
std::string SystemZeitText(common::TDateTime wert) {
    const common::TDatumTeile t = common::DecodeDateTime(wert);
    // Day 0 (30 December 1899) was a Saturday.
    const long long tag = static_cast<long long>(std::floor(static_cast<double>(wert)));
    // Sunday is 0: day 1 gives (1 + 6) % 7 = 0. The second modulo is for days before day 0, where
    // % yields a negative rest: day -8 gives -2, then 5, a Friday.
    const int wochentag = static_cast<int>(((tag + 6) % 7 + 7) % 7);
    char text[80];
    std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d-%d-%d", t.Jahr, t.Monat, wochentag, t.Tag, t.Stunde,
                  t.Minute, t.Sekunde, t.Millisekunde);
    return text;
}

// Needs all eight numbers, each from 0 to 9999; the last takes the rest of the text.
bool SystemZeitLesen(const std::string& text, common::TDateTime& wert) {
    int z[8];
    std::size_t anfang = 0;
    for (int i = 0; i < 8; ++i) {
        const std::size_t ende = i < 7 ? text.find('-', anfang) : text.size();
        if (ende == std::string::npos) return false;
        std::int64_t n = 0;
        if (!common::GanzeZahlLesen(text.substr(anfang, ende - anfang), n) || n < 0 || n > 9999) return false;
        z[i] = static_cast<int>(n);
        anfang = ende + 1;
    }
    // The weekday in z[2] is skipped and not compared with the date.
    return common::TryEncodeDateTime({z[0], z[1], z[3], z[4], z[5], z[6], z[7]}, wert);
}

// Relies on its caller for a valid sender slot, a valid own slot and at least one field.
void TPeerNetz::UhrWort(int s, const std::vector<std::string>& f) {
    const auto feld = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    const std::string& wort = f[0];
    const std::uint64_t jetzt = Jetzt();
    if (wort == "SYNC") {
        // The trailing "SYNC" is echoed as well and returns as field 4 of "TIM", where it selects
        // the rule for accepting the time.
        SendeBefehlAn(98, s, "GETTIME&" + std::to_string(static_cast<std::uint32_t>(jetzt)) + "&SYNC");
    } else if (wort == "GETTIME") {
        // Added in 64 bits, because the sum of the two could exceed 32.
        const std::int64_t fehler =
            static_cast<std::int64_t>(Eigene().ZeitGuete) + static_cast<std::int64_t>(D.UhrAbweichung());
        SendeBefehlAn(98, s,
                      "TIM&" + feld(1) + "&" + SystemZeitText(D.ServerZeitGMT()) + "&" +
                          std::to_string(fehler) + "&" + feld(2));
    } else if (wort == "LOGONZEIT") {
        common::TDateTime zeit = 0;
        if (SystemZeitLesen(feld(1), zeit)) Spielerinnen[static_cast<std::size_t>(s)].LoginZeit = zeit;
    } else if (wort == "TIM") {
        try {
            auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
            const std::int32_t q = ZahlOder(feld(3), 1);
            // Stored before the tick and the time text are checked, so the peer's error is updated
            // even when its answer is then dropped.
            sp.ZeitGuete = q;
            std::int64_t gefragt = 0;
            if (!common::GanzeZahlLesen(feld(1), gefragt) || gefragt < 0 || gefragt > 0xFFFFFFFFLL) return;
            // The tick we sent, read back in 64 bits: never ahead of now.
            const std::uint64_t t = TickAusDraht(static_cast<std::uint32_t>(gefragt));
            const std::uint64_t r = jetzt - t;
            // The peer's error plus half the round trip plus 1: with q = 50 and r = 120 this is 50
            // + 60 + 1 = 111 ms.
            const std::int64_t n = static_cast<std::int64_t>(q) +
                                   static_cast<std::int64_t>(static_cast<std::uint32_t>(r) >> 1) + 1;
            common::TDateTime zeit = 0;
            if (!SystemZeitLesen(feld(2), zeit)) return;
            const std::string modus = feld(4);
            std::int32_t schwelle = 0;
            bool nehmen = false;
            if (modus == "SYNC") {
                // After a "SYNC" the fixed limit of 1000 ms decides; the own error is not
                // compared.
                nehmen = n < 1000;
                if (nehmen) LetzteSyncMeldung = jetzt;
            } else {
                const std::int64_t eigene = Eigene().ZeitGuete;
                const std::int64_t s2 = eigene + D.UhrAbweichung();
                schwelle = static_cast<std::int32_t>(std::min<std::int64_t>(s2, kKeineSchwelle));
                // Otherwise the answer must be back within 2000 ms and beat the own error
                // including drift. An own ZeitGuete of 0 means there is nothing to beat yet.
                nehmen = r < 2000 && (n < s2 || eigene == 0);
            }
            if (!nehmen) return;
            // Must be read before the base changes, as the size of the correction is taken from
            // it.
            const common::TDateTime alt = D.ServerZeitGMT();
            // Time plus half the round trip is the time now; subtracting the uptime gives the time
            // at tick 0. All terms are in days.
            D.SetzeServerZeitBasis(zeit + static_cast<double>(r) / 2 / kMsProTag -
                                   static_cast<double>(jetzt) / kMsProTag);
            const common::TDateTime neu = D.ServerZeitGMT();
            auto& e = Eigene();
            // Only a jump of more than five seconds moves the log-in time. The second condition
            // keeps the unsigned difference below from wrapping.
            if (std::fabs(neu - alt) * 86400.0 > 5 && jetzt >= ListeTick) {
                e.LoginZeit = neu - static_cast<double>(jetzt - ListeTick) / kMsProTag;
                GlobalSendeBefehl(98, "LOGONZEIT&" + SystemZeitText(e.LoginZeit));
            }
            e.ZeitGuete = static_cast<std::int32_t>(std::min<std::int64_t>(n, kKeineSchwelle));
            D.ProtokollZeile(98, "Time Sync " + common::DatumText(neu) + ", " + common::ZeitText(neu) + "," +
                                     MillisekundenText(neu) + " Abweichung +/-" +
                                     std::to_string(e.ZeitGuete) + "ms" + "  Server:" + sp.Name +
                                     " NTPSYNC=" + modus);
            // schwelle stays 0 in "SYNC" mode, so this line appears only when the own error was
            // compared.
            if (schwelle != 0 && schwelle != kKeineSchwelle)
                D.ProtokollZeile(98, "Uhr davor: +/-" + std::to_string(schwelle));
            // Only reachable outside "SYNC" mode, which accepts nothing from 1000 ms upwards.
            if (e.ZeitGuete >= 3000 && jetzt - ListeTick > 5000) {
                D.UhrSynchronisieren();
                D.ProtokollZeile(98, "Uhr läuft zu ungenau. Uhr mit Zeitserver abgleichen.");
            }
        } catch (...) {
        }
    }
}

}  // namespace kvonline::peer
