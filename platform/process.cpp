/*
 * Asks the system about processes, memory and user rights, and starts programs through QProcess.
 * openDocument builds on startProgram, and freeMemoryPercent on memoryStatus. No results are kept
 * between calls, so an answer is a snapshot that may be out of date at once.
 */
#include "platform/process.h"

#include "common/befehlszeile.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

long long startProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder) {
    return startProgram(program, arguments, workingFolder, {});
}

long long startProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingFolder,
                       const std::vector<std::pair<std::string, std::string>>& environment) {
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    std::string folder = workingFolder;
    // A bare name such as xdg-open has no parent path, so the folder stays empty here;
    // openDocument passes one itself.
    if (folder.empty()) folder = fs::path(program).parent_path().string();
    QProcess p;
    p.setProgram(QString::fromStdString(program));
    p.setArguments(args);
    p.setWorkingDirectory(QString::fromStdString(folder));
    if (!environment.empty()) {
        // Starts from our own environment, because setProcessEnvironment replaces the whole set; a
        // name already present gets the new value.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, wert] : environment)
            env.insert(QString::fromStdString(name), QString::fromStdString(wert));
        p.setProcessEnvironment(env);
    }
    qint64 pid = -1;
    if (!p.startDetached(&pid)) return -1;
    return pid;
}

bool openDocument(const std::string& pathOrAddress) {
    if (pathOrAddress.empty()) return false;
    // A name starting with "-" would be read as an option of xdg-open.
    const bool address =
        pathOrAddress.find("://") != std::string::npos || pathOrAddress.rfind("mailto:", 0) == 0;
    std::string target = pathOrAddress;
    if (!address) {
        std::error_code ec;
        // An absolute path begins with a slash: -a.pdf in /tmp becomes /tmp/-a.pdf and is no
        // longer taken for an option.
        target = fs::absolute(pathOrAddress, ec).string();
        if (ec) return false;
    } else if (target.front() == '-') {
        return false;
    }
    return startProgram("xdg-open", {target}, fs::current_path().string()) > 0;
}

std::vector<RunningProgram> runningPrograms() {
    std::vector<RunningProgram> programs;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Process folders in /proc have all-digit names; entries such as self or meminfo are
        // skipped, which also keeps stoll from meeting text it cannot convert.
        if (name.empty() || !std::all_of(name.begin(), name.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        RunningProgram p;
        p.pid = std::stoll(name);
        std::ifstream comm(it->path() / "comm");
        if (!std::getline(comm, p.name)) continue;  // gone meanwhile
        std::error_code linkError;
        // The link of another user's process is often unreadable; with the error code the call
        // gives an empty path instead of throwing.
        p.executable = fs::read_symlink(it->path() / "exe", linkError).string();
        programs.push_back(std::move(p));
    }
    return programs;
}

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    return common::BefehlszeileZerlegen(commandLine);
}

MemoryStatus memoryStatus() {
    MemoryStatus m;
    std::ifstream info("/proc/meminfo");
    std::string name, unit;
    long long value = 0;
    while (info >> name >> value >> unit) {
        // The file counts in kB: a MemTotal of 2048 kB becomes 2097152 bytes.
        if (name == "MemTotal:") m.total = value * 1024;
        if (name == "MemAvailable:") m.available = value * 1024;
        if (name == "SwapTotal:") m.swapTotal = value * 1024;
        if (name == "SwapFree:") m.swapFree = value * 1024;
    }
    return m;
}

int freeMemoryPercent() {
    const MemoryStatus m = memoryStatus();
    if (m.total <= 0) return 100;
    // With 1000 in total and 250 available, 750 are in use, which is 75 percent and leaves 25. The
    // min keeps the share in use from going negative should available exceed the total.
    const long long inUse = (m.total - std::min(m.available, m.total)) * 100 / m.total;
    return 100 - static_cast<int>(inUse);
}

bool userIsAdministrator() {
    if (geteuid() == 0) return true;
    // With size 0 getgroups only counts, which gives the size of the buffer for the second call;
    // if that one fails with -1, the loop does not run.
    const int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int m = getgroups(n, groups.data());
    for (int i = 0; i < m; ++i) {
        const group* g = getgrgid(groups[static_cast<std::size_t>(i)]);
        if (!g || !g->gr_name) continue;
        const std::string name = g->gr_name;
        if (name == "sudo" || name == "wheel" || name == "admin") return true;
    }
    return false;
}

}  // namespace platform
