#pragma once
// The installer window's logic: it waits until no program of the suite runs, takes the
// game program's hand-over from update.txt, applies the package (only with the publisher's
// signature, which it checks itself), records what it did and, when it closes, starts the
// program named in the hand-over. The Qt window only paints it and forwards clicks, drops and
// timer ticks.

#include <string>
#include <vector>

#include "patcher/doupdate.h"

namespace patcher {

// The installer's data folder: its own folder when that holds "kvOnline/werte.txt"
// (portable installation), else the application-data folder + "Zavudorude/".
std::string PatcherDatenVerzeichnis(const std::string& eigenerOrdner);

class TUpdateForm {
  public:
    TUpdateForm(TPatcher& patcher, std::string datenOrdner);

    void FormCreate();
    void Timer1Timer();
    bool PrepareAutoUpdate();
    void GoBtnClick();
    void SetChangesFile(const std::string& pfad);  // and ChangesFileChange
    bool FormCloseQuery();
    void FormDestroy();
    void DropFileTarget1Drop(const std::vector<std::string>& dateien);
    void CheckDroppedFile(const std::string& pfad);
    bool IsGameRunning();

    // The program named in the hand-over, as an argument list, when it is one of the
    // suite's programs in the program folder; empty otherwise.
    std::vector<std::string> StartbaresProgramm() const;

    static const std::vector<std::string>& Memo1();

    int UpdateVerzoegerung = 3;
    bool UpdateGestartet = false;
    // A package is being applied right now (the progress window lets clicks through).
    bool UpdateLaeuft = false;
    std::string StarteNachUpdate;

    std::string ChangesFile;
    std::string TargetDirectory;  // the target folder list's folder
    bool GoBtnEnabled = false;
    bool Timer1Enabled = true;
    bool DropEnabled = false;

    TPatcher& Patcher;
    const std::string DatenOrdner;  // ends in "/"
};

}  // namespace patcher
