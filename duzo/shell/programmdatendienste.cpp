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
#include "duzo/shell/techinfo.h"
#include "platform/messagebox.h"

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

// The posting reaches the program through this, on the GUI thread.
class TProgrammDatenDienste::TPostenAnbindung : public TNachpostenUmgebung {
  public:
    explicit TPostenAnbindung(TTavolinaForm& f) : F(f) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void FehlerMelden(const std::string& tag, const std::string& text) override {
        F.FehlerLog.FehlerMelden(tag, text);
    }
    std::string ZuletztBestaetigt(int server) override {
        return F.OptionenIni ? F.OptionenIni->ReadString("PServer" + std::to_string(server), "Zuletzt", "")
                             : "";
    }
    void ZuletztBestaetigtSetzen(int server, const std::string& wert) override {
        if (!F.OptionenIni) return;
        F.OptionenIni->WriteString("PServer" + std::to_string(server), "Zuletzt", wert);
        F.OptionenIni->UpdateFile();
    }
    void ServerAbschnittLoeschen(int server) override {
        if (F.OptionenIni) F.OptionenIni->EraseSection("PServer" + std::to_string(server));
    }
    bool AdminModus() override { return F.AdminModus; }

  private:
    TTavolinaForm& F;
};

// The problem reports reach the program through this.
class TProgrammDatenDienste::TTechInfoAnbindung : public TTechInfoUmgebung {
  public:
    explicit TTechInfoAnbindung(TTavolinaForm& f) : F(f) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void FehlerMelden(const std::string& tag, const std::string& text) override {
        F.FehlerLog.FehlerMelden(tag, text);
    }
    void StatusBoxSetzen(const std::string& text) override { F.Tisch.SetzeStatusBox(text); }
    std::string Statusblatt() override { return F.StatusblattDienst().StatusblattErstellen(); }
    bool AbbruchBild(int& fallNummer, std::string& datei) override {
        return F.FehlerLog.AbbruchBildSpeichern(fallNummer, datei);
    }
    // table network: the description window Ttechproblemform; until it exists the user agrees
    // to the report without a description
    bool BeschreibungAbfragen(std::string& beschreibung) override {
        beschreibung.clear();
        return SendenBestaetigen("Soll das technische Problem an " + F.Edition.Produktname() +
                                 " gemeldet werden?");
    }
    bool SendenBestaetigen(const std::string& text) override {
        return platform::messageBoxYesNo(F.Edition.Produktname(), text, false);
    }
    TMailDienst& Mail() override { return F.MailDienst(); }
    bool IstOnlineVerbunden() override { return F.Netz.IstOnlineVerbunden(); }
    bool SendeAnOnlineClient(int befehl, const std::string& text) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, false);
    }
    std::string OnlineBenutzerName() override { return {}; }  // online client: the user it logged in
    std::string EigenerName() override { return F.Tisch.Name(1); }
    void HauptfensterVerstecken(bool versteckt) override {
        if (versteckt) {
            F.Fenster.Minimieren();
        } else if (FVersteckt) {
            F.Fenster.DuzoFensterWiederherstellen();
        }
        FVersteckt = versteckt;
    }
    void MailGesendetMerken() override {
        if (F.OptionenIni) F.OptionenIni->WriteDateTime("TechProblem", "eMailGesendet", F.Uhr.LokaleZeit());
    }
    std::vector<std::string> FensterListe() override {
        std::vector<std::string> z{"TavolinaForm",
                                   "Visible=" + std::string(F.Fenster.Sichtbar() ? "1" : "0")};
        return z;
    }

  private:
    TTavolinaForm& F;
    bool FVersteckt = false;
};

TProgrammDatenDienste::TProgrammDatenDienste(TTavolinaForm& form)
    : F(form),
      FPostenAnbindung(std::make_unique<TPostenAnbindung>(form)),
      FTechInfoAnbindung(std::make_unique<TTechInfoAnbindung>(form)) {}

TProgrammDatenDienste::~TProgrammDatenDienste() = default;

TResultatPosten& TProgrammDatenDienste::Posten() {
    if (!FPosten) FPosten = std::make_unique<TResultatPosten>(F.DatenVerzeichnis, *FPostenAnbindung);
    // The two result servers are settings; the service's web site unless they name others.
    for (int server = 1; server <= 2; ++server)
        FPosten->Basis[server] =
            F.OptionenIni ? F.OptionenIni->ReadString("WebServer", "Resultatserver" + std::to_string(server),
                                                      EditionsText(1, 2))
                          : EditionsText(1, 2);
    return *FPosten;
}

void TProgrammDatenDienste::ResultatePosten(int n) {
    TResultatPosten& p = Posten();
    if (p.Laeuft()) {
        if (n != 0) {
            F.Netz.InfoKanalSenden("Spieler neu im Status " + std::to_string(n) + ".", 208);
            F.Netz.InfoKanalSenden("Resultate posten wird abgebrochen.", 209);
            p.Abbrechen();
        }
        return;
    }
    if (n != 0 || F.SchliessenBestaetigt) return;
    F.BefehlPosten(12, F.Uhr.GetTickCount() % 2 == 1 ? 2 : 1);
    F.Netz.InfoKanalSenden("Jetzt Resultate posten", 206);
}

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

bool TProgrammDatenDienste::ResultatePostenLaeuft() {
    return FPosten && FPosten->Laeuft();
}

void TProgrammDatenDienste::ResultatePostenStarten(int server) {
    if (F.SchliessenBestaetigt) return;
    Posten().Starten(server == 2 ? 2 : 1);
}

void TProgrammDatenDienste::ResultatePostenAbbrechen() {
    if (FPosten) FPosten->Abbrechen();
}

void TProgrammDatenDienste::TechInfoDateienSenden(const std::string& weg, bool fragen) {
    TTechInfo bericht(F.DatenVerzeichnis, *FTechInfoAnbindung, F.Edition.Produktname());
    // The problem-report script is a setting; the service's web site unless it names another.
    bericht.ProblemAdresse =
        F.OptionenIni ? F.OptionenIni->ReadString("WebServer", "Problemserver",
                                                  EditionsText(1, 2) + "/cgi-bin/kvOnlineNeu/techinfo.exe")
                      : EditionsText(1, 2) + "/cgi-bin/kvOnlineNeu/techinfo.exe";
    bericht.InfoMail = EditionsText(1, 5);
    bericht.TechInfoDateienSenden(weg, "", fragen);
}

// game program housekeeping: the deinstall removes the data
bool TProgrammDatenDienste::DatenGeloescht() {
    return false;
}

// game program housekeeping: the deinstall
bool TProgrammDatenDienste::Deinstalliert() {
    return false;
}

}  // namespace duzo::shell
