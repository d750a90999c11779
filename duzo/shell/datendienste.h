#pragma once
// The data-file services around the start and the end of the program: the deinstall list and the
// temporary files, the local players' files, the personal Schieber variants, the rankings written
// at the close, the backup pack, result posting, resumption and the problem reports.

#include <string>

#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

class TDatenDienste : public TDeinstallListe {
  public:
    ~TDatenDienste() override = default;
    // Program files the data folder needs a copy of.
    virtual void ProgrammDatenKopieren() = 0;
    virtual void TempDateienLoeschen() = 0;
    virtual void TempDateiMerken(const std::string& name) = 0;
    // A file of the data folder (name relative to it), when there: registered, then deleted.
    virtual void DateiImDatenordnerLoeschen(const std::string& name) = 0;
    // The files an installer wrote (updatedfiles.txt) go on the deinstall list.
    virtual void UpdateDateienMerken() = 0;
    virtual void DenkLogsLoeschen() = 0;
    virtual void BackupPackWiederherstellen() = 0;
    virtual void BackupPackSchreiben() = 0;
    virtual void BackupPackLoeschen() = 0;
    // top20fi.res and halloff.res with their default records when missing.
    virtual void SpielerDateienAnlegen() = 0;
    // The start's upkeep of players.res: old values expire, empty records go.
    virtual void SpielerPflegen() = 0;
    // The names of the three personal Schieber variants into the menu.
    virtual void PersSchieberLaden() = 0;
    // The overall, discipline and Schieber rankings, written at the close.
    virtual void WertungenSchreiben() = 0;
    virtual void UnfertigesSpielFortsetzen() = 0;
    virtual bool ResultatePostenLaeuft() = 0;
    virtual void ResultatePostenStarten(int server) = 0;
    virtual void ResultatePostenAbbrechen() = 0;
    virtual void TechInfoDateienSenden(const std::string& weg, bool fragen) = 0;
    // The deinstall: every file and folder the program made in the data folder goes, with its
    // registry key, its file association and its desktop link.
    virtual void AlleDatenLoeschen() = 0;
    // The deinstall removed the data: the close keeps no copies.
    virtual bool DatenGeloescht() = 0;
    virtual bool Deinstalliert() = 0;
};

}  // namespace duzo::shell
