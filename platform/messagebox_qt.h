#pragma once
// The Qt side of the message boxes, for the window code and its tests.

#include <QMessageBox>

#include <memory>
#include <string>

namespace platform {

enum class MessageBoxKind { Error, Information, Warning, Question };

// The box as it is shown: the icon of its kind, OK or Yes/No (the default as given), texts of
// the buttons in the application's language.
std::unique_ptr<QMessageBox> makeMessageBox(MessageBoxKind kind, const std::string& title,
                                            const std::string& text, bool defaultYes = true);

}  // namespace platform
