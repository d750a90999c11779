#pragma once
// The program's own modal dialogs, opened through one replaceable handler beside the message
// boxes: the GUI runs them modally; tests install a handler that answers them (by clicking their
// buttons); without a display a dialog is not shown and the caller takes its default.

#include <functional>
#include <memory>
#include <string>

class QDialog;

namespace platform {

// The result of a dialog that could not be shown.
inline constexpr int DialogNichtGezeigt = -1;

class DialogHandler {
  public:
    virtual ~DialogHandler() = default;
    // Runs the dialog named by its object name and returns its result.
    virtual int execDialog(QDialog& dialog) = 0;
    // Shows the dialog without a loop of its own: the windows behind it take their input while it
    // stays open. False when it could not be shown.
    virtual bool showDialog(QDialog& dialog) = 0;
};

// Runs the dialog through the current handler.
int execDialog(QDialog& dialog);
// Shows a modeless dialog through the current handler.
bool showDialog(QDialog& dialog);

// Replaces the handler; nullptr goes back to the standard one (modal with a display, not shown
// without).
void setDialogHandler(std::shared_ptr<DialogHandler> handler);

// For tests: each dialog is shown, handed to the answer for its object name (which clicks its
// buttons) and then run; a dialog without an answer is not shown. A modeless dialog is shown and
// handed to the answer at once.
class ScriptedDialogs : public DialogHandler {
  public:
    std::function<void(QDialog&)> answer;
    int shown = 0;
    int execDialog(QDialog& dialog) override;
    bool showDialog(QDialog& dialog) override;
};

}  // namespace platform
