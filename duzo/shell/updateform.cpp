/*
 * Puts the update download on screen and passes the user's clicks and keys to it. The window keeps
 * almost no state: Log, Fortschritt, RestZeit and Button1Aktiv live in the TUpdateDownload behind
 * D, and Anzeigen copies them into the widgets. Actions that start work go through Handler, which
 * runs them by way of Ausfuehren if that is set, refreshes the view and then closes the window if
 * the download asks for it. Closing is refused while a request runs, so the request is cancelled
 * first and a later close succeeds.
 */
#include "duzo/shell/updateform.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "duzo/shell/updatedownload.h"

namespace duzo::shell {

namespace {

// Size of the area below the menu bar; the widgets' fixed positions and the window's starting
// place are worked out from it.
constexpr int kBreite = 420;
constexpr int kHoehe = 294;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The window keeps only a reference to `download`, so the download has to outlive it. Widgets and
// layout are built before the connections, and the closing Anzeigen needs all of them to exist.
Tupdateform::Tupdateform(TUpdateDownload& download, const std::string& produkt) : D(download) {
    setObjectName("updateform");
    setWindowTitle(Q(produkt + " Update"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* infos = MainMenu1->addMenu("Infos");
    infos->setObjectName("Infos1");
    DownloadUpdatedatei1 = infos->addAction("DownloadDefault-Updatedatei");
    DownloadUpdatedatei1->setObjectName("DownloadUpdatedatei1");
    DownloadSetupexe1 = infos->addAction("Download Setup.exe");
    DownloadSetupexe1->setObjectName("DownloadSetupexe1");
    ResetDownloads1 = infos->addAction("Reset Downloads");
    ResetDownloads1->setObjectName("ResetDownloads1");
    // The hidden item answers its key all the same.
    auto* zuruecksetzen = new QShortcut(QKeySequence("Ctrl+F5"), this);
    // Triggers the action rather than calling the download, so the key takes the same way through
    // Handler as the menu item.
    connect(zuruecksetzen, &QShortcut::activated, ResetDownloads1, &QAction::trigger);
    About1 = infos->addAction("About");
    About1->setObjectName("About1");
    for (QAction* versteckt : {DownloadUpdatedatei1, DownloadSetupexe1, ResetDownloads1})
        versteckt->setVisible(false);

    auto* flaeche = new QWidget(this);
    flaeche->setFixedSize(kBreite, kHoehe);
    Label1 = new QLabel("Download File :", flaeche);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 10, 100, 18);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    Label1->installEventFilter(this);
    Edit1 = new QLineEdit(flaeche);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(112, 8, 170, 22);
    Edit1->hide();
    Label2 = new QLabel(flaeche);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(290, 10, 122, 18);
    ProgressBar1 = new QProgressBar(flaeche);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setGeometry(8, 36, kBreite - 16, 20);
    Memo1 = new QPlainTextEdit(flaeche);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(8, 64, kBreite - 16, 184);
    Button1 = new QPushButton("Download Update", flaeche);
    Button1->setObjectName("Button1");
    // Lets Return in Edit1 start the download without a click on the button.
    Button1->setDefault(true);
    Button1->setGeometry(8, 258, 128, 28);
    Button1->installEventFilter(this);
    Button2 = new QPushButton("Abbrechen / Cancel", flaeche);
    Button2->setObjectName("Button2");
    Button2->setGeometry(146, 258, 128, 28);
    Button3 = new QPushButton("Schliessen / Close", flaeche);
    Button3->setObjectName("Button3");
    Button3->setGeometry(284, 258, 128, 28);

    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->setSpacing(0);
    aufbau->setMenuBar(MainMenu1);
    aufbau->addWidget(flaeche);
    // Sizes the window to the fixed area plus the menu bar and keeps the user from resizing it.
    aufbau->setSizeConstraint(QLayout::SetFixedSize);

    // A fifth of the free screen to the left and above.
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        // With a free area of 1920 x 1080 starting at 0,0 this gives (1920 - 420) / 5 = 300 from
        // the left and (1080 - 294) / 5 = 157 from the top.
        const QRect frei = schirm->availableGeometry();
        move(frei.left() + (frei.width() - kBreite) / 5, frei.top() + (frei.height() - kHoehe) / 5);
    }

    // Each window of the program hears the end of the session, this one while it exists.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { WMQueryEndSession(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Goes straight to the download without Handler, because cancelling happens while another
    // handler's request is still running.
    connect(Button2, &QPushButton::clicked, this, [this] { D.Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { close(); });
    connect(DownloadUpdatedatei1, &QAction::triggered, this, [this] {
        Handler("Tupdateform.DownloadUpdatedatei1Click", [this] { D.DownloadUpdatedatei1Click(); });
    });
    connect(DownloadSetupexe1, &QAction::triggered, this, [this] {
        Handler("Tupdateform.DownloadSetupexe1Click", [this] { D.DownloadSetupexe1Click(); });
    });
    connect(ResetDownloads1, &QAction::triggered, this,
            [this] { Handler("Tupdateform.ResetDownloads1Click", [this] { D.ResetDownloads1Click(); }); });
    connect(About1, &QAction::triggered, this,
            [this] { Handler("Tupdateform.About1Click", [this] { D.About1Click(); }); });
    Anzeigen();
}

// `name` only labels the work for Ausfuehren; without that callback the work runs directly and an
// exception leaves this method before the refresh.
void Tupdateform::Handler(const char* name, const std::function<void()>& arbeit) {
    if (Ausfuehren) {
        Ausfuehren(name, arbeit);
    } else {
        arbeit();
    }
    Anzeigen();
    // A checked package, or the setup road, ends the window once the procedure has returned.
    if (D.Schliessen) close();
}

void Tupdateform::Anzeigen() {
    // Only lines beyond FGezeigteZeilen are appended. A log shorter than that count has been
    // started anew, so with 12 lines shown and 1 in the log the memo is emptied and filled from
    // index 0.
    if (D.Log.size() < FGezeigteZeilen) {
        Memo1->clear();
        FGezeigteZeilen = 0;
    }
    for (; FGezeigteZeilen < D.Log.size(); ++FGezeigteZeilen)
        Memo1->appendPlainText(Q(D.Log[FGezeigteZeilen]));
    ProgressBar1->setValue(std::clamp(D.Fortschritt, 0, 100));
    Label2->setText(Q(D.RestZeit));
    Button1->setEnabled(D.Button1Aktiv);
    // Exactly one of the two buttons is enabled: cancelling is offered only while a new download
    // cannot be started.
    Button2->setEnabled(!D.Button1Aktiv);
}

void Tupdateform::Button1Click() {
    // The field is copied before the work starts, since the download reads Edit1Text and knows
    // nothing of the widget.
    D.Edit1Text = Edit1->text().toStdString();
    Handler("Tupdateform.Button1Click", [this] { D.Button1Click(); });
}

void Tupdateform::Label1Click() {
    Handler("Tupdateform.Label1Click", [this] { D.Label1Click(); });
}

void Tupdateform::WMQueryEndSession() {
    if (WindowsEndeMelden) WindowsEndeMelden();
}

void Tupdateform::closeEvent(QCloseEvent* e) {
    // A running request is ended first; the window stays until it has.
    if (D.Laeuft()) {
        D.Button2Click();
        e->ignore();
        return;
    }
    e->accept();
    // Called only for an accepted close, so an owner that frees the window here does not hear of
    // refused attempts.
    if (Geschlossen) Geschlossen();
}

bool Tupdateform::eventFilter(QObject* o, QEvent* e) {
    if (o == Label1 && e->type() == QEvent::MouseButtonRelease) {
        Label1Click();
        return true;
    }
    // The key "b" on the button opens the field for another package's name.
    if (o == Button1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == "b") {
        Edit1->show();
        Edit1->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace duzo::shell
