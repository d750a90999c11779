/*
 * Three dialogs that ask the human for a Coiffeur decision and leave the answer in public fields
 * for the caller to read once the dialog has ended. The large one doubles as a score table: Logik
 * holds the rules and the current selection, the buttons pass clicks to it, and KnoepfeFreigeben
 * then redraws the widgets from its state. While it asks, an optional countdown may decide
 * instead, and closing is refused until a choice, or the end of the program, sets
 * FSchliessenErlaubt. The 3x3 window refuses closing in the same way, while the slalom window may
 * be closed unanswered.
 */
#include "duzo/table/coiffeurfenster.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "duzo/table/bilder.h"
#include "duzo/table/tischmaler.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Starts the countdown's next interval from now (a running clock begins it anew).
void UhrStarten(platform::Timer& uhr, unsigned ms) {
    uhr.SetEnabled(false);
    uhr.SetInterval(ms);
    uhr.SetEnabled(true);
}

constexpr int kBreite = 544, kHoehe = 377;
constexpr int kKnopfB = 56, kKnopfH = 36;
const char* const kKeinTrumpf = "Sie müssen einen Trumpf auswählen.";

// The rows stand in two columns of five (four in the Coiffeur-Schieber).
int ProSpalte(const TCoiffeurStand& s) {
    return (s.Zeilen + 1) / 2;
}
// Rows count from 1. With ten rows there are five per column, so row 7 is the second of the right
// column: y = (6 % 5) * 41 + 50 = 91, and SpaltenX gives 6 / 5 * 260 = 260.
int ZeilenY(const TCoiffeurStand& s, int zeile) {
    return ((zeile - 1) % ProSpalte(s)) * 41 + 50;
}
int SpaltenX(const TCoiffeurStand& s, int zeile) {
    return (zeile - 1) / ProSpalte(s) * 260;
}

// The Coiffeur windows stand on navy blue.
void Marineblau(QDialog* d) {
    QPalette farben = d->palette();
    farben.setColor(QPalette::Window, QColor(0, 0, 128));
    farben.setColor(QPalette::WindowText, Qt::white);
    d->setPalette(farben);
    d->setAutoFillBackground(true);
}

// The round sign of a mode where the set has one (suits, obenabe, undenufe, slaloms, Misère).
bool HatZeichen(byte modus) {
    // The comparison relies on the numeric order of the mode constants: whatever lies up to
    // undeslalom must have a cell in the symbol strip.
    return modus <= undeslalom || modus == TMisere;
}
// Cuts one 40x40 cell out of the strip. Misère has its fixed place at x = 400; the other modes get
// theirs from the table painter. Ask HatZeichen first for a mode that may lack a sign.
QImage Zeichen(const QImage& streifen, byte modus) {
    const int zelle = modus == TMisere ? 400 : TTischMaler::SymbolZelle(modus);
    return streifen.copy(zelle, 0, 40, 40);
}

}  // namespace

// A final standing is view-only even if nurStand is false, so the members test FNurStand while
// names and titles also look at Schluss. The object name matters beyond this class: the table
// window finds open score tables by it and stores the window's position under it.
TCoiffeurFenster::TCoiffeurFenster(const TCoiffeurStand& stand, bool nurStand, QWidget* parent,
                                   int kartensatz)
    : QDialog(parent), Logik(stand), FNurStand(nurStand || stand.Schluss), FKartensatz(kartensatz) {
    const bool jass = stand.Form == Coiff2;
    setObjectName(nurStand && !stand.Schluss ? "zwirescoiff"
                  : jass                     ? "Coiffeurjasstrumpfen"
                                             : "coiffeur_trumpf");
    if (nurStand && !stand.Schluss && !jass)
        setWindowTitle("Coiffeur");
    else if (nurStand && !stand.Schluss)
        setWindowTitle(stand.Turnier ? "Zwischenresultat Turnier-Coiffeurjass"
                                     : "Zwischenresultat Coiffeurjass");
    else if (jass)
        setWindowTitle(stand.Turnier ? "Turnier-Coiffeurjass Trumpfen" : "Coiffeurjass Trumpfen");
    else
        setWindowTitle("Trumpfwahl");
    setFixedSize(kBreite, kHoehe);
    Marineblau(this);

    const QImage streifen = TrumpfSymbolStreifen(kartensatz);
    const QFont klein = TischSchrift(11);
    // Counts the buttons already placed in each row, so the next one goes to their right; index 0
    // stays unused because rows start at 1.
    std::vector<int> proZeile(static_cast<std::size_t>(stand.Zeilen + 1), 0);
    for (const TCoiffeurKnopf& k : Logik.Knoepfe()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromStdString(k.Objekt));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setToolTip(QString::fromStdString(k.Text));
        b->setAccessibleName(QString::fromStdString(k.Text));
        if (HatZeichen(k.Modus)) {
            b->setIcon(QIcon(QPixmap::fromImage(Zeichen(streifen, k.Modus))));
            b->setIconSize(QSize(30, 30));
        } else {
            b->setText(QString::fromStdString(k.Modus == Riesenslalom ? "Riesen" : k.Text));
            b->setFont(klein);
        }
        // A button whose row lies outside the table is put in row 1, which also keeps the index
        // into proZeile in range.
        const int z = k.Zeile >= 1 && k.Zeile <= stand.Zeilen ? k.Zeile : 1;
        const int n = proZeile[static_cast<std::size_t>(z)]++;
        // The third button (n = 2) of row 7 out of ten stands at x = 260 + 5 + 2 * 58 = 381 and y
        // = 91 - 4 = 87.
        b->setGeometry(SpaltenX(stand, z) + 5 + n * (kKnopfB + 2), ZeilenY(stand, z) - 4, kKnopfB, kKnopfH);
        // One widget is added per entry of Logik.Knoepfe(), so i is the index in both lists;
        // skipping an entry in this loop would make clicks reach the wrong mode.
        const std::size_t i = FKnoepfe.size();
        // A checkable button has already toggled itself when clicked arrives. KnoepfeFreigeben
        // sets the checked state again from Logik, so the display follows what Logik made of the
        // press.
        connect(b, &QPushButton::clicked, this, [this, i] {
            Logik.Druecken(i);
            KnoepfeFreigeben();
        });
        FKnoepfe.push_back(b);
    }
    for (int j : Logik.JokerZeilen()) {
        auto* b = new QPushButton(QString::number(j) + "x Joker", this);
        b->setObjectName(jass ? "JokerButton" : QString("SpeedButton%1").arg(j));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFont(klein);
        b->setGeometry(SpaltenX(stand, j) + 5, ZeilenY(stand, j) - 4, kKnopfB * 2, kKnopfH);
        // an is the state after the click: pressing chooses the Joker of row j, releasing it goes
        // back to no Joker (0).
        connect(b, &QPushButton::clicked, this, [this, j](bool an) {
            Logik.JokerSetzen(an ? j : 0);
            KnoepfeFreigeben();
        });
        FJoker.push_back(b);
    }
    FOhneJoker = new QPushButton("Kein Joker", this);
    FOhneJoker->setObjectName(jass ? "UnjokerButton" : "SpeedButton9");
    FOhneJoker->setToolTip("Kein Joker");
    FOhneJoker->setFont(klein);
    FOhneJoker->setAutoDefault(false);
    FOhneJoker->setGeometry(300, 314, 80, 30);
    connect(FOhneJoker, &QPushButton::clicked, this, [this] {
        Logik.JokerSetzen(0);
        KnoepfeFreigeben();
    });

    FBild = new QLabel(this);
    FBild->setObjectName("trumpfbild");
    FBild->setGeometry(190, 270, 110, 36);
    FZeit = new QLabel(this);
    FZeit->setObjectName("zeitlabel");
    FZeit->setFont(TischSchrift(27));
    FZeit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FZeit->setGeometry(300, 266, 70, 40);
    FZeit->hide();

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setGeometry(390, 270, 70, 36);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OkDruecken(); });
    FSchieben = new QPushButton(">>", this);
    FSchieben->setObjectName("Button2");
    FSchieben->setGeometry(466, 270, 70, 36);
    FSchieben->setAutoDefault(false);
    FSchieben->setVisible(!FNurStand);
    FSchieben->setEnabled(stand.SchiebenErlaubt);
    connect(FSchieben, &QPushButton::clicked, this, [this] { SchiebenDruecken(); });

    // Only the interim table leaves the status line empty; the asking window and the final table
    // show the standing's text.
    FStatus =
        new QLabel(QString::fromStdString(nurStand && !stand.Schluss ? std::string() : stand.Status), this);
    FStatus->setObjectName("StatusBar1");
    FStatus->setFont(TischSchrift(14, false));
    // Without this the label would not paint its own grey and the dialog's navy blue would show
    // through.
    FStatus->setAutoFillBackground(true);
    QPalette leiste = FStatus->palette();
    leiste.setColor(QPalette::Window, QColor(212, 208, 200));
    leiste.setColor(QPalette::WindowText, stand.StatusRot ? Qt::red : Qt::black);
    FStatus->setPalette(leiste);
    FStatus->setGeometry(0, kHoehe - 22, kBreite, 22);

    // The choice buttons are built and then hidden rather than left out, so KnoepfeFreigeben can
    // index them in either use of the window.
    if (FNurStand) {
        for (QPushButton* b : FKnoepfe) b->hide();
        for (QPushButton* b : FJoker) b->hide();
        FOhneJoker->hide();
    }
    // Must come after the buttons, FOhneJoker and FBild exist, as it touches all of them.
    KnoepfeFreigeben();

    // The time limit runs from the opening.
    FGeoeffnet = platform::tickCount64();
    // A limit below 1 means no countdown; the time label then stays hidden and the clock is never
    // started.
    if (!FNurStand && stand.ZeitLimite >= 1) {
        FZeit->setText(QString::number(stand.ZeitLimite));
        FZeit->show();
        // The elapsed time is taken from the tick count since opening, not from counted timer
        // events, so a late event does not lengthen the limit.
        FUhr.OnTimer = [this] {
            ZeitPruefen(static_cast<std::int64_t>(platform::tickCount64() - FGeoeffnet));
        };
        UhrStarten(FUhr, 1000);
    }
}

// Brings the widgets in line with Logik: which buttons are free, which one is pressed, which Joker
// is set, and the small picture of the choice. Call it after every change to Logik's selection,
// since clicks alone leave the buttons in their own toggled state.
void TCoiffeurFenster::KnoepfeFreigeben() {
    for (std::size_t i = 0; i < FKnoepfe.size(); ++i) {
        FKnoepfe[i]->setEnabled(Logik.KnopfFrei(i));
        FKnoepfe[i]->setChecked(static_cast<int>(i) == Logik.Gedrueckt());
    }
    for (std::size_t j = 0; j < FJoker.size(); ++j) {
        // FJoker was filled in the order of JokerZeilen(), so position j gives the row that
        // belongs to this button.
        const int zeile = Logik.JokerZeilen()[j];
        FJoker[j]->setEnabled(Logik.JokerFrei(zeile));
        FJoker[j]->setChecked(Logik.Joker() == zeile);
    }
    FOhneJoker->setEnabled(!FNurStand);
    // The picture of the choice: the Joker on the left half, the mode on the right.
    QImage bild(110, 36, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    bild.fill(QColor(0, 0, 128));
    {
        // The inner block ends the painter before the image is turned into a pixmap below.
        QPainter p(&bild);
        p.setPen(Qt::white);
        p.setFont(TischSchrift(14));
        if (Logik.Joker() != 0)
            p.drawText(QRect(0, 0, 55, 36), Qt::AlignCenter, "J" + QString::number(Logik.Joker()));
        const int g = Logik.Gedrueckt();
        // A negative index means no button is pressed. A pressed mode that is not free at the
        // moment is left out of the picture too.
        if (g >= 0 && Logik.KnopfFrei(static_cast<std::size_t>(g))) {
            const TCoiffeurKnopf& k = Logik.Knoepfe()[static_cast<std::size_t>(g)];
            if (HatZeichen(k.Modus))
                p.drawImage(QRect(63, 0, 36, 36), Zeichen(TrumpfSymbolStreifen(FKartensatz), k.Modus));
            else
                p.drawText(QRect(55, 0, 55, 36), Qt::AlignCenter,
                           QString::fromStdString(k.Text.substr(0, 6)));
        }
    }
    FBild->setPixmap(QPixmap::fromImage(bild));
}

// Draws the scores directly on the dialog, from the standing in Logik; the buttons are child
// widgets and lie above them.
void TCoiffeurFenster::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    const TCoiffeurStand& s = Logik.Stand();
    QPainter p(this);
    p.setPen(Qt::white);
    p.setFont(TischSchrift(20));
    for (int t = 1; t <= 2; ++t)
        for (int z = 1; z <= s.Zeilen; ++z) {
            const std::int32_t w = s.Punkte[static_cast<std::size_t>(t)][static_cast<std::size_t>(z)];
            // Right edge of the number: 170 within its column for team 1 and 250 for team 2, so a
            // row in the right column ends at 430 and 510. A negative score appears as dashes,
            // while 0 is printed as a number.
            const int rechts = SpaltenX(s, z) + 250 - (t == 1 ? 80 : 0);
            p.drawText(QRect(rechts - 60, ZeilenY(s, z), 60, 30), Qt::AlignRight | Qt::AlignVCenter,
                       w < 0 ? QString("---") : QString::number(w));
        }
    p.setFont(TischSchrift(35));
    p.drawText(QRect(20, 270, 170, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(s.Total[1]) + " : " + QString::number(s.Total[2]));
}

// The common end of each decision, whether by click or by timeout. The answer is stored and
// closing is allowed before done ends the dialog, because the caller reads Wahl and Zeile right
// afterwards; the clock is stopped so that no further look follows.
void TCoiffeurFenster::Gewaehlt(byte wahl, int zeile) {
    Wahl = wahl;
    Zeile = zeile;
    FSchliessenErlaubt = true;
    FUhr.SetEnabled(false);
    done(1);
}

// In a view-only window OK just closes and leaves Wahl alone. While asking, Logik must hand over a
// mode and row; if it refuses, the message appears, the window stays open and the countdown is not
// reset.
void TCoiffeurFenster::OkDruecken() {
    if (FNurStand) {
        FSchliessenErlaubt = true;
        done(1);
        return;
    }
    byte modus = leer;
    int zeile = 0;
    if (!Logik.Uebernehmen(modus, zeile)) {
        platform::messageBoxError(windowTitle().toStdString(), kKeinTrumpf);
        return;
    }
    Gewaehlt(modus, zeile);
}

void TCoiffeurFenster::SchiebenDruecken() {
    if (FNurStand) {
        FSchliessenErlaubt = true;
        done(1);
        return;
    }
    // The button is disabled in this case as well; the test also covers a direct call of the
    // method.
    if (!Logik.Stand().SchiebenErlaubt) return;
    // Pushing belongs to no row, so the row is 0 and the caller recognises the answer by geschoben
    // alone.
    Gewaehlt(geschoben, 0);
}

// One look at the countdown, given the milliseconds since opening. It shows the remaining seconds
// and either sets the clock for the next look or, once CoiffeurNaechsterTick gives nothing above
// 0, lets Logik decide.
void TCoiffeurFenster::ZeitPruefen(std::int64_t vergangenMs) {
    // Each look arms the next one while time is left.
    FUhr.SetEnabled(false);
    const std::int32_t limite = Logik.Stand().ZeitLimite;
    // Returns with the clock off: there is nothing to count in a view-only window, without a
    // limit, or once a choice has been made.
    if (FNurStand || limite < 1 || Wahl != leer) return;
    FZeit->setText(QString::number(CoiffeurRestSekunden(limite, vergangenMs)));
    const int naechster = CoiffeurNaechsterTick(limite, vergangenMs);
    if (naechster > 0) {
        UhrStarten(FUhr, static_cast<unsigned>(naechster));
        return;
    }
    int zeile = 0;
    // On timeout Logik may supply a choice, which then ends the dialog as a click would. If it
    // returns leer, the message appears and the window stays open with the clock off, so the human
    // can go on choosing without a countdown.
    const byte wahl = Logik.Zeitablauf(zeile);
    KnoepfeFreigeben();
    if (wahl == leer) {
        platform::messageBoxError(windowTitle().toStdString(), kKeinTrumpf);
        return;
    }
    Gewaehlt(wahl, zeile);
}

// Lets the program end while the question is still open: the dialog finishes with result 0 and
// Wahl is not touched.
void TCoiffeurFenster::ProgrammSchliessen() {
    FSchliessenErlaubt = true;
    FUhr.SetEnabled(false);
    done(0);
}

void TCoiffeurFenster::closeEvent(QCloseEvent* e) {
    if (FSchliessenErlaubt || FNurStand) {
        e->accept();
        return;
    }
    // While asking he must choose (or push where he may).
    e->ignore();
    platform::messageBoxError(
        windowTitle().toStdString(),
        Logik.Stand().SchiebenErlaubt ? "Sie müssen einen Trumpf auswählen oder schieben." : kKeinTrumpf);
}

// Escape reaches a QDialog through reject, not closeEvent, so the same condition is needed here;
// during the asking the key does nothing and no message appears.
void TCoiffeurFenster::reject() {
    if (FSchliessenErlaubt || FNurStand) QDialog::reject();
}

// The six buttons stand for modes 0 to 5 in two rows of three; tag 5 is mode 4 at x = 4 % 3 * 90 +
// 10 = 100 and y = 4 / 3 * 75 + 10 = 85. There is no OK button: a click decides at once.
TDreiMalDreiFenster::TDreiMalDreiFenster(const byte wahl[3], int drittel, QWidget* parent, int kartensatz)
    : QDialog(parent) {
    setObjectName("CEntschFensterDreiMalDrei");
    setWindowTitle("Drei Mal Drei");
    setFixedSize(284, 167);
    Marineblau(this);
    const QImage streifen = TrumpfSymbolStreifen(kartensatz);
    for (int tag = 1; tag <= 6; ++tag) {
        const byte modus = static_cast<byte>(tag - 1);
        auto* b = new QPushButton(this);
        b->setObjectName(QString("SpeedButton%1").arg(tag));
        b->setIcon(QIcon(QPixmap::fromImage(Zeichen(streifen, modus))));
        b->setIconSize(QSize(40, 40));
        b->setToolTip(FarbName[modus]);
        b->setAccessibleName(FarbName[modus]);
        b->setAutoDefault(false);
        b->setGeometry(((tag - 1) % 3) * 90 + 10, (tag - 1) / 3 * 75 + 10, 80, 65);
        // Modes that the earlier choices in wahl rule out for this third are greyed. This is
        // settled once here, as the window closes with the first click.
        b->setEnabled(DreiMalDreiErlaubt(wahl, drittel, modus));
        connect(b, &QPushButton::clicked, this, [this, modus] {
            Wahl = modus;
            FSchliessenErlaubt = true;
            done(1);
        });
    }
}

void TDreiMalDreiFenster::ProgrammSchliessen() {
    FSchliessenErlaubt = true;
    done(0);
}

// Closing without a choice is ignored silently; only a click on a mode or ProgrammSchliessen opens
// the way.
void TDreiMalDreiFenster::closeEvent(QCloseEvent* e) {
    if (FSchliessenErlaubt)
        e->accept();
    else
        e->ignore();
}

void TDreiMalDreiFenster::reject() {
    if (FSchliessenErlaubt) QDialog::reject();
}

// The four buttons combine the starting direction with the trick after which it changes: 1 and 2
// start obenabe, 3 and 4 undenufe, with odd numbers changing after 4 tricks and even ones after 5.
// Closing is not blocked here; the caller treats a Start of leer as no decision.
TRiesenslalomFenster::TRiesenslalomFenster(QWidget* parent, int kartensatz) : QDialog(parent) {
    setObjectName("guschti");
    setWindowTitle("Riesenslalom");
    setFixedSize(230, 156);
    Marineblau(this);
    const QImage streifen = TrumpfSymbolStreifen(kartensatz);
    for (int n = 1; n <= 4; ++n) {
        const byte start = n <= 2 ? obenabe : undenufe;
        const int wechsel = n % 2 == 0 ? 5 : 4;
        auto* b = new QPushButton(QString::number(wechsel), this);
        b->setObjectName(QString("SpeedButton%1").arg(n));
        b->setIcon(QIcon(QPixmap::fromImage(Zeichen(streifen, start))));
        b->setIconSize(QSize(36, 36));
        b->setFont(TischSchrift(20));
        const std::string text =
            std::string(FarbName[start]) + ", Wechsel nach " + std::to_string(wechsel) + " Stichen";
        b->setToolTip(QString::fromStdString(text));
        b->setAccessibleName(QString::fromStdString(text));
        b->setAutoDefault(false);
        b->setGeometry((n - 1) % 2 * 110 + 10, (n - 1) / 2 * 70 + 10, 100, 62);
        connect(b, &QPushButton::clicked, this, [this, start, wechsel] {
            Start = start;
            Wechsel = wechsel;
            done(1);
        });
    }
}

}  // namespace duzo::table
