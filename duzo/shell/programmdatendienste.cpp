#include "duzo/shell/programmdatendienste.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/anwendungsdatendir.h"
#include "common/texte.h"
#include "duzo/engine/ranglisten.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/engine/spielerdateien.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/tavolinaform.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// The result and ranking files the engine writes into the data folder.
const char* const kResultatDateien[] = {
    "r100.res",
    "Gesamtwertung.txt",
    "gesamt.res",
    "medaill.res",
    "Einzelwertung.txt",
    "einzel.res",
    "StichelnStat.res",
    "SchellenStat.res",
    "molo_e.dat",
    "R100_Schieber.res",
    "R100_Schieber_C.res",
    "R100_Schieber.txt",
    "R100_Schieber_C.txt",
};

void MenuTexteSetzen(TMenuEintrag& menu, const std::array<std::string, 3>& texte) {
    static const char* const kNamen[] = {"A1", "B1", "C1"};
    for (int i = 0; i < menu.Anzahl(); ++i) {
        TMenuEintrag& eintrag = menu.Eintrag(i);
        for (std::size_t n = 0; n < 3; ++n)
            if (eintrag.Name() == kNamen[n]) eintrag.SetCaption(texte[n]);
        MenuTexteSetzen(eintrag, texte);
    }
}

}  // namespace

void TProgrammDatenDienste::DeinstallDateiMerken(const std::string& pfad) {
    if (FRegistrierungFehlgeschlagen || pfad.empty() || F.InSchliessHandler || !F.OptionenIni) return;
    std::string schritt = "A";
    try {
        std::string name(common::Getrimmt(pfad));
        schritt = "1";
        const std::string& ordner = F.DatenVerzeichnis;
        if (name.size() > ordner.size() && name.compare(0, ordner.size(), ordner) == 0) {
            schritt = "e";
            F.OptionenIni->DeleteKey("Deinstall", name);
            name.erase(0, ordner.size());
        } else if (name.find_first_of("/\\") != std::string::npos) {
            // Outside the data folder: not ours to remove.
            return;
        }
        schritt = "2";
        // Stored as the system spells paths.
        for (char& c : name)
            if (c == '/') c = '\\';
        schritt = "3";
        F.OptionenIni->WriteString("Deinstall", name, "Y");
    } catch (...) {
        FRegistrierungFehlgeschlagen = true;
        F.FehlerLog.FehlerLoggen("deinstall s=" + pfad + " e=" + schritt);
    }
}

// game program housekeeping: copies the program folder's data files into the data folder
void TProgrammDatenDienste::ProgrammDatenKopieren() {}

// game program housekeeping: deletes the files listed in tempfiles.txt
void TProgrammDatenDienste::TempDateienLoeschen() {}

// game program housekeeping: lists a temporary file in tempfiles.txt
void TProgrammDatenDienste::TempDateiMerken(const std::string&) {}

// game program housekeeping: registers the files of updatedfiles.txt
void TProgrammDatenDienste::UpdateDateienMerken() {}

// game program housekeeping: deletes the thinking logs of the computer players
void TProgrammDatenDienste::DenkLogsLoeschen() {}

// game program housekeeping: unpacks jasspack.dat at start
void TProgrammDatenDienste::BackupPackWiederherstellen() {}

// game program housekeeping: packs the registered files into jasspack.dat at the close
void TProgrammDatenDienste::BackupPackSchreiben() {}

// game program housekeeping: deletes jasspack.inf and jasspack.dat
void TProgrammDatenDienste::BackupPackLoeschen() {}

void TProgrammDatenDienste::SpielerDateienAnlegen() {
    try {
        for (const char* datei : {"top20fi.res", "halloff.res"})
            DeinstallDateiMerken(F.DatenVerzeichnis + datei);
        duzo::SpielerDateienAnlegen(F.DatenVerzeichnis, kStandardSpielerName, F.Dienste.JetztUTC());
        // The table writes the results without the list; the files of earlier runs join it here
        // (the close registers nothing).
        std::error_code ec;
        for (const char* datei : kResultatDateien)
            if (fs::exists(F.DatenVerzeichnis + datei, ec)) DeinstallDateiMerken(F.DatenVerzeichnis + datei);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("SpielerDateienAnlegen");
    }
}

void TProgrammDatenDienste::SpielerPflegen() {
    try {
        const TSpielerDatei datei(F.DatenVerzeichnis);
        DeinstallDateiMerken(datei.Datei().string());
        datei.SpielerPflegen(static_cast<std::int32_t>(std::floor(F.Dienste.JetztUTC())));
    } catch (...) {
        F.FehlerLog.FehlerLoggen("SpielerPflegen");
    }
}

void TProgrammDatenDienste::PersSchieberLaden() {
    try {
        const auto namen = PersSchieberNamen([this](const std::string& a, const std::string& k) {
            std::optional<std::string> wert;
            if (F.OptionenIni && F.OptionenIni->ValueExists(a, k)) wert = F.OptionenIni->ReadString(a, k, "");
            return wert;
        });
        if (TMenuEintrag* menu = F.Fenster.Hauptmenu()) MenuTexteSetzen(*menu, namen);
        F.Fenster.PersSchieberNamenSetzen(namen);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("lade_persschieber");
    }
}

void TProgrammDatenDienste::WertungenSchreiben() {
    const fs::path ordner = F.DatenVerzeichnis;
    try {
        TRanglistenAuftrag auftrag;
        auftrag.Ordner = ordner;
        auftrag.Produkt = F.Edition.Produktname();
        auftrag.Jetzt = F.Uhr.LokaleZeit();
        auftrag.Namen = F.Tisch.SitzNamen();
        auftrag.AktArt = F.Tisch.Modus;
        GesamtwertungErstellen(auftrag);
        EinzelwertungErstellen(auftrag);
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerLoggenText("Rangliste", std::string("Rangliste ") + e.what());
    }
    try {
        const bool bereinigt = F.OptionenIni && F.OptionenIni->ReadBool("Intern", "SL_KORR", false);
        if (SchieberRanglistenErneuern(ordner, bereinigt, DatumText(F.Uhr.LokaleZeit())) && F.OptionenIni)
            F.OptionenIni->WriteBool("Intern", "SL_KORR", true);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("WertungenSchreiben");
    }
}

// game resumption: continues a game left unfinished in OffeneSpiele
void TProgrammDatenDienste::UnfertigesSpielFortsetzen() {}

// the service's web servers: posting the tournament results
bool TProgrammDatenDienste::ResultatePostenLaeuft() {
    return false;
}

// the service's web servers: posting the tournament results
void TProgrammDatenDienste::ResultatePostenStarten(int) {}

// the service's web servers: posting the tournament results
void TProgrammDatenDienste::ResultatePostenAbbrechen() {}

// the service's web servers: the problem reports with their files
void TProgrammDatenDienste::TechInfoDateienSenden(const std::string&, bool) {}

// game program housekeeping: the deinstall removes the data
bool TProgrammDatenDienste::DatenGeloescht() {
    return false;
}

// game program housekeeping: the deinstall
bool TProgrammDatenDienste::Deinstalliert() {
    return false;
}

}  // namespace duzo::shell
