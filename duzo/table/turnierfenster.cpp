/*
 * Runs the offline tournament's bracket window and the dialog that picks its game kinds. The
 * constructor goes by the table's tournament stage: at stage 1 it empties the bracket and shows
 * the name boxes, later it tells the outcome first. At stage 1 Weiter first takes the names and
 * has the field drawn, and a further call closes the window; at later stages it closes at once.
 * The bracket is painted into FBild and paintEvent just copies it, so changed tournament data
 * shows after TableauZeichnen and a repaint. Spielmodus is set to 2 here when the tournament ends
 * or is abandoned.
 */
#include "duzo/table/turnierfenster.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "duzo/engine/tisch.h"
#include "duzo/table/fensterort.h"

namespace duzo::table {

// Each argument is 0 (none) to 10, so the parts never overlap: 4 * 10 stays below 64 and 64 * 10
// below 1024. The leading 1 makes an "OK" with nothing chosen differ from 0, the value for a
// cancelled dialog. Example: 3, 0 and 10 give 1 + 12 + 0 + 10240 = 10253.
std::int32_t TurnierArtenWahlPacken(int viertel, int halb, int final) {
    return 1 + 4 * viertel + 64 * halb + 1024 * final;
}

// The stage has already moved on when the outcome is told, so stage n reports the round before it:
// stage 2 reads the quarter-finals. Entry 0 of a round is taken as the user's, and its mark means
// that the user came through.
std::string TurnierErgebnisText(const TOfflineTurnier& t, const std::string& name) {
    switch (t.TurnierStufe) {
        case 2:
            return t.Viertelfinal[0].Markiert ? "Sie haben sich für die Halbfinals qualifiziert."
                                              : "Sie scheiden nach Runde 1 aus dem Turnier aus.";
        case 3:
            return t.Halbfinal[0].Markiert ? "Sie haben sich für den Final qualifiziert!"
                                           : "Sie scheiden im Halbfinal aus dem Turnier " + name + " aus.";
        case 4:
            return t.Final[0].Markiert ? "Sie haben das Turnier " + name + " gewonnen!!"
                                       : t.Sieger + " gewinnt das Turnier " + name + ".";
        default:
            return {};
    }
}

// A marked entry 0 keeps stages 2 and 3 going. From stage 4 on the tournament is over whether the
// user won or not.
bool TurnierNachErgebnisVorbei(const TOfflineTurnier& t) {
    return (t.TurnierStufe == 2 && !t.Viertelfinal[0].Markiert) ||
           (t.TurnierStufe == 3 && !t.Halbfinal[0].Markiert) || t.TurnierStufe >= 4;
}

// The passed name matters only once the mode has ended; before that the tournament's own name is
// used, and stage 1 leaves it out. A stage outside 1..4 gets no stage text, which also keeps the
// index into kStufen in range.
std::string TurnierFensterTitel(const TOfflineTurnier& t, bool vorbei, const std::string& name) {
    if (vorbei) return t.Sieger + " gewinnt das Turnier " + name;
    std::string titel = "Tavolina!! Turnier ";
    if (t.TurnierStufe >= 2) titel += "\"" + t.TurnierName + "\",  ";
    static const char* const kStufen[] = {"1/4 Finals", "1/2 Finals", "Finalspiel", "Endresultat"};
    if (t.TurnierStufe >= 1 && t.TurnierStufe <= 4) titel += kStufen[t.TurnierStufe - 1];
    return titel;
}

// The width function comes from the caller, so the cut follows the font really used for painting.
// With points 30 pixels wide, the name is shortened until it takes less than 70. A name that
// becomes empty ends the loop, even if the points alone are too wide.
std::string TurnierEintragName(std::string name, std::int32_t punkte,
                               const std::function<int(const std::string&)>& breite) {
    const int punkteBreite = punkte == TurnierKeinePunkte ? 0 : breite(std::to_string(punkte));
    while (!name.empty() && breite(name) + punkteBreite >= 100) {
        // One character less, never half of a UTF-8 sequence.
        do name.pop_back();
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80);
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80)) name.pop_back();
    }
    return name;
}

// ------------------------------------------------------------------------------ kinds dialog

TTurnierJassvarianten::TTurnierJassvarianten(TLeser lesen, TSchreiber schreiben, QWidget* eltern)
    : QDialog(eltern), FSchreiben(std::move(schreiben)) {
    setObjectName("TurnierJassvarianten");
    setWindowTitle(QString::fromUtf8("Wähle Jassvarianten"));
    setFixedSize(400, 200);
    static const char* const kBeschriftung[] = {"1/4 Final :", "1/2 Final:", "Final:"};
    static const char* const kSchluessel[] = {"T14F", "T12F", "T11F"};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(kBeschriftung[i], this);
        l->setGeometry(40, 30 + 40 * i, 100, 24);
        auto* c = new QComboBox(this);
        c->setObjectName(i == 0 ? "final14" : i == 1 ? "final12" : "final");
        c->setGeometry(150, 30 + 40 * i, 201, 24);
        // The tournament's kinds 0..9 by their names.
        for (int art = Differenzler; art <= Handjass; ++art) c->addItem(QString::fromUtf8(SpielName[art]));
        // A missing setting yields -1, and the next line also turns a stored value outside 0..9
        // into -1, Qt's "nothing selected".
        const int index = lesen(kSchluessel[i], -1);
        c->setCurrentIndex(index >= 0 && index < 10 ? index : -1);
        Listen[static_cast<std::size_t>(i)] = c;
    }
    OkKnopf = new QPushButton("OK", this);
    OkKnopf->setGeometry(190, 160, 75, 25);
    OkKnopf->setDefault(true);
    AbbrechenKnopf = new QPushButton("Abbrechen", this);
    AbbrechenKnopf->setGeometry(280, 160, 90, 25);
    connect(OkKnopf, &QPushButton::clicked, this, &TTurnierJassvarianten::accept);
    connect(AbbrechenKnopf, &QPushButton::clicked, this, &QDialog::reject);
}

TTurnierJassvarianten::~TTurnierJassvarianten() {
    // The lists' selections are kept even when the dialog was cancelled.
    static const char* const kSchluessel[] = {"T14F", "T12F", "T11F"};
    // The combo boxes are child widgets that the base class deletes after this body, so they can
    // still be read here. An empty selection is stored as -1 and comes back as empty. The writer
    // must still be callable when the dialog is destroyed.
    for (std::size_t i = 0; i < 3; ++i) FSchreiben(kSchluessel[i], Listen[i]->currentIndex());
}

void TTurnierJassvarianten::accept() {
    // Adding 1 turns Qt's -1 for no selection into the 0 that the packing expects for "none".
    FWahl = TurnierArtenWahlPacken(Listen[0]->currentIndex() + 1, Listen[1]->currentIndex() + 1,
                                   Listen[2]->currentIndex() + 1);
    QDialog::accept();
}

// ------------------------------------------------------------------------------ tournament window

namespace {

constexpr int kBreite = 640, kHoehe = 503;

// The default replaces a missing setting only. One stored as empty text comes back empty, which is
// why the constructor checks for that again.
std::string Einstellung(TTisch& tisch, const char* abschnitt, const char* schluessel,
                        const std::string& vorgabe) {
    return tisch.Programm().EinstellungLesen(abschnitt, schluessel).value_or(vorgabe);
}

}  // namespace

TTurnierFenster::TTurnierFenster(TTisch& tisch, QWidget* eltern)
    : QDialog(eltern), Tisch(tisch), T(tisch.Turnier), FBild(kBreite, kHoehe, QImage::Format_RGB32) {
    setObjectName("kv_turnier");
    setFixedSize(kBreite, kHoehe);
    // A choice from an earlier window must not carry over; JassvariantenWaehlen sets it anew.
    T.TurnierArtenWahl = 0;
    const bool start = T.TurnierStufe == 1;
    if (start) T.TableauLeeren();
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(370, 434, 153, 24);
    Edit1->setMaxLength(20);
    Edit1->setToolTip("Turniername");
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(370, 405, 153, 24);
    Edit2->setToolTip("Ihr Name");
    Button1 = new QPushButton("Weiter", this);
    Button1->setGeometry(538, 464, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("Wähle Jassvarianten"), this);
    Button2->setGeometry(371, 464, 153, 25);
    connect(Button1, &QPushButton::clicked, this, &TTurnierFenster::Weiter);
    connect(Button2, &QPushButton::clicked, this, &TTurnierFenster::JassvariantenWaehlen);
    // The boxes exist at every stage, though hidden after the first, because the caption and the
    // outcome text still need the tournament name kept in Edit1.
    for (QWidget* w :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Button2)})
        w->setVisible(start);
    std::string name = Einstellung(Tisch, "Turnier", "TName", "");
    std::string spieler = Einstellung(Tisch, "Turnier", "SName", "Ihr Name");
    if (name.empty()) name = "Turniername";
    if (spieler.empty()) spieler = "Ihr Name";
    Edit1->setText(QString::fromStdString(name));
    Edit2->setText(QString::fromStdString(spieler));
    if (!start) {
        const std::string ergebnis = TurnierErgebnisText(T, name);
        // Must come before TitelSetzen, which reads Spielmodus to choose between the winner's
        // caption and the stage's.
        if (TurnierNachErgebnisVorbei(T)) Tisch.Spielmodus = 2;
        if (!ergebnis.empty()) Tisch.Dialoge().InfoMeldung("Turnier " + name + "\n\n" + ergebnis);
    }
    TitelSetzen();
    TableauZeichnen();
}

void TTurnierFenster::TitelSetzen() {
    setWindowTitle(
        QString::fromStdString(TurnierFensterTitel(T, Tisch.Spielmodus != 0, Edit1->text().toStdString())));
}

void TTurnierFenster::Weiter() {
    // The flag keeps a second call from drawing the field again while the stage is still 1.
    if (T.TurnierStufe == 1 && !FNamenUebernommen) {
        const std::string name = Edit1->text().trimmed().toStdString();
        const std::string spieler = Edit2->text().trimmed().toStdString();
        Edit1->setText(QString::fromStdString(name));
        Edit2->setText(QString::fromStdString(spieler));
        FNamenUebernommen = true;
        Tisch.TurnierFeldZiehen(name, spieler);
        Edit1->hide();
        Edit2->hide();
        Button2->hide();
        // Built by hand because TurnierFensterTitel leaves the tournament's name out at stage 1,
        // although it is known from here on.
        setWindowTitle(QString::fromStdString("Tavolina!! Turnier \"" + T.TurnierName + "\",  1/4 Finals"));
        TableauZeichnen();
        update();
        return;
    }
    // Marks a regular exit: SchliessenErlaubt then asks nothing, and Schliessen keeps the
    // tournament mode unless there is a winner.
    FRegulaer = true;
    QDialog::accept();
}

// With the names still open, the first call only takes them and returns, so a second is needed to
// close. Weiter calls QDialog::accept by its qualified name, since a plain accept() would come
// back here without end.
void TTurnierFenster::accept() {
    if (T.TurnierStufe == 1 && !FNamenUebernommen) Weiter();
    Weiter();
}

bool TTurnierFenster::SchliessenErlaubt() {
    // No question after "Weiter" or once a winner is known, as nothing is left to abandon.
    if (FRegulaer || T.HatSieger()) return true;
    return Tisch.Dialoge().FrageJaNein("Wollen Sie den Turniermodus beenden?", "", false);
}

void TTurnierFenster::Schliessen() {
    // Closed other than by "Weiter", or decided: the tournament mode ends.
    if (!FRegulaer || T.HatSieger()) Tisch.Spielmodus = 2;
}

void TTurnierFenster::reject() {
    if (!SchliessenErlaubt()) return;
    Schliessen();
    QDialog::reject();
}

void TTurnierFenster::closeEvent(QCloseEvent* e) {
    if (!SchliessenErlaubt()) {
        // A close event counts as accepted unless ignored, so a plain return would still close the
        // window.
        e->ignore();
        return;
    }
    Schliessen();
    QDialog::closeEvent(e);
}

void TTurnierFenster::JassvariantenWaehlen() {
    auto lesen = [this](const std::string& k, int vorgabe) {
        const auto w = Tisch.Programm().EinstellungLesen("Allgemein", k);
        if (!w) return vorgabe;
        try {
            // std::stoi throws on text without a leading number and on one too large for int; both
            // then count as a missing setting.
            return std::stoi(*w);
        } catch (...) {
            return vorgabe;
        }
    };
    auto schreiben = [this](const std::string& k, int wert) {
        Tisch.Programm().EinstellungSchreiben("Allgemein", k, std::to_string(wert));
    };
    TTurnierJassvarianten d(lesen, schreiben, this);
    const int ergebnis = DialogAmOrtAusfuehren(Tisch.Programm(), d);
    // Read before d is destroyed at the end of the function, which is also when the list
    // selections are written. Cancelling resets an earlier choice to 0.
    T.TurnierArtenWahl = ergebnis == QDialog::Accepted ? d.Wahl() : 0;
}

void TTurnierFenster::TableauZeichnen() {
    FBild.fill(QColor(0, 70, 30));
    QPainter p(&FBild);
    QFont f("Arial");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    auto breite = [&fm](const std::string& t) { return fm.horizontalAdvance(QString::fromStdString(t)); };
    const bool sieger = T.HatSieger();
    auto balken = [&](int x, int y, const QColor& c) { p.fillRect(x - 5, y, 120, 18, c); };
    // Paints one bar. A round is decided once the stage has passed it or there is a winner: at
    // stage 2 the first column shows gold for marked and grey for other entries, while the second
    // shows light bars for names and dark ones for free places.
    auto eintrag = [&](int x, int y, int stufe, std::int32_t punkte, const std::string& name, byte mark) {
        const bool entschieden = T.TurnierStufe > stufe || sieger;
        QColor farbe = entschieden ? (mark ? QColor(250, 200, 40) : QColor(150, 150, 150))
                                   : (!name.empty() ? QColor(230, 230, 230) : QColor(90, 120, 100));
        balken(x, y, farbe);
        p.setPen(Qt::black);
        const std::string kurz = TurnierEintragName(name, punkte, breite);
        p.drawText(x, y + 15, QString::fromStdString(kurz));
        if (punkte != TurnierKeinePunkte) {
            const QString text = QString::number(punkte);
            // Points are right-aligned to end 110 pixels after x, 5 before the bar's right edge.
            p.drawText(x + 110 - fm.horizontalAdvance(text), y + 15, text);
        }
    };
    auto beschriftung = [&](int x, int y, const std::string& text) {
        balken(x, y, QColor(200, 220, 255));
        p.setPen(Qt::black);
        p.drawText(x, y + 15, QString::fromUtf8(text.c_str()));
    };
    // Rows are 20 pixels apart, with 12 more after each group of four (110 to 142). The
    // half-finals use rows 4 to 11 and so stand centred beside the sixteen.
    static const int kViertelY[] = {50,  70,  90,  110, 142, 162, 182, 202,
                                    234, 254, 274, 294, 326, 346, 366, 386};
    for (std::size_t i = 0; i < 16; ++i) {
        const auto& e = T.Viertelfinal[i];
        eintrag(25, kViertelY[i], 1, e.Punkte, e.Name, e.Markiert);
    }
    beschriftung(25, 418, "1/4 Finals");
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& e = T.Halbfinal[i];
        eintrag(175, kViertelY[i + 4], 2, e.Punkte, e.Name, e.Markiert);
    }
    beschriftung(175, 326, "1/2 Finals");
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& e = T.Final[i];
        eintrag(325, 188 + 20 * static_cast<int>(i), 3, e.Punkte, e.Name, e.Markiert);
    }
    beschriftung(325, 280, "Final");
    // Passed as marked and as stage 4, the winner's bar turns gold as soon as HatSieger holds.
    eintrag(475, 218, 4, TurnierKeinePunkte, T.Sieger, 1);
    if (T.TurnierStufe >= 2 || FNamenUebernommen) {
        static const int kArtX[] = {25, 175, 325}, kArtY[] = {20, 112, 157};
        for (std::size_t k = 0; k < 3; ++k) {
            const byte art = T.TurnierSpielarten[k];
            // A kind above Handjass gets no label; the test also limits the index into SpielName.
            if (art <= Handjass) beschriftung(kArtX[k], kArtY[k], SpielName[art]);
        }
    }
}

void TTurnierFenster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FBild);
}

}  // namespace duzo::table
