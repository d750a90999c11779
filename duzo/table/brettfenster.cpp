/*
 * Shows the windows of the board games: one for Chinese checkers and one shared by five in a row
 * and Mühle. The windows hold no rules; they paint the state kept in the game objects and turn
 * mouse positions into board fields that they pass to the game. Painting and clicking use opposite
 * forms of the same geometry, so a change to one needs the matching change to the other. Zeichnen
 * merely asks for a repaint, which reaches Malen through TBrettFlaeche. On closing, the game is
 * told first; then Qt deletes the window, and the destructor stores its position and clears the
 * game's Anzeige pointer.
 */
#include "duzo/table/brettfenster.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

using boardgames::TFeld;

// Builds the log above the input line, with the log taking the spare height. The settings are read
// here once, so a font changed later shows in the next window. senden is copied into the
// connection and may outlive the caller's variable.
TBrettChat::TBrettChat(QWidget* eltern, boardgames::TBrettUmgebung& u,
                       std::function<void(const std::string&)> senden)
    : QWidget(eltern) {
    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    Memo3 = new QTextEdit(this);
    Memo3->setReadOnly(true);
    Memo4 = new QLineEdit(this);
    // The limit counts characters, not bytes: the text is sent as UTF-8, where an umlaut takes
    // two.
    Memo4->setMaxLength(1024);
    lage->addWidget(Memo3, 1);
    lage->addWidget(Memo4);
    // Both fonts come from the section Chat, h1 and n1 for the log, h2 and n2 for the input. A
    // size below 6 pixels is raised to 6.
    auto schrift = [&u](const char* h, const char* n) {
        QFont f(QString::fromStdString(u.EinstellungText("Chat", n, "Arial")));
        f.setPixelSize(std::max(6, u.EinstellungZahl("Chat", h, 18)));
        return f;
    };
    Memo3->setFont(schrift("h1", "n1"));
    Memo4->setFont(schrift("h2", "n2"));
    QObject::connect(Memo4, &QLineEdit::returnPressed, this, [this, senden] {
        // The text is sent before the field is cleared; the other way round an empty line would go
        // out.
        senden(Memo4->text().toStdString());
        Memo4->clear();
    });
}

namespace {

// The drawing area of both windows. It passes painting and mouse presses to functions supplied by
// the window, so the window can be a QMainWindow with a menu and still paint its own board. The
// functions usually refer to that window, which owns this widget as its child.
class TBrettFlaeche : public QWidget {
  public:
    TBrettFlaeche(QWidget* eltern, std::function<void(QPainter&, int, int)> malen,
                  std::function<void(int, int, bool)> maus)
        : QWidget(eltern), FMalen(std::move(malen)), FMaus(std::move(maus)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        FMalen(p, width(), height());
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Buttons other than the right one count as left. Qt delivers the second press of a double
        // click here too, so a fast double click reaches the game as two clicks.
        FMaus(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()),
              e->button() == Qt::RightButton);
    }

  private:
    std::function<void(QPainter&, int, int)> FMalen;
    std::function<void(int, int, bool)> FMaus;
};

QColor Farbe(const boardgames::TRgb& c) {
    return QColor(c.R, c.G, c.B);
}

// Places the window from its four settings (width and height default to the screen's).
void Platzieren(QWidget& w, boardgames::TBrettUmgebung& u, const std::string& abschnitt, const std::string& l,
                const std::string& t, const std::string& b, const std::string& h, int vorgabeB,
                int vorgabeH) {
    // Stored values are forced into a usable range: negative positions become 0, and the size is
    // held to 300 to 4000 by 200 to 3000. A stored width of 120 thus opens as 300.
    const int x = std::max(0, u.EinstellungZahl(abschnitt, l, 0));
    const int y = std::max(0, u.EinstellungZahl(abschnitt, t, 0));
    const int br = std::clamp(u.EinstellungZahl(abschnitt, b, vorgabeB), 300, 4000);
    const int ho = std::clamp(u.EinstellungZahl(abschnitt, h, vorgabeH), 200, 3000);
    w.setGeometry(x, y, br, ho);
}
// Counterpart of Platzieren; both must be given the same section and keys, or the window won't
// find its place again.
void Merken(QWidget& w, boardgames::TBrettUmgebung& u, const std::string& abschnitt, const std::string& l,
            const std::string& t, const std::string& b, const std::string& h) {
    u.EinstellungZahlSchreiben(abschnitt, l, w.x());
    u.EinstellungZahlSchreiben(abschnitt, t, w.y());
    u.EinstellungZahlSchreiben(abschnitt, b, w.width());
    u.EinstellungZahlSchreiben(abschnitt, h, w.height());
}

// Half the square root of three: in a grid of equilateral triangles, rows lie this fraction of a
// cell apart.
constexpr double kWurzelDreiHalbe = 0.8660254037844386;

}  // namespace

// ------------------------------------------------------------------ Chinese checkers

TSternHalmaForm::TSternHalmaForm(boardgames::TBrettspiele& spiele) : Spiele(spiele), H(spiele.Halma) {
    // The menu functions keep the settings object by reference, so it has to live as long as the
    // window. Qt deletes the window itself after closing, which requires that it was created with
    // new.
    setObjectName("SternHalmaForm");
    setWindowTitle("Halma");
    setAttribute(Qt::WA_DeleteOnClose);
    auto& u = Spiele.U;
    Brett = new TBrettFlaeche(
        this, [this](QPainter& p, int b, int h) { Malen(p, b, h); },
        [this](int x, int y, bool r) { MausDruck(x, y, r); });
    setCentralWidget(Brett);
    Chat = new TBrettChat(Brett, u, [this](const std::string& t) { H.ChatEingabe(t); });
    auto* spiel = menuBar()->addMenu("Spiel");
    spiel->addAction("Neu", this, [this] { H.NeuesSpiel(); });
    auto* stufe = spiel->addMenu("Stufe");
    auto* sehrEinfach = stufe->addAction("sehr einfach");
    auto* einfach = stufe->addAction("einfach");
    for (auto* a : {sehrEinfach, einfach}) a->setCheckable(true);
    QObject::connect(sehrEinfach, &QAction::triggered, this,
                     [this, &u] { u.EinstellungZahlSchreiben("Halma", "Level", 1); });
    QObject::connect(einfach, &QAction::triggered, this,
                     [this, &u] { u.EinstellungZahlSchreiben("Halma", "Level", 2); });
    // The ticks are set anew from the stored level whenever the menu opens. That is needed because
    // a click toggles a checkable entry, and choosing the current level again would otherwise
    // leave it without a tick. Without a stored value level 2 applies, and the submenu is shown in
    // offline play alone.
    QObject::connect(spiel, &QMenu::aboutToShow, this, [this, stufe, sehrEinfach, einfach, &u] {
        stufe->menuAction()->setVisible(H.Offline());
        const int level = u.EinstellungZahl("Halma", "Level", 2);
        sehrEinfach->setChecked(level == 1);
        einfach->setChecked(level == 2);
    });
    auto* farben = menuBar()->addMenu("Farben");
    farben->addAction("auswählen", this, [this, &u] {
        // The entry works as a switch: chosen a second time, it ends colour editing, just as a
        // right click on the board does in MausDruck.
        if (Farben.Bearbeiten) {
            Farben.BearbeitenBeenden(u);
            Zeichnen();
            return;
        }
        Farben.Bearbeiten = true;
        u.Hinweis(
            "Clicke mit der linken Maustaste auf die Farbe, welche du ändern willst.\n\nWenn du fertig bist, "
            "dann wähle erneut dieses Menu\noder drücke die rechte Maustaste.");
    });
    farben->addAction("Standard", this, [this, &u] {
        Farben.Standard(u);
        Zeichnen();
    });
    Button1 = new QPushButton("<<", Brett);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { H.Zurueck(); });
    Label1 = new QLabel("Bewertung", Brett);
    Edit1 = new QLabel(Brett);
    // Decided once, when the window is built: take-back button and rating are for local play.
    const bool offline = !u.IstNetzSpiel();
    Button1->setVisible(offline);
    Label1->setVisible(offline);
    Farben.Laden(u);
    Platzieren(*this, u, "SHalmaF", "L", "T", "W", "H", 1015, 622);
    // Comes last, because it hands this window to the game, whose calls to Zeichnen, ChatZeile or
    // BewertungZeigen need Brett, Chat and Label1 to exist.
    H.Oeffnen(*this);
}

TSternHalmaForm::~TSternHalmaForm() {
    Merken(*this, Spiele.U, "SHalmaF", "L", "T", "W", "H");
    // The pointer is cleared only while it still refers to this window, so another window that has
    // taken its place stays connected.
    if (H.Anzeige == this) H.Anzeige = nullptr;
}

void TSternHalmaForm::Zeichnen() {
    // Once closing has begun, requests from the game are ignored. update merely queues a repaint,
    // so several calls in a row cost little.
    if (!FSchliesst && Brett) Brett->update();
}

void TSternHalmaForm::ChatZeile(const std::string& text) {
    Chat->Memo3->append(QString::fromStdString(text));
}

void TSternHalmaForm::BewertungZeigen(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
}

// Turns the field into the view of the local player, then places it on the triangular grid: each
// row is shifted half a cell to the left of the one above. With Zelle 40 the turned field (4, 0)
// has its centre at (260, 20), and (6, 4) at (260, 158). MausDruck undoes this step by step.
QPoint TSternHalmaForm::FeldMitte(TFeld f) const {
    const TFeld g = boardgames::HalmaAnsichtDrehen(H.S.SpielerZahl, H.S.EigeneNummer, f);
    const int s = Zelle;
    return {static_cast<int>((4 - g.Y) / 4.0 * 2 * s + s * g.X + 0.5) + 20,
            static_cast<int>(s * kWurzelDreiHalbe * g.Y) + 20};
}

// Colour-edit mode: the element under the mouse takes a colour the user picks.
void TSternHalmaForm::FarbeWaehlen(int px, int py) {
    // The board is painted a second time into an image, and the pixel under the mouse is read from
    // it. The inner block ends the painter before the image is read. Index 0 is taken to mean that
    // there is no colour to change.
    QImage bild(Brett->size(), QImage::Format_RGB32);
    {
        QPainter p(&bild);
        Malen(p, bild.width(), bild.height());
    }
    if (!bild.rect().contains(px, py)) return;
    const QColor unter = bild.pixelColor(px, py);
    const int index = Farben.IndexVon({unter.red(), unter.green(), unter.blue()});
    if (index == 0) return;
    QColorDialog dialog(unter, this);
    dialog.setObjectName("ColorDialog1");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (platform::execDialog(dialog) != QDialog::Accepted) return;
    // The colour as the display shows it: set and read back through one pixel.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.setPixelColor(0, 0, dialog.selectedColor());
    // Reading back gives plain 8-bit red, green and blue without alpha, the same form in which a
    // later click will find the colour on the board.
    const QColor neu = pixel.pixelColor(0, 0);
    if (Farben.Aendern(Spiele.U, index, {neu.red(), neu.green(), neu.blue()})) Zeichnen();
}

void TSternHalmaForm::MausDruck(int px, int py, bool rechts) {
    // Colour editing comes before the game: while it is on, no click reaches the board, whoever is
    // to move.
    if (Farben.Bearbeiten) {
        if (!rechts) {
            FarbeWaehlen(px, py);
            return;
        }
        Farben.BearbeitenBeenden(Spiele.U);
        Zeichnen();
        return;
    }
    if (!H.LokalAmZug()) return;
    const int s = std::max(1, Zelle);
    // Inverse of FeldMitte. The row has to be found first, since the shift of the column depends
    // on it. With Zelle 40 a click at (262, 160) gives row 4 (4.04 rounded) and then column 6
    // (6.05 rounded).
    const int y = static_cast<int>((py - 20) / static_cast<double>(s) / kWurzelDreiHalbe + 0.5);
    const int x = static_cast<int>((px - 20 - (4 - y) * s / 2.0) / s + 0.5);
    // Shows the coordinates as seen on the screen, before they are turned back into those of the
    // game.
    Edit1->setText(QString("%1, %2").arg(x).arg(y));
    // Needs the same number of players and own number as HalmaAnsichtDrehen in FeldMitte, and has
    // to reverse it exactly, or clicks would land on other fields than those shown.
    const TFeld f = boardgames::HalmaKlickZurueckDrehen(H.S.SpielerZahl, H.S.EigeneNummer, {x, y});
    if (rechts)
        H.RechtsKlick(f.X, f.Y);
    else
        H.LinksKlick(f.X, f.Y);
}

void TSternHalmaForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    const int w = Brett->width(), h = Brett->height();
    // The star is 12 cells wide and 16 row distances high, and 16 times half the root of three is
    // 13.856. The smaller result wins, so the whole star fits. For an area of 1015 by 600 the
    // height allows 40 and the width 81, so the cell is 40, the chat starts at 560 and is 435
    // wide.
    Zelle = std::max(1, std::min(static_cast<int>((h - 40) / 13.856406460551018), (w - 40) / 12));
    const int links = 12 * Zelle + 80, breite = w - links - 20;
    Chat->setGeometry(links, 20, breite, h - 40);
    // Below 100 pixels the chat is hidden; this also covers a negative width when the star takes
    // up the window.
    Chat->setVisible(breite >= 100);
    Button1->move(20, h - 40);
    Label1->setGeometry(80, h - 40, 200, 24);
    Edit1->setGeometry(w - 120, h - 30, 100, 20);
}

void TSternHalmaForm::Malen(QPainter& p, int breite, int hoehe) {
    // Qt doesn't support exceptions leaving an event handler, so whatever goes wrong while
    // painting is logged here and the picture stays incomplete.
    try {
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(0, 0, breite, hoehe, Farbe(Farben.F[6]));
        const auto& S = H.S;
        const int s = Zelle;
        // The colour table has players 1 to 3 at 1 to 3 and their light shades at 7 to 9. Entries
        // 4 to 6 hold empty field, outline and background, which is why player 4 uses 10 and 11.
        auto farbeVon = [&](int v) { return Farbe(Farben.F[v == 4 ? 10 : static_cast<std::size_t>(v)]); };
        auto hellVon = [&](int v) { return Farbe(Farben.F[v == 4 ? 11 : static_cast<std::size_t>(v + 6)]); };
        QPen rand(Farbe(Farben.F[5]));
        rand.setWidth(std::max(1, s / 6 / 2));
        p.setPen(rand);
        // The disc at the top left shows whose turn it is. The clamp keeps the index on a player's
        // colour even if AmZug is 0.
        p.setBrush(farbeVon(std::clamp(S.AmZug, 1, 4)));
        p.drawEllipse(QPoint(20 + s, 20 + s), s / 4, s / 4);
        if (!S.Besucht.empty()) {
            // While Auswahl is 2 the path belongs to the player to move, otherwise to the one who
            // moved before. It is drawn ahead of the fields so that the pieces cover its corners.
            QPen linie(farbeVon(std::clamp(S.Auswahl == 2 ? S.AmZug : S.VorherigerZieher, 1, 4)));
            linie.setWidth(std::max(1, s / 6 / 2));
            p.setPen(linie);
            for (std::size_t i = 1; i < S.Besucht.size(); ++i)
                p.drawLine(FeldMitte(S.Besucht[i - 1]), FeldMitte(S.Besucht[i]));
        }
        for (int x = 0; x < boardgames::HalmaGroesse; ++x)
            for (int y = 0; y < boardgames::HalmaGroesse; ++y) {
                const int v = S.Brett[x][y];
                if (v == boardgames::KeinFeld) continue;
                const QPoint m = FeldMitte({x, y});
                p.setPen(rand);
                if (v == 0) {
                    p.setBrush(Farbe(Farben.F[4]));
                    p.drawEllipse(m, s / 6, s / 6);
                    continue;
                }
                // Start and last click of the current selection get a thicker outline in the light
                // shade of the piece. The pen is set back at the top of the next field.
                const bool markiert =
                    S.Auswahl == 2 && (TFeld{x, y} == S.Ursprung || TFeld{x, y} == S.LetzterKlick);
                if (markiert) {
                    QPen hell(hellVon(v));
                    hell.setWidth(std::max(2, s / 8));
                    p.setPen(hell);
                }
                p.setBrush(farbeVon(v));
                // Pieces of the player to move are a little larger: with a cell of 40 the radius
                // is 10 instead of 8.
                const int r = v == S.AmZug ? s / 4 : s / 5;
                p.drawEllipse(m, r, r);
            }
        QFont f("Arial");
        f.setBold(true);
        f.setPixelSize(std::max(6, s / 2));
        p.setFont(f);
        const int eigene = S.EigeneNummer;
        if (S.SpielerZahl == 3 && eigene >= 1) {
            // The own name is at the bottom, the other two at the left and right, counted round
            // the table. Player 1 has 3 on the left and 2 on the right, player 2 has 1 and 3,
            // player 3 has 2 and 1.
            const int links = eigene + 2 > 3 ? eigene - 1 : eigene + 2;
            const int rechts = eigene + 1 > 3 ? eigene - 2 : eigene + 1;
            p.setPen(farbeVon(links));
            p.drawText(20, 3 * s + 20, QString::fromStdString(S.Namen[links]));
            p.setPen(farbeVon(rechts));
            p.drawText(QRect(0, 3 * s + 20 - s / 2, 12 * s + 20, s), Qt::AlignRight,
                       QString::fromStdString(S.Namen[rechts]));
            p.setPen(farbeVon(eigene));
            p.drawText(7 * s + 20, static_cast<int>(13.5 * s) + 20 + s / 2,
                       QString::fromStdString(S.Namen[eigene]));
        } else if (S.SpielerZahl == 4) {
            for (int n = 1; n <= 4; ++n) {
                p.setPen(farbeVon(n));
                p.drawText(9 * s + 20, 12 * s + 20 + (n - 1) * s / 2 + s / 2,
                           QString::fromStdString(S.Namen[n]));
            }
        }
    } catch (...) {
        Spiele.U.FehlerLoggen("Halma FormPaint");
    }
}

void TSternHalmaForm::closeEvent(QCloseEvent* e) {
    auto& u = Spiele.U;
    // The question is asked in a network game in which nobody has finished yet. On no, the event
    // is ignored and the window stays open with the game untouched.
    if (u.IstNetzSpiel() && H.S.FertigeSpieler().empty() &&
        !u.Frage("Soll das Halmafenster geschlossen werden?")) {
        e->ignore();
        return;
    }
    // Set before Schliessen, so that a repaint requested while the game shuts down is dropped.
    FSchliesst = true;
    H.Schliessen();
    e->accept();
}

// ------------------------------------------------------------------ five in a row and Muehle

TFuenfGewinntForm::TFuenfGewinntForm(boardgames::TBrettspiele& spiele, int art)
    : Spiele(spiele), G(spiele.Fuenf) {
    // Both games use this window and the same game object; art decides which one is opened. Left
    // and right clicks are treated alike, since the button is not passed on.
    setObjectName("fuenfgewinntForm");
    setWindowTitle(art == boardgames::ArtMuehle ? "Mühle" : "Fünf in Reihe");
    setAttribute(Qt::WA_DeleteOnClose);
    Brett = new TBrettFlaeche(
        this, [this](QPainter& p, int b, int h) { Malen(p, b, h); },
        [this](int x, int y, bool) { MausDruck(x, y); });
    setCentralWidget(Brett);
    Chat = new TBrettChat(Brett, spiele.U, [this](const std::string& t) { G.ChatEingabe(t); });
    menuBar()->addMenu("Spiel")->addAction("Neu", this, [this] { G.NeuesSpiel(); });
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { G.BlinkTakt(); });
    // Has to come before Praefix, which reads the kind of game from G.Art. Brett, Chat and Timer1
    // exist by now, as Zeichnen and ChatZeile use them.
    G.Oeffnen(*this, art);
    const std::string pr = Praefix();
    Platzieren(*this, spiele.U, "Fensterpositionen", pr + "L", pr + "T", pr + "W", pr + "H", 870, 640);
}

TFuenfGewinntForm::~TFuenfGewinntForm() {
    // The keys come from G.Art again, so it must still name the game of this window when the
    // destructor runs.
    const std::string pr = Praefix();
    Merken(*this, Spiele.U, "Fensterpositionen", pr + "L", pr + "T", pr + "W", pr + "H");
    if (G.Anzeige == this) G.Anzeige = nullptr;
}

std::string TFuenfGewinntForm::Praefix() const {
    return G.Art == boardgames::ArtMuehle ? "Muehle" : "FuenfGewinnt";
}

void TFuenfGewinntForm::Zeichnen() {
    if (FSchliesst || !Brett) return;
    // The timer follows BlinkLaeuft. A running timer is not started again, because start would
    // begin its 500 milliseconds anew and frequent repaints could hold the blinking back.
    if (G.M.BlinkLaeuft && !Timer1->isActive()) Timer1->start();
    if (!G.M.BlinkLaeuft) Timer1->stop();
    Brett->update();
}

void TFuenfGewinntForm::ChatZeile(const std::string& text) {
    Chat->Memo3->append(QString::fromStdString(text));
}

QPoint TFuenfGewinntForm::FeldMitte(int spalte, int zeile) const {
    // The height is split into 20 parts: 19 rows and one line below for the names. MausDruck and
    // Malen repeat this formula and must agree with it. At a height of 600 a cell is 28, and field
    // (9, 9) has its centre at (286, 286).
    const int s = std::max(1, (Brett->height() - 40) / 20);
    return {20 + spalte * s + s / 2, 20 + zeile * s + s / 2};
}

QPoint TFuenfGewinntForm::PunktMitte(int punkt) const {
    const int w = Brett->width(), h = Brett->height();
    const auto& pt = boardgames::MuehlePunkte[static_cast<std::size_t>(punkt)];
    // The points are laid out on an area of 800 by 600 and stretched separately in each direction.
    // A point at X 400 lands on 500 when the board is 1000 wide. The callers number the points
    // from 1 to 24.
    return {static_cast<int>(w / 800.0 * pt.X + 0.5), static_cast<int>(h / 600.0 * pt.Y + 0.5)};
}

// Returns a point for any position, however far away the click is. Distances are cut to whole
// pixels, and of equal ones the lowest number wins.
int TFuenfGewinntForm::NaechsterPunkt(int px, int py) const {
    int bester = 1, abstand = 1 << 30;
    for (int i = 1; i <= 24; ++i) {
        const QPoint m = PunktMitte(i);
        const int d = static_cast<int>(
            std::sqrt(double(m.x() - px) * (m.x() - px) + double(m.y() - py) * (m.y() - py)));
        if (d < abstand) {
            abstand = d;
            bester = i;
        }
    }
    return bester;
}

void TFuenfGewinntForm::MausDruck(int px, int py) {
    if (!G.Laeuft) return;
    if (G.Art == boardgames::ArtMuehle) {
        // For Mühle the turn is checked here; clicks for five in a row go to the game without that
        // check.
        if (G.EigenerZug()) G.MuehleKlick(NaechsterPunkt(px, py));
        return;
    }
    const int s = std::max(1, (Brett->height() - 40) / 20);
    // floor keeps clicks in the margin off the board: at x 10 with a cell of 28 the quotient is
    // −0.36, which gives column −1, while a plain cast would give 0.
    const int spalte = static_cast<int>(std::floor((px - 20) / static_cast<double>(s)));
    const int zeile = static_cast<int>(std::floor((py - 20) / static_cast<double>(s)));
    if (G.Farbwahl)
        G.FarbwahlKlick(spalte, zeile);
    else
        G.FuenfGewinntKlick(spalte, zeile);
}

void TFuenfGewinntForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    const int w = Brett->width(), h = Brett->height();
    // Mühle uses three quarters of the width. The board of five in a row is square and ends before
    // x = h: at a height of 600 it reaches 552, so the chat can start there.
    const int links = G.Art == boardgames::ArtMuehle ? static_cast<int>(0.75 * w) : h;
    const int breite = w - links - 20;
    Chat->setGeometry(links, 20, breite, h - 40);
    Chat->setVisible(breite >= 100);
}

void TFuenfGewinntForm::Malen(QPainter& p, int w, int h) {
    p.setRenderHint(QPainter::Antialiasing);
    if (G.Art == boardgames::ArtMuehle) {
        p.fillRect(0, 0, w, h, QColor(222, 184, 135));
        QPen linie(Qt::black);
        linie.setWidth(3);
        p.setPen(linie);
        for (const auto& l : boardgames::MuehleLinks) p.drawLine(PunktMitte(l[0]), PunktMitte(l[1]));
        // Radius 20 on the area of 800 by 600, scaled like the points, so pieces become ellipses
        // when the window has other proportions.
        const int rx = static_cast<int>(w * 20 / 800.0 + 0.5), ry = static_cast<int>(h * 20 / 600.0 + 0.5);
        // In Mühle 1 is white and 2 is black; in five in a row below it is the other way round.
        auto farbe = [](int c) { return c == 1 ? QColor(Qt::white) : QColor(Qt::black); };
        auto marke = [](int c) { return c == 1 ? QColor(Qt::blue) : QColor(Qt::yellow); };
        for (int i = 1; i <= 24; ++i) {
            const int c = G.M.Brett[static_cast<std::size_t>(i)];
            const QPoint m = PunktMitte(i);
            int zeige = c;
            // A captured piece has already left the board, so it is shown again on every even
            // count in the colour opposite to BlinkNehmer: if 2 took it, a piece of 1 flashes.
            if (c == 0 && G.M.BlinkLaeuft && i == G.M.BlinkPunkt && G.M.BlinkZahl % 2 == 0)
                zeige = G.M.BlinkNehmer == 2 ? 1 : 2;
            if (zeige == 0) {
                p.setPen(linie);
                p.setBrush(Qt::black);
                p.drawEllipse(m, rx / 4, ry / 4);
                continue;
            }
            p.setPen(farbe(zeige));
            p.setBrush(farbe(zeige));
            p.drawEllipse(m, rx, ry);
            const bool innen = (G.M.MussNehmen && G.M.NeueMarke[static_cast<std::size_t>(i)] == G.AmZug) ||
                               i == G.M.LetzterPunkt || i == G.M.Start;
            // Testing c rather than zeige keeps the mark off a flashing piece, whose point is in
            // fact empty.
            if (innen && c != 0) {
                p.setPen(marke(c));
                p.setBrush(marke(c));
                p.drawEllipse(m, rx / 2, ry / 2);
            }
        }
        const QPoint mitte(PunktMitte(2).x(), PunktMitte(10).y());
        p.setPen(farbe(G.AmZug));
        p.setBrush(farbe(G.AmZug));
        p.drawEllipse(mitte, rx / 2, ry / 2);
        // Until more than four pieces have been placed, a second disc under the turn sign tells
        // the player which colour is theirs.
        if (G.M.Gesetzt[1] + G.M.Gesetzt[2] <= 4) {
            p.setBrush(farbe(G.EigeneFarbe));
            p.drawEllipse(QRect(mitte.x() - rx / 2, mitte.y() + ry, rx, ry));
        }
        // The pieces still to be placed are stacked from the bottom up, 12 units apart, white at
        // 270 and black at 319. After three placed pieces six remain, with k = 1 at height 344 and
        // k = 6 at 284.
        for (int s = 1; s <= 2; ++s)
            for (int k = 1; k <= 9 - G.M.Gesetzt[static_cast<std::size_t>(s)]; ++k) {
                p.setPen(Qt::darkGray);
                p.setBrush(farbe(s));
                const int x = static_cast<int>(w / 800.0 * (s == 1 ? 270 : 319)),
                          y = static_cast<int>(h / 600.0 * (370 - 12 * k - 14));
                p.drawEllipse(
                    QRect(x, y, static_cast<int>(w / 800.0 * 11), static_cast<int>(h / 600.0 * 11)));
            }
        return;
    }
    const int s = std::max(1, (h - 40) / 20);
    p.fillRect(0, 0, w, h, QColor(128, 128, 255));
    for (int i = 0; i < 19; ++i)
        for (int j = 0; j < 19; ++j) {
            const int c = G.Brett(i, j);
            QColor f = c == 1 ? QColor(Qt::black) : c == 2 ? QColor(Qt::white) : QColor(140, 140, 255);
            // Before the second stone the middle 5 by 5 fields are shown lighter. This is display
            // alone; whether a stone may go there is up to the game.
            if (c == 0 && G.Steine < 2 && i >= 7 && i <= 11 && j >= 7 && j <= 11) f = QColor(200, 200, 255);
            p.setPen(f);
            p.setBrush(f);
            p.drawEllipse(QRect(20 + i * s, 20 + j * s, s, s));
            const QPoint m = FeldMitte(i, j);
            // A marked stone takes precedence over the red dot of the last move, so a field
            // carries one dot at most.
            if (G.Marken(i, j)) {
                const QColor mk = c == 1 ? QColor(Qt::yellow) : QColor(Qt::blue);
                p.setPen(mk);
                p.setBrush(mk);
                p.drawEllipse(m, s / 6, s / 6);
            } else if (i == G.LetzteSpalte && j == G.LetzteZeile) {
                p.setPen(Qt::red);
                p.setBrush(Qt::red);
                p.drawEllipse(m, s / 6, s / 6);
            }
        }
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(std::max(6, s));
    p.setFont(f);
    const QColor amZug = G.AmZug == 1 ? QColor(Qt::black) : QColor(Qt::white);
    p.setPen(amZug);
    p.setBrush(amZug);
    // Measured after setFont, as the width depends on the font now in use.
    const int gegnerBreite = p.fontMetrics().horizontalAdvance(QString::fromStdString(G.GegnerName));
    // On the player's own turn the disc is at the left edge, before the name at 2 s + 20.
    // Otherwise it moves with the opponent's name, which ends at 19 s + 20: the disc begins two
    // cells before the text and leaves one cell free.
    const int x = G.AmZug == G.EigeneFarbe ? 20 : 20 + 17 * s - gegnerBreite;
    p.drawEllipse(QRect(x, 19 * s + 20, s, s));
    if (Spiele.U.IstNetzSpiel()) {
        p.setPen(G.EigeneFarbe == 1 ? QColor(Qt::black) : QColor(Qt::white));
        p.drawText(2 * s + 20, 20 * s + 20, QString::fromStdString(G.EigenerName));
        p.setPen(G.EigeneFarbe == 1 ? QColor(Qt::white) : QColor(Qt::black));
        p.drawText(QRect(0, 19 * s + 20, 19 * s + 20, s + 4), Qt::AlignRight,
                   QString::fromStdString(G.GegnerName));
    }
}

void TFuenfGewinntForm::closeEvent(QCloseEvent* e) {
    FSchliesst = true;
    // Stopped before Schliessen, so no BlinkTakt reaches a closed game; FSchliesst keeps Zeichnen
    // from starting the timer again.
    Timer1->stop();
    G.Schliessen();
    e->accept();
}

}  // namespace duzo::table
