#include "duzo/shell/startpanelfenster.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "duzo/engine/passwortdatei.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/table/bildablage.h"
#include "duzo/table/bilder.h"

namespace duzo::shell {

namespace {
std::string Text(const QString& t) {
    return t.toStdString();
}
QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

constexpr int kRand = 2;
const QColor kGrund(250, 246, 225);
const QColor kRandFarbe(120, 90, 30);

// The title as a label, drawn from a kept picture of itself on the panel's ground: its bold face
// is then neither measured nor drawn at the start. Without a kept picture it is the label it is,
// and keeps its picture at its first paint.
class TStartTitel : public QLabel {
  public:
    TStartTitel(const QString& text, QWidget* eltern) : QLabel(text, eltern) {}
    void AblageSetzen(const table::TBildAblage* ablage) {
        ablage_ = ablage;
        geholt_ = false;
        updateGeometry();
    }
    QSize sizeHint() const override {
        const QImage& b = Bild();
        return b.isNull() ? QLabel::sizeHint() : b.size();
    }
    QSize minimumSizeHint() const override {
        const QImage& b = Bild();
        return b.isNull() ? QLabel::minimumSizeHint() : b.size();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        const QImage& b = Bild();
        if (b.isNull()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.drawImage(0, (height() - b.height()) / 2, b);
    }

  private:
    // Everything the label's drawing reads. A change to the drawing changes the number.
    std::string Kopf() const {
        const QPalette& f = palette();
        return table::BildKopf("Starttitel 1\n" + text().toStdString() + "\n" +
                               font().toString().toStdString() + "\n" + style()->name().toStdString() + "\n" +
                               f.color(foregroundRole()).name(QColor::HexArgb).toStdString() + " " +
                               kGrund.name().toStdString() + " " + std::to_string(alignment()) + " " +
                               std::to_string(devicePixelRatio()));
    }
    // At the first layout or paint: the kept picture, else the label's text drawn as its paint
    // draws it, on the panel's ground, at the size it asks for, and kept. None without a store.
    const QImage& Bild() const {
        if (geholt_ || !ablage_) return bild_;
        geholt_ = true;
        const std::string kopf = Kopf();
        bild_ = ablage_->Holen(kopf);
        if (!bild_.isNull()) return bild_;
        const QSize groesse = QLabel::sizeHint();
        if (groesse != QLabel::minimumSizeHint() || devicePixelRatio() != 1) return bild_;
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(kGrund);
        QPainter p(&bild);
        p.setFont(font());
        style()->drawItemText(&p, bild.rect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), text(), foregroundRole());
        p.end();
        ablage_->Ablegen(kopf, bild);
        bild_ = bild;
        return bild_;
    }
    const table::TBildAblage* ablage_ = nullptr;
    mutable QImage bild_;
    mutable bool geholt_ = false;
};
// Keeps the boxes from painting: the panel shows them from their kept picture.
class TMalSperre : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Paint; }
};

// The colours a widget paints with now (the group follows its window's activation).
std::string FarbenText(const QPalette& p) {
    std::string t = std::to_string(p.currentColorGroup());
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        t += " " + p.color(static_cast<QPalette::ColorRole>(r)).name(QColor::HexArgb).toStdString();
    return t;
}

// The games' box asks for the room of ten characters and the height of one line, and takes the
// width of the panel's column: measuring every game's name for a width of its own would cost the
// start the shaping of each name, and more than once.
class TSpielBox : public QComboBox {
  public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override { return Hinweis(); }
    QSize minimumSizeHint() const override { return Hinweis(); }

  private:
    QSize Hinweis() const {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        const QFontMetrics fm = fontMetrics();
        const QSize text(10 * fm.horizontalAdvance(QLatin1Char('X')),
                         std::max(static_cast<int>(std::ceil(QFontMetricsF(fm).height())), 14) + 2);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this);
    }
};
}  // namespace

TStartPanelFenster::TStartPanelFenster(TStartPanel& panel, std::function<TStartLage()> lage, QWidget* eltern)
    : QFrame(eltern), panel_(panel), lage_(std::move(lage)) {
    setObjectName("StartPanel");
    setFrameShape(QFrame::NoFrame);
    // The border's width, kept clear of the boxes.
    setContentsMargins(kRand, kRand, kRand, kRand);
    titel_ = new TStartTitel(QStringLiteral("Neues Spiel"), this);
    titel_->setFont(QFont(table::kTischSchriftFamilie, 15, QFont::Bold));
    spiel_ = new TSpielBox(this);
    spiel_->setObjectName("SpielBox");
    namen_ = new QComboBox(this);
    namen_->setObjectName("ComboBox1");
    namen_->setEditable(true);
    namen_->setInsertPolicy(QComboBox::NoInsert);
    namen_->setToolTip(QStringLiteral("Geben Sie hier Ihren Namen ein!"));
    namen_->lineEdit()->setPlaceholderText(QStringLiteral("Geben Sie hier Ihren Namen ein!"));
    namen_->lineEdit()->setMaxLength(20);
    passwort_ = new QLineEdit(this);
    passwort_->setObjectName("MaskEdit1");
    passwort_->setEchoMode(QLineEdit::Password);
    passwort_->setToolTip(QStringLiteral("Geben Sie hier Ihr Passwort ein."));
    passwort_->setPlaceholderText(QStringLiteral("Geben Sie hier Ihr Passwort ein."));
    resultate_ = new QCheckBox(QStringLiteral("Resultate nach jeder Runde zeigen"), this);
    start_ = new QPushButton(QStringLiteral("Start"), this);
    start_->setObjectName("Button4");
    start_->setMinimumWidth(110);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(18, 12, 18, 14);
    spalte->addWidget(titel_);
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight);
    form_->addRow(QStringLiteral("Spiel:"), spiel_);
    form_->addRow(QStringLiteral("Name:"), namen_);
    form_->addRow(QStringLiteral("Passwort:"), passwort_);
    form_->addRow(resultate_);
    spalte->addLayout(form_);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(start_);
    spalte->addLayout(unten);
    form_->setRowVisible(spiel_, false);
    resultate_->hide();
    form_->setRowVisible(resultate_, false);

    connect(start_, &QPushButton::clicked, this, [this] { Starten(); });
    connect(passwort_, &QLineEdit::returnPressed, this, [this] { Starten(); });
    connect(namen_->lineEdit(), &QLineEdit::returnPressed, this, [this] { Starten(); });
    connect(spiel_, &QComboBox::currentIndexChanged, this, [this] { OptionenAufbauen(); });
    for (QWidget* w : {static_cast<QWidget*>(namen_), static_cast<QWidget*>(namen_->lineEdit()),
                       static_cast<QWidget*>(passwort_)})
        w->installEventFilter(this);
}

void TStartPanelFenster::AblageSetzen(const table::TBildAblage* ablage) {
    ablage_ = ablage;
    static_cast<TStartTitel*>(titel_)->AblageSetzen(ablage);
}

void TStartPanelFenster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kRandFarbe, kRand));
    p.setBrush(kGrund);
    const double halb = kRand / 2.0;
    p.drawRoundedRect(QRectF(rect()).adjusted(halb, halb, -halb, -halb), 8, 8);
    if (abgelegt_.isNull()) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawImage(abgelegtOrt_, abgelegt_);
    abgelegt_ = QImage();
}

void TStartPanelFenster::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    // The window's first paint is prepared as it comes (ErstesMalenVorbereiten).
    if (QWindow* f = window()->windowHandle(); f && erstesMalen_ && ablage_ && !malHaken_) {
        f->installEventFilter(this);
        malHaken_ = true;
    }
}

void TStartPanelFenster::ErstesMalenVorbereiten() {
    if (!erstesMalen_ || !ablage_ || !isVisible()) return;
    erstesMalen_ = false;
    const std::string kopf = BoxenKopf();
    const QRect flaeche = BoxenFlaeche();
    if (kopf.empty() || flaeche.isEmpty()) return;
    QImage bild = ablage_->Holen(kopf);
    if (bild.size() == flaeche.size()) {
        // The panel draws the picture; the boxes' own paints of this pass, which come after the
        // panel's, draw nothing over it. From the loop's next turn they paint themselves again.
        abgelegt_ = bild;
        abgelegtOrt_ = flaeche.topLeft();
        malSperre_ = new TMalSperre(this);
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->isWindow()) w->installEventFilter(malSperre_);
        QTimer::singleShot(0, this, [this] { NachErstemMalen(); });
        return;
    }
    // Nothing kept of what they show now: their picture in this very state, for the next start.
    bild = grab(flaeche).toImage().convertToFormat(QImage::Format_RGB32);
    if (bild.size() == flaeche.size()) ablage_->Ablegen(kopf, bild);
}

std::string TStartPanelFenster::BoxenKopf() const {
    const QString blatt = qApp ? qApp->styleSheet() : QString();
    std::string k = "Startpanel 1\n" + style()->name().toStdString() + " " +
                    std::to_string(devicePixelRatio()) + " " + std::to_string(isActiveWindow()) + " " +
                    std::to_string(layoutDirection()) + "\n" + font().toString().toStdString() + "\n" +
                    FarbenText(palette()) + "\n" +
                    (blatt + window()->styleSheet() + styleSheet()).toStdString();
    const QRect f = BoxenFlaeche();
    k += "\n" + std::to_string(width()) + "x" + std::to_string(height()) + " " + std::to_string(f.x()) + "," +
         std::to_string(f.y()) + " " + std::to_string(f.width()) + "x" + std::to_string(f.height());
    for (const QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(this)) continue;
        // A box that fills its ground before its paint would cover the kept picture.
        if (w->autoFillBackground() || !w->styleSheet().isEmpty()) return {};
        const QPoint o = w->mapTo(this, QPoint(0, 0));
        k += "\n";
        k += w->metaObject()->className();
        k += " " + w->objectName().toStdString() + " " + std::to_string(o.x()) + "," + std::to_string(o.y()) +
             " " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " " +
             std::to_string(w->isEnabled()) + std::to_string(w->hasFocus()) +
             std::to_string(w->underMouse()) + std::to_string(w->layoutDirection());
        if (w->font() != font()) k += " " + w->font().toString().toStdString();
        if (w->palette() != palette()) k += " " + FarbenText(w->palette());
        k += " ";
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            k += std::to_string(l->alignment().toInt()) + std::to_string(l->wordWrap()) +
                 std::to_string(l->textFormat()) + std::to_string(l->margin()) + " " +
                 std::to_string(l->indent()) + " " + l->text().toStdString();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            k += std::to_string(b->isCheckable()) + std::to_string(b->isChecked()) +
                 std::to_string(b->isDown());
            if (const auto* knopf = qobject_cast<const QPushButton*>(w))
                k += std::to_string(knopf->isDefault()) + std::to_string(knopf->autoDefault()) +
                     std::to_string(knopf->isFlat());
            k += " " + b->text().toStdString();
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            // A typed password is neither kept nor shown from a picture.
            if (e->echoMode() != QLineEdit::Normal && !e->text().isEmpty()) return {};
            k += std::to_string(e->echoMode()) + std::to_string(e->isReadOnly()) +
                 std::to_string(e->hasFrame()) + std::to_string(e->alignment().toInt()) + " " +
                 std::to_string(e->cursorPosition()) + " " + std::to_string(e->selectionStart()) + " " +
                 std::to_string(e->selectedText().size()) + " " + e->placeholderText().toStdString() + "\t" +
                 e->text().toStdString();
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            k += std::to_string(c->isEditable()) + std::to_string(c->hasFrame()) + " " +
                 std::to_string(c->currentIndex()) + " " + c->currentText().toStdString();
        } else if (const auto* z = qobject_cast<const QSpinBox*>(w)) {
            k += std::to_string(z->buttonSymbols()) + std::to_string(z->wrapping()) +
                 std::to_string(z->isReadOnly()) + " " + std::to_string(z->minimum()) + " " +
                 std::to_string(z->maximum()) + " " + std::to_string(z->value());
        } else {
            return {};
        }
    }
    return table::BildKopf(k);
}

QRect TStartPanelFenster::BoxenFlaeche() const {
    QRect r;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(this)) r |= w->geometry();
    return r.intersected(contentsRect());
}

void TStartPanelFenster::NachErstemMalen() {
    abgelegt_ = QImage();
    delete malSperre_;
    malSperre_ = nullptr;
    // The boxes paint themselves from now on, as the picture showed them.
    update();
}

bool TStartPanelFenster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Expose) {
        if (auto* f = qobject_cast<QWindow*>(o); f && f->isExposed()) {
            f->removeEventFilter(this);
            ErstesMalenVorbereiten();
        }
        return false;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // A text box claims keys such as Ctrl+E for itself; the menu's shortcuts come first.
        const QKeySequence taste(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QShortcut* k : window()->findChildren<QShortcut*>())
            if (k->isEnabled() && k->key() == taste) {
                e->ignore();
                return true;
            }
    }
    if (e->type() == QEvent::KeyPress && qobject_cast<QSpinBox*>(o)) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Starten();
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

void TStartPanelFenster::SpieleSetzen(std::vector<table::TPanelSpiel> spiele) {
    spiele_ = std::move(spiele);
    const QSignalBlocker sperre(spiel_);
    spiel_->clear();
    for (const auto& s : spiele_) spiel_->addItem(Q(s.Text));
    form_->setRowVisible(spiel_, !spiele_.empty());
    form_->setRowVisible(resultate_, !spiele_.empty());
    OptionenAufbauen();
}

void TStartPanelFenster::SpielZeigen(const std::string& menu) {
    if (const auto i = table::StartPanelSpielIndex(spiele_, menu))
        spiel_->setCurrentIndex(static_cast<int>(*i));
}

const table::TPanelSpiel* TStartPanelFenster::GewaehltesSpiel() const {
    const int i = spiel_->currentIndex();
    return i >= 0 && i < static_cast<int>(spiele_.size()) ? &spiele_[static_cast<std::size_t>(i)] : nullptr;
}

void TStartPanelFenster::OptionenAufbauen() {
    for (QWidget* w : zahlZeilen_) form_->removeRow(w);
    zahlZeilen_.clear();
    zahlen_.clear();
    zahlDaten_.clear();
    const auto* spiel = GewaehltesSpiel();
    auto lesen = [this](const std::string& a, const std::string& k) {
        return EinstellungLesen ? EinstellungLesen(a, k) : std::nullopt;
    };
    if (!spiel) return;
    zahlDaten_ = table::StartPanelZahlen(spiel->Art);
    int zeile = form_->rowCount() - 1;  // before the results box
    for (const auto& z : zahlDaten_) {
        auto* box = new QSpinBox(this);
        box->setRange(z.Min, z.Max);
        box->setValue(table::StartPanelZahlWert(z, lesen(z.Abschnitt, z.Schluessel)));
        form_->insertRow(zeile++, Q(z.Text + ":"), box);
        // Shown now, not when the event loop turns: the panel's size counts the new row.
        box->show();
        if (QWidget* text = form_->labelForField(box)) text->show();
        box->installEventFilter(this);
        zahlen_.push_back(box);
        zahlZeilen_.push_back(box);
    }
    const auto resultate = lesen("Anzeige", "Resultatzeigen");
    resultate_->setChecked(!resultate || (*resultate != "0" && *resultate != "false"));
    if (Umgebaut) Umgebaut();
}

void TStartPanelFenster::OptionenSpeichern() {
    if (!EinstellungSchreiben || spiele_.empty()) return;
    for (std::size_t i = 0; i < zahlen_.size(); ++i)
        EinstellungSchreiben(zahlDaten_[i].Abschnitt, zahlDaten_[i].Schluessel,
                             std::to_string(zahlen_[i]->value()));
    EinstellungSchreiben("Anzeige", "Resultatzeigen", resultate_->isChecked() ? "1" : "0");
}

void TStartPanelFenster::NamenListeSetzen(const std::vector<std::string>& namen) {
    const QString text = namen_->currentText();
    namen_->clear();
    for (const auto& n : namen) namen_->addItem(Q(n));
    namen_->setEditText(text);
}

void TStartPanelFenster::Anzeigen(const TNamenEingabeAnzeige& anzeige) {
    if (anzeige.Unveraendert) return;
    namen_->setEditText(Q(anzeige.NamenText));
    form_->setRowVisible(namen_, anzeige.NameSichtbar);
    form_->setRowVisible(passwort_, anzeige.PasswortSichtbar);
    start_->setVisible(anzeige.StartSichtbar);
    if (anzeige.Fokus) namen_->setFocus();
}

void TStartPanelFenster::NamenZeileVerbergen() {
    form_->setRowVisible(namen_, false);
}

void TStartPanelFenster::Starten() {
    OptionenSpeichern();
    if (SpielVorbereiten && !spiele_.empty()) {
        // A copy: preparing the game may renew the list (the personal Schieber's names).
        const auto* spiel = GewaehltesSpiel();
        if (spiel && !SpielVorbereiten(table::TPanelSpiel(*spiel))) return;
    }
    TStartLage lage = lage_();
    lage.NamenListe.clear();
    for (int i = 0; i < namen_->count(); ++i) lage.NamenListe.push_back(Text(namen_->itemText(i)));
    panel_.NamenText = Text(namen_->currentText());
    panel_.PasswortText = Text(passwort_->text());
    panel_.StartKlick(lage);
    namen_->setEditText(Q(panel_.NamenText));
    passwort_->setText(Q(panel_.PasswortText));
}

TSpielerHinzufuegenDialog::TSpielerHinzufuegenDialog(std::filesystem::path pwRes, const std::string& name,
                                                     const std::string& passwort, QWidget* eltern)
    : QDialog(eltern), pwRes_(std::move(pwRes)) {
    setWindowTitle(QStringLiteral("SpielerIn hinzufügen"));
    name_ = new QLineEdit(Q(name), this);
    name_->setMaxLength(12);
    passwort_ = new QLineEdit(Q(passwort), this);
    passwort_->setEchoMode(QLineEdit::Password);
    wiederholung_ = new QLineEdit(this);
    wiederholung_->setEchoMode(QLineEdit::Password);
    meldung_ = new QLabel(this);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Name:"), name_);
    form->addRow(QStringLiteral("Passwort:"), passwort_);
    form->addRow(QStringLiteral("Passwort wiederholen:"), wiederholung_);
    form->addRow(meldung_);
    form->addRow(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (Hinzufuegen()) done(Hinzugefuegt);
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TSpielerHinzufuegenDialog::Hinzufuegen() {
    if (passwort_->text() != wiederholung_->text()) {
        meldung_->setText(QStringLiteral("Die beiden Passwörter stimmen nicht überein."));
        return false;
    }
    const auto ergebnis =
        SpielerHinzufuegen(pwRes_, Text(name_->text()), Text(passwort_->text()), JetztUtc());
    meldung_->setText(Q(HinzufuegenMeldung(ergebnis)));
    return ergebnis == THinzufuegen::Hinzugefuegt;
}

}  // namespace duzo::shell
