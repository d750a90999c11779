#pragma once
// The installer's view of Linux: running programs from /proc, programs started from an
// argument list, and the series counter in the registry stand-in of the data folder.

#include "patcher/updateanzeige.h"

namespace patcher {

class LinuxUpdateSystem : public UpdateSystem {
  public:
    bool IsProcessRunning(const std::string& programm) override;
    bool ProgrammStarten(const std::vector<std::string>& argumente,
                         const std::string& arbeitsOrdner) override;
    std::string ReadRegString(const std::string& pfad) override;
    void WriteRegString(const std::string& pfad, const std::string& wert) override;
};

}  // namespace patcher
