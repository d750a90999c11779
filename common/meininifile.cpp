/*
 * Stores date-times in a settings file and runs the game program's services on its options:
 * display settings, window positions, defaults, a mirror of registry values and the takeover of an
 * earlier installation. ResultateUebernehmen leaves a list of paths in deinst.txt, which
 * DeinstallListeUebernehmen later hands to the deinstall service and removes. Whatever rewrites
 * the options file on disk must call NeuEinlesen afterwards, or the object in memory would write
 * its old content back. Failures while saving, loading or importing settings end as a tag in the
 * error log instead of reaching the caller.
 */
#include "common/meininifile.h"

#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/dateiersetzen.h"
#include "common/texte.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace common {

namespace fs = std::filesystem;

// ---- TMeinIniFile -------------------------------------------------------------------------

TMeinIniFile::~TMeinIniFile() {
    try {
        UpdateFile();
    } catch (...) {
    }
}

std::string DatumZeitText(TDateTime wert) {
    // The numbers are not padded with zeros; ReadDateTime splits at the blanks, so their width
    // does not matter.
    const TDatumTeile t = DecodeDateTime(wert);
    char text[64];
    std::snprintf(text, sizeof text, "D%d %d %d %d %d %d %d", t.Jahr, t.Monat, t.Tag, t.Stunde, t.Minute,
                  t.Sekunde, t.Millisekunde);
    return text;
}

namespace {

// Reads digits at pos; false when there are none.
bool Zahl(std::string_view s, std::size_t& pos, int& wert) {
    // Nine digits at most keep the value within an int. A tenth digit stays unread at pos, where
    // the caller expects a separator or the end and so rejects the text.
    const std::size_t anfang = pos;
    wert = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - anfang < 9)
        wert = wert * 10 + (s[pos++] - '0');
    return pos > anfang;
}

}  // namespace

// Reads the date, then an optional time whose seconds and milliseconds may be absent. Leftover
// characters make the whole text invalid.
bool LokalesDatumLesen(std::string_view text, TDateTime& ergebnis) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    int a = 0, b = 0, c = 0;
    if (!Zahl(text, pos, a) || pos >= text.size()) return false;
    const char trenner = text[pos];
    // The separator alone decides the order of day, month and year, so the second one must match
    // the first: "31.12-2011" is refused.
    if (trenner != '.' && trenner != '-' && trenner != '/') return false;
    ++pos;
    if (!Zahl(text, pos, b) || pos >= text.size() || text[pos] != trenner) return false;
    ++pos;
    if (!Zahl(text, pos, c)) return false;
    TDatumTeile t;
    if (trenner == '.')
        t = {c, b, a};  // 31.12.2011
    else if (trenner == '-')
        t = {a, b, c};  // 2011-12-31
    else
        t = {c, a, b};  // 12/31/2011
    // Two-digit years fall into 1950 to 2049: 49 becomes 2049, 50 becomes 1950.
    if (t.Jahr < 100) t.Jahr += t.Jahr < 50 ? 2000 : 1900;
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) ++pos;
        // Blanks after the date without a time are accepted; once a time begins, hour, colon and
        // minute are all required.
        if (pos < text.size()) {
            // The bounds check must come before text[pos++], which tests the colon and steps over
            // it at once.
            if (!Zahl(text, pos, t.Stunde) || pos >= text.size() || text[pos++] != ':' ||
                !Zahl(text, pos, t.Minute))
                return false;
            if (pos < text.size() && text[pos] == ':') {
                ++pos;
                if (!Zahl(text, pos, t.Sekunde)) return false;
                if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                    ++pos;
                    if (!Zahl(text, pos, t.Millisekunde)) return false;
                }
            }
        }
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Calendar checks such as the 31st of February are left to TryEncodeDateTime; the code above
    // only looks at the form.
    return pos == text.size() && TryEncodeDateTime(t, ergebnis);
}

TDateTime TMeinIniFile::ReadDateTime(std::string_view section, std::string_view key, TDateTime vorgabe) {
    const std::string text = ReadString(section, key, "");
    if (text.empty()) return vorgabe;
    if (text.front() == 'D') {
        std::string_view rest = text;
        rest.remove_prefix(1);
        // The added blank ends the seventh number like the others. It has to be a named string
        // because rest only points into it.
        const std::string mitBlank = std::string(rest) + " ";
        rest = mitBlank;
        int zahlen[7];
        // Always seven rounds: when a shortened text such as "D2011 12 31" runs out, the remaining
        // rounds convert an empty piece with 0 as the default.
        for (int& z : zahlen) {
            const std::size_t blank = rest.find(' ');
            const std::string_view teil = rest.substr(0, blank);
            z = TextZuIntDef(teil, 0);
            rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
        }
        TDateTime wert = 0;
        const TDatumTeile t{zahlen[0], zahlen[1], zahlen[2], zahlen[3], zahlen[4], zahlen[5], zahlen[6]};
        return TryEncodeDateTime(t, wert) ? wert : 0;
    }
    TDateTime wert = 0;
    if (LokalesDatumLesen(text, wert)) return wert;
    // Reading can therefore change the settings. The next read finds the empty text and returns
    // the default without parsing again.
    WriteString(section, key, "");
    return vorgabe;
}

TDateTime TMeinIniFile::ReadDate(std::string_view section, std::string_view key, TDateTime vorgabe) {
    // The time is cut off the default as well, not only off a stored value.
    return NurDatum(ReadDateTime(section, key, vorgabe));
}

void TMeinIniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime wert) {
    WriteString(section, key, DatumZeitText(wert));
}

void TMeinIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime wert) {
    WriteString(section, key, DatumZeitText(NurDatum(wert)));
}

// ---- Hooks into the rest of the game program -------------------------------------------

TOptionenDienste::TOptionenDienste()
    : FehlerLoggen([](const std::string& tag) { std::cerr << "Fehler: " << tag << '\n'; }),
      DeinstallDateiMerken([](const std::string&) {}),
      TempDateiMerken([](const std::string&) {}),
      Produktname([] { return std::string("Duzo"); }),
      JaNeinFrage([](const std::string& titel, const std::string& text, bool vorgabe) {
          std::cerr << titel << ": " << text << '\n' << (vorgabe ? "→ Ja" : "→ Nein") << '\n';
          // With nobody to ask, the default decides. ResultateUebernehmen passes true for the
          // import and false for deleting the old files, so without a dialogue it imports but
          // deletes nothing.
          return vorgabe;
      }),
      InfoMeldung([](const std::string& titel, const std::string& text) {
          std::cerr << titel << ": " << text << '\n';
      }),
      FehlerMeldung(InfoMeldung) {}

namespace {

// The stand-ins of a file opened without the program's services; never changed.
const TOptionenDienste& StandardDienste() {
    // Built on first use and kept until the program ends, so it outlives the files that point to
    // it.
    static const TOptionenDienste dienste;
    return dienste;
}

void Loggen(const TOptionenDienste& dienste, const std::string& tag) {
    // Calling an empty std::function throws, and most callers are already inside a catch block; an
    // unset logger is therefore skipped.
    if (dienste.FehlerLoggen) dienste.FehlerLoggen(tag);
}

void Loggen(const TMeinIniFile& ini, const std::string& tag) {
    Loggen(ini.Dienste(), tag);
}

}  // namespace

TMeinIniFile::TMeinIniFile(std::string dateiName) : TMeinIniFile(std::move(dateiName), StandardDienste()) {}

TMeinIniFile::TMeinIniFile(std::string dateiName, const TOptionenDienste& dienste)
    : TIniDatei(std::move(dateiName)), dienste_(&dienste) {
    if (Unlesbar()) Loggen(dienste, "inidatei unlesbar " + FileName());
}

namespace {

bool DateiDa(const std::string& pfad) {
    std::error_code ec;
    // The error_code form does not throw: a missing path, a folder or a failed query simply gives
    // false.
    return fs::is_regular_file(pfad, ec);
}

// The lines of a Windows-1252 text file as UTF-8, line ends removed.
std::vector<std::string> Zeilen(const std::string& pfad) {
    // Binary mode leaves the line ends untouched on every platform; the "\r" of a Windows line is
    // taken off below, and files with bare "\n" work too.
    std::ifstream in(pfad, std::ios::binary);
    if (!in) throw std::runtime_error("Datei " + pfad + " kann nicht geöffnet werden");
    std::vector<std::string> zeilen;
    std::string zeile;
    while (std::getline(in, zeile)) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        zeilen.push_back(AnsiZuUtf8(zeile));
    }
    return zeilen;
}

void ZeilenSchreiben(const std::string& pfad, const std::vector<std::string>& zeilen) {
    // The whole text is built before the file is touched, so a failure while converting a line
    // leaves the old file alone. Every line, the last one included, gets a "\r\n".
    std::string text;
    for (const std::string& z : zeilen) text += Utf8ZuAnsi(z) + "\r\n";
    if (!DateiSicherErsetzen(pfad, text))
        throw std::runtime_error("Datei " + pfad + " kann nicht geschrieben werden");
}

}  // namespace

// ---- Registry mirror --------------------------------------------------------------------

std::string WerteDateiPfad() {
    const std::string ordner = AnwendungsDatenVerzeichnis();
    const std::string online = ordner + "kvOnline/werte.txt";
    // The fallback path is returned without a check, so the file may not exist.
    return DateiDa(online) ? online : ordner + "werte.txt";
}

void RegistryWertSchreiben(TMeinIniFile& OptionenIni, std::string_view name, std::string_view wert) {
    const std::string n = std::string(Getrimmt(name));
    if (n.empty()) return;
    // Applied to both files so that they agree. An empty value removes the key, which fits
    // RegistryWertLesen: it treats empty and missing alike.
    const auto schreiben = [&](TMeinIniFile& ini) {
        if (wert.empty())
            ini.DeleteKey("Registry", n);
        else
            ini.WriteString("Registry", n, wert);
    };
    // Outside the try block on purpose of the two targets' rank: an error in the options reaches
    // the caller, one in the mirror does not. OptionenIni gets no UpdateFile here, unlike the
    // mirror.
    schreiben(OptionenIni);
    try {
        TMeinIniFile werte(WerteDateiPfad());
        schreiben(werte);
        werte.UpdateFile();
    } catch (...) {
        // The mirror is a convenience for the online client; optionen.txt holds the value.
    }
}

std::string RegistryWertLesen(TMeinIniFile& OptionenIni, std::string_view name) {
    // The options come first; the mirror is asked only when they hold nothing under this name.
    std::string wert = OptionenIni.ReadString("Registry", name, "");
    if (!wert.empty()) return wert;
    try {
        TMeinIniFile werte(WerteDateiPfad());
        return werte.ReadString("Registry", name, "");
    } catch (...) {
        return "";
    }
}

// ---- Options and window positions -------------------------------------------------------

void SpeichereOptionen(TMeinIniFile& OptionenIni, const TAnzeigeOptionen& o) {
    try {
        OptionenIni.WriteInteger("Kartensatz", "Nummer", o.Kartensatz);
        OptionenIni.WriteBool("Einstellungen", "Hintergrund", o.Hintergrund);
        OptionenIni.WriteBool("Coiffeur_E", "Spielstand", o.CoiffeurSpielstand);
        // Zero or less means no value to save, and the stored one stays.
        if (o.ZPRO > 0) OptionenIni.WriteInteger("TIMING", "ZPRO", o.ZPRO);
        // The first flag set wins, AS6 before N6AS before MACHT. With none set, the stored order
        // is kept.
        if (o.OrdnungAS6)
            OptionenIni.WriteString("Einstellungen", "Ordnung", "AS6");
        else if (o.OrdnungN6AS)
            OptionenIni.WriteString("Einstellungen", "Ordnung", "N6AS");
        else if (o.OrdnungMACHT)
            OptionenIni.WriteString("Einstellungen", "Ordnung", "MACHT");
        OptionenIni.WriteString("Einstellungen", "Always on top", o.ImmerOben ? "YES" : "NO");
        OptionenIni.UpdateFile();
    } catch (...) {
        Loggen(OptionenIni, "speichereoptionen");
    }
}

namespace {

// Marks a position that is not stored. It must differ from -1, which callers pass to ask for
// centring, and a stored -1000 counts as missing.
constexpr int kFehlt = -1000;

// trunc(screen height × 0.96), the height the windows may use.
int NutzHoehe(TGroesse bildschirm) {
    // Integer arithmetic drops the fraction: a height of 1080 gives 103680 / 100 = 1036.
    return bildschirm.Hoehe * 96 / 100;
}

}  // namespace

TPunkt LadeFensterposition(TMeinIniFile& OptionenIni, std::string_view name, int x, int y, TGroesse form,
                           TGroesse bildschirm) {
    // Starting from the caller's values means that there is something to return when reading
    // fails.
    TPunkt p{x, y};
    try {
        const std::string n = name.empty() ? std::string("F") : std::string(name);
        p.X = OptionenIni.ReadInteger("Fensterpositionen", n + " XY_X", kFehlt);
        // Centring an 800 wide window on a 1920 wide screen gives (1920 - 800) / 2 = 560. Each
        // axis is decided separately, so one may be stored and the other centred.
        if (p.X == kFehlt) p.X = x == -1 ? (bildschirm.Breite - form.Breite) / 2 : x;
        p.Y = OptionenIni.ReadInteger("Fensterpositionen", n + " XY_Y", kFehlt);
        if (p.Y == kFehlt) p.Y = y == -1 ? (NutzHoehe(bildschirm) - form.Hoehe) / 2 : y;
        // The limits come after the defaults because those can break them too: a window wider than
        // the screen has a negative centred position and moves to 0.
        if (p.X < 0) p.X = 0;
        if (p.Y < 0) p.Y = 0;
        // Brings back a window stored on a larger screen. At a width of 1920, 1910 is still
        // accepted, while 1911 becomes 1860, which leaves 60 pixels in view.
        if (p.X > bildschirm.Breite - 10) p.X = bildschirm.Breite - 60;
        // Compares in hundredths to avoid rounding, and in long long so that a huge stored number
        // cannot overflow. At a height of 1080, 1036 stays and 1037 becomes 1036 - 100 = 936.
        if (static_cast<long long>(p.Y) * 100 > static_cast<long long>(bildschirm.Hoehe) * 96)
            p.Y = NutzHoehe(bildschirm) - 100;
    } catch (...) {
        Loggen(OptionenIni, "lade_Fensterposi");
    }
    return p;
}

void SpeichereFensterposition(TMeinIniFile& OptionenIni, std::string_view name, int x, int y) {
    // The replacement name "F" and the key endings must match LadeFensterposition, or a saved
    // position is never found again.
    const std::string n = name.empty() ? std::string("F") : std::string(name);
    try {
        OptionenIni.WriteInteger("Fensterpositionen", n + " XY_X", x);
        OptionenIni.WriteInteger("Fensterpositionen", n + " XY_Y", y);
        OptionenIni.UpdateFile();
    } catch (...) {
        Loggen(OptionenIni, "speichere_Fensterposi n=" + n);
    }
}

int lies_priority(TMeinIniFile& OptionenIni) {
    try {
        // The default -1 lies outside the range, so a missing value takes the same path as a bad
        // one.
        const int prio = OptionenIni.ReadInteger("Grafik-Priority", "PrioNum", -1);
        if (prio >= 32 && prio <= 256) return prio;
        OptionenIni.WriteInteger("Grafik-Priority", "PrioNum", 32);
    } catch (...) {
        Loggen(OptionenIni, "lies_priority");
    }
    // Reached after a repaired value and after an exception alike, so callers get a usable number
    // in both cases.
    return 32;
}

// ---- Start-up helpers -------------------------------------------------------------------

void OptionenAufraeumen(TMeinIniFile& OptionenIni) {
    static constexpr const char* kVeraltet[] = {
        "AlveraStat0", "AlveraStat1", "DritterStich",  "TListe",      "PListe",     "GListe", "PuVerlauf",
        "RaVerlauf",   "C-Quote",     "Schieber-STAT", "FinalServer", "Siegchance", "Vars"};
    try {
        for (const char* s : kVeraltet) OptionenIni.EraseSection(s);
        const std::string ordner = AnwendungsDatenVerzeichnis();
        // The keys of this section are file names relative to the data folder. Entries whose file
        // is gone are dropped; the others are set to "Y" whatever they held before.
        for (const std::string& key : OptionenIni.ReadSection("Deinstall")) {
            if (DateiDa(PfadImOrdner(ordner, key)))
                OptionenIni.WriteString("Deinstall", key, "Y");
            else
                OptionenIni.DeleteKey("Deinstall", key);
        }
    } catch (...) {
        Loggen(OptionenIni, "optionenaufraeumen");
    }
}

void OptionenVorgaben(TMeinIniFile& OptionenIni) {
    try {
        // Tested by value, not by presence: a stored -1 is replaced by 1000 as well. The defaults
        // further down only fill in missing keys and leave a stored 0 alone.
        if (OptionenIni.ReadInteger("KSpeed", "Weishoehe", -1) == -1)
            OptionenIni.WriteInteger("KSpeed", "Weishoehe", 1000);
        const struct {
            const char *Section, *Key;
            int Wert;
        } vorgaben[] = {{"Einstellungen", "Trainingsstaerke", 3},
                        {"Einstellungen", "Schieberstaerke", 5},
                        {"Einstellungen", "Schieberstaerke_TR", 5},
                        {"Internet", "MaxConnectVersuche", 3}};
        for (const auto& v : vorgaben)
            if (!OptionenIni.ValueExists(v.Section, v.Key))
                OptionenIni.WriteInteger(v.Section, v.Key, v.Wert);
        // Registered by bare name and without checking whether the files exist.
        for (const char* datei : {"sch_experten.txt", "experten_log.txt", "kvOnline.txt"})
            OptionenIni.Dienste().DeinstallDateiMerken(datei);
    } catch (...) {
        Loggen(OptionenIni, "initwerte");
    }
}

namespace {

// Tells whether a line opens the given section, regardless of case and of blanks around the name;
// "[ deinstall ]" matches "Deinstall". A missing "]" is tolerated. The name is passed without
// brackets.
bool IstSektionsKopf(std::string_view zeile, std::string_view name) {
    const std::string t = std::string(Getrimmt(zeile));
    if (t.empty() || t.front() != '[') return false;
    std::string n = t.substr(1);
    if (const auto zu = n.rfind(']'); zu != std::string::npos) n.resize(zu);
    n = std::string(Getrimmt(n));
    return n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// Finds optionen.old, asks the user, copies the listed files, writes the deinstall list and the
// new options, reloads them and finally offers to clear the old folder. Nothing is copied or
// written before the user agrees.
void ResultateUebernehmen(TMeinIniFile& OptionenIni, int quelle) {
    const TOptionenDienste& d = OptionenIni.Dienste();
    try {
        const std::string datenOrdner = AnwendungsDatenVerzeichnis();
        std::string quellOrdner = quelle == 0 ? RegistryWertLesen(OptionenIni, "InstDir") : datenOrdner;
        // Besides meaning that no earlier installation is known, an empty path must not get as far
        // as the call of back() below.
        if (quellOrdner.empty()) return;
        quellOrdner = PfadImOrdner("", quellOrdner);
        // File names are appended directly to the folder from here on, so it has to end in a
        // slash.
        if (quellOrdner.back() != '/') quellOrdner += '/';
        const std::string alt = quellOrdner + "optionen.old";
        if (!DateiDa(alt)) return;

        const std::string p = d.Produktname();
        const std::string frage =
            p + " Resultate Update\n\n" + p + " hat Resultatdateien von einer früheren\n" +
            "Installation entdeckt.\n\nWollen Sie diese Dateien in diese Version von " + p + "\nübernehmen ?";
        if (!d.JaNeinFrage(p, frage, true)) return;

        const std::string deinst = datenOrdner + "deinst.txt";
        d.TempDateiMerken(deinst);
        std::vector<std::string> deinstZeilen;
        // The current entries are saved first: the imported options arrive without a [Deinstall]
        // section, so these would otherwise be lost. DeinstallListeUebernehmen brings them back
        // from deinst.txt.
        for (const std::string& key : OptionenIni.ReadSection("Deinstall"))
            deinstZeilen.push_back(PfadImOrdner(datenOrdner, key));

        // optionen.old goes over optionen.txt, all but its [Deinstall] section, whose files are
        // copied into the data folder. Only files inside the old folder are taken: the list
        // comes from disk and must not reach elsewhere.
        std::vector<std::string> neueOptionen, alteDateien;
        bool inDeinstall = false;
        for (const std::string& zeile : Zeilen(alt)) {
            const std::string t = std::string(Getrimmt(zeile));
            // Only a section header changes the state, so it holds for all lines up to the next
            // header. The [Deinstall] header itself is not copied either.
            if (!t.empty() && t.front() == '[') inDeinstall = IstSektionsKopf(t, "Deinstall");
            if (!inDeinstall) {
                neueOptionen.push_back(zeile);
                continue;
            }
            // The file name is the part before "="; "[Deinstall]", blank lines and others without
            // "=" name no file.
            const auto gleich = t.find('=');
            if (gleich == std::string::npos) continue;
            const std::string datei = PfadImOrdner(quellOrdner, std::string(Getrimmt(t.substr(0, gleich))));
            if (!DateiDa(datei) || !LiegtImOrdner(datei, quellOrdner)) continue;
            alteDateien.push_back(datei);
            // Only the last part of the path is kept, so a file from a subfolder lands directly in
            // the data folder. Of two files with the same name, the later one remains.
            const std::string ziel = datenOrdner + fs::path(datei).filename().string();
            // With an error code, a target that does not exist yet counts as different and is
            // copied. The copy itself throws on failure, which ends the import before optionen.txt
            // has been replaced.
            std::error_code ec;
            // Taking over from the data folder itself: the file is already where it belongs.
            if (!fs::equivalent(datei, ziel, ec))
                fs::copy_file(datei, ziel, fs::copy_options::overwrite_existing);
            deinstZeilen.push_back(ziel);
        }
        // The list is written before the options: if it fails, the previous optionen.txt still
        // stands with its own [Deinstall] entries.
        ZeilenSchreiben(deinst, deinstZeilen);
        ZeilenSchreiben(datenOrdner + "optionen.txt", neueOptionen);
        // Without this the settings held since the start would overwrite the import at the
        // next write-back.
        OptionenIni.NeuEinlesen();

        d.InfoMeldung(p, "Sämtliche Daten wurden erfolgreich importiert.");

        // Files taken over from the data folder itself stay: they are the imported data.
        std::error_code ec;
        const bool andererOrdner = !fs::equivalent(quellOrdner, datenOrdner, ec);
        // A folder that still holds the program is left alone without asking. Otherwise deletion
        // needs a yes, and the default is no.
        if (andererOrdner && !DateiDa(quellOrdner + "duzo") && !DateiDa(quellOrdner + "duzo.exe") &&
            d.JaNeinFrage(
                p,
                "Alle Daten wurden übernommen.\nSie können jetzt die Daten am alten Ort löschen.\n\n"
                "Sollen die Resultatdateien am alten Ort gelöscht werden?",
                false)) {
            // Failed removals are ignored here, since a file left behind shows up when the folder
            // is removed. The old options file may be in the list too and is kept for the end.
            for (const std::string& datei : alteDateien)
                if (!fs::equivalent(datei, alt, ec)) fs::remove(datei, ec);
            fs::remove(alt, ec);
            // fs::remove deletes a folder only when it is empty, so files that were not taken over
            // are never swept away with it; the user gets a message instead.
            if (!fs::remove(quellOrdner, ec))
                d.FehlerMeldung(p, "Im Verzeichnis " + quellOrdner + " befinden sich noch Dateien.\n" + p +
                                       " kann deshalb das Verzeichnis nicht\nautomatisch löschen.");
        }
    } catch (...) {
        Loggen(OptionenIni, "bitte_updaten m=" + std::to_string(quelle));
    }
}

void DeinstallListeUebernehmen(const TOptionenDienste& dienste) {
    try {
        const std::string liste = AnwendungsDatenVerzeichnis() + "deinst.txt";
        if (!DateiDa(liste)) return;
        for (const std::string& zeile : Zeilen(liste)) {
            const std::string datei = std::string(Getrimmt(zeile));
            // The list was read from disk, so only existing files inside the data folder are
            // passed on.
            if (DateiDa(datei) && LiegtImDatenordner(datei)) dienste.DeinstallDateiMerken(datei);
        }
        // Removed only after every line has been handled. If an exception interrupts the loop, the
        // list stays for the next call.
        fs::remove(liste);
    } catch (...) {
        Loggen(dienste, "deinstkontrolle");
    }
}

void OptionenErsteZeilePruefen(TMeinIniFile& OptionenIni) {
    try {
        std::ifstream in(OptionenIni.FileName(), std::ios::binary);
        std::string erste;
        // A missing or an empty file has no first line and is left as it is.
        if (!in || !std::getline(in, erste)) return;
        if (!erste.empty() && erste.back() == '\r') erste.pop_back();
        if (erste != "N") return;
        // Closed before the file is replaced, because Windows can refuse to replace a file that is
        // still open.
        in.close();
        ZeilenSchreiben(OptionenIni.FileName(), {OptionenIni.Dienste().Produktname() +
                                                 " Optionenfile - Nicht editieren, nicht löschen!"});
        OptionenIni.NeuEinlesen();
    } catch (...) {
        Loggen(OptionenIni, "optionen N");
    }
}

std::string VersionKurz(std::string_view version) {
    const std::size_t erster = version.find('.');
    if (erster == std::string_view::npos) return "";
    // The search starts after the first full stop. In "1.23.4" the stops are at 1 and 4, so 4 - 1
    // - 1 = 2 characters follow "1.". Without a second stop npos serves as the length and takes
    // the rest, so "10.5" stays whole.
    const std::size_t zweiter = version.find('.', erster + 1);
    return std::string(version.substr(0, erster + 1)) +
           std::string(version.substr(erster + 1,
                                      zweiter == std::string_view::npos ? zweiter : zweiter - erster - 1));
}

}  // namespace common
