#pragma once
// Message boxes (error, information, Yes/No) reached through one replaceable handler. The GUI
// shows them with Qt; tests install a scripted handler; without a display the text goes to
// standard error and the default answer is taken, so nothing ever waits for a click.

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace common {
struct TOptionenDienste;
}

namespace platform {

class MessageBoxHandler {
  public:
    virtual ~MessageBoxHandler() = default;
    virtual void showError(const std::string& title, const std::string& text) = 0;
    virtual void showInformation(const std::string& title, const std::string& text) = 0;
    virtual void showWarning(const std::string& title, const std::string& text) = 0;
    virtual bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) = 0;
};

// True when a window can be shown: DISPLAY or WAYLAND_DISPLAY is set and QT_QPA_PLATFORM does
// not ask for the offscreen or minimal platform.
bool hasDisplay();

// True when a box or dialog can be shown and waits for its answer: a display (or, for the tests
// of the whole program under the offscreen platform, DUZO_BOXEN_OFFSCREEN=1), a widget
// application, the GUI thread, and the session not ending (endModalBoxes).
bool canShowBoxes();

// The end of the session: every box and dialog that is open is closed (a question counts as No),
// and from now on boxes take their default answer at once, as without a display.
void endModalBoxes();

void messageBoxError(const std::string& title, const std::string& text);
void messageBoxInformation(const std::string& title, const std::string& text);
void messageBoxWarning(const std::string& title, const std::string& text);
bool messageBoxYesNo(const std::string& title, const std::string& text, bool defaultYes = true);

// Replaces the handler; nullptr goes back to the standard one (Qt with a display and a running
// QApplication on the GUI thread, standard error otherwise).
void setMessageBoxHandler(std::shared_ptr<MessageBoxHandler> handler);

// Writes each box to standard error and takes the default answer.
class StderrMessageBoxes : public MessageBoxHandler {
  public:
    void showError(const std::string& title, const std::string& text) override;
    void showInformation(const std::string& title, const std::string& text) override;
    void showWarning(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) override;
};

// For tests: records every box and answers questions from a script (the default answer once
// the script is used up).
class ScriptedMessageBoxes : public MessageBoxHandler {
  public:
    struct Box {
        enum Kind { Error, Information, Warning, Question } kind;
        std::string title, text;
    };
    std::deque<bool> answers;
    std::vector<Box> shown;

    void showError(const std::string& title, const std::string& text) override;
    void showInformation(const std::string& title, const std::string& text) override;
    void showWarning(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) override;
};

// Lets the settings services of common/ ask and inform through these message boxes.
void connectOptionServicesToMessageBoxes(common::TOptionenDienste& dienste);

}  // namespace platform
