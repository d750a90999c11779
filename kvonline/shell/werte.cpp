// The online client's settings file werte.txt, the Registry mirror in werte.txt and
// optionen.txt, the folder tree, the access tests at start, the clean-up of old files, the
// uninstall list and the traffic protocol kvOnline2.txt.

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "common/altedateienweg.h"
#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/texte.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

namespace {

// Formats day first, with each field zero-padded, for the heading of the traffic protocol and for
// subdircheckerr.txt.
std::string Zeitstempel(common::TDateTime t) {
    const common::TDatumTeile d = common::DecodeDateTime(t);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d, %02d:%02d:%02d", d.Tag, d.Monat, d.Jahr, d.Stunde,
                  d.Minute, d.Sekunde);
    return text;
}

}  // namespace

// Determined at the first use and then kept, so the folder does not change while the form lives.
// Callers append names directly, so the path has to end with a separator.
std::string TkvOnlineForm::DatenOrdner() {
    if (DatenOrdnerCache.empty()) DatenOrdnerCache = common::AnwendungsDatenVerzeichnis();
    return DatenOrdnerCache;
}

std::string TkvOnlineForm::MeinSpeicherPfad() {
    return DatenOrdner() + "Daten/MeinSpeicher";
}

std::string TkvOnlineForm::InfowebPfad() {
    return DatenOrdner() + "infoweb/index.htm";
}

std::string TkvOnlineForm::GewaehlterRaum() {
    return F.GewaehlterRaum();
}

bool TkvOnlineForm::IstWindowsAdmin() {
    return platform::userIsAdministrator();
}

// The font of the online list comes from four keys of [chatfenster]; the defaults apply as long as
// nothing has been saved.
void TkvOnlineForm::OnlineListeSchriftLaden() {
    try {
        F.OnlineListeSchriftSetzen(
            Werte->ReadInteger("chatfenster", "ho", 1), Werte->ReadInteger("chatfenster", "co", 0),
            Werte->ReadString("chatfenster", "no", "Arial"), Werte->ReadInteger("chatfenster", "so", 0));
    } catch (...) {
        ExceptionProtokollieren("OnlineListeSchriftLaden");
    }
}

// Writes the settings to disk. It may be called before the file is open, and an error while
// writing goes to the trace instead of to the caller.
void TkvOnlineForm::WerteSichern() {
    try {
        if (Werte) Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("Werte speichern");
    }
}

// Opens werte.txt and notes two times: "Datum" once, when the file has none yet, and "L" at each
// opening. Zugriffstest calls it again after restoring the file from its backup.
void TkvOnlineForm::OptFileOeffnen() {
    try {
        Werte = std::make_unique<common::TMeinIniFile>(DatenOrdner() + "werte.txt", WerteDienste);
        ProtokollZeile(0, "OptFileOeffnen");
        if (Werte->ReadDateTime("DateiErzeugt", "Datum", 0) == 0)
            Werte->WriteDateTime("DateiErzeugt", "Datum", ServerZeitGMT());
        Werte->WriteDateTime("DateiErzeugt", "L", ServerZeitGMT());
    } catch (...) {
        ExceptionProtokollieren("OptFileOeffnen I/O=0");
        // Settings opened without a file name stand in if the file could not be opened, so Werte
        // is not null after this method. If just the date entries failed, the object already
        // opened is kept.
        if (!Werte) Werte = std::make_unique<common::TMeinIniFile>(std::string(), WerteDienste);
    }
}

// Mirrors one value into optionen.txt, where ReadFromRegistry looks when werte.txt has nothing.
// The file is opened and written anew for each value, so no state is kept between calls.
void TkvOnlineForm::WriteOptionenTxt(const std::string& sektion, const std::string& key,
                                     const std::string& wert) {
    if (sektion.empty() || key.empty()) return;
    try {
        common::TMeinIniFile optionen(DatenOrdner() + "optionen.txt", WerteDienste);
        // A password never goes into optionen.txt: werte.txt alone keeps it.
        const std::string k = common::GrossText(key);
        // Compared in upper case and anywhere in the name, so a key like "MeinPasswort2" counts as
        // secret as well.
        const bool geheim =
            k.find("PASSWORT") != std::string::npos || k.find("PASSWORD") != std::string::npos;
        // Deleting instead of skipping also removes a password entry that is already in the file.
        if (wert.empty() || geheim)
            optionen.DeleteKey(sektion, key);
        else
            optionen.WriteString(sektion, key, wert);
        optionen.UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("writeoptoinenTxt");
    }
}

// Stores a value in [Registry] of werte.txt and in optionen.txt and saves both at once. An empty
// value deletes the entry, and an empty key just saves the settings. The result is 0 on each path,
// so success can be checked only by reading back, as Zugriffstest does.
int TkvOnlineForm::WriteToRegistry(const std::string& key, const std::string& wert, const std::string& info) {
    const std::string k(common::Getrimmt(key));
    if (k.empty()) {
        WerteSichern();
        return 0;
    }
    try {
        if (Werte) {
            if (wert.empty())
                Werte->DeleteKey("Registry", k);
            else
                Werte->WriteString("Registry", k, wert);
        }
    } catch (...) {
        ExceptionProtokollieren("writetoregistry k=" + k + " v=" + wert + " s=" + info);
    }
    // Outside the try block above, so the mirror is written even if the entry in Werte failed.
    WriteOptionenTxt("Registry", k, wert);
    WerteSichern();
    return 0;
}

// Reads from werte.txt first and from optionen.txt second. The key is looked up as given, while
// WriteToRegistry stores it trimmed, so callers should pass it without surrounding blanks.
std::string TkvOnlineForm::ReadFromRegistry(const std::string& key, const std::string& info) {
    if (key.empty()) return {};
    std::string wert;
    try {
        if (Werte) wert = Werte->ReadString("Registry", key, "");
    } catch (...) {
        ExceptionProtokollieren("readfromregistry k=" + key + " s=" + info);
    }
    // An empty value counts as missing, which fits WriteToRegistry, where writing an empty value
    // deletes the entry.
    if (!wert.empty()) return wert;
    try {
        common::TMeinIniFile optionen(DatenOrdner() + "optionen.txt", WerteDienste);
        wert = optionen.ReadString("Registry", key, "");
    } catch (...) {
        ExceptionProtokollieren("readfromregistry optionen k=" + key + " s=" + info);
    }
    return wert;
}

// Creates the folder tree below the data folder. Folders made here are recorded in
// kvOnlineDirs.txt, which SubdirsOK later reads as its list of folders to test.
void TkvOnlineForm::DirsCreate() {
    try {
        ProtokollZeile(0, "DirsCreate BEGIN");
        const std::string d = DatenOrdner();
        ProtokollZeile(0, "D=" + d);
        std::error_code ec;
        if (OnlineBenutzer.empty()) {
            // The first parent_path merely removes the trailing separator, so three calls climb
            // two levels: "x/Zavudorude/kvOnline/" becomes "x/Zavudorude/kvOnline", "x/Zavudorude"
            // and then "x".
            const fs::path basis = fs::path(d).parent_path().parent_path().parent_path();
            // create_directory makes a single level, so each parent stands before its children in
            // the list. Existing folders are no error.
            for (const char* o : {"", "Zavudorude", "Zavudorude/kvOnline", "Zavudorude/users"})
                fs::create_directory(basis / o, ec);
        } else {
            // With a user name set, the data folder is created with all its missing parents.
            fs::create_directories(d, ec);
        }
        common::TMeinIniFile dirs(d + "kvOnlineDirs.txt", WerteDienste);
        // Leaves an existing folder alone and unrecorded; the entry is made only when this call
        // created the folder. The key is the full path, because SubdirsOK uses it as it stands.
        auto erzeugen = [&](const std::string& ordner) {
            const std::string pfad = d + ordner;
            if (fs::is_directory(pfad, ec)) return;
            if (fs::create_directory(pfad, ec)) {
                ProtokollZeile(0, "Dir CRT " + pfad);
                dirs.WriteBool("DelDirs", pfad, true);
            } else {
                // A failure is traced and the remaining folders are still tried.
                ProtokollZeile(0, "Dir ERR I/O=" + std::to_string(ec.value()));
            }
        };
        erzeugen("");
        // `erzeugen` puts the data folder in front again, so it is cut off here: what remains is
        // "Daten/MeinSpeicher".
        const std::string meinSpeicher = MeinSpeicherPfad().substr(d.size());
        // The order matters: "tempFiles" has to come before "tempFiles/sperren", and "Daten"
        // before its subfolders, as each call creates one level.
        for (const std::string& o : std::vector<std::string>{"Start",
                                                             "debug",
                                                             "promo",
                                                             "tempFiles",
                                                             "tempFiles/sperren",
                                                             "tempFiles/Resultate",
                                                             "tempFiles/ADMIN",
                                                             "tempFiles/gesendet",
                                                             "tempFiles/Verbindungen",
                                                             "tempFiles/Chats",
                                                             "tempFiles/oChats",
                                                             "tempFiles/mChats",
                                                             "updates",
                                                             "Daten",
                                                             "Daten/Meldungen",
                                                             "Daten/Meldungen/alle",
                                                             "Daten/Meldungen/nichtgesendet",
                                                             "Daten/Bilder",
                                                             "Daten/Chat",
                                                             meinSpeicher,
                                                             "Sperren",
                                                             "spec_edition",
                                                             "netupdate",
                                                             "ranglisten",
                                                             "top",
                                                             "files",
                                                             "infoweb"})
            erzeugen(o);
        // The peer-to-peer folders belong to the peer mesh (kvonline/peer, P2PVerzeichnisseErzeugen).
        dirs.UpdateFile();
        ProtokollZeile(0, "DirsCreate END");
    } catch (...) {
        ExceptionProtokollieren("DirsCreaten");
    }
}

// Tests at start whether settings can be written and read back, first through the Registry mirror,
// then through werte.txt on disk, and last in the recorded folders if the user wants that. The
// outcome is left in ZugriffsProblem, which is cleared at the beginning. `aufrufer` serves the
// trace alone.
void TkvOnlineForm::Zugriffstest(int aufrufer) {
    ++ZugriffstestZaehler;
    ProtokollZeile(0, "Zugriffstest " + std::to_string(aufrufer) + " " + std::to_string(ZugriffstestZaehler));
    ZugriffsProblem = false;
    const common::TDatumTeile z = common::DecodeDateTime(platform::localTime());
    // The time down to the millisecond is the test value, so an entry left over from an earlier
    // run is unlikely to pass for the one written now.
    char zeit[32];
    std::snprintf(zeit, sizeof zeit, "%02d:%02d:%02d.%03d", z.Stunde, z.Minute, z.Sekunde, z.Millisekunde);
    const std::string t = zeit;
    // Grows with the progress, from "1" over "12" to "123" after a restore, and shows in the trace
    // how far the test came.
    std::string schritt;
    try {
        schritt = "1";
        ProtokollZeile(0, "Zugriffstest BEGIN");
        ProtokollZeile(0, "writetoregistry");
        WriteToRegistry("kvOnlineTest", t, "Zugriffstest");
        // ReadFromRegistry asks the open settings object first, so this shows that the entry was
        // accepted; the disk is tested in the loop below.
        if (ReadFromRegistry("kvOnlineTest", "Zugriffstest") != t) {
            ZugriffsProblem = true;
            Melde(82, true);
        } else {
            ProtokollZeile(0, "Zugriff Registry : OK");
        }
        schritt += "2";
        const std::string d = DatenOrdner();
        // Two passes at most: if the first fails, werte.txt is restored from werte.old and tested
        // again; if the second fails too, message 83 is shown.
        for (int durchgang = 1; durchgang <= 2; ++durchgang) {
            ProtokollZeile(0, "opt-File - Section kvOnlineTest");
            try {
                Werte->EraseSection("kvOnlineTest");
            } catch (...) {
                ExceptionProtokollieren("zugriffstest EraseSection.kvOnlineTest s=" + schritt);
            }
            Werte->WriteString("kvOnlineTest", "Test", t);
            Werte->UpdateFile();
            // Read back from the disk, not from memory.
            const common::TMeinIniFile zurueck(d + "werte.txt", WerteDienste);
            std::error_code ec;
            if (zurueck.ReadString("kvOnlineTest", "Test", "") == t) {
                ProtokollZeile(0, "Zugriff werte.txt : OK");
                // The backup is renewed only after the test value has come back from disk, so
                // werte.old comes from a file that could be read.
                if (!fs::copy_file(d + "werte.txt", d + "werte.old", fs::copy_options::overwrite_existing,
                                   ec))
                    ProtokollZeile(0, "Fehler beim Kopieren " + d + "werte.txt werte.old s=" + schritt);
                break;
            }
            if (durchgang == 2) {
                ZugriffsProblem = true;
                Melde(83, true);
                break;
            }
            ProtokollZeile(0, "Zugriff werte.txt : ERROR");
            ProtokollZeile(0, "Kopiere alte Datei werte.old -> werte.txt");
            // Werte is released before the file is replaced, and OptFileOeffnen then builds a new
            // object from the restored contents. Between the two calls Werte is null.
            Werte.reset();
            // A missing werte.old is traced and does not end the test; the second pass then
            // decides with whatever OptFileOeffnen could open.
            if (!fs::copy_file(d + "werte.old", d + "werte.txt", fs::copy_options::overwrite_existing, ec))
                ProtokollZeile(0, "Fehler beim Kopieren " + d + "werte.old => werte.txt s=" + schritt);
            OptFileOeffnen();
            schritt += "3";
        }
    } catch (...) {
        ProtokollZeile(0, "Exception");
        ExceptionProtokollieren("zugriffstest s=" + schritt + " a=" + std::to_string(ZugriffstestZaehler) +
                                " g=" + std::to_string(aufrufer));
        ProtokollZeile(0, "Exception im Zugriffstest");
        ZugriffsProblem = true;
    }
    WerteSichern();
    ProtokollZeile(0, "SubDirsCheck");
    std::string text;
    // The folder test is off unless the setting is stored as true.
    if (!Werte || !Werte->ReadBool("Einstellungen", "SubdDirsCheck", false)) {
        ProtokollZeile(
            0, "SubDirsCheck=false User will den Zugriff auf den Duzo-Datenordner nicht überprüfen lassen.");
    } else if (SubdirsOK(text)) {
        ProtokollZeile(0, "SubDirsCheck OK");
    } else {
        ProtokollZeile(0, text);
        platform::messageBoxError(Titel(), PlatzhalterFuellen(DuzoOrdner, MeldungsText(368)) + "\r\n" + text);
        ZugriffsProblem = true;
        // Answering no switches the folder test off for later starts and saves that at once; the
        // problem found now still counts.
        if (!platform::messageBoxYesNo(Titel(), MeldungsText(408), true)) {
            Werte->WriteBool("Einstellungen", "SubdDirsCheck", false);
            WerteSichern();
        }
    }
}

// Writes, reads and deletes a small file in each folder listed in kvOnlineDirs.txt and collects
// the failures in `text`. The test runs once per form: later calls return true with an empty text,
// whatever the first one found.
bool TkvOnlineForm::SubdirsOK(std::string& text) {
    text.clear();
    if (SubdirsGeprueft) return true;
    SubdirsGeprueft = true;
    try {
        common::TMeinIniFile dirs(DatenOrdner() + "kvOnlineDirs.txt", WerteDienste);
        std::mt19937 zufall(std::random_device{}());
        for (const std::string& ordner : dirs.ReadSection("DelDirs")) {
            if (!dirs.ReadBool("DelDirs", ordner, false)) continue;
            std::error_code ec;
            // A folder that has since disappeared is no access problem; its entry is dropped from
            // the list.
            if (!fs::is_directory(ordner, ec)) {
                dirs.DeleteKey("DelDirs", ordner);
                continue;
            }
            // An entry that lies neither in the data folder nor in the Duzo folder is passed over,
            // so no test file is written or deleted there.
            if (!common::LiegtImOrdner(ordner, DatenOrdner()) &&
                (DuzoOrdner.empty() || !common::LiegtImOrdner(ordner, DuzoOrdner)))
                continue;
            const std::string datei = common::MitTrenner(ordner) + "chk12345.txt";
            // Removes a leftover from an interrupted run, so that the read below cannot find an
            // old number.
            fs::remove(datei, ec);
            const int r = static_cast<int>(zufall() % 999999);
            // Starts with a value that differs from r: if the file cannot be opened, the
            // extraction leaves it as it is and the comparison fails. For r = 0 it is -1.
            int gelesen = r - 1;
            {
                // The inner block closes the stream and so flushes the number before the file is
                // opened for reading.
                std::ofstream aus(datei, std::ios::binary);
                aus << r;
            }
            {
                std::ifstream ein(datei, std::ios::binary);
                ein >> gelesen;
            }
            if (gelesen != r)
                text += "Kein Zugriff auf: " + datei + " rnd=" + std::to_string(r) +
                        " hc=" + std::to_string(gelesen) + "\r\n";
            fs::remove(datei, ec);
            // Being able to write is not enough: a test file that cannot be removed is also
            // reported as a problem.
            if (fs::exists(datei, ec)) text += "Kann Datei nicht löschen: " + datei + "\r\n";
        }
        dirs.UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("SubdirsOK " + text);
    }
    if (!text.empty()) {
        ProtokollZeile(0, "SubDirsOK END ERROR! " + text);
        // Truncated on each failure, so the file holds the latest report alone, in the ANSI code
        // page and with a time stamp on its first line.
        std::ofstream aus(DatenOrdner() + "subdircheckerr.txt", std::ios::binary | std::ios::trunc);
        aus << Zeitstempel(platform::localTime()) << "\r\n" << common::Utf8ZuAnsi(text);
    }
    return text.empty();
}

// Deletes outdated files by folder, name mask and age, at most once in 14 days. The time of the
// last run is kept in [Wartung] of werte.txt.
void TkvOnlineForm::AlteDateienLoeschen() {
    try {
        if (!Werte || DatenOrdner().empty()) return;
        const common::TDateTime jetzt = platform::localTime();
        // Without an entry the last run counts as 20 days ago, which is more than 14, so the first
        // call cleans up at once.
        common::TDateTime zuletzt = Werte->ReadDateTime("Wartung", "FilesGeloescht", jetzt - 20);
        if (zuletzt == 0) zuletzt = jetzt - 20;
        if (jetzt - zuletzt <= 14) return;
        struct TRegel {
            const char* ordner;
            const char* maske;
            double tage;
        };
        // Rules may overlap, and then the shorter age decides: a server*.txt in tempFiles falls
        // under the 7-day rule long before the 60 days of "*.*". The ages are days.
        static const TRegel regeln[] = {{"Pics", "*.jpg", 60},
                                        {"Start", "*.txt", 33},
                                        {"Turnierspiele", "*.txt", 60},
                                        {"tempFiles", "*.*", 60},
                                        {"tempFiles/sperren", "spieler*.txt", 27},
                                        {"tempFiles/Resultate", "*.*", 60},
                                        {"tempFiles/gesendet", "*.txt", 60},
                                        {"tempFiles", "server*.txt", 7},
                                        {"tempFiles", "lastconn*.txt", 7},
                                        {"tempFiles/gesendet", "*.dwn", 6},
                                        {"Daten/Meldungen/alle", "dialog*.txt", 8},
                                        {"Daten/Meldungen/nichtgesendet", "*.dat", 8},
                                        {"tempFiles/ADMIN", "*.txt", 7},
                                        {"tempFiles/ADMIN", "*.jpg", 7},
                                        {"netupdate", "*.*", 7},
                                        {"ranglisten", "*.*", 3},
                                        {"infoweb", "*.*", 366},
                                        {"tempfiles/oChats", "*.txt", 90},
                                        {"tempfiles/mChats", "*.txt", 90}};
        for (const TRegel& r : regeln) {
            // The rules write "tempfiles/oChats" while DirsCreate makes "tempFiles/oChats". On a
            // case-sensitive file system these differ, so the path is adapted first.
            const std::string ordner = common::PfadOhneGrossKlein(DatenOrdner() + r.ordner);
            common::AlteDateienWeg(ordner, r.maske, r.tage, true, false);
        }
        // Reached only after all rules have run; an exception skips it, and the next call starts
        // the clean-up again.
        Werte->WriteDateTime("Wartung", "FilesGeloescht", jetzt);
    } catch (...) {
        ExceptionProtokollieren("AlteDateienLoeschen");
    }
}

// Adds a file's bare name to deinstall.txt unless it is already listed, so it can be called before
// each write. A missing list reads as empty and is created by the append.
void TkvOnlineForm::DeinstallListeErgaenzen(const std::string& datei) {
    const std::string name = fs::path(datei).filename().string();
    try {
        const std::string liste = DatenOrdner() + "deinstall.txt";
        std::ifstream ein(liste, std::ios::binary);
        std::string zeile;
        while (std::getline(ein, zeile)) {
            // The file is read in binary mode, so the '\r' of the line end is still there and
            // would spoil the comparison.
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            // The list is in the ANSI code page and `name` in UTF-8, so the line is converted
            // first; upper or lower case makes no difference.
            if (common::GrossText(common::AnsiZuUtf8(zeile)) == common::GrossText(name)) return;
        }
        ein.close();
        std::ofstream aus(liste, std::ios::app | std::ios::binary);
        aus << common::Utf8ZuAnsi(name) << "\r\n";
    } catch (...) {
        ExceptionProtokollieren("deinstall s=" + name);
    }
}

namespace {

// Appends one entry of two lines, the time and the text, and closes the file again, so each entry
// is handed over before the next one starts. The heading is written while `kopfFaellig` is set,
// which this function then clears for its callers.
void ProtokollSchreiben(const std::string& datei, bool& kopfFaellig, const std::string& buildText,
                        const std::string& zeile) {
    std::ofstream aus(datei, std::ios::app | std::ios::binary);
    const common::TDateTime jetzt = platform::localTime();
    if (kopfFaellig) {
        aus << "\r\n"
            << "Protokoll Datum: " << Zeitstempel(jetzt) << ", " << buildText << "\r\n"
            << std::string(65, '*') << "\r\n\r\n";
        kopfFaellig = false;
    }
    const common::TDatumTeile t = common::DecodeDateTime(jetzt);
    char zeit[32];
    std::snprintf(zeit, sizeof zeit, "%02d:%02d:%02d", t.Stunde, t.Minute, t.Sekunde);
    aus << zeit << "\r\n" << common::Utf8ZuAnsi(zeile) << "\r\n";
}

std::string Erste200(const std::string& text) {
    // Counted in the characters of the file's code page.
    std::string ansi = common::Utf8ZuAnsi(text);
    // Cutting the UTF-8 text could split an umlaut, which takes two bytes there. In the code page
    // 200 umlauts are 200 bytes and stay whole.
    if (ansi.size() > 200) ansi.resize(200);
    return common::AnsiZuUtf8(ansi);
}

}  // namespace

// Logs one command of the peer traffic as "IN 12: text" or "OUT 12: text". The text is masked
// before it is shortened, so the masking sees the complete message and not a cut-off one.
void TkvOnlineForm::VerkehrProtokollieren(bool herein, int befehl, const std::string& text) {
    if (!ProtokollAn) return;
    try {
        DeinstallListeErgaenzen("kvOnline2.txt");
        ProtokollSchreiben(DatenOrdner() + "kvOnline2.txt", ProtokollKopfFaellig,
                           "Build " + std::to_string(EigenerBuild),
                           std::string(herein ? "IN" : "OUT") + " " + std::to_string(befehl) + ": " +
                               Erste200(Protokoll.Maskiert(text)));
    } catch (...) {
        ExceptionProtokollieren("VerkehrProtokollieren");
    }
}

// Writes a free line into the same file as VerkehrProtokollieren and shares its heading flag, so
// the first of the two to write sets the heading. Exceptions are not caught here and reach the
// caller.
void TkvOnlineForm::ProtokollDateiZeile(const std::string& text) {
    if (!ProtokollAn) return;
    DeinstallListeErgaenzen("kvOnline2.txt");
    ProtokollSchreiben(DatenOrdner() + "kvOnline2.txt", ProtokollKopfFaellig,
                       "Build:" + std::to_string(EigenerBuild), Erste200(text));
}

// Puts the surroundings of this run into the trace: screen and window size, rights, free memory
// and the folders in use.
void TkvOnlineForm::Startbericht() {
    ProtokollZeile(0, "Windows Version : Linux");
    ProtokollZeile(0, "Screen          : " + std::to_string(F.BildschirmBreite()) + "x" +
                          std::to_string(F.BildschirmHoehe()));
    ProtokollZeile(0, "Client          : " + std::to_string(F.Breite()) + "x" + std::to_string(F.Hoehe()));
    ProtokollZeile(0, std::string("WindowaAdmin    : ") + (IstWindowsAdmin() ? "1" : "0"));
    ProtokollZeile(0, "Freier Speicher : " + std::to_string(platform::freeMemoryPercent()) + "%");
    ProtokollZeile(0, "Anwendungsdaten : " + DatenOrdner());
    ProtokollZeile(0, "Shell $001A     : " + common::AppDataPfad());
    // The line appears only if determining the special folders has left an error text.
    if (!common::SpezialOrdnerFehler().empty())
        ProtokollZeile(0, "Shell ERROR     : " + common::SpezialOrdnerFehler());
    ProtokollZeile(0, "Programmordner  : " + common::ProgrammOrdner());
    std::error_code ec;
    // Shows with 1 or 0 whether a werte.txt also lies in the program folder, apart from the one in
    // the data folder that OptFileOeffnen uses.
    ProtokollZeile(0, std::string("werte.txt im PRGDIR = ") +
                          (fs::exists(common::ProgrammOrdner() + "kvOnline/werte.txt", ec) ? "1" : "0"));
}

}  // namespace kvonline::shell
