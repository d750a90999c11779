/*
 * Converts between calendar parts, day-count floats and Unix milliseconds. Dates go through a
 * whole day number relative to 1970, which kUnixTag0 shifts to the 1899 count. The readers of a
 * stored value, apart from NurDatum, start at DecodeDateTime, so they share its rounding to the
 * millisecond and its handling of negative values.
 */
#include "common/datumzeit.h"

#include <cmath>
#include <cstdio>

namespace common {

namespace {

constexpr std::int64_t kMsProTag = 86'400'000;
// Day number of 1 January 1970 counted from 30 December 1899.
constexpr std::int64_t kUnixTag0 = 25569;

bool Schaltjahr(int j) {
    return (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
}

int TageImMonat(int j, int m) {
    static constexpr int kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Schaltjahr(j) ? 29 : kTage[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
std::int64_t TageSeit1970(int y, int m, int d) {
    // January and February count as months of the year before, so the leap day comes last in the
    // shifted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    // Days since 1 March: 1 March gives 0, 1 January 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1 January 1970 counted from 1 March of year 0.
    return era * 146097 + doe - 719468;
}

// Inverse of TageSeit1970, with the same years that begin in March.
void DatumAusTagen(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    // Takes the leap days out before dividing, so the last day of a leap cycle stays in its year.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

}  // namespace

bool TryEncodeDate(int jahr, int monat, int tag, TDateTime& ergebnis) {
    // The month is checked before TageImMonat, which uses it as an index. 1 January 1900 gives 2.
    if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > TageImMonat(jahr, monat))
        return false;
    ergebnis = static_cast<double>(TageSeit1970(jahr, monat, tag) + kUnixTag0);
    return true;
}

bool TryEncodeTime(int stunde, int minute, int sekunde, int millisekunde, TDateTime& ergebnis) {
    if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59 ||
        millisekunde < 0 || millisekunde > 999)
        return false;
    const std::int64_t ms = ((stunde * 60LL + minute) * 60 + sekunde) * 1000 + millisekunde;
    ergebnis = static_cast<double>(ms) / kMsProTag;
    return true;
}

bool TryEncodeDateTime(const TDatumTeile& t, TDateTime& ergebnis) {
    // Both parts go to locals first, so a failure leaves ergebnis unchanged.
    TDateTime datum = 0, zeit = 0;
    if (!TryEncodeDate(t.Jahr, t.Monat, t.Tag, datum) ||
        !TryEncodeTime(t.Stunde, t.Minute, t.Sekunde, t.Millisekunde, zeit))
        return false;
    // Before 30 December 1899 the time of day still counts forwards from the date's midnight.
    ergebnis = datum < 0 ? datum - zeit : datum + zeit;
    return true;
}

TDatumTeile DecodeDateTime(TDateTime wert) {
    double tage = std::trunc(wert);
    // The fraction counts forwards for negative values too: -1.25 is 06:00 on 29 December 1899.
    std::int64_t ms = std::llround(std::fabs(wert - tage) * kMsProTag);
    // A fraction just below a full day can round up to 24:00; it then becomes midnight of the next
    // day, which is one step further from zero.
    if (ms >= kMsProTag) {
        ms -= kMsProTag;
        tage += wert < 0 ? -1 : 1;
    }
    TDatumTeile t;
    DatumAusTagen(static_cast<std::int64_t>(tage) - kUnixTag0, t.Jahr, t.Monat, t.Tag);
    t.Millisekunde = static_cast<int>(ms % 1000);
    t.Sekunde = static_cast<int>(ms / 1000 % 60);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    t.Stunde = static_cast<int>(ms / 3600000);
    return t;
}

TDateTime NurDatum(TDateTime wert) {
    return std::trunc(wert);
}

TDateTime UnixMillisekundenZuDateTime(std::int64_t ms) {
    // Rounds down, so that rest is never negative: -1 ms gives day -1 and 86399999 ms.
    const std::int64_t tage = ms >= 0 ? ms / kMsProTag : -((-ms + kMsProTag - 1) / kMsProTag);
    const std::int64_t rest = ms - tage * kMsProTag;
    return static_cast<double>(tage + kUnixTag0) + static_cast<double>(rest) / kMsProTag;
}

std::int64_t DateTimeZuUnixMillisekunden(TDateTime wert) {
    const TDatumTeile t = DecodeDateTime(wert);
    const std::int64_t tage = TageSeit1970(t.Jahr, t.Monat, t.Tag);
    return tage * kMsProTag + ((t.Stunde * 60LL + t.Minute) * 60 + t.Sekunde) * 1000 + t.Millisekunde;
}

std::int32_t MinutenSeitJahresbeginn(TDateTime wert) {
    const TDatumTeile t = DecodeDateTime(wert);
    const std::int64_t tage = TageSeit1970(t.Jahr, t.Monat, t.Tag) - TageSeit1970(t.Jahr, 1, 1);
    // Seconds are dropped: 2 January 01:30:59 gives (1 * 24 + 1) * 60 + 30 = 1530.
    return static_cast<std::int32_t>((tage * 24 + t.Stunde) * 60 + t.Minute);
}

std::string DatumText(TDateTime wert) {
    const TDatumTeile t = DecodeDateTime(wert);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", t.Tag, t.Monat, t.Jahr);
    return puffer;
}

std::string ZeitText(TDateTime wert) {
    // Decodes as DatumText does, so close to midnight date and time change over together.
    // Milliseconds are cut off.
    const TDatumTeile t = DecodeDateTime(wert);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02d:%02d:%02d", t.Stunde, t.Minute, t.Sekunde);
    return puffer;
}

}  // namespace common
