/*
 * Holds an ini file as a list of sections, each with a list of entries, so that file order
 * survives, and finds both through hash maps from folded name to list position. Reading goes from
 * NeuEinlesen, which settles the encoding, to Einlesen, which splits the lines. Writes go through
 * WriteString to Setze, which changes memory only and sets FGeaendert; UpdateFile then writes the
 * text from DateiText. Whatever adds or removes an element must keep the maps in step with the
 * lists.
 */
#include "common/inidatei.h"

#include "common/ansitext.h"
#include "common/dateiersetzen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace common {

namespace {

// The result is a view into the given text, not a copy; Einlesen relies on this when it works out
// offsets from the data pointers.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Case folding of the names: ASCII letters only, like the comparison of ini names on Windows.
std::string Klein(std::string_view s) {
    std::string k(s);
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

}  // namespace

namespace {

// A name's character as the file holds it: the line breaks and the characters of the file's
// syntax are replaced.
char InidateiZeichen(char c) {
    // Replaces one character by exactly one, so the length of a name stays the same; Schluessel
    // sizes its result on that.
    switch (c) {
        case '\r':
        case '\n':
            return ' ';
        case '[':
            return '(';
        case ']':
            return ')';
        case '=':
            return '-';
        default:
            return c;
    }
}

char KleinZeichen(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The form under which a name is looked up: neutralised and case-folded, so that a name read
// from the file and the same name given by the program meet. The blanks at either end go first:
// a replaced line break is one of them too.
std::string Schluessel(std::string_view name) {
    const std::string_view kern = Trim(name);
    // For example, " Foo=Bar " becomes "foo-bar", whether it comes from the file or from a caller.
    std::string k(kern.size(), ' ');
    for (std::size_t i = 0; i < kern.size(); ++i) k[i] = KleinZeichen(InidateiZeichen(kern[i]));
    return k;
}

}  // namespace

std::string InidateiName(std::string_view name) {
    // Same steps as in Schluessel but without the case folding, so the stored name keeps its
    // spelling: "[Druck]" becomes "(Druck)".
    const std::string_view kern = Trim(name);
    std::string n(kern);
    for (char& c : n) c = InidateiZeichen(c);
    return n;
}

std::string InidateiWert(std::string_view wert) {
    std::string w(wert);
    // "=" and brackets may stay in a value: Einlesen splits a line at its first "=", and the key
    // stands in front of it.
    for (char& c : w)
        if (c == '\r' || c == '\n') c = ' ';
    return w;
}

int TextZuIntDef(std::string_view text, int vorgabe) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The sign is taken before the base prefix, so "-$10" is read as -16.
    bool negativ = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negativ = s.front() == '-';
        s.remove_prefix(1);
    }
    int basis = 10;
    if (!s.empty() && s.front() == '$') {
        basis = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        basis = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return vorgabe;
    // Parsed in 64 bits so that the 32-bit limits can be tested afterwards instead of overflowing.
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert, basis);
    // The number must reach to the end of the text: "12 " and "12a" both give the default.
    if (fehler != std::errc() || ende != s.data() + s.size()) return vorgabe;
    if (negativ) wert = -wert;
    // Only unsigned hexadecimal wraps: "$80000000" is 2147483648 and becomes -2147483648, while
    // the decimal 2147483648 falls to the range check below and gives the default.
    if (basis == 16 && !negativ && wert > std::numeric_limits<int>::max() && wert <= 0xFFFFFFFFLL)
        wert -= 0x100000000LL;  // "$FFFFFFFF" is -1, as a 32-bit pattern
    if (wert < std::numeric_limits<int>::min() || wert > std::numeric_limits<int>::max()) return vorgabe;
    return static_cast<int>(wert);
}

TIniDatei::TIniDatei(std::string dateiName) : FDateiName(std::move(dateiName)) {
    NeuEinlesen();
}

// Resets everything that comes from the file, so a second call starts like a new object. FDauer is
// not touched, so NurFuerDieSitzung stays in force.
void TIniDatei::NeuEinlesen() {
    FSektionen.clear();
    FSektionIndex.clear();
    FGeaendert = false;
    FUnlesbar = false;
    FKodierung = TTextKodierung::Ansi;
    // A folder of that name, or a read error, reads as empty and is never written over.
    std::error_code ec;
    if (std::filesystem::is_directory(FDateiName, ec)) {
        FUnlesbar = true;
        return;
    }
    std::string inhalt;
    try {
        std::ifstream in(FDateiName, std::ios::binary);
        // A missing file leaves FUnlesbar false, so that UpdateFile can create it later.
        if (!in) return;
        inhalt.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        FUnlesbar = true;
        return;
    }
    // Files saved by an editor may carry a byte-order mark: read them in that encoding.
    std::string utf8;
    // Without a mark the bytes are taken as ANSI and converted, so Einlesen receives UTF-8 in both
    // cases. FKodierung is handed over for the encoding found, which DateiText may need again.
    switch (MarkiertenTextLesen(inhalt, utf8, &FKodierung)) {
        case TextMitMarke::KeineMarke:
            Einlesen(AnsiZuUtf8(inhalt));
            break;
        case TextMitMarke::Gelesen:
            Einlesen(utf8);
            break;
        case TextMitMarke::Unlesbar:
            FUnlesbar = true;
            break;
    }
}

void TIniDatei::Einlesen(const std::string& text) {
    TSektion* aktuell = nullptr;  // lines before the first section header are not kept
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find('\n', pos);
        // A last line without a line break ends at the text's end; `pos` then lies beyond it and
        // the loop stops.
        if (ende == std::string::npos) ende = text.size();
        std::string_view zeile = std::string_view(text).substr(pos, ende - pos);
        pos = ende + 1;
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        const std::string_view getrimmt = Trim(zeile);
        if (getrimmt.empty()) continue;
        if (getrimmt.front() == '[') {
            std::string_view name = getrimmt.substr(1);
            // The last "]" closes the header, so "[a]b]" names the section "a]b", looked up as
            // "a)b". Without any "]" the rest of the line is the name.
            const std::size_t zu = name.rfind(']');
            if (zu != std::string_view::npos) name = name.substr(0, zu);
            const std::string n(Trim(name));
            const std::string k = Schluessel(n);
            auto it = FSektionIndex.find(k);
            // A section that appears again is continued, not added a second time: its keys join
            // those of the first one.
            if (it == FSektionIndex.end()) {
                FSektionen.push_back(TSektion{n, {}, {}});
                it = FSektionIndex.emplace(k, FSektionen.size() - 1).first;
            }
            // Fetched anew after each header, because push_back may move the sections and leave an
            // older pointer dangling.
            aktuell = &FSektionen[it->second];
            continue;
        }
        const std::size_t gleich = getrimmt.find('=');
        // Such lines are not stored, so they are also absent from the text that DateiText builds.
        if (aktuell == nullptr || gleich == std::string_view::npos) continue;
        const std::string key(Trim(getrimmt.substr(0, gleich)));
        // The value is kept as it stands after the "=": blanks may belong to it.
        const std::size_t wertAnfang = static_cast<std::size_t>(getrimmt.data() - zeile.data()) + gleich + 1;
        // In "  Key = x " the trimmed part starts at 2 and its "=" is at 4, so the value starts at
        // 2 + 4 + 1 = 7 and is " x " with both blanks.
        std::string wert(zeile.substr(wertAnfang));
        // A key given twice: the first one counts.
        if (aktuell->Index.emplace(Schluessel(key), aktuell->Eintraege.size()).second)
            aktuell->Eintraege.push_back(TEintrag{key, std::move(wert)});
    }
}

// Gives nullptr for an unknown section. The pointer holds only until a section is added or
// removed, as that may move the list's elements.
const TIniDatei::TSektion* TIniDatei::Finde(std::string_view section) const {
    const auto it = FSektionIndex.find(Schluessel(section));
    return it == FSektionIndex.end() ? nullptr : &FSektionen[it->second];
}

TIniDatei::TSektion* TIniDatei::Finde(std::string_view section) {
    // Reuses the const search; casting the const away is allowed because this overload is called
    // on a non-const object.
    return const_cast<TSektion*>(std::as_const(*this).Finde(section));
}

const TIniDatei::TEintrag* TIniDatei::FindeEintrag(std::string_view section, std::string_view key) const {
    const TSektion* s = Finde(section);
    if (s == nullptr) return nullptr;
    const auto it = s->Index.find(Schluessel(key));
    return it == s->Index.end() ? nullptr : &s->Eintraege[it->second];
}

std::string TIniDatei::ReadString(std::string_view section, std::string_view key,
                                  std::string_view vorgabe) const {
    const TEintrag* e = FindeEintrag(section, key);
    // An entry with an empty value counts as found and gives "", not the default.
    return e != nullptr ? e->Wert : std::string(vorgabe);
}

int TIniDatei::ReadInteger(std::string_view section, std::string_view key, int vorgabe) const {
    const TEintrag* e = FindeEintrag(section, key);
    return e != nullptr ? TextZuIntDef(e->Wert, vorgabe) : vorgabe;
}

bool TIniDatei::ReadBool(std::string_view section, std::string_view key, bool vorgabe) const {
    return ReadInteger(section, key, vorgabe ? 1 : 0) != 0;
}

double TIniDatei::ReadFloat(std::string_view section, std::string_view key, double vorgabe) const {
    const TEintrag* e = FindeEintrag(section, key);
    if (e == nullptr) return vorgabe;
    std::string text(Trim(e->Wert));
    // Files of locales with a decimal comma hold "1,5".
    for (char& c : text)
        if (c == ',') c = '.';
    // std::from_chars ignores the locale and expects a point, hence the replacement above. "1,5"
    // gives 1.5, but "1.234,5" becomes "1.234.5", is not read to its end and gives the default.
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size()) return vorgabe;
    // "inf" and "nan" parse as numbers, but no setting means them.
    if (!std::isfinite(wert)) return vorgabe;
    return wert;
}

void TIniDatei::Setze(const std::string& section, const std::string& key, std::string wert) {
    // Klein is enough here because WriteString has already neutralised the names; the result
    // equals what Schluessel makes of the same name.
    const std::string sk = Klein(section);
    auto it = FSektionIndex.find(sk);
    if (it == FSektionIndex.end()) {
        FSektionen.push_back(TSektion{section, {}, {}});
        it = FSektionIndex.emplace(sk, FSektionen.size() - 1).first;
    }
    TSektion& s = FSektionen[it->second];
    // The position entered is the one that push_back fills next, so both steps belong together.
    // For a known key emplace changes nothing and yields the old position.
    const auto [ki, neu] = s.Index.emplace(Klein(key), s.Eintraege.size());
    if (neu) {
        s.Eintraege.push_back(TEintrag{key, std::move(wert)});
        FGeaendert = true;
    } else if (s.Eintraege[ki->second].Wert != wert) {
        // Only the value is replaced; the key keeps the spelling it was first stored with. An
        // equal value does not reach this point, so FGeaendert stays as it was and UpdateFile is
        // spared a needless write.
        s.Eintraege[ki->second].Wert = std::move(wert);
        FGeaendert = true;
    }
}

void TIniDatei::WriteString(std::string_view section, std::string_view key, std::string_view wert) {
    // The other Write methods end here as well, so this is the one place where names and values
    // are neutralised before they are stored.
    Setze(InidateiName(section), InidateiName(key), InidateiWert(wert));
}

void TIniDatei::WriteInteger(std::string_view section, std::string_view key, int wert) {
    WriteString(section, key, std::to_string(wert));
}

void TIniDatei::WriteBool(std::string_view section, std::string_view key, bool wert) {
    WriteString(section, key, wert ? "1" : "0");
}

void TIniDatei::WriteFloat(std::string_view section, std::string_view key, double wert) {
    char puffer[32];
    // Fifteen significant digits keep 0.1 as "0.1" instead of showing its binary rounding. Should
    // the C locale write a decimal comma, ReadFloat accepts that too.
    std::snprintf(puffer, sizeof puffer, "%.15g", wert);
    WriteString(section, key, puffer);
}

bool TIniDatei::SectionExists(std::string_view section) const {
    // Also true for a section without entries, although DateiText leaves such a section out.
    return Finde(section) != nullptr;
}

bool TIniDatei::ValueExists(std::string_view section, std::string_view key) const {
    return FindeEintrag(section, key) != nullptr;
}

std::vector<std::string> TIniDatei::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    // An unknown section gives an empty list, the same as one without keys.
    if (const TSektion* s = Finde(section))
        for (const TEintrag& e : s->Eintraege) keys.push_back(e.Key);
    return keys;
}

std::vector<std::string> TIniDatei::ReadSections() const {
    std::vector<std::string> namen;
    for (const TSektion& s : FSektionen) namen.push_back(s.Name);
    return namen;
}

std::vector<std::string> TIniDatei::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> zeilen;
    if (const TSektion* s = Finde(section))
        for (const TEintrag& e : s->Eintraege) zeilen.push_back(e.Key + "=" + e.Wert);
    return zeilen;
}

void TIniDatei::DeleteKey(std::string_view section, std::string_view key) {
    TSektion* s = Finde(section);
    if (s == nullptr) return;
    const auto it = s->Index.find(Schluessel(key));
    if (it == s->Index.end()) return;
    // Copied first, because erasing the map entry invalidates `it`, and the position is still
    // needed for the list and the loop below.
    const std::size_t weg = it->second;
    s->Index.erase(it);
    s->Eintraege.erase(s->Eintraege.begin() + static_cast<std::ptrdiff_t>(weg));
    // The entries behind move up one; a name is held once (the file's first counts).
    for (auto& [k, i] : s->Index)
        if (i > weg) --i;
    FGeaendert = true;
}

// Needed after a section is removed, since every section behind it has moved up one place and its
// stored position would be wrong.
void TIniDatei::SektionenIndexNeu() {
    FSektionIndex.clear();
    for (std::size_t i = 0; i < FSektionen.size(); ++i)
        FSektionIndex.emplace(Schluessel(FSektionen[i].Name), i);
}

void TIniDatei::EraseSection(std::string_view section) {
    const auto it = FSektionIndex.find(Schluessel(section));
    if (it == FSektionIndex.end()) return;
    FSektionen.erase(FSektionen.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Must follow the erase directly: until then the index may point at the wrong section or past
    // the end.
    SektionenIndexNeu();
    FGeaendert = true;
}

std::string TIniDatei::DateiText() const {
    std::string text;
    for (const TSektion& s : FSektionen) {
        // A section whose last key was deleted therefore vanishes from the file, though it remains
        // in memory until the file is read again.
        if (s.Eintraege.empty()) continue;
        text += "[" + s.Name + "]\r\n";
        for (const TEintrag& e : s.Eintraege) text += e.Key + "=" + e.Wert + "\r\n";
        text += "\r\n";
    }
    // What Windows-1252 cannot write would come back as "?": such a file keeps its own encoding.
    return TextInKodierung(text, IstAnsiDarstellbar(text) ? TTextKodierung::Ansi : FKodierung);
}

void TIniDatei::UpdateFile() {
    // Comes before the check for an unreadable file, so calling this on such an object without any
    // change does not throw.
    if (!FGeaendert) return;
    // Writing back what could not be read would replace the user's settings with defaults.
    if (FUnlesbar)
        throw std::runtime_error("Datei " + FDateiName + " ist nicht lesbar und bleibt unverändert");
    if (!DateiSicherErsetzen(FDateiName, DateiText(), TDateiZugriff::Ueblich, FDauer))
        throw std::runtime_error("Datei " + FDateiName + " kann nicht geschrieben werden");
    // Reached only after a successful write; after a failure the changes stay marked and a later
    // call tries again.
    FGeaendert = false;
}

}  // namespace common
