/*
 * Lists the usable display modes as texts, switches to the mode whose text is stored or picked,
 * and finds the way back. The text ties the parts together: it fills the dialog's list, is saved
 * as "Res" in the section "Screen", is matched against the modes when switching, and is the key of
 * a confirmation in "ScrOK". The start mode must be noted before the first switch, since each way
 * back leads to it. In the dialog an unconfirmed choice goes through a timed trial, back to the
 * start mode and on to a question.
 */
#include "duzo/table/aufloesung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/messagebox.h"

namespace duzo::table {

namespace {

bool Gross(const platform::DisplayMode& m) {
    return m.width >= 800 && m.height >= 600 && m.bits >= 16;
}

// Cuts at the first comma: "1024x768, 32bit, 60Hz" gives "1024x768". A text without a comma comes
// back whole, because find then returns npos.
std::string GroessenText(const std::string& modusText) {
    return modusText.substr(0, modusText.find(','));
}

}  // namespace

// The wording is also a stored key: after a change to it, saved choices and confirmations would
// match no mode.
std::string AufloesungsText(const platform::DisplayMode& m) {
    return std::to_string(m.width) + "x" + std::to_string(m.height) + ", " + std::to_string(m.bits) +
           "bit, " + std::to_string(m.frequency) + "Hz";
}

TAufloesungsListe AufloesungslisteFuellen(platform::DisplayModeProvider& modi) {
    TAufloesungsListe l;
    for (const platform::DisplayMode& m : modi.modes()) {
        if (!Gross(m) || !modi.test(m)) continue;
        const std::string text = AufloesungsText(m);
        // Modes that differ only in something the text does not show would give equal entries, so
        // the first stands for them. Modi and Texte grow together, so one index serves both.
        if (std::find(l.Texte.begin(), l.Texte.end(), text) != l.Texte.end()) continue;
        l.Texte.push_back(text);
        l.Modi.push_back(m);
    }
    // Keeps the best mode so far and replaces it by a better one. In the order 1024x768 at 32
    // bits, 800x600 at 16 bits, 800x600 at 32 bits, all at 60 Hz, each replaces the one before.
    // Without a mode of 60 Hz or more, Standard stays -1.
    for (std::size_t i = 0; i < l.Modi.size(); ++i) {
        const platform::DisplayMode& m = l.Modi[i];
        if (m.frequency < 60) continue;
        if (l.Standard < 0) {
            l.Standard = static_cast<int>(i);
            continue;
        }
        const platform::DisplayMode& b = l.Modi[static_cast<std::size_t>(l.Standard)];
        const long flaeche = static_cast<long>(m.width) * m.height,
                   bFlaeche = static_cast<long>(b.width) * b.height;
        if (flaeche < bFlaeche ||
            (flaeche == bFlaeche && (m.bits > b.bits || (m.bits == b.bits && m.frequency < b.frequency))))
            l.Standard = static_cast<int>(i);
    }
    return l;
}

TAufloesung::TAufloesung(platform::DisplayModeProvider& modi, TAufloesungsEinstellungen einstellungen)
    : Modi(modi), E(std::move(einstellungen)) {}

std::string TAufloesung::Einstellung(const std::string& schluessel, const std::string& vorgabe) {
    return E.Lesen("Screen", schluessel).value_or(vorgabe);
}

bool TAufloesung::Wechseln(bool vorgabe) {
    const std::string w = Einstellung("Wechseln", vorgabe ? "1" : "0");
    return w == "1" || w == "-1" || w == "True" || w == "true";
}

// Must run before the first switch: called later, it would note the switched mode as the one to
// return to.
void TAufloesung::MomentaneAufloesungMerken() {
    StartAufloesung = Modi.current();
}

bool TAufloesung::AufloesungSetzen(const platform::DisplayMode& m) {
    if (!Modi.test(m) || !Modi.apply(m)) return false;
    Umgeschaltet = true;
    return true;
}

void TAufloesung::GemerkteAufloesungSetzen() {
    if (StartAufloesung) AufloesungSetzen(*StartAufloesung);
}

void TAufloesung::StandardAufloesungWiederherstellen() {
    if (!AufloesungGewechselt) return;
    GemerkteAufloesungSetzen();
    AufloesungGewechselt = false;
}

void TAufloesung::AufloesungBeiSpielbeginn() {
    // Without stored entries nothing happens: "Wechseln" defaults to off here, and a missing
    // "WBeimPStart" reads as an empty text, which is not "0".
    if (!Wechseln(false) || Einstellung("WBeimPStart") != "0") return;
    // Set whether or not the change below succeeds, so the start mode is applied again at the
    // game's end in either case.
    AufloesungGewechselt = true;
    AufloesungAendern(Einstellung("Res"), false);
}

bool TAufloesung::AufloesungAendern(const std::string& text, bool erzwingen) {
    if (text.empty()) return false;
    // Searches the provider's full list, where several modes may share a text; if one fails to
    // switch, the next with that text is tried.
    for (const platform::DisplayMode& m : Modi.modes()) {
        if (!Gross(m) || AufloesungsText(m) != text) continue;
        if (!erzwingen && StartAufloesung && m == *StartAufloesung) continue;
        if (AufloesungSetzen(m)) {
            if (Zentrieren) Zentrieren(GroessenText(text));
            return true;
        }
    }
    return false;
}

bool TAufloesung::AufloesungGeprueft(const std::string& text) {
    return E.Lesen("ScrOK", text).value_or("") == "1";
}

void TAufloesung::AufloesungMelden(const std::string& text) {
    if (Zentrieren) Zentrieren(GroessenText(text));
    if (AnOnlineClient) AnOnlineClient("CHRES&" + GroessenText(text));
}

// ------------------------------------------------------------------------------ dialog

Taufloesung_form::Taufloesung_form(TAufloesung& a, QWidget* eltern) : QDialog(eltern), A(a) {
    setObjectName("aufloesung_form");
    setWindowTitle(QString::fromUtf8("Bildschirmauflösung wählen"));
    setFixedSize(426, 301);
    Info = [](const std::string& t) { platform::messageBoxInformation("Tavolina!!", t); };
    Frage = [](const std::string& t) { return platform::messageBoxYesNo("Tavolina!!", t, true); };
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(24, 24, 250, 26);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Diese Auflösung während dem Jassen verwenden."), this);
    CheckBox1->setGeometry(24, 64, 380, 24);
    auto* gruppe = new QGroupBox(QString::fromUtf8("  Zavudorude: Auflösung ändern  "), this);
    gruppe->setGeometry(24, 100, 380, 80);
    BeimStart = new QRadioButton("... beim Programmstart", gruppe);
    BeimStart->setGeometry(12, 24, 300, 22);
    NurImSpiel = new QRadioButton(QString::fromUtf8("... nur während einem Spiel"), gruppe);
    NurImSpiel->setGeometry(12, 48, 300, 22);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(24, 196, 380, 18);
    // Fifteen steps match the timers below: Timer2 moves the bar every 1000 ms, Timer1 ends the
    // trial after 15000 ms.
    ProgressBar1->setMaximum(15);
    ProgressBar1->hide();
    FullScrBtn = new QPushButton("Vollbild", this);
    FullScrBtn->setGeometry(290, 24, 112, 26);
    ResetBtn = new QPushButton(QString::fromUtf8("Zurücksetzen"), this);
    ResetBtn->setGeometry(24, 256, 110, 28);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setGeometry(230, 256, 80, 28);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Abbrechen", this);
    CancelBtn->setGeometry(320, 256, 84, 28);
    Timer1.setInterval(15000);
    Timer2.setInterval(1000);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(FullScrBtn, &QPushButton::clicked, this, [this] { FullScrBtnClick(); });
    connect(ResetBtn, &QPushButton::clicked, this, [this] { ResetBtnClick(); });
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

void Taufloesung_form::ListeFuellen(const std::string& gewaehlt) {
    FListe = AufloesungslisteFuellen(A.Modi);
    ComboBox1->clear();
    for (const std::string& t : FListe.Texte) ComboBox1->addItem(QString::fromStdString(t));
    // A Standard of -1 leaves nothing selected. A stored text that is no longer listed leaves the
    // first entry selected, which Qt picks while the box is filled.
    if (gewaehlt.empty())
        ComboBox1->setCurrentIndex(FListe.Standard);
    else
        ComboBox1->setCurrentText(QString::fromStdString(gewaehlt));
}

void Taufloesung_form::Oeffnen() {
    const std::string gewaehlt = A.Einstellung("Res");
    (A.Einstellung("WBeimPStart") == "1" ? BeimStart : NurImSpiel)->setChecked(true);
    ListeFuellen(gewaehlt);
    if (FListe.Texte.empty())
        Info(
            "Dein System lässt leider keine direkte Änderung der Auflösung zu.\n\n"
            "Tipp: Installiere den neusten Grafiktreiber für deine Grafikkarte\n"
            "und versuche es danach erneut.");
    CheckBox1->setChecked(A.Wechseln(true));
}

void Taufloesung_form::OKBtnClick() {
    if (!CheckBox1->isChecked()) {
        A.E.Schreiben("Screen", "Wechseln", "0");
        A.GemerkteAufloesungSetzen();
        accept();
        return;
    }
    // A second OK during the trial ends it early and goes straight to the question.
    if (ProgressBar1->isVisible() || Timer1.isActive()) {
        AufloesungBestaetigen();
        return;
    }
    const std::string text = ComboBox1->currentText().toStdString();
    const bool bestaetigt = A.AufloesungGeprueft(text);
    if (!bestaetigt) {
        Info(
            "Windows schaltet nun die Bildschirmauflösung während 15sec um;\n"
            "damit kannst du testen, ob alles OK ist.\n"
            "Falls es nicht klappt, dann versuche eine andere Auflösung\n"
            "und überprüfe, ob unter Windows für deine Grafikkarte der richtige\n"
            "Treiber installiert ist.");
        Timer1.start();
        Timer2.start();
        FTestZaehler = 0;
        ProgressBar1->setValue(0);
        ProgressBar1->show();
    }
    if (!text.empty()) {
        A.AufloesungAendern(text, true);
        // Compared before "Res" is overwritten; afterwards the two would be equal and "Changed"
        // would not be written.
        if (A.Einstellung("Res") != text) A.E.Schreiben("Screen", "Changed", "1");
        A.E.Schreiben("Screen", "Res", text);
        A.E.Schreiben("Screen", "Wechseln", "1");
        A.E.Schreiben("Screen", "WBeimPStart", BeimStart->isChecked() ? "1" : "0");
    }
    if (bestaetigt) AufloesungBestaetigen();
}

void Taufloesung_form::Timer2Timer() {
    if (FTestZaehler < ProgressBar1->maximum()) ++FTestZaehler;
    ProgressBar1->setValue(FTestZaehler);
}

void Taufloesung_form::Timer1Timer() {
    Timer1.stop();
    Timer2.stop();
    AufloesungBestaetigen();
}

// Reached from Timer1, from a second OK, and directly for a mode confirmed earlier. It reads the
// stored "Res", so turning the combo box during a trial does not alter which mode is confirmed.
void Taufloesung_form::AufloesungBestaetigen() {
    Timer1.stop();
    Timer2.stop();
    ProgressBar1->hide();
    const std::string text = A.Einstellung("Res");
    bool bestaetigt = A.AufloesungGeprueft(text);
    if (!bestaetigt) {
        // Back to the start mode before asking, so that the question can be read even if the tried
        // mode showed no picture.
        A.GemerkteAufloesungSetzen();
        bestaetigt = Frage("Wurde das Bild korrekt dargestellt?");
        if (bestaetigt)
            A.E.Schreiben("ScrOK", text, "1");
        else
            A.E.Loeschen("ScrOK", text);
    }
    if (bestaetigt) {
        // Not forced: if the choice is the start mode it is skipped here, and AufloesungMelden
        // still centres the windows and reports the size.
        A.AufloesungAendern(text, false);
        A.AufloesungMelden(text);
        accept();
        return;
    }
    // Not confirmed: the choice is forgotten and the dialog asks again.
    A.E.AbschnittLoeschen("Screen");
    // With the section gone, "Res" reads as empty and the list falls back to its default;
    // confirmations of other modes are kept in "ScrOK" and remain.
    Oeffnen();
}

void Taufloesung_form::CancelBtnClick() {
    if (Timer1.isActive() || Timer2.isActive()) {
        Timer1.stop();
        Timer2.stop();
        A.GemerkteAufloesungSetzen();
    }
    reject();
}

void Taufloesung_form::FullScrBtnClick() {
    // The empty text makes ListeFuellen select the default mode; nothing is switched before OK.
    ListeFuellen("");
    CheckBox1->setChecked(true);
}

void Taufloesung_form::ResetBtnClick() {
    A.GemerkteAufloesungSetzen();
    reject();
}

}  // namespace duzo::table
