/*
 * Lets the user deal 36 cards to four seats by hand, choose the trump card, and store the result
 * as a line of numbers in the settings. An editor object holds the rules and the state, and the
 * dialog passes clicks to it and shows what it reports. Each change to the ownership table must be
 * followed by the editor's Malen, which recounts the hands and lays out the card rectangles that
 * hit testing, painting and the text output rely on. The stored line is read when the dialog opens
 * and written only on acceptance.
 */
#include "duzo/table/kartenvert.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "common/meininifile.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/table/kartennamen.h"

namespace duzo::table {

namespace {

constexpr int kReiheFarbe[4] = {0, 3, 1, 2};  // Herz, Schaufel, Ecken, Kreuz
constexpr int kPlatz = 46;
// Top left corners of the seats' three by three blocks; seats count from 1, so entry 0 is a
// filler.
const QPoint kSitzBasis[5] = {{0, 0}, {40, 290}, {600, 290}, {600, 80}, {40, 80}};

}  // namespace

// Both counters start equal, so the trump prompt in Malen needs at least two clicks in this editor
// first.
TKartenverteilungEditor::TKartenverteilungEditor(int& zaehler, int kartensatz)
    : FZaehlerBeiAufforderung(zaehler), FKartensatz(kartensatz), FKlicks(zaehler) {}

int TKartenverteilungEditor::KarteVon(int reihe, int spalte) {
    // Nine numbers per colour: row 1, column 4 is colour 3, so the card is 3 * 9 + 4 = 31.
    return kReiheFarbe[reihe] * 9 + spalte;
}

// Unreadable text returns false before anything in the editor has changed. After success Malen
// still has to run, since only the owners are set here and not the counts or rectangles.
bool TKartenverteilungEditor::Laden(const std::string& text) {
    TVerteilung v;
    if (!VerteilungLesen(text, v)) return false;
    for (int i = 0; i < 36; ++i) {
        const int karte = v.Karten[i];
        for (int r = 0; r < 4; ++r)
            if (kReiheFarbe[r] == karte / 9) {
                // The list is ordered by seat, nine cards each: position 20 belongs to seat 20 / 9
                // + 1 = 3. Card 31 has colour 3 and rank 4, so it lands in row 1, column 4.
                Besitzer[static_cast<std::size_t>(r)][static_cast<std::size_t>(karte % 9)] = i / 9 + 1;
                if (karte == v.Trumpfkarte) {
                    TrumpfReihe = r;
                    TrumpfSpalte = karte % 9;
                }
            }
    }
    const TKartenNamen namen = KartenNamenFuerSatz(FKartensatz);
    Status = "Trumpfkarte ist " + namen.Trumpf[static_cast<std::size_t>(v.Trumpfkarte / 9)] + " " +
             namen.Rang[static_cast<std::size_t>(v.Trumpfkarte % 9)] + " bei " + std::to_string(v.Geber) +
             ".";
    Blinken = true;
    UebernehmenAktiv = true;
    return true;
}

// Rebuilds the derived state from the owners. Entry 0 of Anzahl is the total of dealt cards, the
// others are the sizes of the hands.
void TKartenverteilungEditor::Malen(bool aufforderungErlaubt) {
    Anzahl.fill(0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c) {
            const int s = Besitzer[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            QRect& ort = Ort[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (s == 0) {
                ort = QRect(300 + kPlatz * r, 70 + kPlatz * c, kPlatz, kPlatz);
            } else {
                // The old count is the card's place in the block: the fifth card of seat 1 has k =
                // 4, so column 1 and row 1, at (40 + 46, 290 + 46) = (86, 336).
                const int k = Anzahl[static_cast<std::size_t>(s)]++;
                ort =
                    QRect(kSitzBasis[s] + QPoint(kPlatz * (k % 3), kPlatz * (k / 3)), QSize(kPlatz, kPlatz));
                ++Anzahl[0];
            }
            if (r == TrumpfReihe && c == TrumpfSpalte) TrumpfHalter = s;
        }
    if (Anzahl[0] < 36 && !FAbgewiesen) Status.clear();
    // Asks for the trump once the deal is complete. The click that then picks it raises the
    // counter by just one, so the Malen call at the end of that click does not ask again.
    if (aufforderungErlaubt && Anzahl[0] == 36 && std::abs(FKlicks - FZaehlerBeiAufforderung) > 1) {
        TrumpfWahl = true;
        Status = "Klicken Sie auf die gewünschte Trumpfkarte.";
        FZaehlerBeiAufforderung = FKlicks;
    }
}

// Tests against the rectangles of the last Malen call, so the layout must be current. A click
// outside the cards still counts as a click and lifts the protection of a refusal message.
void TKartenverteilungEditor::Klick(int x, int y) {
    ++FKlicks;
    FAbgewiesen = false;
    int reihe = -1, spalte = -1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c) {
            const QRect& o = Ort[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Both edges are included, so neighbours share a border and the card scanned last
            // wins: x = 346 lies on the edge of free rows 0 and 1 and goes to row 1.
            if (x >= o.left() && x <= o.left() + o.width() && y >= o.top() && y <= o.top() + o.height()) {
                reihe = r;
                spalte = c;
            }
        }
    if (reihe < 0) return;
    int& besitzer = Besitzer[static_cast<std::size_t>(reihe)][static_cast<std::size_t>(spalte)];
    if (TrumpfWahl) {
        TrumpfWahl = false;
        TrumpfReihe = reihe;
        TrumpfSpalte = spalte;
        Blinken = true;
        UebernehmenAktiv = true;
        Status = "Wählen Sie nun <Übernehmen> oder <Abbrechen>.";
    } else {
        // Row 4 means no trump chosen. A click outside the trump choice drops the old trump,
        // because the deal it belonged to may change.
        TrumpfReihe = 4;
        Blinken = false;
        UebernehmenAktiv = false;
        // A dealt card goes back to the middle; a free one goes to the selected seat unless that
        // hand already has nine.
        if (besitzer != 0) {
            besitzer = 0;
        } else if (Anzahl[static_cast<std::size_t>(Sitz)] >= 9) {
            FAbgewiesen = true;
            Status = "Das Blatt von " + std::to_string(Sitz) + " ist schon vollständig bestimmt.";
        } else {
            besitzer = Sitz;
        }
    }
    Malen(true);
}

void TKartenverteilungEditor::SitzWaehlen(int sitz) {
    Sitz = sitz;
    // The other three hands are full when they hold 3 * 9 = 27 cards. With 31 dealt and 4 of them
    // here, 31 - 4 = 27, so the 5 free cards can only go to this seat.
    if (Anzahl[0] - Anzahl[static_cast<std::size_t>(sitz)] == 27) {
        for (auto& reihe : Besitzer)
            for (int& b : reihe)
                if (b == 0) b = sitz;
        Status = "Die restlichen Karten gehen an " + std::to_string(sitz) + ".";
        FAbgewiesen = true;  // the status stays through the painting
        Malen(true);
        FAbgewiesen = false;
    } else {
        Status = "Karten für " + std::to_string(sitz) + " auswählen.";
    }
}

// Returns the seat's cards to the middle and drops the trump, so the deal cannot be accepted until
// a trump is chosen again.
void TKartenverteilungEditor::Leeren(int sitz) {
    for (auto& reihe : Besitzer)
        for (int& b : reihe)
            if (b == sitz) b = 0;
    UebernehmenAktiv = false;
    TrumpfReihe = 4;
    Blinken = false;
    Malen(true);
}

// Empty unless all cards are dealt and a trump is set. The cards are written seat by seat, the
// order in which Laden assigns owners by position. Then follow the trump card, its holder and the
// next seat, where 2 gives 3 and 4 wraps round to 1.
std::string TKartenverteilungEditor::Text() const {
    if (Anzahl[0] < 36 || TrumpfReihe > 3) return {};
    std::string t;
    for (int s = 1; s <= 4; ++s)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 9; ++c)
                if (Besitzer[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == s)
                    t += std::to_string(KarteVon(r, c)) + " ";
    return t + std::to_string(KarteVon(TrumpfReihe, TrumpfSpalte)) + " " + std::to_string(TrumpfHalter) +
           " " + std::to_string(TrumpfHalter % 4 + 1) + " ";
}

TKartenvert::TKartenvert(TEinstellungsUmgebung& u, int& zaehler, int kartensatz,
                         std::function<QImage(int)> ecke, QSize groesse)
    : QDialog(u.Eltern), E(zaehler, kartensatz), U(u), FEcke(std::move(ecke)) {
    setObjectName("Kartenvert");
    setWindowTitle("Kartenverteilung");
    setFixedSize(groesse);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(p);
    setAutoFillBackground(true);
    // Seat buttons in the corners, the clear buttons beside them.
    const struct {
        int Sitz, X, Y;
        const char* Leer;
    } knoepfe[] = {{4, 40, 40, ">>"}, {1, 40, 430, ">>"}, {3, 600, 40, "<<"}, {2, 600, 430, "<<"}};
    for (const auto& k : knoepfe) {
        auto* b = new QPushButton(QString("Sitz %1").arg(k.Sitz), this);
        b->setObjectName(QString("SpeedButton%1").arg(k.Sitz));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setGeometry(k.X, k.Y, 90, 28);
        // The seat number is copied into the handler, because k is gone once the constructor
        // returns.
        connect(b, &QPushButton::clicked, this, [this, s = k.Sitz] {
            E.SitzWaehlen(s);
            Aktualisieren();
        });
        SitzKnopf[k.Sitz] = b;
        auto* l = new QPushButton(k.Leer, this);
        l->setObjectName(QString("Button%1").arg(k.Sitz));
        l->setGeometry(k.X + 96, k.Y, 40, 28);
        connect(l, &QPushButton::clicked, this, [this, s = k.Sitz] {
            E.Leeren(s);
            Aktualisieren();
        });
        LeerKnopf[k.Sitz] = l;
    }
    // setChecked does not emit clicked, so this only marks the button and SitzWaehlen is not run.
    SitzKnopf[1]->setChecked(true);
    Button5 = new QPushButton("Abbrechen", this);
    Button5->setObjectName("Button5");
    Button5->setGeometry(width() - 220, height() - 66, 100, 28);
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
    Button6 = new QPushButton("Übernehmen", this);
    Button6->setObjectName("Button6");
    Button6->setGeometry(width() - 110, height() - 66, 100, 28);
    connect(Button6, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, height() - 28, width(), 28);
    StatusBar1->setFont(QFont("Arial", 12));
    StatusBar1->setAutoFillBackground(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        FGelb = !FGelb;
        update();
    });
    const std::string selbst = U.Ini->ReadString("Einstellungen", "Selbst", "NULL");
    // The result may be ignored: if no usable deal is stored, the editor keeps its initial state.
    // Malen is needed in both cases to place the cards, and false keeps it from asking for a trump
    // on opening.
    E.Laden(selbst);
    E.Malen(false);
    Aktualisieren();
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// Brings the controls in line with the editor and has to follow each call that changes it.
void TKartenvert::Aktualisieren() {
    for (int s = 1; s <= 4; ++s) LeerKnopf[s]->setEnabled(E.Anzahl[static_cast<std::size_t>(s)] > 0);
    Button6->setEnabled(E.UebernehmenAktiv);
    StatusBar1->setText(QString::fromStdString(E.Status));
    // A running timer is left alone, since starting it again would restart its interval and delay
    // the blink.
    if (E.Blinken && !Timer1.isActive()) Timer1.start();
    if (!E.Blinken) Timer1.stop();
    update();
}

void TKartenvert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f("Arial");
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::yellow);
    p.drawText(300, 50, QString::fromStdString(U.Produkt));
    p.setPen(QColor(0, 120, 0));
    p.setBrush(QColor(0, 150, 0));
    for (int s = 1; s <= 4; ++s)
        for (int k = 0; k < 9; ++k)
            p.drawRect(QRect(kSitzBasis[s] + QPoint(kPlatz * (k % 3), kPlatz * (k / 3)),
                             QSize(kPlatz - 1, kPlatz - 1)));
    // Dealt cards are drawn in their seat's block and leave an empty cell in the middle; a free
    // card covers its own cell. Without a corner image a white area stands for the card.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c) {
            p.drawRect(300 + kPlatz * r, 70 + kPlatz * c, kPlatz - 1, kPlatz - 1);
            const QRect& o = E.Ort[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const QImage ecke = FEcke ? FEcke(TKartenverteilungEditor::KarteVon(r, c)) : QImage();
            if (!ecke.isNull())
                p.drawImage(o.topLeft() + QPoint(1, 1), ecke);
            else
                p.fillRect(o.adjusted(1, 1, -1, -1), Qt::white);
        }
    // The row test comes first because row 4 would index past the rectangles. The mark runs along
    // the lower and right edges and alternates between yellow and the green of the empty places.
    if (E.Blinken && E.TrumpfReihe < 4) {
        const QRect& o =
            E.Ort[static_cast<std::size_t>(E.TrumpfReihe)][static_cast<std::size_t>(E.TrumpfSpalte)];
        p.setPen(QPen(FGelb ? QColor(Qt::yellow) : QColor(0, 150, 0), 4));
        p.drawPolyline(QPolygon(
            {o.topLeft() + QPoint(2, 42), o.topLeft() + QPoint(42, 42), o.topLeft() + QPoint(42, 2)}));
    }
}

void TKartenvert::mousePressEvent(QMouseEvent* e) {
    // The event position is relative to the dialog, the same coordinates in which Malen lays out
    // the cards.
    E.Klick(e->position().toPoint().x(), e->position().toPoint().y());
    Aktualisieren();
}

void TKartenvert::Uebernehmen() {
    const std::string text = E.Text();
    // An incomplete deal is not stored and leaves the dialog open.
    if (text.empty()) return;
    U.Ini->WriteString("Einstellungen", "Selbst", text);
    accept();
}

// QDialog sends both accept and reject through here, so the window position is kept after
// cancelling too.
void TKartenvert::done(int r) {
    Timer1.stop();
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

}  // namespace duzo::table
