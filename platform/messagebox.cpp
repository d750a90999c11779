/*
 * Routes each message box call to one handler that can be swapped at run time. The free functions
 * fetch the current handler under a mutex and call it with the mutex released. The standard
 * handler decides per call whether a Qt box can be shown, and otherwise passes the text to the
 * standard error handler, which takes the default answer. endModalBoxes sets a flag that
 * canShowBoxes reads, so boxes asked for later no longer open.
 */
#include "platform/messagebox.h"
#include "platform/messagebox_qt.h"

#include "common/meininifile.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

// Asks canShowBoxes anew for each box, since the answer changes with the calling thread and with
// the end of the session; a call from a worker thread lands in fallback_.
class QtMessageBoxes : public MessageBoxHandler {
  public:
    void showError(const std::string& title, const std::string& text) override {
        if (!usable()) return fallback_.showError(title, text);
        makeMessageBox(MessageBoxKind::Error, title, text)->exec();
    }
    void showInformation(const std::string& title, const std::string& text) override {
        if (!usable()) return fallback_.showInformation(title, text);
        makeMessageBox(MessageBoxKind::Information, title, text)->exec();
    }
    void showWarning(const std::string& title, const std::string& text) override {
        if (!usable()) return fallback_.showWarning(title, text);
        makeMessageBox(MessageBoxKind::Warning, title, text)->exec();
    }
    bool askYesNo(const std::string& title, const std::string& text, bool defaultYes) override {
        if (!usable()) return fallback_.askYesNo(title, text, defaultYes);
        // Whatever is not Yes counts as No, also when endModalBoxes ends the box with
        // QDialog::Rejected.
        return makeMessageBox(MessageBoxKind::Question, title, text, defaultYes)->exec() == QMessageBox::Yes;
    }

  private:
    static bool usable() { return canShowBoxes(); }
    StderrMessageBoxes fallback_;
};

std::mutex handlerMutex;
std::shared_ptr<MessageBoxHandler>& handlerSlot() {
    static std::shared_ptr<MessageBoxHandler> handler;
    return handler;
}

// Hands out a shared copy, so a handler replaced while its box is open lives until the call
// returns. The mutex is free by then, which lets code run by the box's event loop ask for another
// box or set a handler.
std::shared_ptr<MessageBoxHandler> currentHandler() {
    std::lock_guard lock(handlerMutex);
    auto& slot = handlerSlot();
    if (!slot) slot = std::make_shared<QtMessageBoxes>();
    return slot;
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(MessageBoxKind kind, const std::string& title,
                                            const std::string& text, bool defaultYes) {
    // Indexed by the value of MessageBoxKind, so the order must match the enum: Question is 3 and
    // picks the last icon.
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Critical, QMessageBox::Information,
                                                   QMessageBox::Warning, QMessageBox::Question};
    const bool question = kind == MessageBoxKind::Question;
    auto box = std::make_unique<QMessageBox>(kIcons[static_cast<int>(kind)], QString::fromStdString(title),
                                             QString::fromStdString(text),
                                             question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    if (question) box->setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box;
}

bool hasDisplay() {
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa != nullptr) {
        const std::string p(qpa);
        // A prefix test, so longer values such as "minimalegl" count too.
        if (p.rfind("offscreen", 0) == 0 || p.rfind("minimal", 0) == 0) return false;
    }
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

namespace {
// Set by endModalBoxes and not reset here; atomic because canShowBoxes may read it on other
// threads.
std::atomic<bool> boxesEnded{false};
}  // namespace

bool canShowBoxes() {
    const char* offscreen = std::getenv("DUZO_BOXEN_OFFSCREEN");
    const bool display = hasDisplay() || (offscreen != nullptr && std::string(offscreen) == "1");
    // The cast comes before thread(): without an application, instance() is null and the && chain
    // stops there.
    return display && !boxesEnded && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void endModalBoxes() {
    // Set before the dialogs are closed, so that code resuming after one of them cannot open the
    // next box.
    boxesEnded = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible())
            dialog->done(QDialog::Rejected);
}

void messageBoxError(const std::string& title, const std::string& text) {
    currentHandler()->showError(title, text);
}

void messageBoxInformation(const std::string& title, const std::string& text) {
    currentHandler()->showInformation(title, text);
}

void messageBoxWarning(const std::string& title, const std::string& text) {
    currentHandler()->showWarning(title, text);
}

bool messageBoxYesNo(const std::string& title, const std::string& text, bool defaultYes) {
    return currentHandler()->askYesNo(title, text, defaultYes);
}

void setMessageBoxHandler(std::shared_ptr<MessageBoxHandler> handler) {
    std::lock_guard lock(handlerMutex);
    // An empty slot is filled by currentHandler on the next box, which is how nullptr brings back
    // the standard handler.
    handlerSlot() = std::move(handler);
}

void StderrMessageBoxes::showError(const std::string& title, const std::string& text) {
    std::cerr << "[Fehler] " << title << ": " << text << '\n';
}

void StderrMessageBoxes::showInformation(const std::string& title, const std::string& text) {
    std::cerr << "[Info] " << title << ": " << text << '\n';
}

void StderrMessageBoxes::showWarning(const std::string& title, const std::string& text) {
    std::cerr << "[Warnung] " << title << ": " << text << '\n';
}

bool StderrMessageBoxes::askYesNo(const std::string& title, const std::string& text, bool defaultYes) {
    std::cerr << "[Frage] " << title << ": " << text << '\n' << "-> " << (defaultYes ? "Ja" : "Nein") << '\n';
    return defaultYes;
}

void ScriptedMessageBoxes::showError(const std::string& title, const std::string& text) {
    shown.push_back({Box::Error, title, text});
}

void ScriptedMessageBoxes::showInformation(const std::string& title, const std::string& text) {
    shown.push_back({Box::Information, title, text});
}

void ScriptedMessageBoxes::showWarning(const std::string& title, const std::string& text) {
    shown.push_back({Box::Warning, title, text});
}

bool ScriptedMessageBoxes::askYesNo(const std::string& title, const std::string& text, bool defaultYes) {
    shown.push_back({Box::Question, title, text});
    // Answers go out front first: with {false, true} the first question gets No, the second Yes
    // and a third its own default.
    if (answers.empty()) return defaultYes;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

// The lambdas look the handler up at each call, so a setMessageBoxHandler made after this
// connection still takes effect.
void connectOptionServicesToMessageBoxes(common::TOptionenDienste& d) {
    d.JaNeinFrage = [](const std::string& t, const std::string& x, bool v) {
        return messageBoxYesNo(t, x, v);
    };
    d.InfoMeldung = [](const std::string& t, const std::string& x) { messageBoxInformation(t, x); };
    d.FehlerMeldung = [](const std::string& t, const std::string& x) { messageBoxError(t, x); };
}

}  // namespace platform
