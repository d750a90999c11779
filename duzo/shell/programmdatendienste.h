#pragma once
// The program's data-file services: the deinstall list in the options file, the local players'
// files, the personal Schieber variants in the menu and the rankings written at the close. The
// steps of subsystems not built here are one line each, naming their owner.

#include <memory>
#include <string>

#include "duzo/shell/datendienste.h"
#include "duzo/shell/deinstallation.h"
#include "duzo/shell/resultatposten.h"

namespace duzo::shell {

class TTavolinaForm;

// The default name of the records of top20fi.res and halloff.res.
inline constexpr const char* kStandardSpielerName = "Jassfreak";

class TProgrammDatenDienste : public TDatenDienste {
  public:
    // Only remembers the program object: its members are not built yet when it makes this.
    explicit TProgrammDatenDienste(TTavolinaForm& form);
    ~TProgrammDatenDienste() override;

    void DeinstallDateiMerken(const std::string& pfad) override;
    void ProgrammDatenKopieren() override;
    void TempDateienLoeschen() override;
    void TempDateiMerken(const std::string& name) override;
    void DateiImDatenordnerLoeschen(const std::string& name) override;
    void UpdateDateienMerken() override;
    void DenkLogsLoeschen() override;
    void BackupPackWiederherstellen() override;
    void BackupPackSchreiben() override;
    void BackupPackLoeschen() override;
    void SpielerDateienAnlegen() override;
    void SpielerPflegen() override;
    void PersSchieberLaden() override;
    void WertungenSchreiben() override;
    void UnfertigesSpielFortsetzen() override;
    bool ResultatePostenLaeuft() override;
    void ResultatePostenStarten(int server) override;
    void ResultatePostenAbbrechen() override;
    void TechInfoDateienSenden(const std::string& weg, bool fragen) override;
    void AlleDatenLoeschen() override;
    bool DatenGeloescht() override;
    bool Deinstalliert() override;

    // The online client's state (its text command "KVONLINESTATUS&"): 0 starts a posting run
    // through command 12, any other value ends a post under way.
    void ResultatePosten(int n);
    // The tournament results' queues and their posting thread (made with the options file).
    TResultatPosten& Posten();

    // The setup's backup disks in the temporary folder go (the deinstall, when [Allgemein]
    // BackupDisk is on).
    void SetupBackupLoeschen();

  private:
    // The result and ranking files the table wrote into the data folder go on the deinstall list.
    void ResultatDateienMerken();
    // Logs a line of a list that was skipped because it leads out of its folder.
    TAbgelehnt Abgelehnt(const std::string& tag);
    class TPostenAnbindung;
    class TTechInfoAnbindung;
    TTavolinaForm& F;
    std::unique_ptr<TPostenAnbindung> FPostenAnbindung;
    std::unique_ptr<TTechInfoAnbindung> FTechInfoAnbindung;
    std::unique_ptr<TResultatPosten> FPosten;
    // After one failed registration no further one is tried in this run.
    bool FRegistrierungFehlgeschlagen = false;
    // The pack of the last run came out whole (or there was none): only then does the close pack.
    bool FAuspackenOk = false;
    bool FDatenGeloescht = false;
    bool FDeinstalliert = false;
};

}  // namespace duzo::shell
