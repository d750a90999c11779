#pragma once
// The association of a file extension (the update packages, ".upd") with the game program, the
// freedesktop way: a MIME type of ours for the extension (shared-mime-info XML under
// $XDG_DATA_HOME/mime/packages), our desktop entry naming it ($XDG_DATA_HOME/applications), and
// the desktop's default handler set with xdg-mime. Only when the user's settings allow it, and
// never over a program that is not an update program or ours.

#include <functional>
#include <string>
#include <vector>

namespace common {
class TIniDatei;
}

namespace duzo::shell {

// Runs a helper program of the desktop with its arguments (never through a shell); false when it
// could not be started.
using THelferStart =
    std::function<bool(const std::string& programm, const std::vector<std::string>& argumente)>;
// The platform's detached process start.
THelferStart SystemHelferStart();

std::string DateiTypMime(const std::string& endung);
std::string DateiTypDesktopDatei(const std::string& endung);

// [Allgemein] UPDFilesMitDuzoOeffnen (default "JA"); a "JA" is written back so the key is present.
bool UpdDateienMitDuzoOeffnen(common::TIniDatei& optionen);

// The command of the program that opens files of the extension now (its Exec without the field
// codes and quotes), the name of its desktop entry when that cannot be found, empty when none.
std::string AssoziierterBefehl(const std::string& endung);

// Associates the extension with the program when the settings allow it and the current handler
// is none, an update program or ours; true when the association was written.
bool DateiTypVerbinden(common::TIniDatei& optionen, const std::string& endung, const std::string& programm,
                       const THelferStart& helfer);
// Removes our association of the extension (the deinstall); a foreign handler is left alone.
void AssoziationEntfernen(common::TIniDatei& optionen, const std::string& endung, const THelferStart& helfer);

}  // namespace duzo::shell
