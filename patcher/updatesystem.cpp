/*
 * Answers the update logic's questions to the system by passing them to the platform layer. The
 * calls share no state, so their order does not matter here. The counter methods split one path
 * into key and value name and put the root key in front, so callers pass paths without it.
 */
#include "patcher/updatesystem.h"

#include <algorithm>

#include "common/texte.h"
#include "patcher/cmdlineupdate.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace patcher {

namespace {
// The counter lives under HKEY_LOCAL_MACHINE, as the batch call names it.
const std::string WURZEL = "HKEY_LOCAL_MACHINE\\";
}  // namespace

bool LinuxUpdateSystem::IsProcessRunning(const std::string& programm) {
    try {
        const auto laufend = platform::runningPrograms();
        return std::any_of(laufend.begin(), laufend.end(), [&](const platform::RunningProgram& p) {
            // Entries without a path are skipped, and case is ignored, as the interface promises.
            return !p.executable.empty() && common::GleichOhneGross(p.executable, programm);
        });
    } catch (...) {
        return false;
    }
}

bool LinuxUpdateSystem::ProgrammStarten(const std::vector<std::string>& argumente,
                                        const std::string& arbeitsOrdner) {
    if (argumente.empty()) return false;
    // The first argument is the program and the rest are its parameters; a negative result means
    // that the start failed.
    return platform::startProgram(argumente[0],
                                  std::vector<std::string>(argumente.begin() + 1, argumente.end()),
                                  arbeitsOrdner) >= 0;
}

std::string LinuxUpdateSystem::ReadRegString(const std::string& pfad) {
    std::string schluessel, name;
    // With the split at the last backslash, "A\B\Nr" names the value "Nr" under
    // "HKEY_LOCAL_MACHINE\A\B".
    SplitRegPath(pfad, schluessel, name);
    return platform::Registry::readString(WURZEL + schluessel, name);
}

void LinuxUpdateSystem::WriteRegString(const std::string& pfad, const std::string& wert) {
    std::string schluessel, name;
    SplitRegPath(pfad, schluessel, name);
    platform::Registry::writeString(WURZEL + schluessel, name, wert);
}

}  // namespace patcher
