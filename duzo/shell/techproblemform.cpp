/*
 * Asks the user to describe a problem and closes with accept only when there is something to send.
 * The memo starts with a hint, whose text is kept in TechProblemVorgabe. The click into the memo
 * and the send button both compare the memo with that copy to tell the untouched hint from the
 * user's own words.
 */
#include "duzo/shell/techproblemform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/texte.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace {

std::string Text(const QPlainTextEdit& memo) {
    return memo.toPlainText().toStdString();
}

}  // namespace

Ttechproblemform::Ttechproblemform(const std::string& domain, QWidget* parent) : QDialog(parent) {
    setObjectName("techproblemform");
    setWindowTitle("Beschreibung des Problems");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A QPlainTextEdit gets its mouse presses through its viewport, so a filter on Memo1 itself
    // would miss them.
    Memo1->viewport()->installEventFilter(this);
    Button1 = new QPushButton("Senden", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Abbrechen", this);
    Button2->setObjectName("Button2");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(Memo1, 1);
    aufbau->addLayout(knoepfe);
    resize(480, 320);
    Memo1->setPlainText(QString::fromStdString(
        "Hinweis: Bitte senden Sie nur dann eine Meldung, wenn Duzo sich fehlerhaft verhält.\n\nSenden Sie "
        "KEINE Meldung an " +
        domain +
        " wenn jemand vom Tisch verschwunden ist.\n\nGrund: Die Leitungen werden DIREKT zwischen den PCs am "
        "Tisch gelegt. Wenn jemand aus einem Spiel verschwindet, so hat diese Person entweder Duzo "
        "geschlossen oder ist aus dem Internet gefallen.\n\nDanke!"));
    // Read back from the memo, not taken from the literal, so that both sides of the later
    // comparisons have passed through the widget.
    TechProblemVorgabe = Text(*Memo1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

bool Ttechproblemform::eventFilter(QObject* o, QEvent* e) {
    if (o == Memo1->viewport() && e->type() == QEvent::MouseButtonPress) Memo1Click();
    // The press is only watched and still reaches the memo, which places the caret.
    return QDialog::eventFilter(o, e);
}

void Ttechproblemform::Memo1Click() {
    if (Text(*Memo1) == TechProblemVorgabe) Memo1->clear();
}

void Ttechproblemform::Button1Click() {
    const std::string text = Text(*Memo1);
    if (text != TechProblemVorgabe && !common::Getrimmt(text).empty()) {
        TechProblemText = text;
        accept();
        return;
    }
    platform::messageBoxError("Beschreibung des Problems",
                              "Bitte beschreiben Sie das Problem im Eingabgefeld.");
    // After a refused hint the shorter prompt becomes the new TechProblemVorgabe, so pressing
    // "Senden" on that prompt is refused too. A blank text just leaves the memo empty.
    const bool unberuehrt = text == TechProblemVorgabe;
    Memo1->clear();
    if (unberuehrt) {
        Memo1->appendPlainText("Beschreiben Sie hier möglichst genau, was soeben passiert ist.");
        TechProblemVorgabe = Text(*Memo1);
    }
}

}  // namespace duzo::shell
