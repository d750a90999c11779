#pragma once
// The one place where texts cross between memory (UTF-8) and the system's files and wire
// texts (Windows-1252).

#include <string>
#include <string_view>

namespace common {

// UTF-8 → Windows-1252. A character that Windows-1252 lacks, and every byte of a broken
// UTF-8 sequence, becomes "?".
std::string Utf8ZuAnsi(std::string_view utf8);

// True when Windows-1252 can write every character of the UTF-8 text (a broken sequence: false).
bool IstAnsiDarstellbar(std::string_view utf8);

// Windows-1252 → UTF-8. The five bytes that Windows-1252 leaves unassigned map to the
// C1 control characters of the same number, so that every byte survives a round trip.
std::string AnsiZuUtf8(std::string_view ansi);

// A file's bytes that begin with a byte-order mark (UTF-8, UTF-16 little or big endian):
// Gelesen puts the text behind the mark into `utf8`; Unlesbar when the bytes are no valid
// text of that encoding; KeineMarke when there is no mark (the bytes are Windows-1252).
// `kodierung` (when given) learns the encoding of a text that was read.
enum class TextMitMarke { KeineMarke, Gelesen, Unlesbar };
enum class TTextKodierung { Ansi, Utf8, Utf16Le, Utf16Be };
TextMitMarke MarkiertenTextLesen(std::string_view bytes, std::string& utf8,
                                 TTextKodierung* kodierung = nullptr);

// A UTF-8 text as the bytes of a file in the encoding: Windows-1252 without a mark, the others
// with their byte-order mark.
std::string TextInKodierung(std::string_view utf8, TTextKodierung kodierung);

// Length of a UTF-8 text counted in Windows-1252 characters (limits on texts count these).
std::size_t AnsiLaenge(std::string_view utf8);

}  // namespace common
