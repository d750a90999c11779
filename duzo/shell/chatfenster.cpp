#include "duzo/shell/chatfenster.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/meininifile.h"
#include "duzo/network/tischchat.h"

namespace duzo::shell {

namespace {

constexpr int kEingabeHoechstZeichen = 200;

QFont Schrift(common::TMeinIniFile* o, const char* nummer) {
    const std::string n = nummer;
    QFont f(QString::fromStdString(o ? o->ReadString("Chat", "n" + n, "Arial") : "Arial"));
    const int hoehe = o ? o->ReadInteger("Chat", "h" + n, 18) : 18;
    f.setPixelSize(hoehe > 4 && hoehe < 100 ? hoehe : 18);
    const int stil = o ? o->ReadInteger("Chat", "s" + n, 0) : 0;
    f.setBold(stil & 1);
    f.setItalic(stil & 2);
    return f;
}

// A colour of the settings as the system keeps it: 0x00BBGGRR.
QColor Farbe(common::TMeinIniFile* o, const char* schluessel, int vorgabe) {
    const int w = o ? o->ReadInteger("ChatFenster", schluessel, vorgabe) : vorgabe;
    return QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

}  // namespace

TkvChatForm::TkvChatForm(const std::string& produkt, common::TMeinIniFile* optionen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FOptionen(optionen) {
    setObjectName("kvChatForm");
    setWindowTitle(QString::fromStdString(produkt + " Chat"));
    auto* leiste = new QMenuBar(this);
    Chat1 = leiste->addMenu("&Chat");
    QMenu* lesen = Chat1->addMenu("Will ich lesen");
    lesen->setObjectName("Willichnichtlesen1");
    const char* namen[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        Lesen[i] = lesen->addAction(namen[i]);
        Lesen[i]->setObjectName(QString(namen[i]) + "1");
        Lesen[i]->setCheckable(true);
        Lesen[i]->setChecked(true);
        connect(Lesen[i], &QAction::triggered, this, [this, i] {
            if (LesenUmschalten) LesenUmschalten(i + 2);
        });
    }
    Inputloeschen1 = Chat1->addAction("&Löschen");
    Chat1->addSeparator();
    Chatschliessen1 = Chat1->addAction("Chat schliessen");
    connect(Chat1, &QMenu::aboutToShow, this, [this] {
        if (MenuOeffnet) MenuOeffnet();
    });
    connect(Inputloeschen1, &QAction::triggered, this, [this] {
        Ausgabe.clear();
        Memo1->clear();
    });
    connect(Chatschliessen1, &QAction::triggered, this, [this] {
        SchliessenErlaubt = true;
        close();
    });
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(Schrift(optionen, "1"));
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName("Memo2");
    Memo2->setFont(Schrift(optionen, "2"));
    Memo2->installEventFilter(this);
    QPalette p1 = Memo1->palette();
    p1.setColor(QPalette::Base, Farbe(optionen, "Memo1Col", 0xF0FFF0));
    Memo1->setPalette(p1);
    QPalette p2 = Memo2->palette();
    p2.setColor(QPalette::Base, Farbe(optionen, "Memo2Col", 0xFFFFFF));
    Memo2->setPalette(p2);
    auto* teiler = new QSplitter(Qt::Vertical, this);
    teiler->setObjectName("Splitter1");
    teiler->addWidget(Memo1);
    teiler->addWidget(Memo2);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->setMenuBar(leiste);
    aufbau->addWidget(teiler);
    const int breite = optionen ? optionen->ReadInteger("Fensterpositionen", "Chat_W", 200) : 200;
    const int hoehe = optionen ? optionen->ReadInteger("Fensterpositionen", "Chat_H", 400) : 400;
    resize(std::max(120, breite), std::max(120, hoehe));
    const int eingabe = optionen ? optionen->ReadInteger("Fensterpositionen", "Chat_Memo2H", 30) : 30;
    teiler->setSizes({std::max(120, hoehe) - std::max(30, eingabe), std::max(30, eingabe)});
}

void TkvChatForm::ZeileAnfuegen(const std::string& zeile) {
    network::ChatAusgabeAnfuegen(Ausgabe, zeile);
    Memo1->setPlainText(QString::fromStdString(Ausgabe));
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TkvChatForm::EingabeSenden() {
    std::string text = Memo2->toPlainText().toStdString();
    Memo2->clear();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.erase(0, 1);
    if (text.size() > kEingabeHoechstZeichen) text.resize(kEingabeHoechstZeichen);
    if (!text.empty() && Eingabe) Eingabe(text);
}

bool TkvChatForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Memo2 && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            EingabeSenden();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TkvChatForm::closeEvent(QCloseEvent* e) {
    if (!SchliessenErlaubt && DarfSchliessen && !DarfSchliessen()) {
        e->ignore();
        return;
    }
    if (FOptionen) {
        FOptionen->WriteInteger("Fensterpositionen", "Chat_W", width());
        FOptionen->WriteInteger("Fensterpositionen", "Chat_H", height());
        FOptionen->WriteInteger("Fensterpositionen", "Chat_Memo2H", std::max(30, Memo2->height()));
    }
    e->accept();
    if (Geschlossen) Geschlossen();
}

}  // namespace duzo::shell
