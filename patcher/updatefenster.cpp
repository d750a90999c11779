/*
 * Puts the update logic on screen through Qt. FensterAnzeige carries out the requests for
 * progress, log and message boxes; without a display it prints the log and skips the progress
 * window. UpdateFenster forwards clicks, drops, timer ticks and the close request to TUpdateForm,
 * then copies the form's public flags back into its widgets. While a package is applied the
 * progress window runs pending events, so the form can be entered again from inside a running
 * call.
 */
#include "patcher/updatefenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <iostream>

#include "platform/messagebox.h"

namespace patcher {

namespace {

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Boxes of batch mode write "\n\r" between their lines.
std::string Zeilen(std::string text) {
    // The search restarts at the front after each replacement, so a pair formed by the previous
    // one is caught too. Each pass shortens the text by one character, which ends the loop:
    // "a\n\rb" becomes "a\nb".
    for (std::size_t p; (p = text.find("\n\r")) != std::string::npos;) text.replace(p, 2, "\n");
    return text;
}

void Zentrieren(QWidget* w) {
    // Subtracts the widget's own middle from the middle of the usable screen area. With 1920 x
    // 1040 usable pixels from 0,0 and a 489 x 220 window that is (959,519) - (244,109) =
    // (715,410). Without a screen the widget stays where it is.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

}  // namespace

FensterAnzeige::FensterAnzeige(bool mitFenster) : mitFenster_(mitFenster) {}

FensterAnzeige::~FensterAnzeige() {
    // The progress dialog has no Qt parent, so it is owned here; its labels and bars go with it as
    // children. This must happen while QApplication still exists, which main ensures by creating
    // the application first.
    delete fortschritt_;
}

void FensterAnzeige::SanduhrSetzen(bool an) {
    if (!mitFenster_) return;
    // Qt stacks override cursors, so a call with true needs a matching call with false.
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void FensterAnzeige::FortschrittBauen() {
    // Built on first use and kept: hiding the window does not destroy it, and later updates reuse
    // the same widgets.
    if (fortschritt_) return;
    fortschritt_ = new QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QVBoxLayout(fortschritt_);
    l->addWidget(new QLabel("Datei:"));
    dateiLabel_ = new QLabel;
    dateiLabel_->setMinimumWidth(420);
    l->addWidget(dateiLabel_);
    dateiBalken_ = new QProgressBar;
    l->addWidget(dateiBalken_);
    l->addWidget(new QLabel("Gesamt:"));
    gesamtBalken_ = new QProgressBar;
    l->addWidget(gesamtBalken_);
}

void FensterAnzeige::FortschrittTitelSetzen(const std::string& titel) {
    fortschrittTitel_ = titel;
}

void FensterAnzeige::FortschrittSichtbar(bool sichtbar) {
    if (!mitFenster_) return;
    FortschrittBauen();
    // The stored title reaches the window only here, so a title set while the window is open
    // appears with the next call of this method.
    fortschritt_->setWindowTitle(Q(fortschrittTitel_));
    fortschritt_->setVisible(sichtbar);
    if (sichtbar) Zentrieren(fortschritt_);
}

void FensterAnzeige::FortschrittZeichnen(const std::string& datei, int prozentDatei, int prozentGesamt) {
    // The labels and bars exist only after FortschrittSichtbar has run once; before that there is
    // nothing to paint.
    if (!mitFenster_ || !fortschritt_) return;
    dateiLabel_->setText(Q(datei));
    dateiBalken_->setValue(prozentDatei);
    gesamtBalken_->setValue(prozentGesamt);
    // Keeps the windows responsive during the long update, but also delivers clicks and timer
    // ticks in the middle of it. TUpdateForm::UpdateLaeuft stops a second start from there.
    QApplication::processEvents();
}

bool FensterAnzeige::LogFensterZeigen(const std::vector<std::string>& zeilen, const std::string& titel) {
    if (!mitFenster_) {
        std::cerr << titel << "\n";
        for (const auto& z : zeilen) std::cerr << z << "\n";
        // Nobody can press OK without a display, so the printed log counts as confirmed.
        return true;
    }
    QDialog d(hauptfenster_, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    d.setWindowTitle(Q(titel));
    QFont f = d.font();
    f.setBold(true);
    d.setFont(f);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel("Änderungen:"));
    auto* memo = new QPlainTextEdit;
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setMinimumSize(460, 240);
    for (const auto& z : zeilen) memo->appendPlainText(Q(z));
    l->addWidget(memo);
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignHCenter);
    // Blocks until the dialog closes; leaving it by the title bar or Escape gives false.
    return d.exec() == QDialog::Accepted;
}

void FensterAnzeige::LogFensterVerbergen() {}

void FensterAnzeige::Meldung(const std::string& text, MeldungsArt art) {
    if (art == MeldungsArt::Fehler)
        platform::messageBoxError("Update", Zeilen(text));
    else
        platform::messageBoxInformation("Update", Zeilen(text));
}

void FensterAnzeige::HauptfensterSchliessen() {
    // Queued for the event loop instead of closing inside the caller's own call. The close still
    // passes through closeEvent, so the form can refuse it.
    if (hauptfenster_) QTimer::singleShot(0, hauptfenster_, &QWidget::close);
}

UpdateFenster::UpdateFenster(TUpdateForm& form) : form_(form) {
    setWindowTitle("Duzo Updateprogramm");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(489, 220);
    auto* l = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit;
    memo->setReadOnly(true);
    memo->setStyleSheet("background: #c0c0c0;");
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (const auto& z : TUpdateForm::Memo1()) memo->appendPlainText(Q(z));
    memo->moveCursor(QTextCursor::Start);
    l->addWidget(memo);
    auto* knoepfe = new QHBoxLayout;
    goBtn_ = new QPushButton("Update");
    goBtn_->setDefault(true);
    auto* aboutBtn = new QPushButton("About");
    auto* button1 = new QPushButton("Schliessen");
    knoepfe->addWidget(goBtn_);
    knoepfe->addWidget(aboutBtn);
    knoepfe->addWidget(button1);
    l->addLayout(knoepfe);

    connect(goBtn_, &QPushButton::clicked, this, [this] {
        form_.GoBtnClick();
        Auffrischen();
    });
    connect(aboutBtn, &QPushButton::clicked, this, [this] {
        QDialog about(this);
        about.setWindowTitle("About");
        auto* al = new QVBoxLayout(&about);
        auto* icon = new QLabel;
        icon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
        al->addWidget(icon);
        al->addWidget(new QLabel("Update"));
        al->addWidget(new QLabel("Version 1.05 32-bit Windows"));
        auto* ok = new QPushButton("OK");
        connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
        al->addWidget(ok);
        about.exec();
    });
    connect(button1, &QPushButton::clicked, this, &QWidget::close);

    timer1_ = new QTimer(this);
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, [this] {
        form_.Timer1Timer();
        Auffrischen();
    });
    // The button and the timer must exist by now, because Auffrischen uses both. FormCreate loads
    // the start delay, so it has to come before the first tick.
    form_.FormCreate();
    Auffrischen();
    timer1_->start();
    Zentrieren(this);
}

void UpdateFenster::Auffrischen() {
    goBtn_->setEnabled(form_.GoBtnEnabled);
    setAcceptDrops(form_.DropEnabled);
    // Nothing starts the timer again, so the automatic start is over for this run.
    if (!form_.Timer1Enabled) timer1_->stop();
}

void UpdateFenster::closeEvent(QCloseEvent* e) {
    // An ignored event leaves the window open, and with it the event loop in main.
    if (form_.FormCloseQuery())
        e->accept();
    else
        e->ignore();
}

void UpdateFenster::dragEnterEvent(QDragEnterEvent* e) {
    // Qt delivers no drop to a widget that has not accepted the drag here.
    if (form_.DropEnabled && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void UpdateFenster::dropEvent(QDropEvent* e) {
    std::vector<std::string> dateien;
    // Links that are not local files are left out, so the list may reach the form empty.
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) dateien.push_back(u.toLocalFile().toStdString());
    form_.DropFileTarget1Drop(dateien);
    Auffrischen();
    e->acceptProposedAction();
}

}  // namespace patcher
