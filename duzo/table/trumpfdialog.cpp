/*
 * Builds the modal windows in which a trump, a push or a slalom direction is chosen, with the
 * trumps shown as picture buttons. A click stores the choice in a public field of the dialog and
 * ends it with done(1), so the field can be read afterwards. The title-bar close and Escape arrive
 * through closeEvent and reject, which give way only under each dialog's own conditions.
 * SchieberTrumpfLayout works out positions without touching a widget; TSchieberTrumpfMachen makes
 * the buttons from them.
 */
#include "duzo/table/trumpfdialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "duzo/table/bilder.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/kartennamen.h"
#include "duzo/table/tischmaler.h"
#include "platform/messagebox.h"

namespace duzo::table {

// Fills two columns 120 pixels apart in rows of 65, lowest factor first and by mode number within
// a factor. k counts the buttons placed so far: the third one has k = 2 and lands at left 10, top
// 70.
TTrumpfLayout SchieberTrumpfLayout(const std::array<int, FarbenAnzahl>& vielfach, bool geschoben) {
    TTrumpfLayout l;
    int angeboten = 0, hoechster = 0;
    for (int m = 0; m <= undeslalom; ++m)
        if (vielfach[m] > 0) {
            ++angeboten;
            hoechster = std::max(hoechster, vielfach[m]);
        }
    int k = 0;
    for (int j = 1; j <= hoechster; ++j)
        for (int m = 0; m <= undeslalom; ++m) {
            // A skipped mode does not advance k, so it leaves no hole in the grid.
            if (vielfach[m] != j || (geschoben && m == obeslalom)) continue;
            l.Knoepfe.push_back({m, (k % 2) * 120 + 10, (k / 2) * 65 + 5, std::to_string(j) + "x"});
            ++k;
        }
    l.SchiebenSichtbar = !geschoben;
    // The push button takes the right column of the first row without a trump button. Six trumps
    // give (6 + 1) / 2 = 3, so its top is 200 and the window 265 high.
    l.SchiebenOben = ((k + 1) / 2) * 65 + 5;
    l.Hoehe = l.SchiebenSichtbar ? l.SchiebenOben + 60 + 5 : (angeboten - 1) / 2 * 65 + 70;
    return l;
}

namespace {

// A picture button: the mode's round symbol, its name as tip and for screen readers, and an
// optional caption beside the picture (the factor).
void BildKnopf(QPushButton* b, const QImage& streifen, int trumpf, const char* name, int bildGroesse) {
    QImage symbol(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the clip below leaves those outside the circle
    // untouched, so they are cleared first.
    symbol.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished before the image becomes a
        // pixmap.
        QPainter p(&symbol);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath kreis;
        kreis.addEllipse(QRectF(0, 0, 40, 40));
        p.setClipPath(kreis);
        p.drawImage(0, 0, streifen, TTischMaler::SymbolZelle(trumpf), 0, 40, 40);
    }
    b->setIcon(QIcon(QPixmap::fromImage(symbol)));
    b->setIconSize(QSize(bildGroesse, bildGroesse));
    b->setToolTip(name);
    b->setAccessibleName(name);
}

// A hidden label takes the focus so that no choice button has it.
void FokusFaenger(QDialog* d) {
    auto* fokus = new QLabel(d);
    fokus->setObjectName("focus");
    fokus->setFocusPolicy(Qt::StrongFocus);
    fokus->setGeometry(0, 0, 1, 1);
    fokus->setFocus();
}

}  // namespace

QPoint TrumpfFensterOrt(const QRect& klient, const QSize& fenster) {
    // With frei at 300, a window 340 high is raised by 40 pixels, while one 250 high stays at the
    // top, since min(0, 50) is 0.
    const int frei = HandY - WeisMarkeHoehe - 5;
    return {klient.left() + 5, klient.top() + std::min(0, frei - fenster.height())};
}

TSchieberTrumpfMachen::TSchieberTrumpfMachen(const std::array<int, FarbenAnzahl>& vielfach, bool geschoben,
                                             QWidget* parent, int kartensatz)
    : QDialog(parent), FGeschoben(geschoben) {
    setObjectName("SchieberTrumpfMachen");
    setWindowTitle("Trumpf machen");
    const TTrumpfLayout l = SchieberTrumpfLayout(vielfach, geschoben);
    QFont schrift = TischSchrift(26);
    schrift.setFamilies({"Arial Black", "Liberation Sans"});
    const QImage streifen = TrumpfSymbolStreifen(kartensatz);
    for (const auto& k : l.Knoepfe) {
        auto* b = new QPushButton(QString::fromStdString(k.Caption), this);
        // Object names count from 1 and trumps from 0; the click handler takes the 1 off again.
        b->setObjectName(QString("BitBtn%1").arg(k.Trumpf + 1));
        // Pushed to him, the undeslalom button stands for the slalom in general.
        const bool slalom = geschoben && k.Trumpf == undeslalom;
        BildKnopf(b, streifen, slalom ? GSlalom : k.Trumpf, slalom ? "Slalom" : FarbName[k.Trumpf], 44);
        b->setFont(schrift);
        b->setGeometry(k.Links, k.Oben, 110, 60);
        // Push buttons in a QDialog are auto-default, so without this Enter could make a choice.
        b->setAutoDefault(false);
        const int nummer = k.Trumpf + 1;
        connect(b, &QPushButton::clicked, this, [this, nummer] {
            byte wahl = static_cast<byte>(nummer - 1);
            // Numbers 7 and 8 are the two slaloms, trumps 6 and 7; after a push both are reported
            // as GSlalom.
            if (FGeschoben && (nummer == 7 || nummer == 8)) wahl = GSlalom;
            Gewaehlt(wahl);
        });
    }
    if (l.SchiebenSichtbar) {
        auto* schieben = new QPushButton(">>>", this);
        schieben->setObjectName("Button2");
        schieben->setFont(schrift);
        schieben->setGeometry(l.SchiebenLinks, l.SchiebenOben, 110, 60);
        schieben->setAutoDefault(false);
        // The qualifier is needed because the constructor's bool parameter hides the constant of
        // the same name.
        connect(schieben, &QPushButton::clicked, this, [this] { Gewaehlt(duzo::geschoben); });
    }
    setFixedSize(250, l.Hoehe);
    FokusFaenger(this);
}

// Every button of the Schieber window ends here. The permission is set before done(), so that
// closeEvent and reject no longer hold the window.
void TSchieberTrumpfMachen::Gewaehlt(byte wahl) {
    Wahl = wahl;
    SchliessenErlaubt = true;
    done(1);
}

// Wahl stays as it is; only the result tells this end from a choice.
void TSchieberTrumpfMachen::ProgrammSchliessen() {
    SchliessenErlaubt = true;
    done(DialogAbgebrochen);
}

void TSchieberTrumpfMachen::closeEvent(QCloseEvent* e) {
    if (SchliessenErlaubt)
        e->accept();
    else
        e->ignore();
}

// Escape reaches a QDialog through reject() and not through closeEvent(), so both must hold the
// window.
void TSchieberTrumpfMachen::reject() {
    if (SchliessenErlaubt) QDialog::reject();
}

TSlalomObeOderUnde::TSlalomObeOderUnde(QWidget* parent, int kartensatz) : QDialog(parent) {
    setObjectName("Slalom1obeoderunde");
    setWindowTitle("Slalom o oder u ?");
    const QImage streifen = TrumpfSymbolStreifen(kartensatz);
    auto* obe = new QPushButton(this);
    obe->setObjectName("BitBtn1");
    obe->setGeometry(SlalomKnopfLinks[0], 10, 60, 60);
    // The pictures are those of obenabe and undenufe, but the click reports obeslalom or
    // undeslalom.
    BildKnopf(obe, streifen, obenabe, FarbName[obenabe], 48);
    auto* unde = new QPushButton(this);
    unde->setObjectName("BitBtn2");
    unde->setGeometry(SlalomKnopfLinks[1], 10, 60, 60);
    BildKnopf(unde, streifen, undenufe, FarbName[undenufe], 48);
    // Each picture named under it: the direction the slalom starts with.
    for (int i = 0; i < 2; ++i) {
        auto* name = new QLabel(FarbName[i == 0 ? obeslalom : undeslalom], this);
        name->setObjectName(i == 0 ? "Label1" : "Label2");
        name->setAlignment(Qt::AlignCenter);
        // The label reaches 20 pixels past the 60-pixel button on both sides, which centres the
        // name under the picture.
        name->setGeometry(SlalomKnopfLinks[i] - 20, 74, 100, 20);
    }
    connect(obe, &QPushButton::clicked, this, [this] {
        Richtung = obeslalom;
        SchliessenErlaubt = true;
        done(1);
    });
    connect(unde, &QPushButton::clicked, this, [this] {
        Richtung = undeslalom;
        SchliessenErlaubt = true;
        done(1);
    });
    setFixedSize(SlalomFensterBreite, 100);
    FokusFaenger(this);
}

void TSlalomObeOderUnde::closeEvent(QCloseEvent* e) {
    if (SchliessenErlaubt || SchliessenImmerErlaubt)
        e->accept();
    else
        e->ignore();
}

void TSlalomObeOderUnde::reject() {
    if (SchliessenErlaubt || SchliessenImmerErlaubt) QDialog::reject();
}

TDiffTrumpfen::TDiffTrumpfen(QWidget* parent, int kartensatz) : QDialog(parent) {
    setObjectName("DiffTrumpfen");
    setWindowTitle("Trumpf machen");
    const TKartenNamen namen = KartenNamenFuerSatz(kartensatz);
    const QImage streifen = TrumpfSymbolStreifen(kartensatz);
    for (int f = Herz; f <= Schaufel; ++f) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("BitBtn%1").arg(f + 1));
        b->setGeometry(10 + f * 70, 10, 58, 58);
        BildKnopf(b, streifen, f, namen.Trumpf[f].c_str(), 48);
        // f is captured by value, so each button keeps its own suit after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, f] {
            Wahl = static_cast<byte>(f);
            done(1);
        });
    }
    setFixedSize(300, 80);
    FokusFaenger(this);
}

// Shared by closeEvent and reject. The suit buttons set Wahl before they call done(1), so a choice
// never meets the message.
bool TDiffTrumpfen::SchliessenPruefen() {
    if (Wahl != leer || SchliessenImmerErlaubt) return true;
    platform::messageBoxInformation("Trumpf machen", "Sie müssen einen Trumpf auswählen.");
    return false;
}

// The event is answered here and not passed to QDialog::closeEvent, which would call reject() and
// so run the check a second time.
void TDiffTrumpfen::closeEvent(QCloseEvent* e) {
    if (SchliessenPruefen())
        e->accept();
    else
        e->ignore();
}

void TDiffTrumpfen::reject() {
    if (SchliessenPruefen()) QDialog::reject();
}

}  // namespace duzo::table
