#include "duzo/table/trumpfdialog.h"

#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "platform/messagebox.h"

namespace duzo::table {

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
            if (vielfach[m] != j || (geschoben && m == obeslalom)) continue;
            l.Knoepfe.push_back({m, (k % 2) * 120 + 10, (k / 2) * 65 + 5, std::to_string(j) + "x"});
            ++k;
        }
    l.SchiebenSichtbar = !geschoben;
    l.SchiebenOben = ((k + 1) / 2) * 65 + 5;
    l.Hoehe = l.SchiebenSichtbar ? l.SchiebenOben + 60 + 5 : (angeboten - 1) / 2 * 65 + 70;
    return l;
}

namespace {

// Name of a mode on its button (the picture buttons show their mode).
QString KnopfText(int trumpf, bool geschoben, const std::string& faktor) {
    const char* name = geschoben && trumpf == undeslalom ? "Slalom" : FarbName[trumpf];
    return QString::fromStdString(faktor + " " + name);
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

TSchieberTrumpfMachen::TSchieberTrumpfMachen(const std::array<int, FarbenAnzahl>& vielfach, bool geschoben,
                                             QWidget* parent)
    : QDialog(parent), FGeschoben(geschoben) {
    setObjectName("SchieberTrumpfMachen");
    setWindowTitle("Trumpf machen");
    const TTrumpfLayout l = SchieberTrumpfLayout(vielfach, geschoben);
    QFont schrift("Arial Black", 14);
    for (const auto& k : l.Knoepfe) {
        auto* b = new QPushButton(KnopfText(k.Trumpf, geschoben, k.Caption), this);
        b->setObjectName(QString("BitBtn%1").arg(k.Trumpf + 1));
        b->setFont(schrift);
        b->setGeometry(k.Links, k.Oben, 110, 60);
        b->setAutoDefault(false);
        const int nummer = k.Trumpf + 1;
        connect(b, &QPushButton::clicked, this, [this, nummer] {
            byte wahl = static_cast<byte>(nummer - 1);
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
        connect(schieben, &QPushButton::clicked, this, [this] { Gewaehlt(duzo::geschoben); });
    }
    setFixedSize(250, l.Hoehe);
    FokusFaenger(this);
}

void TSchieberTrumpfMachen::Gewaehlt(byte wahl) {
    Wahl = wahl;
    SchliessenErlaubt = true;
    done(1);
}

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

void TSchieberTrumpfMachen::reject() {
    if (SchliessenErlaubt) QDialog::reject();
}

TSlalomObeOderUnde::TSlalomObeOderUnde(QWidget* parent) : QDialog(parent) {
    setObjectName("Slalom1obeoderunde");
    setWindowTitle("Slalom o oder u ?");
    auto* obe = new QPushButton("obenabe", this);
    obe->setObjectName("BitBtn1");
    obe->setGeometry(10, 10, 60, 60);
    auto* unde = new QPushButton("undenufe", this);
    unde->setObjectName("BitBtn2");
    unde->setGeometry(80, 10, 60, 60);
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
    setFixedSize(150, 80);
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

TDiffTrumpfen::TDiffTrumpfen(QWidget* parent) : QDialog(parent) {
    setObjectName("DiffTrumpfen");
    setWindowTitle("Trumpf machen");
    for (int f = Herz; f <= Schaufel; ++f) {
        auto* b = new QPushButton(FarbName[f], this);
        b->setObjectName(QString("BitBtn%1").arg(f + 1));
        b->setGeometry(10 + f * 70, 10, 60, 60);
        connect(b, &QPushButton::clicked, this, [this, f] {
            Wahl = static_cast<byte>(f);
            done(1);
        });
    }
    setFixedSize(300, 80);
    FokusFaenger(this);
}

bool TDiffTrumpfen::SchliessenPruefen() {
    if (Wahl != leer || SchliessenImmerErlaubt) return true;
    platform::messageBoxInformation("Trumpf machen", "Sie müssen einen Trumpf auswählen.");
    return false;
}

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
