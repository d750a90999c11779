#pragma once
// Mail to the user's mail program: the message with its recipients, subject, text and attachments
// goes to xdg-email as arguments (never through a shell), and the user sends it there. Where no
// mail program can be reached, the message can be kept in a text file instead.

#include <string>
#include <vector>

namespace platform {

struct MailMessage {
    std::vector<std::string> to;
    std::string subject, body;
    std::vector<std::string> attachments;  // full paths
};

enum class MailResult {
    HandedOver,          // the mail program has the message
    NotAvailable,        // no xdg-email on this system, or it could not be started
    AttachmentNotFound,  // an attachment is missing: nothing was handed over
};

// The full path of a program found in $PATH; empty when there is none.
std::string findInPath(const std::string& program);

// xdg-email's arguments for the message. A recipient that would be read as an option (it begins
// with "-") or is empty is left out.
std::vector<std::string> xdgEmailArguments(const MailMessage& message);

bool mailProgramAvailable();
MailResult sendMail(const MailMessage& message);

// The message as text (recipients, subject, attachments, then the text), to be sent by hand.
std::string mailAsText(const MailMessage& message);

}  // namespace platform
