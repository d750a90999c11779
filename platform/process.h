#pragma once
// Processes: starting a program from an argument list (never through a shell), opening a
// document or address with the desktop's handler, and the list of running programs.

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Starts the program detached with the arguments as given; the working folder defaults to the
// program's folder. Returns the process id, or -1 when it could not be started.
long long startProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder = "");

// The same with variables added to the started program's environment (name, value).
long long startProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder,
                       const std::vector<std::pair<std::string, std::string>>& environment);

// Opens a file or an address with xdg-open; false when that could not be started.
bool openDocument(const std::string& pathOrAddress);

struct RunningProgram {
    long long pid = 0;
    std::string name;        // the process name (comm)
    std::string executable;  // full path of its program file, empty when not readable
};
// The user-visible processes from /proc.
std::vector<RunningProgram> runningPrograms();

// The machine's memory from /proc/meminfo, in bytes; all 0 when it cannot be read.
struct MemoryStatus {
    long long total = 0, available = 0, swapTotal = 0, swapFree = 0;
};
MemoryStatus memoryStatus();
// The share of the machine's memory still available, in percent (100 when unknown).
int freeMemoryPercent();

// Whether the user may administer the machine: root, or a member of the group sudo, wheel or admin.
bool userIsAdministrator();

// Splits a Windows-style command line into arguments: blanks separate, double quotes group.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

}  // namespace platform
