#pragma once
// Desktop links as freedesktop ".desktop" files in the user's desktop folder (XDG_DESKTOP_DIR,
// else ~/Desktop), in place of Windows shortcuts.

#include <string>

namespace platform {

// Creates "<desktop>/<name>.desktop" that starts the target with the arguments (a command line:
// blanks separate, double quotes group) in the target's folder. False when anything fails,
// the desktop folder missing among it.
bool DesktopVerknuepfungAnlegen(const std::string& ziel, const std::string& argumente,
                                const std::string& name);
// Deletes that file; errors are ignored.
void DesktopVerknuepfungLoeschen(const std::string& name);

// The link's file for a name; "/" and line breaks in the name cannot lead out of the folder.
std::string desktopLinkPath(const std::string& name);
// One argument quoted for the Exec key of a desktop entry.
std::string desktopExecArgument(const std::string& argument);

}  // namespace platform
