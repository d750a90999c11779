#pragma once
// Date-times as the system stores them: days since 30 December 1899 as a 64-bit float, the
// fraction being the time of day. Calendar arithmetic only; no time zones here.

#include <cstdint>
#include <string>

namespace common {

using TDateTime = double;

struct TDatumTeile {
    int Jahr = 0, Monat = 0, Tag = 0;
    int Stunde = 0, Minute = 0, Sekunde = 0, Millisekunde = 0;
};

// Date of year, month, day; false when the date does not exist (years 1..9999).
bool TryEncodeDate(int jahr, int monat, int tag, TDateTime& ergebnis);
// Time of day as a fraction; false outside 0..23, 0..59, 0..59, 0..999.
bool TryEncodeTime(int stunde, int minute, int sekunde, int millisekunde, TDateTime& ergebnis);
// Date and time together; false when either part is invalid.
bool TryEncodeDateTime(const TDatumTeile& teile, TDateTime& ergebnis);

// The parts of a date-time, rounded to the millisecond.
TDatumTeile DecodeDateTime(TDateTime wert);

// Whole days of a date-time (the time of day dropped).
TDateTime NurDatum(TDateTime wert);

// Days since 30 December 1899 of a count of milliseconds since 1 January 1970.
TDateTime UnixMillisekundenZuDateTime(std::int64_t ms);
std::int64_t DateTimeZuUnixMillisekunden(TDateTime wert);

// Whole minutes from 1 January of the date-time's year to the date-time.
std::int32_t MinutenSeitJahresbeginn(TDateTime wert);

// "TT.MM.JJJJ" and "hh:mm:ss", as the logs and result files write them.
std::string DatumText(TDateTime wert);
std::string ZeitText(TDateTime wert);

}  // namespace common
