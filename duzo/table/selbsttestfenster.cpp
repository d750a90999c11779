/*
 * Runs a series of test games on a worker thread and shows the evaluation after each one. The
 * buttons steer the worker through the flags abbruch_ and pause_, with a condition variable to
 * wake it from a pause. The worker never touches widgets itself; it queues its output to the
 * thread of the dialog. Beenden joins the thread and has to run before a new start and before the
 * members are destroyed.
 */
#include "duzo/table/selbsttestfenster.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

#include "duzo/engine/zufall.h"
#include "duzo/players/diffselbsttest.h"
#include "platform/messagebox.h"

namespace duzo::table {

TSelbstTest::TSelbstTest(QWidget* parent) : QDialog(parent) {
    setObjectName("SelbstTest");
    setWindowTitle(QString::fromUtf8("Selbsttest"));
    auto* raster = new QGridLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(QString::fromUtf8("Start"), this);
    Button2 = new QPushButton(QString::fromUtf8("Suspend"), this);
    Button3 = new QPushButton(QString::fromUtf8("Resume"), this);
    Button4 = new QPushButton(QString::fromUtf8("Abbruch"), this);
    Label1 = new QLabel(QString::fromUtf8("Anzahl Spiele:"), this);
    Edit1 = new QLineEdit(QString::fromUtf8("300"), this);
    CheckBox1 = new QCheckBox(QString::fromUtf8("offene Ansage"), this);
    raster->addWidget(Memo1, 0, 0, 1, 4);
    raster->addWidget(Label1, 1, 0);
    raster->addWidget(Edit1, 1, 1);
    raster->addWidget(CheckBox1, 1, 2, 1, 2);
    raster->addWidget(Button1, 2, 0);
    raster->addWidget(Button2, 2, 1);
    raster->addWidget(Button3, 2, 2);
    raster->addWidget(Button4, 2, 3);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    resize(460, 320);
}

TSelbstTest::~TSelbstTest() {
    Beenden();
}

// abbruch_ is set before the wake-up, so a paused worker leaves its wait and ends instead of
// playing on. Blocks until the current game returns, and does nothing more if no thread was
// started.
void TSelbstTest::Beenden() {
    abbruch_ = true;
    {
        const std::lock_guard<std::mutex> sperre(mutex_);
        pause_ = false;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TSelbstTest::Button1Click() {
    if (laeuft_) {
        platform::messageBoxInformation("Selbsttest", "Berechnungen laufen bereits.");
        return;
    }
    // A worker that has run to its end is still joinable, and assigning over a joinable
    // std::thread terminates the program. Beenden joins it, but also sets abbruch_, which must
    // therefore be cleared afterwards.
    Beenden();
    abbruch_ = false;
    pause_ = false;
    // Set before the thread starts, so that a quick second click already finds it running.
    laeuft_ = true;
    const int spiele = players::SelbstTestAnzahl(Edit1->text().toStdString());
    // The inputs are read here, in the dialog's thread, and passed by value.
    worker_ = std::thread([this, spiele, offen = CheckBox1->isChecked()] { Lauf(spiele, offen); });
}

void TSelbstTest::Button2Click() {
    if (!laeuft_) return;
    const std::lock_guard<std::mutex> sperre(mutex_);
    pause_ = true;
}

void TSelbstTest::Button3Click() {
    {
        const std::lock_guard<std::mutex> sperre(mutex_);
        pause_ = false;
    }
    cv_.notify_all();
}

// Clearing the pause as well wakes a suspended worker, which then sees abbruch_. It does not wait
// for the end, so the window stays responsive.
void TSelbstTest::Button4Click() {
    if (laeuft_) abbruch_ = true;
    Button3Click();
}

void TSelbstTest::Lauf(int spiele, bool offen) {
    ZufallsStartwertAusUhr();
    players::TSelbstTestStand stand;
    // Handed to the game as a callback: blocks while paused and returns true when the game should
    // stop.
    const auto halt = [this] {
        std::unique_lock<std::mutex> sperre(mutex_);
        cv_.wait(sperre, [this] { return !pause_ || abbruch_; });
        return abbruch_.load();
    };
    const auto fehler = [this](int sitz) {
        // Queued with this as context, so the box opens in the dialog's thread and the worker
        // plays on without waiting. Calls still pending when the dialog is destroyed are dropped.
        QMetaObject::invokeMethod(
            this, [sitz] { platform::messageBoxInformation("Selbsttest", "Fehler " + std::to_string(sitz)); },
            Qt::QueuedConnection);
    };
    for (int g = 1; g <= spiele && !abbruch_; ++g) {
        players::SelbstTestSpiel(g, offen, stand, fehler, halt);
        // An aborted game may be incomplete, so it is not evaluated.
        if (abbruch_) break;
        const QString text = QString::fromUtf8(players::SelbstTestAuswertung(stand, g));
        QMetaObject::invokeMethod(
            this, [this, text] { Memo1->setPlainText(text); }, Qt::QueuedConnection);
    }
    laeuft_ = false;
}

}  // namespace duzo::table
