/*
 * Lets the user pick one colour, for the full-screen background window (FModus 0) or for
 * H.PanelFarbe (FModus 1), and shows it at work while he chooses. The texts in Edit hold the
 * current choice. Scroll bars, clicks and FarbeSetzen change them and then call Aktualisieren,
 * which passes the colour to the preview and repaints. As the preview changes the real target at
 * once, AbbrechenClick has to put FStartFarbe back, while OK_ButtonClick writes the colour to the
 * ini.
 */
#include "duzo/table/farbauswahl.h"

#include <QCheckBox>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "common/meininifile.h"

namespace duzo::table {

namespace {

// Left edges of the red, green and blue fields. The colour strip of each lies to its left, so a
// new place here moves the strip and its click range along.
constexpr int kFeldLinks[3] = {80, 220, 360};
constexpr int kFeldOben = 19, kFeldBreite = 41, kFeldHoehe = 24;
// Also the lower limit of the picture: its height is 234 - 19 - 24 - 20 = 171.
constexpr int kOkOben = 234;

QColor Q(int farbe) {
    return QColor(RotVon(farbe), GruenVon(farbe), BlauVon(farbe));
}

int Begrenzt(int v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

// Disabled and without focus, so it serves as a mere backdrop. It keeps a reference to ini and
// writes to it in the destructor, so the ini must outlive the window.
THintergrundForm::THintergrundForm(common::TMeinIniFile& ini)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), FIni(ini) {
    setObjectName("HintergrundForm");
    setEnabled(false);
    setAutoFillBackground(true);
    const QScreen* s = QGuiApplication::primaryScreen();
    setGeometry(0, 0, s ? s->geometry().width() : 1024, s ? s->geometry().height() : 768);
    FarbeSetzen(ini.ReadInteger("Allgemein", "HigruCol", HigruStandardFarbe));
}

// Stores the colour shown last, whoever set it. A preview colour that is not wanted must therefore
// be taken back before the window goes.
THintergrundForm::~THintergrundForm() {
    FIni.WriteInteger("Allgemein", "HigruCol", FFarbe);
}

void THintergrundForm::FarbeSetzen(int farbe) {
    FFarbe = farbe;
    QPalette p = palette();
    p.setColor(QPalette::Window, Q(farbe));
    setPalette(p);
}

// Creates the window on the first call only. It is lowered first and the table raised after it, so
// the backdrop does not cover the table.
void THintergrund::Zeigen(common::TMeinIniFile& ini, QWidget* tischFenster) {
    if (!Fenster) Fenster = std::make_unique<THintergrundForm>(ini);
    Fenster->show();
    Fenster->lower();
    if (tischFenster) tischFenster->window()->raise();
}

// Keeps up to eight colours, the newest at the end. With three or more entries an earlier equal
// one is removed first, so 1, 2, 3 and a new 1 give 2, 3, 1. A colour equal to the last one
// changes nothing.
void LetzteFarbeAufnehmen(std::vector<int>& letzte, int farbe) {
    if (letzte.size() > 2) {
        const auto it = std::find(letzte.begin(), letzte.end() - 1, farbe);
        if (it != letzte.end() - 1) letzte.erase(it);
    }
    if (letzte.empty() || letzte.back() != farbe) letzte.push_back(farbe);
    if (letzte.size() > 8) letzte.erase(letzte.begin());
}

// The strip is 64 pixels wide with 4 steps each and begins 68 left of the field. For the field at
// 80, x = 44 gives (44 - 80 + 68) * 4 = 128. The margins on both sides are clamped, so 0 and 255
// are easy to hit.
std::optional<int> StreifenWert(int x, int feldLinks) {
    if (x < feldLinks - 73 || x > feldLinks) return std::nullopt;
    return Begrenzt((x - feldLinks + 68) * 4);
}

// j picks the part that k moves in steps of 60, while l and m vary the other two in steps of 3.
// From (100, 100, 100), j = 1, k = 1, l = 10, m = -20 give (160, 130, 40).
int FeldFarbe(int farbe, int j, int k, int l, int m) {
    const int r = RotVon(farbe), g = GruenVon(farbe), b = BlauVon(farbe);
    switch (j) {
        case 1:
            return FarbWert(Begrenzt(r + 60 * k), Begrenzt(g + 3 * l), Begrenzt(b + 3 * m));
        case 2:
            return FarbWert(Begrenzt(r + 3 * l), Begrenzt(g + 60 * k), Begrenzt(b + 3 * m));
        default:
            return FarbWert(Begrenzt(r + 3 * l), Begrenzt(g + 3 * m), Begrenzt(b + 60 * k));
    }
}

THigruFarbAuswahl::THigruFarbAuswahl(TEinstellungsUmgebung& u, THintergrund& h, int modus, QImage tischBild)
    : QDialog(u.Eltern), U(u), H(h), FModus(modus), FTischBild(std::move(tischBild)) {
    setObjectName("HigruFarbAuswahl");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(441, 269);
    for (int i = 0; i < 3; ++i) {
        Edit[i] = new QLineEdit(this);
        Edit[i]->setObjectName(QString("Edit%1").arg(i + 1));
        Edit[i]->setReadOnly(true);
        Edit[i]->setGeometry(kFeldLinks[i], kFeldOben, kFeldBreite, kFeldHoehe);
        UpDown[i] = new QScrollBar(Qt::Vertical, this);
        UpDown[i]->setObjectName(QString("UpDown%1").arg(i + 1));
        UpDown[i]->setRange(0, 255);
        UpDown[i]->setInvertedControls(true);
        UpDown[i]->setInvertedAppearance(true);
        UpDown[i]->setGeometry(kFeldLinks[i] + kFeldBreite, kFeldOben, 16, kFeldHoehe);
        // The text must be set before Aktualisieren, which reads the colour from the fields.
        connect(UpDown[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            Edit[i]->setText(QString::number(v));
            Aktualisieren();
        });
    }
    OK_Button = new QPushButton("OK", this);
    OK_Button->setObjectName("OK_Button");
    OK_Button->setGeometry(231, kOkOben, 80, 26);
    OK_Button->setDefault(true);
    connect(OK_Button, &QPushButton::clicked, this, [this] { OK_ButtonClick(); });
    Abbrechen = new QPushButton("Abbrechen", this);
    Abbrechen->setObjectName("Abbrechen");
    Abbrechen->setGeometry(319, kOkOben, 90, 26);
    connect(Abbrechen, &QPushButton::clicked, this, [this] { AbbrechenClick(); });
    CheckBox1 = new QCheckBox("Hintergrund anzeigen", this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(14, 236, 200, 22);
    // Set before the background may be opened below, so the box tells whether it was there
    // already. If it stays unchecked, done releases a window opened only for the preview.
    CheckBox1->setChecked(H.Da());
    CheckBox1->setVisible(FModus == 0);

    if (U.Ini) FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
    int start = 0;
    if (FModus == 1) {
        start = H.PanelFarbe;
        setWindowTitle("Farbe Resultate");
    } else if (FModus == 0) {
        start = U.Ini ? U.Ini->ReadInteger("Allgemein", "HigruCol", HigruStandardFarbe) : HigruStandardFarbe;
        setWindowTitle("Farbe Hintergrund");
        if (!H.Da() && U.Ini) {
            H.Zeigen(*U.Ini, U.Eltern);
            H.Fenster->FarbeSetzen(start);
        }
    }
    FStartFarbe = start;
    FarbeSetzen(start);
}

THigruFarbAuswahl::~THigruFarbAuswahl() = default;

int THigruFarbAuswahl::GewaehlteFarbe() const {
    return FarbWert(Edit[0]->text().toInt(), Edit[1]->text().toInt(), Edit[2]->text().toInt());
}

// The bars are blocked while the three parts change. Otherwise each step would reach Aktualisieren
// with a mixture of old and new parts, and these would enter the list of recent colours.
void THigruFarbAuswahl::FarbeSetzen(int farbe) {
    const int teile[3] = {RotVon(farbe), GruenVon(farbe), BlauVon(farbe)};
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker still(UpDown[i]);
        UpDown[i]->setValue(teile[i]);
        Edit[i]->setText(QString::number(teile[i]));
    }
    Aktualisieren();
}

void THigruFarbAuswahl::Aktualisieren() {
    const int c = GewaehlteFarbe();
    if (FModus == 0) {
        if (H.Da()) H.Fenster->FarbeSetzen(c);
        // Before FarbFeld, which draws this list.
        LetzteFarbeAufnehmen(FLetzte, c);
        FFeld = FarbFeld(c, H.Da());
    } else if (FModus == 1) {
        H.PanelFarbe = c;
    }
    update();
}

// Draws three rows of patches around c, eight bands running from c to the corners of the colour
// cube, and the recent colours. With schwarz the gaps are black, which Klick ignores.
QImage THigruFarbAuswahl::FarbFeld(int c, bool schwarz) {
    QImage bild(width() - 20, kOkOben - kFeldOben - kFeldHoehe - 20, QImage::Format_RGB32);
    bild.fill(schwarz ? Qt::black : palette().color(QPalette::Window));
    for (int j = 1; j <= 3; ++j)
        for (int k = -1; k <= 1; ++k)
            for (int l = -20; l <= 20; ++l)
                for (int m = -20; m <= 20; ++m) {
                    // Patches of 41 by 41 pixels, centred 45 apart, which leaves a gap of 4.
                    const int x = 80 + 45 * k + l, y = 45 * j + m;
                    if (bild.valid(x, y)) bild.setPixelColor(x, y, Q(FeldFarbe(c, j, k, l, m)));
                }
    QPainter p(&bild);
    for (int n = 0; n < 8; ++n) {
        // The three bits of n switch red, green and blue: n = 5 gives (255, 0, 255).
        const int ecke = FarbWert(n & 4 ? 255 : 0, n & 2 ? 255 : 0, n & 1 ? 255 : 0);
        for (int x = 0; x <= 150; ++x) {
            const auto teil = [x](int von, int nach) {
                // At x = 75, halfway, a part of 100 on its way to 255 is 177.5 and is rounded to
                // 178.
                return static_cast<int>(std::lround(von + x / 150.0 * (nach - von)));
            };
            p.setPen(QColor(teil(RotVon(c), RotVon(ecke)), teil(GruenVon(c), GruenVon(ecke)),
                            teil(BlauVon(c), BlauVon(ecke))));
            p.drawLine(180 + x, 20 * n + 10, 180 + x, 20 * n + 25);
        }
    }
    for (std::size_t i = 1; i <= FLetzte.size(); ++i) {
        const int y = 20 * static_cast<int>(i);
        p.fillRect(QRect(QPoint(380, y - 10), QPoint(400, y + 5)), Q(FLetzte[i - 1]));
    }
    return bild;
}

void THigruFarbAuswahl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int c = GewaehlteFarbe();
    const int teile[3] = {RotVon(c), GruenVon(c), BlauVon(c)};
    for (int f = 0; f < 3; ++f) {
        const int links = kFeldLinks[f] - 68;
        for (int i = 0; i < 64; ++i) {
            const int w = 4 * i;
            p.setPen(f == 0 ? QColor(w, 0, 0) : f == 1 ? QColor(0, w, 0) : QColor(0, 0, w));
            p.drawLine(links + i, kFeldOben, links + i, kFeldOben + kFeldHoehe - 1);
        }
        p.setPen(Qt::white);
        // A part of 255 lands on 255 / 4 = 63, the last line of the strip.
        p.drawLine(links + teile[f] / 4, kFeldOben, links + teile[f] / 4, kFeldOben + kFeldHoehe - 1);
    }
    const QPoint ort(10, kFeldOben + kFeldHoehe + 10);
    if (FModus == 0) {
        p.drawImage(ort, FFeld);
    } else if (FModus == 1) {
        const QSize g(width() - 20, kOkOben - kFeldOben - kFeldHoehe - 20);
        QImage vorschau(g, QImage::Format_RGB32);
        vorschau.fill(QColor(0, 120, 0));
        if (!FTischBild.isNull()) {
            QPainter v(&vorschau);
            // Shows the lower left corner of the table picture; max keeps the start at 0 when the
            // picture is lower than the preview.
            v.drawImage(0, 0, FTischBild, 0, std::max(0, FTischBild.height() - g.height()), g.width(),
                        g.height());
        }
        {
            QPainter v(&vorschau);
            QFont f("Arial");
            f.setBold(true);
            f.setPixelSize(30);
            v.setFont(f);
            for (const auto& [text, y] :
                 {std::pair{"Diese Farbe will ich.", 30}, std::pair{"Tavolina!! ", 70}}) {
                // Black text one pixel lower and to the right, then the chosen colour over it,
                // gives a shadow.
                v.setPen(Qt::black);
                v.drawText(11, y + 31, text);
                v.setPen(Q(H.PanelFarbe));
                v.drawText(10, y + 30, text);
            }
        }
        // Comes after the inner block, whose end closes the painter on vorschau.
        p.drawImage(ort, vorschau);
    }
}

// Outside the band of the strips the colour is read from a grab of the dialog itself, so whatever
// is painted there can be picked, except black. Within the band the click sets just the one part
// whose strip contains x.
void THigruFarbAuswahl::Klick(int x, int y) {
    if (y < kFeldOben || y > kFeldOben + kFeldHoehe) {
        const QImage bild = grab().toImage();
        if (!bild.valid(x, y)) return;
        const QColor q = bild.pixelColor(x, y);
        if (q.red() == 0 && q.green() == 0 && q.blue() == 0) return;
        FarbeSetzen(FarbWert(q.red(), q.green(), q.blue()));
        return;
    }
    for (int f = 0; f < 3; ++f)
        if (const auto wert = StreifenWert(x, kFeldLinks[f])) {
            const QSignalBlocker still(UpDown[f]);
            UpDown[f]->setValue(*wert);
            Edit[f]->setText(QString::number(*wert));
        }
    Aktualisieren();
}

void THigruFarbAuswahl::mousePressEvent(QMouseEvent* e) {
    Klick(e->position().toPoint().x(), e->position().toPoint().y());
}

// H.Fenster is used before accept, because accept calls done, which may release it.
void THigruFarbAuswahl::OK_ButtonClick() {
    const int c = GewaehlteFarbe();
    if (FModus == 1) {
        H.PanelFarbe = c;
        if (U.Ini) U.Ini->WriteInteger("Allgemein", "PanelCol", c);
        U.TischNeuZeichnen();
    } else if (FModus == 0 && H.Da()) {
        H.Fenster->FarbeSetzen(c);
        if (U.Ini) U.Ini->WriteInteger("Allgemein", "HigruCol", H.Fenster->Farbe());
    }
    accept();
}

// Undoes the preview before reject, for the window's destructor would otherwise store the last
// colour tried.
void THigruFarbAuswahl::AbbrechenClick() {
    if (FModus == 1)
        H.PanelFarbe = FStartFarbe;
    else if (FModus == 0 && H.Da())
        H.Fenster->FarbeSetzen(FStartFarbe);
    reject();
}

void THigruFarbAuswahl::done(int r) {
    if (!FGeschlossen) {
        FGeschlossen = true;
        // Only for the background mode; in the other one CheckBox1 is hidden and must not decide
        // about the window.
        if (FModus == 0 && !CheckBox1->isChecked()) H.Freigeben();
        if (U.Ini) FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    }
    QDialog::done(r);
}

}  // namespace duzo::table
