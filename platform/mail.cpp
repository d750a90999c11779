/*
 * Finds xdg-email in $PATH, turns a message into its argument list and starts the program with it.
 * sendMail joins these steps, while mailProgramAvailable runs the search alone. mailAsText stands
 * apart and needs no program, and nothing here keeps state between calls.
 */
#include "platform/mail.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "platform/process.h"

namespace platform {

namespace fs = std::filesystem;

std::string findInPath(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // Empty and relative entries are skipped, so with "/opt/a:.:/usr/bin" only "/opt/a" and
        // "/usr/bin" are searched and the current folder cannot supply the program.
        if (folder.empty() || folder.front() != '/') continue;
        const std::string candidate = (fs::path(folder) / program).string();
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::vector<std::string> xdgEmailArguments(const MailMessage& message) {
    std::vector<std::string> arguments{"--utf8"};
    if (!message.subject.empty()) arguments.insert(arguments.end(), {"--subject", message.subject});
    if (!message.body.empty()) arguments.insert(arguments.end(), {"--body", message.body});
    for (const std::string& file : message.attachments) arguments.insert(arguments.end(), {"--attach", file});
    for (const std::string& to : message.to)
        if (!to.empty() && to.front() != '-') arguments.push_back(to);
    return arguments;
}

bool mailProgramAvailable() {
    return !findInPath("xdg-email").empty();
}

MailResult sendMail(const MailMessage& message) {
    // The attachments are checked before the program is looked up, so a missing file is reported
    // even where there is no xdg-email.
    for (const std::string& file : message.attachments) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return MailResult::AttachmentNotFound;
    }
    const std::string program = findInPath("xdg-email");
    if (program.empty()) return MailResult::NotAvailable;
    return startProgram(program, xdgEmailArguments(message), fs::current_path().string()) > 0
               ? MailResult::HandedOver
               : MailResult::NotAvailable;
}

std::string mailAsText(const MailMessage& message) {
    std::string text;
    for (const std::string& to : message.to) text += "An: " + to + "\n";
    text += "Betreff: " + message.subject + "\n";
    for (const std::string& file : message.attachments) text += "Anhang: " + file + "\n";
    // The extra line break leaves a blank line between the head and the body, also when the body
    // is empty.
    return text + "\n" + message.body + "\n";
}

}  // namespace platform
