/*
 * Supplies the program's brand texts and puts them where the user sees them. Captions pass through
 * TextErsetzen with the product name of the current edition, and menus are walked recursively so
 * that nested entries are renamed too. Loading an edition goes through two folders in turn and
 * hands the pictures found there to the table window. Errors while adapting menus or loading go to
 * the log given to TEdition, which is held by reference and must outlive it.
 */
#include "duzo/shell/edition.h"

#include <cctype>
#include <exception>
#include <filesystem>

#include "common/inidatei.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

#ifndef DUZO_WEBSEITE
#define DUZO_WEBSEITE "https://www.tavolina.example"
#endif
#ifndef DUZO_COPYRIGHT
#define DUZO_COPYRIGHT "Copyright (c) Tavolina"
#endif
#ifndef DUZO_INFOMAIL
#define DUZO_INFOMAIL "info@tavolina.example"
#endif
#ifndef DUZO_DOMAIN
#define DUZO_DOMAIN "tavolina.example"
#endif
#ifndef DUZO_TURNIERSERVER
#define DUZO_TURNIERSERVER "https://www.tavolina.example"
#endif

namespace fs = std::filesystem;

std::string EditionsText(int edition, int art) {
    if (edition != 1) return {};
    switch (art) {
        case 1:
            return "Tavolina!!";
        case 2:
            return DUZO_WEBSEITE;
        case 3:
            return DUZO_COPYRIGHT;
        case 4:
            return "kvOnline";
        case 5:
        case 6:
            return DUZO_INFOMAIL;
        case 7:
            return DUZO_DOMAIN;
        case 11:
            return std::string(DUZO_TURNIERSERVER) + "/cgi-bin/kvonline/turnier2.exe";
        case 14:
            return "kvOnline.exe";
        default:
            return {};
    }
}

std::string TextErsetzen(std::string_view muster, std::string_view ersatz, std::string_view text) {
    std::string ergebnis(text);
    if (muster.empty()) return ergebnis;
    for (std::size_t pos = ergebnis.find(muster); pos != std::string::npos;
         pos = ergebnis.find(muster, pos)) {
        ergebnis.replace(pos, muster.size(), ersatz);
        // Skipping the inserted text keeps the loop finite when the replacement contains the
        // pattern: "a" to "aa" turns "aba" into "aabaa".
        pos += ersatz.size();
    }
    return ergebnis;
}

std::string ProgrammDateiName(std::string_view name) {
    constexpr std::string_view kExe = ".exe";
    // The strict comparison leaves a bare ".exe" whole, so the name never becomes empty;
    // "Duzo.EXE" gives "Duzo", with the case of the stem kept.
    if (name.size() > kExe.size()) {
        std::string endung(name.substr(name.size() - kExe.size()));
        for (auto& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (endung == kExe) name.remove_suffix(kExe.size());
    }
    return std::string(name);
}

std::string TEdition::ProduktnameEinsetzen(std::string_view text) const {
    return TextErsetzen("XYX", Produktname(), text);
}

// Recurses through MenuItemAnpassen for each sub-item; the caption of the menu passed in stays as
// it is. An error is caught at the level where it occurs: the remaining items there are skipped,
// while the levels above go on.
void TEdition::Anpassen(TMenuEintrag& menu, const char* tag) {
    try {
        for (int i = 0; i < menu.Anzahl(); ++i) {
            TMenuEintrag& eintrag = menu.Eintrag(i);
            eintrag.SetCaption(ProduktnameEinsetzen(eintrag.Caption()));
            MenuItemAnpassen(eintrag);
        }
    } catch (const std::exception& e) {
        FLog.FehlerMelden(tag, e.what());
    }
}

void TEdition::menuCaptionsAnpassen(TMenuEintrag& hauptmenu) {
    Anpassen(hauptmenu, "menuCaptionsAnpassen");
}

void TEdition::MenuItemAnpassen(TMenuEintrag& eintrag) {
    Anpassen(eintrag, "MenuItemAnpassen");
}

void TEdition::EditionLaden(const std::string& programmOrdner, const std::string& datenVerzeichnis,
                            TEditionsBilder& bilder, std::string& alveraSchieberName) {
    static const char* const kBilder[][2] = {
        {"namen_trumpf.bmp", "namentrumpf"}, {"dtkarten.bmp", "dtkart"},       {"frzkarten.bmp", "frzkart"},
        {"frztrumpfwahl.bmp", "zeige_fr"},   {"dttrumpfwahl.bmp", "zeige_dt"}, {"boxbitmap.bmp", "boxbitmap"},
        {"ranglisten.bmp", "ranglisten"}};
    try {
        // The data folder comes second, so where it has its own pictures or edition file, these
        // replace what the program folder set.
        for (const std::string& basis : {programmOrdner, datenVerzeichnis}) {
            const std::string ordner = basis + "kvOnline/spec_edition/";
            std::error_code ec;
            if (fs::is_regular_file(ordner + "speced.txt", ec)) {
                common::TIniDatei ed(ordner + "speced.txt");
                Edition = ed.ReadInteger("Version", "JV", 1);
                TischAnzeigen = ed.ReadBool("Tisch", "anzeigen", true);
            }
            Edition = 1;
            alveraSchieberName = EditionsText(1, 1) + " Schieber";
            for (const auto& bild : kBilder) {
                const std::string datei = ordner + bild[0];
                if (!fs::is_regular_file(datei, ec)) continue;
                // A missing picture is passed over, but one that cannot be loaded ends the whole
                // call: later pictures, and a folder still to come, are not tried.
                if (!bilder.BildLaden(bild[1], datei)) {
                    FLog.FehlerMelden("ueberschreiben", "Bild nicht geladen: " + datei);
                    return;
                }
            }
        }
    } catch (const std::exception& e) {
        FLog.FehlerMelden("ueberschreiben", e.what());
    }
}

}  // namespace duzo::shell
