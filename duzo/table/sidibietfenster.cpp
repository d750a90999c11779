/*
 * Shows the bidding of a Sidi Barrani round in a non-modal window and passes the human player's
 * choices to the game. The bids stay in the table's TSidiBarrani object; Nachfuehren reads them
 * and sets the buttons, the countdown and the status line, while the button handlers check the
 * turn or the right to double and then call MenschGebot. When the countdown runs out, it passes
 * for the player. TSidiFensterRolle owns the window and replaces it on each Oeffnen, and
 * SchliessenBestaetigt decides whether a closing request goes through.
 */
#include "duzo/table/sidibietfenster.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "duzo/engine/tisch.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Starts the countdown's next interval from now (a running clock begins it anew).
void UhrStarten(platform::Timer& uhr, unsigned ms) {
    uhr.SetEnabled(false);
    uhr.SetInterval(ms);
    uhr.SetEnabled(true);
}

// The index is also the button id in FTrumpfGruppe. FarbenBeschriften replaces the first four
// texts with the table's suit names; the last three stay as they are here.
constexpr const char* TrumpfTexte[7] = {"Herz",    "Ecken",    "Kreuz", "Schaufel",
                                        "Obenabe", "Undenufe", "Slalom"};

QPushButton* SpeedButton(QWidget* parent, const char* name, const QString& text, QRect ort) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setGeometry(ort);
    return b;
}

}  // namespace

// SidiDoppeln as trump means that no trump button is checked, the value GewaehlterTrumpf gives in
// that case. An empty result means the selection is complete.
std::string SidiAuswahlFehler(byte trumpf, std::int32_t punkte) {
    const bool ohneTrumpf = trumpf == SidiDoppeln, ohnePunkte = punkte < 1;
    if (ohneTrumpf && ohnePunkte) return "FEHLER: Sie müssen einen Trumpf und ein Gebot auswählen.";
    if (ohneTrumpf) return "FEHLER: Sie haben KEINEN Trumpf ausgewählt.";
    if (ohnePunkte) return "FEHLER: Sie haben KEINE Punktzahl ausgewählt.";
    return {};
}

TSidiBietFenster::TSidiBietFenster(TTisch& tisch, QWidget* parent) : QDialog(parent), FTisch(tisch) {
    setObjectName("sidibarranifenster");
    setWindowTitle("Sidi Barrani Trumpfen");
    setFixedSize(700, 364);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowSystemMenuHint | Qt::WindowTitleHint);
    setStyleSheet("QDialog { background: navy; } QLabel { color: white; }");
    setModal(false);

    FTrumpfGruppe = new QButtonGroup(this);
    for (int i = 0; i < 7; ++i) {
        const std::string name = "trumpf" + std::to_string(i);
        auto* b = SpeedButton(this, name.c_str(), QString::fromStdString(TrumpfTexte[i]),
                              QRect(8 + (i % 4) * 92, 8 + (i / 4) * 40, 88, 34));
        FTrumpfGruppe->addButton(b, i);
        connect(b, &QPushButton::clicked, this, [this, i] { TrumpfDruecken(i); });
    }
    FTrumpfGruppe->setExclusive(true);
    FarbenBeschriften();
    auto* misere = new QButtonGroup(this);
    // A row of their own: the Slalom button sits where the second trump row ends.
    FMisereAn = SpeedButton(this, "SpeedButton8", "Misère", QRect(8, 88, 88, 34));
    FMisereAus = SpeedButton(this, "SpeedButton9", "normal", QRect(100, 88, 88, 34));
    misere->addButton(FMisereAn);
    misere->addButton(FMisereAus);
    misere->setExclusive(true);
    FMisereAus->setChecked(true);
    // clicked comes from the user's press and not from setChecked, so the flag stays false when
    // the program itself switches to "normal".
    connect(FMisereAn, &QPushButton::clicked, this, [this] { FMisereBeruehrt = true; });
    connect(FMisereAus, &QPushButton::clicked, this, [this] { FMisereBeruehrt = true; });
    // The hidden pair keeps "normal" checked, so OkDruecken still reads a valid value and bids
    // without Misère.
    if (Sidi().SidiArt == 1) {
        FMisereAn->hide();
        FMisereAus->hide();
    }

    FPunkteGruppe = new QButtonGroup(this);
    for (std::size_t i = 0; i < SidiPunkteKnoepfe.size(); ++i) {
        const std::string name = "b" + std::to_string(SidiPunkteKnoepfe[i]);
        auto* b =
            SpeedButton(this, name.c_str(), QString::number(SidiPunkteKnoepfe[i]),
                        QRect(8 + static_cast<int>(i % 4) * 92, 136 + static_cast<int>(i / 4) * 40, 88, 34));
        // The id is the index into SidiPunkteKnoepfe, not the number of points; GewaehltePunkte
        // translates it back.
        FPunkteGruppe->addButton(b, static_cast<int>(i));
    }
    FPunkteGruppe->setExclusive(true);

    FOk = new QPushButton("OK", this);
    FOk->setObjectName("ok");
    FOk->setGeometry(8, 260, 120, 34);
    FSchieben = new QPushButton("Schieben", this);
    FSchieben->setObjectName("schieben");
    FSchieben->setGeometry(132, 260, 120, 34);
    FDoppeln = new QPushButton("Doppeln", this);
    FDoppeln->setObjectName("doppeln");
    FDoppeln->setGeometry(256, 260, 120, 34);
    connect(FOk, &QPushButton::clicked, this, [this] { OkDruecken(); });
    connect(FSchieben, &QPushButton::clicked, this, [this] { SchiebenDruecken(); });
    connect(FDoppeln, &QPushButton::clicked, this, [this] { DoppelnDruecken(); });

    FZeit = new QLabel(this);
    FZeit->setObjectName("Label1");
    FZeit->setGeometry(8, 296, 120, 44);
    FZeit->setStyleSheet("color: white; font: bold 40px Arial;");
    FZeit->hide();
    FStatus = new QLabel("Sidi Barrani", this);
    FStatus->setObjectName("StatusBar1");
    FStatus->setGeometry(0, 340, 700, 24);
    FStatus->setStyleSheet("color: black; background: #d4d0c8; font-size: 15px;");
    FUhr.OnTimer = [this] {
        ZeitPruefen(static_cast<std::int64_t>(FTisch.Programm().TickZahl() - FZeitStart));
    };
    // Needs the buttons, labels and timer callback from above, so it has to stay last.
    Nachfuehren("", false);
}

TSidiBarrani& TSidiBietFenster::Sidi() const {
    return FTisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
}

QPushButton* TSidiBietFenster::Knopf(const char* name) const {
    return findChild<QPushButton*>(name);
}

void TSidiBietFenster::FarbenBeschriften() {
    for (int i = 0; i < 4; ++i)
        FTrumpfGruppe->button(i)->setText(QString::fromStdString(FTisch.TrumpfName(i)));
    // The bids drawn beside the buttons name their suits too.
    update();
}

// Seat 1 is the human player. This condition governs OK, Schieben and the clock; doubling has its
// own test in DoppelnErlaubt.
bool TSidiBietFenster::MenschAmGebot() const {
    // At a networked table his turn comes with the organiser's word that every program has the
    // bid before it (148 for the first bid, 150 for each further one): his time starts then.
    return FTisch.TischStatus == SidiBarraniTr && Sidi().Bietrunde.SitzAmGebot(FTisch.Spiel.Geber) == 1 &&
           Sidi().GebotFrei(FTisch);
}

byte TSidiBietFenster::GewaehlterTrumpf() const {
    const int i = FTrumpfGruppe->checkedId();
    if (i < 0) return SidiDoppeln;
    return i == 6 ? static_cast<byte>(Slalom) : static_cast<byte>(i);
}

// A button checked before a higher bid came in stays checked while Nachfuehren disables it, so a
// disabled one counts as no choice. The same 0 stands for no button at all.
std::int32_t TSidiBietFenster::GewaehltePunkte() const {
    const int i = FPunkteGruppe->checkedId();
    if (i < 0 || !FPunkteGruppe->button(i)->isEnabled()) return 0;
    return SidiPunkteKnoepfe[static_cast<std::size_t>(i)];
}

void TSidiBietFenster::KnoepfeZeigen(bool sichtbar) {
    FOk->setVisible(sichtbar);
    FSchieben->setVisible(sichtbar);
    FDoppeln->setVisible(Sidi().Bietrunde.DoppelnErlaubt(FTisch.Runde, 1));
}

void TSidiBietFenster::Nachfuehren(const std::string& status, bool erzwungen) {
    const TSidiBarrani& sidi = Sidi();
    const std::int32_t hoechste = std::max(sidi.Bietrunde.Hoechstgebot(FTisch.Runde).Punkte, 0);
    for (std::size_t i = 0; i < SidiPunkteKnoepfe.size(); ++i)
        FPunkteGruppe->button(static_cast<int>(i))->setEnabled(SidiPunkteKnoepfe[i] > hoechste);
    KnoepfeZeigen(MenschAmGebot());
    // Nachfuehren can run several times during one turn. Remembering the bid number starts the
    // clock once per bid, so further calls don't give the player new time.
    if (MenschAmGebot() && FGezeitetNr != sidi.Bietrunde.GebotNr) {
        FGezeitetNr = sidi.Bietrunde.GebotNr;
        FZeitStart = FTisch.Programm().TickZahl();
        if (sidi.ZeitLimite > 0) {
            FZeit->setText(QString::number(sidi.ZeitLimite));
            FZeit->show();
            UhrStarten(FUhr, 1000);
        }
    } else if (!MenschAmGebot()) {
        FZeit->hide();
        FUhr.SetEnabled(false);
    }
    if (!status.empty()) StatusZeigen(status, erzwungen);
    update();
}

void TSidiBietFenster::StatusZeigen(const std::string& text, bool erzwungen) {
    const std::uint32_t jetzt = FTisch.Programm().TickZahl();
    // An unforced text gives way to one that has stood for 2000 ms or less: after a change at
    // 10000 it is dropped at 12000 and shown at 12001. Repeating the same text doesn't renew that
    // time.
    if (!erzwungen && jetzt - FStatusZeit <= 2000) return;
    if (FStatus->text().toStdString() == text) return;
    FStatus->setText(QString::fromStdString(text));
    FStatusZeit = jetzt;
}

std::string TSidiBietFenster::Status() const {
    return FStatus->text().toStdString();
}

void TSidiBietFenster::ZeitPruefen(std::int64_t vergangenMs) {
    // The remainder comes from the elapsed time, so late timer events don't add up. With a limit
    // of 30 and 1040 ms gone, 28960 ms remain: the label shows 29, and the next interval is 960
    // ms, which brings the clock back to a full second.
    const std::int64_t rest = Sidi().ZeitLimite * 1000LL - std::max<std::int64_t>(vergangenMs, 0);
    FZeit->setText(QString::number(std::max<std::int64_t>(0, (rest + 500) / 1000)));
    if (rest > 0) {
        UhrStarten(FUhr, rest % 1000 == 0 ? 1000u : static_cast<unsigned>(rest % 1000));
        return;
    }
    FUhr.SetEnabled(false);
    // Time is up: the pass is made for the player, provided the button is still on show, that is,
    // no bid has gone out yet.
    if (FSchieben->isVisible()) SchiebenDruecken();
}

void TSidiBietFenster::OkDruecken() {
    if (!MenschAmGebot()) {
        StatusZeigen("Warten Sie, bis Sie an der Reihe sind...", false);
        return;
    }
    const byte trumpf = GewaehlterTrumpf();
    const std::int32_t punkte = GewaehltePunkte();
    const std::string fehler = SidiAuswahlFehler(trumpf, punkte);
    if (!fehler.empty()) {
        StatusZeigen(fehler, true);
        return;
    }
    // Clock and buttons are put away before the bid is handed over, so that a Nachfuehren running
    // within MenschGebot has the last word on them.
    FUhr.SetEnabled(false);
    FOk->hide();
    FSchieben->hide();
    FDoppeln->hide();
    Sidi().MenschGebot(FTisch, trumpf, FMisereAn->isChecked(), punkte);
    FMisereBeruehrt = false;
}

void TSidiBietFenster::SchiebenDruecken() {
    if (!MenschAmGebot()) {
        StatusZeigen("Warten Sie, bis Sie an der Reihe sind...", true);
        return;
    }
    FUhr.SetEnabled(false);
    FOk->hide();
    FSchieben->hide();
    FDoppeln->hide();
    Sidi().MenschGebot(FTisch, SidiSchieben, false, 0);
    FMisereBeruehrt = false;
}

// Doesn't ask whose turn it is: doubling depends on DoppelnErlaubt for seat 1 alone. The bid
// carries SidiDoppeln in place of a trump and no points.
void TSidiBietFenster::DoppelnDruecken() {
    if (!Sidi().Bietrunde.DoppelnErlaubt(FTisch.Runde, 1)) {
        StatusZeigen("Sie können momentan nicht doppeln.", true);
        return;
    }
    Sidi().MenschGebot(FTisch, SidiDoppeln, false, 0);
}

// The first trump click of a bid sets Misère back to "normal" if the setting MisereBox is on. Once
// the player has clicked a trump or a Misère button, his choice stays until the bid is made and
// the flag is cleared.
void TSidiBietFenster::TrumpfDruecken(int) {
    if (!FMisereBeruehrt && FTisch.EinstellungBool("Allgemein", "MisereBox", true))
        FMisereAus->setChecked(true);
    FMisereBeruehrt = true;
}

void TSidiBietFenster::ProgrammSchliessen() {
    // Must be set before close(), whose closeEvent would otherwise ask the player.
    FSchliessenErlaubt = true;
    FUhr.SetEnabled(false);
    close();
}

bool TSidiBietFenster::SchliessenBestaetigt() {
    // Once the contract stands, or the bidding is over, the window goes without a word.
    if (FSchliessenErlaubt || FTisch.TischStatus != SidiBarraniTr || FTisch.Modus != SidiBarrani ||
        Sidi().Bietrunde.Der(FTisch.Runde).KontraktFest())
        return true;
    // While the bidding runs, closing it ends the game.
    FFrageOffen = true;
    // FFrageOffen tells TSidiFensterRolle::Oeffnen that this method is still waiting for an answer
    // and the window must not be destroyed yet.
    const bool beenden = platform::messageBoxYesNo("Sidi Barrani", "Wollen Sie Sidi Barrani beenden?", false);
    FFrageOffen = false;
    // While the box was open the table may have moved on and closed this window itself: the
    // answer then concerns a bidding that is over.
    if (FSchliessenErlaubt) return true;
    if (!beenden) return false;
    TSidiBarrani& sidi = Sidi();
    if (sidi.Bieter) sidi.Bieter->SidiBietenBeenden(3);
    if (SpielAbgebrochenMelden) SpielAbgebrochenMelden();
    FUhr.SetEnabled(false);
    sidi.FensterOffen = false;
    FTisch.set_state(168, Spiel_beendet);
    // With the mode changed, a further closing request passes the first test above without asking
    // again.
    FTisch.Modus = KeinSpiel;
    return true;
}

// Answers the event without QDialog's own handler, which would call reject and so ask a second
// time. Escape goes to reject directly, hence the same test there.
void TSidiBietFenster::closeEvent(QCloseEvent* e) {
    if (SchliessenBestaetigt())
        e->accept();
    else
        e->ignore();
}

void TSidiBietFenster::reject() {
    if (SchliessenBestaetigt()) QDialog::reject();
}

void TSidiBietFenster::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(12);
    f.setBold(true);
    p.setFont(f);
    const TSidiBarrani& sidi = Sidi();
    const TSidiBietRunde& r = sidi.Bietrunde.Der(FTisch.Runde);
    // 0 matches no seat, so outside the bidding no question mark is drawn.
    const int amGebot =
        FTisch.TischStatus == SidiBarraniTr ? sidi.Bietrunde.SitzAmGebot(FTisch.Spiel.Geber) : 0;
    for (int s = 1; s <= 4; ++s) {
        // Seat 1 is at the lower left, 2 lower right, 3 upper right and 4 upper left. At 700 by
        // 364 each field is 136 by 164, with columns at 408 and 544 and rows at 16 and 180; the
        // name takes the upper half, the bid the lower.
        const int links = (s == 1 || s == 4) ? 408 : 408 + (width() - 428) / 2;
        const int oben = (s == 3 || s == 4) ? 16 : 16 + (height() - 36) / 2;
        QRect feld(links, oben, (width() - 428) / 2, (height() - 36) / 2);
        p.drawText(feld.adjusted(0, 0, 0, -feld.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(FTisch.Name(s)));
        std::string text = SidiGebotText(r.Gebote[s], FTisch.KartenNamen);
        if (s == amGebot) text += text.empty() ? "?" : "  ?";
        p.drawText(feld.adjusted(0, feld.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(text));
    }
}

TSidiFensterRolle::~TSidiFensterRolle() = default;

void TSidiFensterRolle::Oeffnen(TTisch& tisch) {
    if (FFenster) {
        Schliessen();
        // A window whose question is open still has its method on the call stack. Moving it aside
        // keeps the assignment below from destroying it there; otherwise that assignment deletes
        // the old window.
        if (FFenster->FrageOffen()) FAbgeloest = std::move(FFenster);
    }
    FFenster = std::make_unique<TSidiBietFenster>(tisch, FParent);
    FFenster->SpielAbgebrochenMelden = SpielAbgebrochenMelden;
    if (OrtLaden) OrtLaden(*FFenster);
    FFenster->show();
}

void TSidiFensterRolle::Schliessen() {
    if (!FFenster) return;
    // The position has to be taken before closing, while the window is still visible. The closed
    // object stays in FFenster until the next Oeffnen.
    if (OrtMerken && FFenster->isVisible()) OrtMerken(*FFenster);
    FFenster->ProgrammSchliessen();
}

void TSidiFensterRolle::Nachfuehren(TTisch&, const std::string& status, bool erzwungen) {
    if (FFenster) FFenster->Nachfuehren(status, erzwungen);
}

}  // namespace duzo::table
