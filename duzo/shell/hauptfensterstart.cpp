// The main window's creation and first show: the program comes up step by step, each step in
// kvLog.txt, each block catching its own failure so that the start goes on.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/anwendungsdatendir.h"
#include "duzo/engine/zufall.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/deinstallation.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// The data subfolders, in the order they are made.
const char* const kDatenOrdner[] = {
    "spiele",
    "kmeldungen",
    "skins",
    "spiele\\evtspaeter",
    "spiele\\fertig",
    "Stats",
    "Turnierspiele",
    "kvOnline",
    "kvOnline\\spec_edition",
    "kvOnline\\tempFiles",
    "kvOnline\\tempFiles\\abbruch",
    "kvOnline\\tempFiles\\tcp",
    "kvOnline\\tempFiles\\Updates",
    "kvonline\\tempfiles\\Chats",
    "SchieberStats",
    "oldoptionen",
    "OffeneSpiele",
    "OffeneSpiele\\Offline",
    "OffeneSpiele\\Online",
    "schieber",
    "schieber\\ablauf",
    "sidi",
    "sidi\\entscheide",
    "geschoben",
};

// A stored path ("\"-separated, any casing) as it lies under the folder: each part takes the
// spelling of an entry that is already there, so two casings of one name stay one folder.
fs::path PfadUnter(const fs::path& basis, const std::string& gespeichert) {
    // The path is put together as text, because parts are cut at both separators and the finished
    // path is matched against the disk in one go at the end.
    std::string pfad = basis.string();
    std::string teil;
    // The added separator closes the last part, so it needs no code of its own after the loop.
    // Empty parts are skipped: "a\\b/" under "/d" becomes "/d/a/b" whether the separators are
    // single or doubled.
    for (char c : gespeichert + '\\') {
        if (c == '\\' || c == '/') {
            if (!teil.empty()) {
                if (!pfad.empty() && pfad.back() != '/') pfad += '/';
                pfad += teil;
            }
            teil.clear();
        } else {
            teil += c;
        }
    }
    return common::PfadOhneGrossKlein(pfad);
}

// Whole days since 30 December 1899 of a date-time.
int TagNummer(common::TDateTime t) {
    // Rounding is downwards, not towards zero: 45000.75 gives 45000, and -0.25 gives -1.
    return static_cast<int>(std::floor(t));
}

// Only the form is tested: an optional sign and then at least one digit. "+7" passes; an empty
// text, "-" and "7 " do not.
bool IstZahl(const std::string& s) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i >= s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// Without a table window no picture can be replaced.
struct KeineEditionsBilder : TEditionsBilder {
    bool BildLaden(const std::string&, const std::string&) override { return false; }
};

}  // namespace

// The result ends in exactly one added '/' where none was there, so a file name can be appended
// directly. "OffeneSpiele\Online" becomes the data folder plus "OffeneSpiele/Online/", in the
// casing found on disk.
std::string TTavolinaForm::DatenUnterordner(const std::string& gespeichert) const {
    std::string pfad = PfadUnter(DatenVerzeichnis, gespeichert).string();
    if (pfad.empty() || pfad.back() != '/') pfad += '/';
    return pfad;
}

void TTavolinaForm::DatenordnerAnlegen() {
    // The missing folders are put on the deinstall list in one write before they are made: a kill
    // in between leaves a listed folder that is not there, never a made one that is not listed.
    // A folder still to be made gives its spelling to the ones below it, as it will once made.
    struct TNeu {
        // The name is only the key for finding a parent; the path beside it carries the spelling
        // that will be used on disk.
        std::string Name;  // lower case, "\"-separated
        fs::path Pfad;
    };
    std::vector<TNeu> neu;
    // A parent must stand before its subfolders in kDatenOrdner, because a subfolder looks for its
    // parent among the entries already gathered in neu.
    for (const char* ordner : kDatenOrdner) {
        std::string name = ordner;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The search keeps the longest missing folder that contains this one. The test for '\'
        // after the prefix stops a name that merely begins alike, such as "schieberstats" for
        // "schieber", from counting as a subfolder.
        const TNeu* eltern = nullptr;
        for (const TNeu& n : neu)
            if (name.size() > n.Name.size() && name.compare(0, n.Name.size(), n.Name) == 0 &&
                name[n.Name.size()] == '\\' && (!eltern || n.Name.size() > eltern->Name.size()))
                eltern = &n;
        // With "kvOnline\tempFiles" still missing, "kvonline\tempfiles\Chats" finds it as parent,
        // cuts 18 + 1 characters and keeps "Chats". The path becomes kvOnline/tempFiles/Chats, so
        // no second folder in other casing appears. The cut fits the original text because
        // lower-casing does not change its length.
        if (eltern) {
            // Nothing lies below a folder still to be made: the rest keeps its spelling.
            std::string rest = ordner + eltern->Name.size() + 1;
            std::replace(rest.begin(), rest.end(), '\\', '/');
            // The new entry is built complete before push_back can move the elements of neu, so
            // eltern still points to a valid entry while its path is read.
            neu.push_back({name, eltern->Pfad / rest});
            continue;
        }
        fs::path pfad = PfadUnter(DatenVerzeichnis, ordner);
        std::error_code ec;
        // An error during the check also answers false, so a folder that cannot be examined is
        // treated as missing and the creation below is tried.
        if (!fs::exists(pfad, ec)) neu.push_back({name, std::move(pfad)});
    }
    // Once the folders all exist, the method ends here and writes nothing.
    if (neu.empty()) return;
    std::vector<fs::path> pfade;
    for (const TNeu& n : neu) pfade.push_back(n.Pfad);
    // gemerkt records whether the list was written. If writing throws, the folders are made all
    // the same, and the failure is logged further down only if a folder was really created.
    bool gemerkt = false;
    // Only the paths returned here may be taken off the list again later; an entry that was listed
    // before this call stays.
    std::vector<fs::path> neuGemerkt;
    try {
        neuGemerkt = OrdnerMerken(DatenVerzeichnis, pfade);
        gemerkt = true;
    } catch (...) {
    }
    std::vector<fs::path> nichtGemacht;
    bool gemacht = false;
    for (const fs::path& pfad : pfade) {
        std::error_code ec;
        // create_directories answers true only if it made a folder. False can mean an error or a
        // folder that has turned up in the meantime; in both cases a freshly added entry is
        // withdrawn, since this run did not make the folder.
        if (fs::create_directories(pfad, ec)) {
            gemacht = true;
        } else if (std::find(neuGemerkt.begin(), neuGemerkt.end(), pfad) != neuGemerkt.end()) {
            nichtGemacht.push_back(pfad);
        }
    }
    // The list file itself goes on the deinstall list too, but only if it was written and at least
    // one folder came into being.
    if (gemacht) {
        if (gemerkt)
            Daten.DeinstallDateiMerken((OnlineOrdner(DatenVerzeichnis) / "DuzoDirs.txt").string());
        else
            FehlerLog.FehlerLoggen("DatenordnerAnlegen");
    }
    if (nichtGemacht.empty()) return;
    // Taking entries back is a clean-up step: if it fails, the listed folders that were not made
    // stay listed and the start goes on with a log entry.
    try {
        OrdnerVergessen(DatenVerzeichnis, nichtGemacht);
    } catch (...) {
        FehlerLog.FehlerLoggen("DatenordnerAnlegen");
    }
}

// The blocks build on each other in this order: data folder and start log, settings file, version,
// edition, folders, stored values, table and finally window position and posted commands. A throw
// skips the rest of its own block, so a step that must run regardless needs a block of its own.
void TTavolinaForm::FormCreate() {
    // 1. The command line was parsed by the guard; the display mode is kept.
    Kommandozeile.VonOnlineGestartet();
    Fenster.MomentaneAufloesungMerken();
    Tisch.Modus = ModusBeiStart;

    Block("FormCreate 1", [&] {
        common::TDateTime ende = 0;
        common::TryEncodeDate(2012, 1, 1, ende);
        SidiTestEnde = ende;
        Fenster.KartenBitmapErzeugen();
        std::error_code ec;
        // The data folder has to exist before the start log and optionen.txt are opened in it.
        fs::create_directories(DatenVerzeichnis, ec);
        // The start needs the online client's folder before the others; made now, it is the
        // program's and goes with the deinstall.
        const fs::path online = PfadUnter(DatenVerzeichnis, "kvOnline");
        // The folder is put on the deinstall list only if this run created it. One that was there
        // before is left alone here.
        if (!fs::exists(online, ec) && fs::create_directories(online, ec)) {
            try {
                OrdnerMerken(DatenVerzeichnis, online);
            } catch (...) {
                FehlerLog.FehlerLoggen("DatenordnerAnlegen");
            }
        }
        // The log must be open before the first line is written. Disturbances gathered by
        // Einzelstart earlier are therefore written only now.
        StartLog.Oeffnen(DatenVerzeichnis);
        if (Einzelstart)
            for (const std::string& s : Einzelstart->Stoerungen) StartLogZeile(s);
        if (!Kommandozeile.AbgelehnterBenutzer.empty()) {
            StartLogZeile("Benutzername abgelehnt (Pfadzeichen oder Steuerzeichen)");
        }
        StartLogZeile("Abgesicherter Modus: auf diesem System nicht geprüft");
        StartLogZeile("File optionen öffnen");
        try {
            OptionenIni =
                std::make_unique<common::TMeinIniFile>(DatenVerzeichnis + "optionen.txt", OptionenDienste);
        } catch (...) {
            // Unreadable (a folder of that name, a read error): the program runs on settings held
            // in memory only; every write-back fails and is logged, the write test reports it.
            OptionenIni = std::make_unique<common::TMeinIniFile>("", OptionenDienste);
            // The throw goes on to the surrounding block after the substitute is in place, so the
            // write test below is skipped while later blocks still find a settings object.
            throw;
        }
        StartLogZeile("OK");
        // The old Windows helper cjass.exe has no counterpart here, so there is nothing to remove.
        StartLogZeile("Zugriffstest optionen");
        int n = OptionenIni->ReadInteger("Test", "Test", -1);
        StartLogZeile("Zugriffstest optionen R=" + std::to_string(n));
        // The test value changes at each start, so an old value left in the file cannot pass for a
        // successful write. A missing value reads as -1 and becomes 0, 5 becomes 6, and 2147483646
        // starts again at 0.
        int neu = n == 2147483646 ? 0 : n + 1;
        StartLogZeile("Zugriffstest optionen W");
        OptionenIni->WriteInteger("Test", "Test", neu);
    });
    StartLogZeile("Zugriffstest optionen UpdateFile");
    // The settings are written out here so that the next block can read the test value back from
    // the file.
    OptionenSchreiben("Create > option.UpdateFile 1", "ERR option.UpdateFile 1");

    Block("FormCreate 2", [&] {
        if (!OptionenIni) throw std::runtime_error("optionen.txt nicht geöffnet");
        int gelesen = -1;
        try {
            // A second, temporary object reads the file afresh; asking OptionenIni would only
            // return the value it already holds in memory.
            gelesen = common::TMeinIniFile(OptionenIni->FileName()).ReadInteger("Test", "Test", -1);
        } catch (...) {
            // A file that cannot be read back fails the test like one that lost the value.
        }
        StartLogZeile("Zugriffstest optionen vazhl=" + std::to_string(gelesen));
        // The two defaults differ on purpose of the test: if the value is missing on both sides,
        // -1 meets -2 and the test fails. That is also the outcome when the settings are held in
        // memory only.
        if (gelesen == OptionenIni->ReadInteger("Test", "Test", -2)) {
            StartLogZeile("Zugriffstest optionen OK");
        } else {
            const std::string p = Edition.Produktname();
            platform::messageBoxError(
                p,
                p + " kann keine Daten aus dem INI-File optionen.txt lesen.\n" + "Geben Sie " + p +
                    " die nötigen Rechte, um auf die Datei\n" + DatenVerzeichnis + "optionen.txt\n" +
                    "zugreifen zu können.\n\n" + "Solange " + p + " nicht auf sämtliche Dateien im " + p +
                    " Verzeichnis\n" +
                    "lesend und schreibend zugreifen kann, funktioniert das Spiel nicht einwandfrei.\n\n" +
                    "Lesen Sie in den Hilfedateien zu Ihrem Betriebssystem nach, wie Sie die korrekten \n" +
                    "Einstellungen vornehmen können.");
        }
        StartLogZeile("Version ermitteln");
    });

    // The version is read in a block of its own, so a failure leaves ProgrammVersion as it was and
    // the start continues. The build number and the short version are derived from it later.
    Block("VersionInfo", [&] { ProgrammVersion = ProgrammVersionLesen(); });

    Block("FormCreate 3", [&] {
        StartLogZeile("OK " + ProgrammVersion);
        StartLogZeile("copyfilesfromprgtoappfolder");
        Daten.ProgrammDatenKopieren();
        StartLogZeile("OK");
        StartLogZeile("UpdateProgrammFestlegen");
        Update.UpdateProgrammFestlegen();
        StartLogZeile("OK");

        StartLogZeile("Init Vars");
        common::TDateTime bis = OptionenIni->ReadFloat("Sidi", "Bis", 0);
        // A missing end date reads as 0, which turns the mode off. Once the time is reached, the
        // key is deleted and the file written at once.
        SidiTestModus = Dienste.JetztUTC() < bis;
        if (!SidiTestModus) {
            OptionenIni->DeleteKey("Sidi", "Bis");
            OptionenIni->UpdateFile();
        }
        Netz.InfoKanalSenden(std::string("mitsidibarrani=") + (SidiTestModus ? "1" : "0"), 0);

        // The program state of a fresh start.
        Tisch.Spiel = TSpielSituation{};
        FehlerLog.Starten();
        OnlineFensterHandle = Kommandozeile.OnlineFensterHandle;
        StartTick = Uhr.GetTickCount();
        StartLogZeile("OK");

        StartLogZeile("option DateiErzeugt R");
        common::TDateTime erzeugt = OptionenIni->ReadDateTime("DateiErzeugt", "Datum", 0);
        StartLogZeile("option DateiErzeugt W");
        // "Datum" is written only while it still reads 0 and so keeps the first start's time; "L"
        // is overwritten at every start.
        if (erzeugt == 0) OptionenIni->WriteDateTime("DateiErzeugt", "Datum", Dienste.JetztUTC());
        OptionenIni->WriteDateTime("DateiErzeugt", "L", Dienste.JetztUTC());
        StartLogZeile("option DateiErzeugt OK");

        StartLogZeile("LadeEinstellungen");
        Fenster.AnzeigeEinstellungenLaden();
        StartLogZeile("OK");
        StartLogZeile("BoxBitMap erstellen");
        StartLogZeile("OK");
        StartLogZeile("MenuCaptionsAnpassen");
        KeineEditionsBilder keineBilder;
        // EditionLaden takes a reference, so a missing picture service is replaced by the object
        // that refuses every picture. It lives until the end of this block.
        TEditionsBilder* bilder = Fenster.EditionsBilder();
        Edition.EditionLaden(common::ProgrammOrdner(), DatenVerzeichnis, bilder ? *bilder : keineBilder,
                             AlveraSchieberName);
        if (TMenuEintrag* menu = Fenster.Hauptmenu()) Edition.menuCaptionsAnpassen(*menu);

        Tisch.set_state(100, NeuGestartet);
        Daten.BackupPackWiederherstellen();
        ZufallsStartwertAusUhr();
        AdminModus = common::RegistryWertLesen(*OptionenIni, "JAdm") == "Y";
        StartLogZeile("DropFile Register");
    });

    Block("FormCreate 4", [&] {
        StartLogZeile("Init Vars 2");
        Tisch.set_state(101, Spiel_beendet);
        InVerzeichnisWechseln(DatenVerzeichnis);
        StartLogZeile("HCrDir");
        DatenordnerAnlegen();
        StartLogZeile("HCrDir OK");

        Tisch.Spiel = TSpielSituation{};
        Daten.TempDateienLoeschen();
        common::OptionenErsteZeilePruefen(*OptionenIni);
        Daten.DenkLogsLoeschen();
        Update.UpdateVorStartInstallieren();

        // The question is asked only if the stored value is "1"; otherwise the box does not appear
        // and the buttons are not switched on here.
        if (common::RegistryWertLesen(*OptionenIni, "BetaTest") == "1" &&
            platform::messageBoxYesNo(kTitelText, "Trennen Knöpfe anzeigen?", false)) {
            TestKnoepfeSichtbar = true;
        }

        const int breite = Fenster.BildschirmBreite(), hoehe = Fenster.BildschirmHoehe();
        StartLogZeile("Schreibe Auflösung " + std::to_string(breite) + "x" + std::to_string(hoehe));
        auto& ini = *OptionenIni;
        ini.DeleteKey("ServerUpdate", "Build");
        ini.WriteInteger("Einstellungen", "Rgroup", 0);
        ini.WriteInteger("Auflösung", "W", breite);
        ini.WriteInteger("Auflösung", "H", hoehe);
        if (ini.ValueExists("Fensterpositionen", "Form1 X")) ini.EraseSection("Fensterpositionen");

        StartLogZeile("LadeSchieberEinstellungen");
        Spieler.LadeSchieberEinstellungen();
        SchieberDatenAnbinden();
        // The default is written into the file, but a value already there is left as it is.
        if (!ini.ValueExists("kvOnline", "proto")) ini.WriteString("kvOnline", "proto", "N");

        StartLogZeile("Lies_Priority");
        if (common::lies_priority(ini) > 32) {
            StartLogZeile("Prozesspriorität über normal: auf diesem System nicht gesetzt");
        }

        StartLogZeile("Shell .upd");
        // A missing entry counts as "1". Here the wish is only noted; NachErsterAnzeige carries it
        // out.
        if (ini.ReadString("UpdDateien", "Oeffnen", "1") == "1") {
            StartLogZeile("Verbinde .upd mit");
            // The desktop's type lists are read once the window is shown.
            UpdVerbindenOffen = true;
        }

        common::OptionenAufraeumen(ini);

        ini.WriteBool("Allgemein", "BackupFrage", false);
        // The text is read first, copied to "SchliessenProto" and its source key deleted further
        // down, so the next start does not take the same text again. An empty text leaves the
        // earlier copy standing.
        SchliessenProtoVorher = ini.ReadString("Duzo", "Schliessen", "");
        if (!SchliessenProtoVorher.empty()) ini.WriteString("SchliessenProto", "X", SchliessenProtoVorher);

        auto punkt = ProgrammVersion.rfind('.');
        BuildNummer = punkt == std::string::npos ? ProgrammVersion : ProgrammVersion.substr(punkt + 1);
        VersionKurzText = common::VersionKurz(ProgrammVersion);
        ini.WriteString("Ver", "L", ProgrammVersion);
        ini.WriteString("Ver", "S", VersionKurzText);
        ini.DeleteKey("Duzo", "Schliessen");
        Tisch.StaerkenLesen();
        ExpertenLog = ini.ReadBool("Log", "Experten", false);
        FehlerLog.ExpertenLogAn = ExpertenLog;
        Tisch.StichAutoRein = ini.ReadBool("Anzeige", "stichautorein", false);
        Tisch.VomTischNehmenZeit = ini.ReadInteger("KSpeed", "VomTischNehmen", 750);

        // The installation version and day are written only while they are empty, so they keep the
        // values of the first start that got this far. The day is stored as a day number, not as a
        // date text.
        const int heute = TagNummer(Uhr.LokaleZeit());
        if (common::RegistryWertLesen(ini, "InstVer").empty())
            common::RegistryWertSchreiben(ini, "InstVer", ProgrammVersion);
        if (common::RegistryWertLesen(ini, "InstDat").empty())
            common::RegistryWertSchreiben(ini, "InstDat", std::to_string(heute));
    });
    // This is a separate block so that it runs even if the one above broke off. An InstDat that is
    // empty or not a whole number is replaced by today's day number.
    Block("FormCreate 4", [&] {
        if (!IstZahl(common::RegistryWertLesen(*OptionenIni, "InstDat"))) {
            common::RegistryWertSchreiben(*OptionenIni, "InstDat",
                                          std::to_string(TagNummer(Uhr.LokaleZeit())));
        }
    });

    Block("FormCreate 5", [&] {
        auto& ini = *OptionenIni;
        // "I" keeps the version that was stored first. "Neu" is therefore true only in the start
        // that writes "I" and false from the next one on.
        if (!ini.ValueExists("Ver", "I")) {
            ini.WriteString("Ver", "I", ProgrammVersion);
            ini.WriteBool("Ver", "Neu", true);
        } else {
            ini.WriteBool("Ver", "Neu", false);
        }
        StartLogZeile("Lade_PersSchieber");
        Daten.PersSchieberLaden();
        StartLogZeile("LadeStruktur");
        Fenster.MenuShortcutsLaden();

        // The old folder has to be read here, because "InstDir" is overwritten with the program
        // folder further down in this block.
        const std::string instDir = common::RegistryWertLesen(ini, "InstDir");
        // Results are taken over only while no version is stored; that entry is written later in
        // this block. An installation folder different from the data folder is considered first,
        // and optionen.old only if that does not apply.
        if (!ini.ValueExists("VersionsInformation", "Version")) {
            std::error_code ec;
            // Two tests must both find the folders different. equivalent also answers false on an
            // error, for instance when a folder is gone, so the comparison of the path texts is
            // needed as well.
            if (!instDir.empty() && !fs::equivalent(instDir, DatenVerzeichnis, ec) &&
                common::PfadImOrdner(instDir, "") != DatenVerzeichnis) {
                common::ResultateUebernehmen(ini, 0);
            } else if (fs::exists(DatenVerzeichnis + "optionen.old", ec)) {
                common::ResultateUebernehmen(ini, 1);
            }
        }

        ini.WriteBool("Allgemein", "gezeigt", false);
        // This counts the starts that reach this line: a missing entry reads as 0 and becomes 1.
        ini.WriteInteger("Allgemein", "AnzSt", ini.ReadInteger("Allgemein", "AnzSt", 0) + 1);
        common::OptionenVorgaben(ini);
        ini.DeleteKey("kvOnline", "Error");
        ini.WriteBool("Allgemein", "Share", false);
        KartenProtokoll = ini.ReadBool("Proto", "Karten", false);
        Fenster.CoiffeurBankLaden();
        Daten.UpdateDateienMerken();

        common::RegistryWertSchreiben(ini, "InstDir", common::ProgrammOrdner());
        for (const char* datei : {"optionen.old", "jassbank.inf", "jassbank.dat"})
            Daten.DeinstallDateiMerken(datei);
        Tisch.Modus = KeinSpiel;
        InVerzeichnisWechseln(DatenVerzeichnis);
        Daten.SpielerDateienAnlegen();

        ini.ReadBool("Coiffeur_E", "Spielstand", false);
        // The three values are read with their defaults and written back below, so afterwards they
        // stand in the file even if they were missing before.
        const int differenzler = ini.ReadInteger("Turnier", "Differenzler", 8);
        const int plusminus = ini.ReadInteger("Turnier", "Plusminus", 7);
        const int sticheln = ini.ReadInteger("Turnier", "Sticheln", 50);
        bool expressWeis = false;
        Dienste.ExpressWeisAktiv(ini, expressWeis);
        ini.WriteString("VersionsInformation", "Version", VersionKurzText);
        // Only the exact text "YES" turns this on; a missing entry or any other spelling means
        // off.
        ImmerOben = ini.ReadString("Einstellungen", "Always on top", "") == "YES";
        Fenster.ImmerObenSetzen(ImmerOben);
        ini.WriteInteger("Turnier", "Differenzler", differenzler);
        ini.WriteInteger("Turnier", "Plusminus", plusminus);
        ini.WriteInteger("Turnier", "Sticheln", sticheln);
        // The card order lives in the settings file alone: the menu writes it there at once.
        const std::string ordnung = ini.ReadString("Einstellungen", "Ordnung", "MACHT");
        // An unknown order such as "XYZ" is replaced in the file. A missing entry passes through
        // its default "MACHT" and is not written.
        if (ordnung != "AS6" && ordnung != "N6AS" && ordnung != "MACHT")
            ini.WriteString("Einstellungen", "Ordnung", "MACHT");
        if (!ini.ValueExists("Einstellungen", "Spielstaerke"))
            ini.WriteString("Einstellungen", "Spielstaerke", "gut");

        // These are starting values; after a successful start, the first FormShow replaces them
        // with the stored settings.
        KartenZeit = 100;
        KartenIntervallWert = 800;
        StartZeit = Dienste.SystemzeitUTC();

        // A failed start hides the window and requests the end of the program, but it does not
        // leave the method: the deinstall entries below and the next block still run.
        if (StartAnzeige()) {
            StartErfolgreich = true;
        } else {
            Fenster.Verstecken();
            StartErfolgreich = false;
            BeendenAngefordert = true;
        }
        for (const char* datei : {"deinst.txt", "kvLog.txt", "mh2.dat"}) Daten.DeinstallDateiMerken(datei);
        Daten.DeinstallDateiMerken(common::WerteDateiPfad());
        common::DeinstallListeUebernehmen(OptionenDienste);
    });
    OptionenSchreiben("Create > option.UpdateFile 2", "ERR option.UpdateFile 2");

    Block("FormCreate 6", [&] {
        Daten.UnfertigesSpielFortsetzen();
        DateiLoeschen(DatenVerzeichnis + "titt0.jpg");
        StartLogZeile("AlteDateienLoeschen");
        // An update package too old to keep goes before the start may install it, a problem
        // report's pictures before a report can be made; the other old files wait until the
        // window shows (see kAlteDateien).
        AlteDateienAufraeumen(true);
        // The flag leaves the second half of the clean-up to NachErsterAnzeige.
        AlteDateienOffen = true;
        StartLogZeile("AlteDateienLoeschen END");

        BefehlPosten(HWM_ONLINESOCKETVERBINDEN, 0);
        if (Einzelstart) Einzelstart->FensterHandleMerken(Handle);
        Tisch.Geber.Verteilungen.KartenverteilungErzeugen(99, 1, Tisch.Spiel, Tisch.RegelnAktuell(),
                                                          Tisch.GebenKontext);
        Tisch.SetzeStatusBox(Edition.Produktname() + "   Version " + ProgrammVersion);
        auto pos = common::LadeFensterposition(*OptionenIni, "TavolinaForm", -1, -1, {794, 530},
                                               {Fenster.BildschirmBreite(), Fenster.BildschirmHoehe()});
        Fenster.Platzieren(pos.X, pos.Y);

        StartLogZeile("kvOnlineFensterSuchen");
        const bool vonOnline = Kommandozeile.VonOnlineGestartet();
        StartLogZeile(std::string("Von kvonline gestartet=") + (vonOnline ? "1" : "0"));
        Netz.OnlineFensterSuchen();
        OnlineMenuesZeigen();
        // If the online client started the program, the update check and the update notice are
        // left out.
        if (!vonOnline) {
            StartLogZeile("HWM_PROGRAMMAUFRUFDURCH_UPDCHECK");
            BefehlPosten(HWM_PROGRAMMAUFRUFDURCH_UPDCHECK, 0);
            StartLogZeile("Eventuell liegt ein Update bereit...");
            platform::PostMessage(Handle, WM_UPDATEMELDUNG, 1, 0);
        }
    });
    OptionenSchreiben("Create > option.UpdateFile 3", "ERR option.UpdateFile 3");

    if (OptionenIni && OptionenIni->ReadBool("Screen", "Wechseln", false)) {
        StartLogZeile("Bildschirmmodus wechseln: auf diesem System nicht verfügbar");
    }
    StartLogZeile("Form Create END");
    // The start log ends here, so start steps that belong in it must come before this line.
    StartLog.Schliessen();
}

namespace {

// The menu bar's captions end in blanks that space the titles out; a caption is named without them.
void MenuEintraegeSichtbar(TMenuEintrag& menu, const std::string& caption, bool sichtbar) {
    // The search goes through all levels and does not stop at the first hit, so several entries
    // with the same caption are switched together. The '&' is part of the comparison.
    for (int i = 0; i < menu.Anzahl(); ++i) {
        TMenuEintrag& e = menu.Eintrag(i);
        // The blanks are removed from a copy; the caption in the menu keeps its spacing.
        std::string c = e.Caption();
        while (!c.empty() && c.back() == ' ') c.pop_back();
        if (c == caption) e.SetVisible(sichtbar);
        MenuEintraegeSichtbar(e, caption, sichtbar);
    }
}

}  // namespace

void TTavolinaForm::MenuSichtbar(const std::string& caption, bool sichtbar) {
    // Without a main menu there is nothing to switch, and the call has no effect.
    if (TMenuEintrag* menu = Fenster.Hauptmenu()) MenuEintraegeSichtbar(*menu, caption, sichtbar);
}

void TTavolinaForm::OnlineMenuesZeigen() {
    // This method only shows the entries. Without a connection it leaves their visibility
    // unchanged and does not hide them.
    if (!Netz.IstOnlineVerbunden()) return;
    MenuSichtbar("&Duzo!", true);
    MenuSichtbar("&Internet-Duzo", true);
}

// A missing settings object is passed over silently. On a failure the given text goes to the start
// log first, and the exception is then thrown on so that the block deals with it under its tag.
void TTavolinaForm::OptionenSchreiben(const char* tag, const char* logText) {
    Block(tag, [&] {
        try {
            if (OptionenIni) OptionenIni->UpdateFile();
        } catch (...) {
            StartLogZeile(logText);
            throw;
        }
    });
}

// The result becomes StartErfolgreich in FormCreate. A false from TischEinrichten has already been
// reported there, so it is passed on without a second box; the catch below is for failures
// elsewhere in this method.
bool TTavolinaForm::StartAnzeige() {
    try {
        // The desktop link is made only if the setting is on and no user was named on the command
        // line. Its own block keeps a failed link from ending the start.
        if (OptionenIni && OptionenIni->ReadBool("Anzeige", "Link auf Desktop", false) &&
            Kommandozeile.Benutzer.empty()) {
            Block("proc machelink", [&] { DesktopLinkMachen(Edition.Produktname()); });
        }
        if (!TischEinrichten()) return false;
        Fenster.TrumpfZeichenZeigen(9, 1);
        return true;
    } catch (...) {
        platform::messageBoxError(kTitelText, "Fehler aufgetreten.");
        BeendenAngefordert = true;
        return false;
    }
}

// TischEinrichtenSchritt holds the number of the step that is running, so it must be set before
// the work it stands for. If SpielerPflegen throws, for example, the log and the box name step 2.
bool TTavolinaForm::TischEinrichten() {
    TischEinrichtenSchritt.clear();
    try {
        TischEinrichtenSchritt.assign(1, '1');
        StartFehler = false;
        Dienste.SetzeSpielmodus(2);
        Tisch.Spielmodus = 2;
        TischEinrichtenSchritt.assign(1, '2');
        Dienste.MeldungsDateienZeigen();
        Daten.SpielerPflegen();
        // The results of the named player's matches, the rankings and the saved hands go here.
        Tisch.Wertung.DatenOrdner = DatenVerzeichnis;
        Tisch.Wertung.Produkt = Edition.Produktname();
        Tisch.set_state(102, Fertig);
        TischEinrichtenSchritt.assign(1, '3');
        TischEinrichtenSchritt.assign(1, '4');
        TischBitmapDa = true;
        // BuildNummer must already be set at this point; FormCreate derives it in an earlier
        // block.
        Fenster.VersionsAnzeigeSetzen(Edition.Produktname() + " " + BuildNummer);
        TischEinrichtenSchritt.assign(1, '5');
        return true;
    } catch (...) {
        FehlerLog.FehlerLoggen("starteinst s=" + TischEinrichtenSchritt);
        platform::messageBoxError(
            kTitelText, "Kann das Programm nicht starten.\nFehler bei Schritt " + TischEinrichtenSchritt);
        StartFehler = true;
        return false;
    }
}

// Work put off during FormCreate is done here. Each flag is cleared before its work begins, so a
// failure or a second call does not start it again, and the two jobs do not depend on each other.
void TTavolinaForm::NachErsterAnzeige() {
    if (AlteDateienOffen) {
        AlteDateienOffen = false;
        Block("AlteDateienLoeschen", [&] { AlteDateienAufraeumen(false); });
    }
    if (!UpdVerbindenOffen) return;
    UpdVerbindenOffen = false;
    Block("Verbinde .upd", [&] { Update.DateiTypVerbinden("upd"); });
}

void TTavolinaForm::FormShow() {
    if (Fenster.Sichtbar()) Fenster.FokusSetzen();
    // The stored settings are read only at the first show and only after a successful start. Later
    // shows just repaint and put the window in its place.
    const bool erste = !ErsteAnzeigeErledigt;
    if (erste && StartErfolgreich && OptionenIni) {
        auto& ini = *OptionenIni;
        Kartensatz = ini.ReadInteger("Kartensatz", "Nummer", 1);
        Fenster.NamensFeldSetzen(ini.ReadString("Allgemein", "Name", "Ihr Name"));
        KartenZeit = ini.ReadInteger("Anzeige", "KartenTime", 69);
        // The interval is capped at 4000: a stored 9000 becomes 4000, while a missing entry gives
        // 200.
        KartenIntervallWert = std::min(ini.ReadInteger("Anzeige", "KartenIntervall", 200), 4000);
        // Only the card sets 1 and 2 are accepted; a stored 3 falls back to 1.
        if (Kartensatz != 1 && Kartensatz != 2) Kartensatz = 1;
        // The table gets the values only after they have been read and limited, so both sides hold
        // the same numbers.
        Tisch.KartenTempo = KartenZeit;
        Tisch.KartenIntervall = KartenIntervallWert;
    }
    // The first show is marked as done even if the start failed, so the command below is posted
    // once at most.
    if (erste) {
        ErsteAnzeigeErledigt = true;
        BefehlPosten(HWM_ZEIGENONLINE, 0);
    }
    MalenUnterdrueckt = false;
    Fenster.NeuZeichnen();
    if (Kommandozeile.VonOnlineGestartet()) Fenster.DuzoFensterHinterOnlineClient();
}

}  // namespace duzo::shell
