/*
 * Ties a file extension to a program on a freedesktop desktop and can undo this. DateiTypVerbinden
 * checks the extension and the user's option, finds the present handler through AssoziierterBefehl
 * and replaces it only if there is none or its file name looks like one of ours. Writing means a
 * MIME package and a desktop entry in the user's data folder, followed by helper programs started
 * through the THelferStart passed in. The present handler is found by reading the desktop's own
 * list files, without starting a program.
 */
#include "duzo/shell/dateityp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/dateiersetzen.h"
#include "common/inidatei.h"
#include "common/texte.h"
#include "platform/desktoplink.h"
#include "platform/files.h"
#include "platform/process.h"

namespace duzo::shell {

namespace {

// getenv gives null for an unset variable, which must not reach std::string; unset and empty look
// the same to callers.
std::string Umgebung(const char* name) {
    const char* wert = std::getenv(name);
    return wert ? wert : "";
}

std::string DatenHeim() {
    return platform::userDataBase();
}

std::string KonfigHeim() {
    const std::string k = Umgebung("XDG_CONFIG_HOME");
    // A relative path is ignored and $HOME/.config/ used instead. Both results end in a slash, so
    // callers append file names directly.
    if (!k.empty() && k.front() == '/') return common::MitTrenner(k);
    return common::MitTrenner(Umgebung("HOME")) + ".config/";
}

// $XDG_DATA_HOME first, then the system's data folders.
std::vector<std::string> DatenOrdner() {
    // The order is the precedence: callers take the first hit, so the user's own files win over
    // the system's.
    std::vector<std::string> ordner{DatenHeim()};
    std::string liste = Umgebung("XDG_DATA_DIRS");
    if (liste.empty()) liste = "/usr/local/share:/usr/share";
    std::istringstream teile(liste);
    for (std::string t; std::getline(teile, t, ':');)
        if (!t.empty() && t.front() == '/') ordner.push_back(common::MitTrenner(t));
    return ordner;
}

// A file that cannot be opened gives an empty list, so callers need no check for missing files.
std::vector<std::string> Zeilen(const std::string& datei) {
    std::vector<std::string> zeilen;
    std::ifstream ein(datei);
    for (std::string z; std::getline(ein, z);) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(z);
    }
    return zeilen;
}

// The value of a key in a section of a desktop-style file ("[Section]", "Key=Value").
std::string Wert(const std::string& datei, const std::string& abschnitt, const std::string& schluessel) {
    // Tracks whether the current line lies in the wanted section. Without it an Exec line of
    // another section, such as a desktop action, could be taken for the main one. The first match
    // wins.
    bool drin = false;
    for (const std::string& z : Zeilen(datei)) {
        if (!z.empty() && z.front() == '[') {
            drin = z == "[" + abschnitt + "]";
        } else if (drin) {
            const auto gleich = z.find('=');
            if (gleich != std::string::npos && common::Getrimmt(z.substr(0, gleich)) == schluessel)
                return std::string(common::Getrimmt(z.substr(gleich + 1)));
        }
    }
    return {};
}

// The MIME types that claim files of the extension: ours and any in the glob lists.
std::vector<std::string> TypenDerEndung(const std::string& endung) {
    // Our own type stands first, so its default handler is asked before that of any other type.
    std::vector<std::string> typen{DateiTypMime(endung)};
    const std::string muster = common::KleinText("*." + endung);
    for (const std::string& ordner : DatenOrdner())
        for (const std::string& z : Zeilen(ordner + "mime/globs2")) {
            // weight:type:pattern[:flags]
            std::istringstream teile(z);
            std::string gewicht, typ, glob;
            // Lines with fewer than three fields are skipped. From
            // "50:application/x-duzo-upd:*.upd" the type and the pattern are used; weight and
            // flags play no part.
            if (!std::getline(teile, gewicht, ':') || !std::getline(teile, typ, ':') ||
                !std::getline(teile, glob, ':'))
                continue;
            if (common::KleinText(glob) == muster &&
                std::find(typen.begin(), typen.end(), typ) == typen.end())
                typen.push_back(typ);
        }
    return typen;
}

std::string StandardAnwendung(const std::string& typ) {
    // The user's configuration is searched before the data folders, and in each folder
    // mimeapps.list before defaults.list.
    std::vector<std::string> listen{KonfigHeim() + "mimeapps.list"};
    for (const std::string& ordner : DatenOrdner()) {
        listen.push_back(ordner + "applications/mimeapps.list");
        listen.push_back(ordner + "applications/defaults.list");
    }
    for (const std::string& liste : listen) {
        const std::string wert = Wert(liste, "Default Applications", typ);
        // An entry may list several handlers: "a.desktop;b.desktop;" gives "a.desktop". An empty
        // first one lets the search go on to the next list.
        const std::string erste = wert.substr(0, wert.find(';'));
        if (!erste.empty()) return erste;
    }
    return {};
}

std::string DesktopDateiPfad(const std::string& id) {
    for (const std::string& ordner : DatenOrdner()) {
        const std::string pfad = ordner + "applications/" + id;
        if (platform::fileExists(pfad)) return pfad;
    }
    return {};
}

// The command as the comparison takes it: without field codes, quotes and trailing blanks.
std::string BefehlBereinigen(std::string befehl) {
    // Cutting at the first % drops the field codes: "/opt/duzo/update" in quotes followed by %f
    // ends as /opt/duzo/update. With arguments after the closing quote that quote stays inside the
    // text, and DateiTypVerbinden uses it to find the end of the path.
    befehl = befehl.substr(0, befehl.find('%'));
    if (!befehl.empty() && befehl.front() == '"') befehl.erase(0, 1);
    if (!befehl.empty() && befehl.back() == '"') befehl.pop_back();
    while (!befehl.empty() && (befehl.back() == ' ' || befehl.back() == '"')) befehl.pop_back();
    return befehl;
}

// The extension goes unescaped into file names, XML and helper arguments, so only letters and
// digits pass. The cast is needed because isalnum is undefined for negative char values.
bool EndungGueltig(const std::string& endung) {
    if (endung.empty()) return false;
    for (char c : endung)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string XmlDatei(const std::string& endung) {
    return DatenHeim() + "mime/packages/duzo-" + endung + ".xml";
}

std::string EigeneDesktopDatei(const std::string& endung) {
    return DatenHeim() + "applications/" + DateiTypDesktopDatei(endung);
}

bool Schreiben(const std::string& datei, const std::string& text) {
    // The folder may not exist yet in a fresh user profile, so it is created before the file is
    // written.
    platform::createFolders(std::filesystem::path(datei).parent_path().string());
    return common::DateiSicherErsetzen(datei, text);
}

void AssoziationSchreiben(const std::string& endung, const std::string& programm,
                          const THelferStart& helfer) {
    const std::string mime = DateiTypMime(endung);
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        mime +
        "\">\n"
        "    <comment>Duzo-Updatedatei</comment>\n"
        "    <glob pattern=\"*." +
        endung +
        "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const std::string desktop = "[Desktop Entry]\nType=Application\nName=Duzo-Update\nExec=" +
                                platform::desktopExecArgument(programm) + " %f\nMimeType=" + mime +
                                ";\nNoDisplay=true\nTerminal=false\n";
    // The helpers work on these files, so both must be in place first. If either write fails, no
    // helper is started.
    if (!Schreiben(XmlDatei(endung), xml) || !Schreiben(EigeneDesktopDatei(endung), desktop)) return;
    helfer("update-mime-database", {DatenHeim() + "mime"});
    helfer("xdg-mime", {"default", DateiTypDesktopDatei(endung), mime});
}

}  // namespace

THelferStart SystemHelferStart() {
    return [](const std::string& programm, const std::vector<std::string>& argumente) {
        return platform::startProgram(programm, argumente) >= 0;
    };
}

std::string DateiTypMime(const std::string& endung) {
    return "application/x-duzo-" + endung;
}

std::string DateiTypDesktopDatei(const std::string& endung) {
    return "duzo-" + endung + ".desktop";
}

// Only the exact text "JA" counts as consent. A missing key reads as "JA" and is then written, so
// the option appears in the file; any other value is left alone.
bool UpdDateienMitDuzoOeffnen(common::TIniDatei& optionen) {
    const std::string wert = optionen.ReadString("Allgemein", "UPDFilesMitDuzoOeffnen", "JA");
    if (wert == "JA") optionen.WriteString("Allgemein", "UPDFilesMitDuzoOeffnen", wert);
    return wert == "JA";
}

// The first type with a default handler decides. If its desktop file is not found, the bare id is
// returned, so the caller still sees that a handler is set.
std::string AssoziierterBefehl(const std::string& endung) {
    for (const std::string& typ : TypenDerEndung(endung)) {
        const std::string id = StandardAnwendung(typ);
        if (id.empty()) continue;
        const std::string datei = DesktopDateiPfad(id);
        return datei.empty() ? id : BefehlBereinigen(Wert(datei, "Desktop Entry", "Exec"));
    }
    // No default handler: our own entry, when it is there, is the one the desktop offers.
    const std::string eigene = EigeneDesktopDatei(endung);
    if (platform::fileExists(eigene)) return BefehlBereinigen(Wert(eigene, "Desktop Entry", "Exec"));
    return {};
}

bool DateiTypVerbinden(common::TIniDatei& optionen, const std::string& endung, const std::string& programm,
                       const THelferStart& helfer) {
    try {
        // The extension is tested first, so an invalid one does not touch the options either.
        if (!EndungGueltig(endung) || !UpdDateienMitDuzoOeffnen(optionen)) return false;
        // Upper case makes the tests for UPDATE and DUZO, and the comparison with the program,
        // independent of case.
        const std::string aktuell = common::GrossText(AssoziierterBefehl(endung));
        // The program's file name: what the command starts, without its folder and its arguments
        // (a folder named after Duzo makes no other program ours).
        std::string programmPfad = aktuell;
        // A remaining quote marks the end of a quoted path: /OPT/DUZO SPIELE/UPDATE" -X is cut to
        // /OPT/DUZO SPIELE/UPDATE. The blank is a separator only in a command without that quote,
        // which is why aktuell is searched for it and not the shortened text.
        if (const auto quote = programmPfad.find('"'); quote != std::string::npos) programmPfad.erase(quote);
        if (const auto blank = programmPfad.find(' ');
            blank != std::string::npos && aktuell.find('"') == std::string::npos)
            programmPfad.erase(blank);
        // With no slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole text is
        // the name.
        const std::string name = programmPfad.substr(programmPfad.find_last_of('/') + 1);
        const bool erlaubt =
            aktuell.empty() || name.starts_with("UPDATE") || name.find("DUZO") != std::string::npos;
        // A program that is already the handler also gives false, so the files are not rewritten
        // at each call.
        if (!erlaubt || aktuell == common::GrossText(programm)) return false;
        AssoziationSchreiben(endung, programm, helfer);
        return true;
    } catch (...) {
        return false;
    }
}

// Bound to the same option as connecting: unless it is "JA", the association stays as it is.
void AssoziationEntfernen(common::TIniDatei& optionen, const std::string& endung,
                          const THelferStart& helfer) {
    try {
        if (!EndungGueltig(endung) || !UpdDateienMitDuzoOeffnen(optionen)) return;
        platform::deleteFile(EigeneDesktopDatei(endung));
        platform::deleteFile(XmlDatei(endung));
        // Our default goes with our entry; another program's default stays.
        const std::string liste = KonfigHeim() + "mimeapps.list";
        // Matches a line such as application/x-duzo-upd=duzo-upd.desktop; a line naming another
        // handler for the type does not match and is copied.
        const std::string eigen = DateiTypMime(endung) + "=" + DateiTypDesktopDatei(endung);
        std::string text;
        bool geaendert = false;
        for (const std::string& z : Zeilen(liste)) {
            if (common::Getrimmt(z).starts_with(eigen)) {
                geaendert = true;
                continue;
            }
            text += z + "\n";
        }
        // Written back only when a line was dropped, so a missing list is not created and an
        // unaffected one is not touched.
        if (geaendert) common::DateiSicherErsetzen(liste, text);
        // Runs after the XML file is deleted, so that the rebuilt database no longer contains the
        // type.
        helfer("update-mime-database", {DatenHeim() + "mime"});
    } catch (...) {
        // A desktop that cannot be changed keeps the association as it was.
    }
}

}  // namespace duzo::shell
