#pragma once
// The frame of the local link between the game program and the online client, and its reader.
// Short form: three digits command, three digits payload length, ":", the payload (fewer than
// 1000 characters). Long form: "058000:" + command + "&" + length + "&" + payload. No markers and
// no check value: the stream is cut up by the lengths alone. Frames are bytes (Windows-1252).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// What the reader found at the head of the buffer.
enum TRahmenErgebnis : int {
    RahmenGelesen = 0,
    RahmenKopfFalsch = 1,         // no frame header: the stream is out of step
    RahmenUnvollstaendig = 2,     // wait for more bytes
    RahmenLangKopfNichtNull = 3,  // a long header whose length field is not "000"
    RahmenLangZahlFehlt = 4,      // a long header with a missing or negative number
    RahmenLangKeineZahl = 5,      // a long header with another character than digits and "&"
    RahmenZuGross = 6,            // a length above the limit, or a long header that never completes
};

// The longest payload a frame may announce; a longer one is refused, not waited for.
constexpr std::size_t kRahmenHoechstLaenge = 4'000'000;
// A receive buffer of frames holds at most this much: room for the longest frame and more. A
// reader that falls further behind loses the stream rather than take more memory.
constexpr std::size_t kRahmenPufferGrenze = 2 * kRahmenHoechstLaenge;
// The long header's rest (command, "&", length, "&") lies within the buffer's first characters.
constexpr std::size_t kLangKopfGrenze = 100;
// A reader lists at most this many fields; the raw payload holds all of them.
constexpr std::size_t kRahmenHoechstFelder = 101;

// The number's decimal text cut to its first `breite` characters, padded on the left with "0".
std::string ZahlMitNullen3(long long zahl, int breite);

// One frame around the payload (already Windows-1252). Command 58 always goes in the long form,
// since a short header "058" would read as a long one.
std::string OnlineRahmen(int befehl, std::string_view text);

// The payload cut at each "&" into at most kRahmenHoechstFelder fields; an empty payload has none.
std::vector<std::string> RahmenFelder(std::string_view text);

// Reads at most one frame from the head of the buffer. Result 0: the frame is removed, `befehl`,
// `felder` and `text` (the raw payload) are set. Result 2: the buffer is left as it was. Any other
// result: the buffer is left as it was, and the caller clears it (the stream is lost).
bool OnlineRahmenLesen(std::string& puffer, int& befehl, std::vector<std::string>& felder, int& ergebnis,
                       std::string& text);
// The same on bytes that stay where they are: `laenge` is the frame's length when one was read (the
// caller moves on by it), else 0. A reader that works off a buffer frame by frame moves on by an
// offset and so does not shift the rest of the buffer for every frame.
bool OnlineRahmenLesen(std::string_view puffer, std::size_t& laenge, int& befehl,
                       std::vector<std::string>& felder, int& ergebnis, std::string& text);

// Scans up to and including the second "&": true as soon as a character other than a digit or
// "&" occurs.
bool IstKeinZahlenPaar(std::string_view text);

}  // namespace common
