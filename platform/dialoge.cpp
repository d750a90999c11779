/*
 * Passes dialogs to one shared handler, which is either the standard one or one set by
 * setDialogHandler. The free functions fetch it through currentHandler and call it after the lock
 * is released, so a running dialog can open another.
 */
#include "platform/dialoge.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <mutex>

#include "platform/messagebox.h"

namespace platform {

namespace {

class StandardDialogs : public DialogHandler {
  public:
    int execDialog(QDialog& dialog) override {
        if (!canShowBoxes()) return DialogNichtGezeigt;
        return dialog.exec();
    }
    bool showDialog(QDialog& dialog) override {
        if (!canShowBoxes()) return false;
        dialog.setModal(false);
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
        return true;
    }
};

std::mutex handlerMutex;
std::shared_ptr<DialogHandler>& handlerSlot() {
    static std::shared_ptr<DialogHandler> handler;
    return handler;
}

// The returned copy keeps the handler alive during a call even if it is replaced meanwhile. An
// empty slot, at the start or after setting nullptr, gets the standard handler here.
std::shared_ptr<DialogHandler> currentHandler() {
    std::lock_guard lock(handlerMutex);
    auto& slot = handlerSlot();
    if (!slot) slot = std::make_shared<StandardDialogs>();
    return slot;
}

}  // namespace

int execDialog(QDialog& dialog) {
    return currentHandler()->execDialog(dialog);
}

bool showDialog(QDialog& dialog) {
    return currentHandler()->showDialog(dialog);
}

void setDialogHandler(std::shared_ptr<DialogHandler> handler) {
    std::lock_guard lock(handlerMutex);
    handlerSlot() = std::move(handler);
}

int ScriptedDialogs::execDialog(QDialog& dialog) {
    if (!answer) return DialogNichtGezeigt;
    ++shown;
    // The answer runs once the dialog's own loop is up, as a user's click would.
    QTimer::singleShot(0, &dialog, [this, &dialog] { answer(dialog); });
    return dialog.exec();
}

bool ScriptedDialogs::showDialog(QDialog& dialog) {
    if (!answer) return false;
    ++shown;
    dialog.setModal(false);
    dialog.show();
    // No loop is started here, so the answer runs directly, before showDialog returns.
    answer(dialog);
    return true;
}

}  // namespace platform
