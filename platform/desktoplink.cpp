/*
 * Writes and removes ".desktop" files in the user's desktop folder. Creating and deleting both
 * take the file's path from desktopLinkPath, so the same name reaches the same file. Text from the
 * caller passes through oneLine before it is written, since a line break would begin a new key.
 */
#include "platform/desktoplink.h"

#include "common/anwendungsdatendir.h"
#include "platform/process.h"

#include <filesystem>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A value of a desktop entry must stay on its line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

// "a/b" becomes "a_b.desktop" and an empty name "_.desktop". Different names can therefore share a
// file: "a/b" and "a_b" do.
std::string desktopLinkPath(const std::string& name) {
    std::string file = oneLine(name);
    for (char& c : file)
        if (c == '/') c = '_';
    if (file.empty() || file == "." || file == "..") file = "_" + file;
    return common::SpezialOrdner(common::CSIDL_DESKTOPDIRECTORY) + "/" + file + ".desktop";
}

std::string desktopExecArgument(const std::string& argument) {
    // Exec quoting puts a backslash before " ` $ and \; the value's own escaping then doubles
    // every backslash. A literal % is written twice.
    std::string quoted = "\"";
    // In the file a backslash becomes four, a$b becomes a\\$b, and 50% becomes 50%%.
    for (char c : oneLine(argument)) {
        if (c == '\\')
            quoted += "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += std::string("\\\\") + c;
        else if (c == '%')
            quoted += "%%";
        else
            quoted += c;
    }
    return quoted + "\"";
}

bool DesktopVerknuepfungAnlegen(const std::string& ziel, const std::string& argumente,
                                const std::string& name) {
    try {
        const std::string desktop = common::SpezialOrdner(common::CSIDL_DESKTOPDIRECTORY);
        std::error_code ec;
        if (desktop.empty() || !fs::is_directory(desktop, ec)) return false;
        std::string exec = desktopExecArgument(ziel);
        // Arguments are split first and then quoted one by one, so a blank inside a quoted group
        // stays within its argument.
        for (const std::string& a : splitCommandLine(argumente)) {
            exec += ' ';
            exec += desktopExecArgument(a);
        }
        const std::string path = desktopLinkPath(name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << "[Desktop Entry]\n"
                << "Type=Application\n"
                << "Name=" << oneLine(name) << "\n"
                << "Exec=" << exec << "\n"
                << "Path=" << oneLine(fs::path(ziel).parent_path().string()) << "\n"
                << "Terminal=false\n";
            // Closing flushes the buffer, so a write that fails only then still shows in the
            // stream's state checked next.
            out.close();
            if (!out) return false;
        }
        // Desktops start only links that are marked executable.
        fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
        return !ec;
    } catch (...) {
        return false;
    }
}

void DesktopVerknuepfungLoeschen(const std::string& name) {
    std::error_code ec;
    fs::remove(desktopLinkPath(name), ec);
}

}  // namespace platform
