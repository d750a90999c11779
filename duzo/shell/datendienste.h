#pragma once
// Data-file services around the start and the end of the program.

#include <string>

#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

// Data-file services around the start and the end: temporary files and the deinstall
// bookkeeping, the players' files, the backup pack, the rankings, result posting, resumption
// and the problem reports.
class TDatenDienste : public TDeinstallListe {
  public:
    virtual ~TDatenDienste() = default;
    virtual void ProgrammDatenKopieren() {}
    virtual void TempDateienLoeschen() {}
    virtual void TempDateiMerken(const std::string& /*name*/) {}
    virtual void UpdateDateienMerken() {}
    virtual void DenkLogsLoeschen() {}
    virtual void BackupPackWiederherstellen() {}
    virtual void BackupPackSchreiben() {}
    virtual void BackupPackLoeschen() {}
    virtual void SpielerDateienAnlegen() {}
    virtual void PersSchieberLaden() {}
    virtual void WertungenSchreiben() {}
    virtual void UnfertigesSpielFortsetzen() {}
    virtual bool ResultatePostenLaeuft() { return false; }
    virtual void ResultatePostenStarten(int /*server*/) {}
    virtual void ResultatePostenAbbrechen() {}
    virtual void TechInfoDateienSenden(const std::string& /*weg*/, bool /*fragen*/) {}
    virtual bool DatenGeloescht() { return false; }
    virtual bool Deinstalliert() { return false; }
};

}  // namespace duzo::shell
