/*
 * Builds the chat window and handles what is typed and clicked in it, while the program's share is
 * reached through callbacks. Lines to show enter through ZeileAnfuegen, which keeps them in
 * Ausgabe and redraws Memo1 from it; typed text goes from Memo2 through the event filter to
 * EingabeSenden and on to the Eingabe callback. Fonts, colours and sizes are read in the
 * constructor, fonts and colours are written when chosen, and the geometry when the window closes.
 * The settings pointer may be null, in which case defaults apply and nothing is saved.
 */
#include "duzo/shell/chatfenster.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QVBoxLayout>

#include "common/meininifile.h"
#include "duzo/network/tischchat.h"
#include "platform/dialoge.h"

namespace duzo::shell {

namespace {

constexpr int kEingabeHoechstZeichen = 200;

// Reads "n", "h" and "s" plus the number from [Chat], so "1" gives n1, h1 and s1. Heights from 5
// to 99 are accepted; 0, 150 or a negative value falls back to 18, so a damaged setting cannot
// make the text unreadable.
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
    // Red sits in the lowest byte: 0x0000FF is pure red, and the output's default 0xF0FFF0 gives
    // red 240, green 255 and blue 240, a pale green.
    return QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

}  // namespace

// The callbacks are assigned after construction, so the handlers connected here test them when
// they fire, not now. Child widgets and menus get this window as parent and are deleted with it.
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
        // The first entry reports 2 and the third 4, since i starts at 0. triggered comes from a
        // user's choice and not from setChecked, so the program can correct a tick without being
        // called back.
        connect(Lesen[i], &QAction::triggered, this, [this, i] {
            if (LesenUmschalten) LesenUmschalten(i + 2);
        });
    }
    Inputloeschen1 = Chat1->addAction("&Löschen");
    AlleFenster1 = Chat1->addAction("Alle Fenster...");
    AlleFenster1->setVisible(false);
    Chat1->addSeparator();
    InputFont1 = Chat1->addAction("Chatfenster Schriftart");
    Cha1 = Chat1->addAction("Chatfenster Farbe");
    EingabefensterSchriftart1 = Chat1->addAction("Eingabefenster Schriftart");
    EingabefensterFarbe1 = Chat1->addAction("Eingabefenster Farbe");
    Chat1->addSeparator();
    ChatfensterinEditorffnen1 = Chat1->addAction("Chatfenster in Editor öffnen");
    Chatschliessen1 = Chat1->addAction("Chat schliessen");
    AlsMeldungsenden1 = Chat1->addAction("Als Meldung senden");
    AlsMeldungsenden1->setVisible(false);
    // Code that looks up an action by object name needs these strings exactly; they can differ
    // from the member, as "Inputlschen1" does for Inputloeschen1.
    const std::pair<QAction*, const char*> namen2[] = {
        {Inputloeschen1, "Inputlschen1"},
        {AlleFenster1, "AlleFenster1"},
        {InputFont1, "InputFont1"},
        {Cha1, "Cha1"},
        {EingabefensterSchriftart1, "EingabefensterSchriftart1"},
        {EingabefensterFarbe1, "EingabefensterFarbe1"},
        {ChatfensterinEditorffnen1, "ChatfensterinEditorffnen1"},
        {Chatschliessen1, "Chatschliessen1"},
        {AlsMeldungsenden1, "AlsMeldungsenden1"}};
    for (const auto& [a, n] : namen2) a->setObjectName(n);
    connect(InputFont1, &QAction::triggered, this, [this] { SchriftWaehlen(1); });
    connect(EingabefensterSchriftart1, &QAction::triggered, this, [this] { SchriftWaehlen(2); });
    connect(Cha1, &QAction::triggered, this, [this] { FarbeWaehlen(1); });
    connect(EingabefensterFarbe1, &QAction::triggered, this, [this] { FarbeWaehlen(2); });
    connect(ChatfensterinEditorffnen1, &QAction::triggered, this, [this] {
        if (EditorOeffnen) EditorOeffnen();
    });
    connect(AlleFenster1, &QAction::triggered, this, [this] {
        if (AlleFenster) AlleFenster();
    });
    connect(AlsMeldungsenden1, &QAction::triggered, this, [this] {
        // The text is copied before the input is cleared, and it goes out whole, without the
        // trimming and the length limit of EingabeSenden.
        const std::string text = Memo2->toPlainText().toStdString();
        if (text.empty()) return;
        Memo2->clear();
        if (AlsMeldung) AlsMeldung(text);
    });
    // The signal comes just before the menu appears, so the program can still bring ticks and
    // entries up to date.
    connect(Chat1, &QMenu::aboutToShow, this, [this] {
        if (MenuOeffnet) MenuOeffnet();
    });
    // Both have to be emptied: Memo1 is rebuilt from Ausgabe with each new line, so clearing the
    // field alone would bring the old text back.
    connect(Inputloeschen1, &QAction::triggered, this, [this] {
        Ausgabe.clear();
        Memo1->clear();
    });
    connect(Chatschliessen1, &QAction::triggered, this, [this] {
        // Set before close(), because closeEvent runs inside that call and would otherwise ask
        // DarfSchliessen.
        SchliessenErlaubt = true;
        close();
    });
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(Schrift(optionen, "1"));
    // Mouse events of a scrolling text field arrive at its viewport, so the double click is caught
    // there. Key presses go to the field itself, which is why Memo2 is filtered directly.
    Memo1->viewport()->installEventFilter(this);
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
    // The input gets its stored height, at least 30, and the output the rest: 400 in all with an
    // input of 30 gives 370 and 30.
    teiler->setSizes({std::max(120, hoehe) - std::max(30, eingabe), std::max(30, eingabe)});
    if (optionen) {
        // Where the window stood last time, on the screen.
        QSize bildschirm(1024, 768);
        // 1024 by 768 is used only when no primary screen is reported.
        if (const QScreen* s = QGuiApplication::primaryScreen()) bildschirm = s->availableSize();
        // The stored size has to be applied before this call, since width() and height() are
        // passed along with the screen's size.
        const common::TPunkt p =
            common::LadeFensterposition(*optionen, "kvChatForm", x(), y(), {width(), height()},
                                        {bildschirm.width(), bildschirm.height()});
        move(p.X, p.Y);
    }
}

// Any number other than 1 means the input. The font is applied even without settings; it is then
// just not kept.
void TkvChatForm::SchriftWaehlen(int nummer) {
    QPlainTextEdit* feld = nummer == 1 ? Memo1 : Memo2;
    QFontDialog dialog(feld->font(), this);
    dialog.setObjectName("FontDialog1");
    if (platform::execDialog(dialog) != QDialog::Accepted) return;
    feld->setFont(dialog.selectedFont());
    if (!FOptionen) return;
    // Both fonts are kept.
    for (int n = 1; n <= 2; ++n) {
        const QFont f = (n == 1 ? Memo1 : Memo2)->font();
        const std::string k = std::to_string(n);
        // A font chosen in points reports -1 as its own pixel size, so the height comes from
        // QFontInfo, which gives the size really used.
        FOptionen->WriteInteger("Chat", "h" + k, QFontInfo(f).pixelSize());
        FOptionen->WriteString("Chat", "n" + k, f.family().toStdString());
        // The style is a sum of bits: bold and italic together are stored as 3.
        FOptionen->WriteInteger(
            "Chat", "s" + k,
            (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0));
    }
}

void TkvChatForm::FarbeWaehlen(int nummer) {
    QPlainTextEdit* feld = nummer == 1 ? Memo1 : Memo2;
    QColorDialog dialog(feld->palette().color(QPalette::Base), this);
    dialog.setObjectName("ColorDialog1");
    if (platform::execDialog(dialog) != QDialog::Accepted) return;
    const QColor c = dialog.selectedColor();
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, c);
    feld->setPalette(p);
    // Packs the bytes in the order Farbe unpacks them: red 255, green 128 and blue 0 become 255 +
    // 128 * 256 = 33023.
    if (FOptionen)
        FOptionen->WriteInteger("ChatFenster", nummer == 1 ? "Memo1Col" : "Memo2Col",
                                c.red() | (c.green() << 8) | (c.blue() << 16));
}

void TkvChatForm::PositionSpeichern() {
    if (!FOptionen) return;
    FOptionen->WriteInteger("Fensterpositionen", "Chat_W", width());
    FOptionen->WriteInteger("Fensterpositionen", "Chat_H", height());
    // The same lower limit of 30 applies when the constructor reads the height back.
    FOptionen->WriteInteger("Fensterpositionen", "Chat_Memo2H", std::max(30, Memo2->height()));
    common::SpeichereFensterposition(*FOptionen, "kvChatForm", x(), y());
}

// Ausgabe is the master copy and the field is replaced as a whole. Scrolling comes last, because
// the scroll bar's maximum depends on the new text.
void TkvChatForm::ZeileAnfuegen(const std::string& zeile) {
    network::ChatAusgabeAnfuegen(Ausgabe, zeile);
    Memo1->setPlainText(QString::fromStdString(Ausgabe));
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

// The input is emptied even when nothing is sent. Line breaks go at both ends but stay inside, so
// "\n\nHallo\n" is sent as "Hallo", and a text of line breaks alone is not sent.
void TkvChatForm::EingabeSenden() {
    std::string text = Memo2->toPlainText().toStdString();
    Memo2->clear();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.erase(0, 1);
    // Cut after trimming, so that line breaks at the ends do not use up the limit.
    if (text.size() > kEingabeHoechstZeichen) text.resize(kEingabeHoechstZeichen);
    if (!text.empty() && Eingabe) Eingabe(text);
}

// textCursor() returns a copy, so the moved caret has to be set back at the end. Once the input
// holds 200 characters further ones are ignored, while deleting still works.
void TkvChatForm::AddCharAndFocus(const std::string& zeichen) {
    QTextCursor c = Memo2->textCursor();
    if (zeichen == "\b" || zeichen == "\x1b")
        c.deletePreviousChar();
    else if (Memo2->toPlainText().size() < kEingabeHoechstZeichen)
        c.insertText(QString::fromStdString(zeichen));
    Memo2->setTextCursor(c);
    Memo2->setFocus();
}

// Returning true swallows the event: Return sends and puts no line break into the input. Modifiers
// are not examined, so Shift+Return sends as well.
bool TkvChatForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Memo2 && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            EingabeSenden();
            return true;
        }
        // Escape is swallowed even when no callback is set.
        if (taste == Qt::Key_Escape) {
            if (Escape) Escape();
            return true;
        }
    }
    // The event stops here, so a double click does not select a word in the output.
    if (o == Memo1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        if (EditorOeffnen) EditorOeffnen();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Without a DarfSchliessen callback closing is allowed. A refusal leaves before anything is saved;
// otherwise the geometry is written first, and Geschlossen is told last, when the settings are
// already complete.
void TkvChatForm::closeEvent(QCloseEvent* e) {
    if (!SchliessenErlaubt && DarfSchliessen && !DarfSchliessen()) {
        e->ignore();
        return;
    }
    PositionSpeichern();
    e->accept();
    if (Geschlossen) Geschlossen();
}

}  // namespace duzo::shell
