#include "kvonline/shell/kvonlinefenster.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace kvonline::shell {

std::string ProgrammSchritt;

namespace {

constexpr int kBildBreite = 702, kBildHoehe = 421, kFensterHoehe = 540;

// The built-in start picture: the green cloth with the product's name.
QPixmap StartBild() {
    QPixmap bild(kBildBreite, kBildHoehe);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 0, kBildHoehe);
    verlauf.setColorAt(0, QColor(18, 96, 52));
    verlauf.setColorAt(1, QColor(8, 54, 28));
    p.fillRect(bild.rect(), verlauf);
    p.setPen(QColor(240, 220, 140));
    QFont f = p.font();
    f.setPointSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 40, 530, 80), Qt::AlignCenter, QStringLiteral("Tavolina!! Online"));
    f.setPointSize(13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRect(0, 250, 530, 40), Qt::AlignCenter,
               QStringLiteral("Jassen mit Spielerinnen und Spielern im Internet"));
    return bild;
}

QPixmap Schild(int b, int h, QColor farbe, const QString& text) {
    QPixmap bild(b, h);
    bild.fill(farbe);
    QPainter p(&bild);
    p.setPen(QColor(20, 40, 20));
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(bild.rect(), Qt::AlignCenter, text);
    return bild;
}

}  // namespace

TkvOnlineFenster::TkvOnlineFenster() {
    setObjectName("kvOnlineForm");
    setWindowTitle(QStringLiteral("kvOnline"));
    FMenu = new QMenuBar(this);
    QMenu* programm = FMenu->addMenu(QStringLiteral("&kvOnline"));
    QAction* loeschen = programm->addAction(QStringLiteral("Löschen"));
    loeschen->setObjectName("Lschen2");
    QAction* user = programm->addAction(QStringLiteral("Zusätzliche User"));
    user->setObjectName("MehrereregistrierteUser1");
    QAction* reset = programm->addAction(QStringLiteral("kvOnline Reset"));
    reset->setObjectName("kvOnlineResetAlphaVersion1");
    reset->setVisible(false);
    // The statistics files the peer layer keeps.
    QAction* werWieOft = programm->addAction(QStringLiteral("Wer spielte wie oft?"));
    werWieOft->setObjectName("WievieleSpielewurdenzuEndegespielt1");
    connect(werWieOft, &QAction::triggered, this, [this] {
        if (FForm) FForm->Netz->WerSpielteWieOftZeigen();
    });
    QAction* alias = programm->addAction(QStringLiteral("Alias"));
    alias->setObjectName("Alias1");
    connect(alias, &QAction::triggered, this, [this] {
        if (FForm) FForm->Netz->AliasZeigen();
    });
    programm->addSeparator();
    QAction* beenden = programm->addAction(QStringLiteral("Beenden"));
    beenden->setObjectName("Schliessen1");
    connect(beenden, &QAction::triggered, this, [this] {
        if (FForm) FForm->Schliessen1Click();
    });
    const int oben = FMenu->sizeHint().height();

    kvimage = new QLabel(this);
    kvimage->setObjectName("kvimage");
    kvimage->setGeometry(0, oben, kBildBreite, kBildHoehe);
    kvimage->setPixmap(StartBild());
    clickandplaybit = new QLabel(this);
    clickandplaybit->setObjectName("clickandplaybit");
    clickandplaybit->setGeometry(9, oben + 178, 149, 27);
    clickandplaybit->setPixmap(Schild(149, 27, QColor(200, 160, 40), QStringLiteral("Click & Play")));
    schildname = new QLabel(this);
    schildname->setObjectName("schildname");
    schildname->setGeometry(168, oben + 120, 24, 24);
    schildname->setPixmap(Schild(24, 24, QColor(240, 220, 140), QStringLiteral("N")));

    onlinebox = new QListWidget(this);
    onlinebox->setObjectName("onlinebox");
    onlinebox->setGeometry(544, oben + 10, 150, 400);

    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setGeometry(10, oben + kBildHoehe + 14, 70, 24);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(12);
    Edit1->setGeometry(80, oben + kBildHoehe + 14, 160, 24);
    auto* passwortLabel = new QLabel(QStringLiteral("Passwort:"), this);
    passwortLabel->setGeometry(10, oben + kBildHoehe + 44, 70, 24);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setGeometry(80, oben + kBildHoehe + 44, 160, 24);
    anmeld = new QPushButton(QStringLiteral("Anmelden"), this);
    anmeld->setObjectName("anmeld");
    anmeld->setGeometry(256, oben + kBildHoehe + 14, 120, 54);
    connect(anmeld, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->AnmeldenClick();
    });
    FZustand = new QLabel(this);
    FZustand->setObjectName("zustand");
    FZustand->setGeometry(400, oben + kBildHoehe + 14, 290, 24);
    FLink = new QLabel(this);
    FLink->setObjectName("verbindung");
    FLink->setGeometry(400, oben + kBildHoehe + 44, 290, 24);
    // A fixed single-border window.
    setFixedSize(kBildBreite, oben + kFensterHoehe - kBildHoehe + kBildHoehe);
}

TkvOnlineFenster::~TkvOnlineFenster() = default;

void TkvOnlineFenster::NachVorn() {
    if (isMinimized()) showNormal();
    show();
    raise();
}

int TkvOnlineFenster::BildschirmBreite() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int TkvOnlineFenster::BildschirmHoehe() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

void TkvOnlineFenster::EditionsBildLaden(const std::string& komponente, const std::string& datei) {
    QPixmap bild(QString::fromStdString(datei));
    if (bild.isNull()) return;
    if (auto* ziel = findChild<QLabel*>(QString::fromStdString(komponente))) ziel->setPixmap(bild);
}

void TkvOnlineFenster::AnmeldeFelderSetzen(const std::string& name, const std::string& passwort) {
    Edit1->setText(QString::fromStdString(name));
    Edit2->setText(QString::fromStdString(passwort));
}

std::string TkvOnlineFenster::AnmeldeName() {
    return Edit1->text().toStdString();
}

void TkvOnlineFenster::AnmeldenAktiv(bool an) {
    anmeld->setEnabled(an);
}

void TkvOnlineFenster::ZustandZeigen(const std::string& zustand, const std::string& link) {
    FZustand->setText(QString::fromStdString(zustand));
    FLink->setText(QString::fromStdString(link));
}

void TkvOnlineFenster::closeEvent(QCloseEvent* e) {
    if (FGeschlossen) {
        e->accept();
        return;
    }
    if (FForm && !FForm->FormCloseQuery()) {
        e->ignore();
        return;
    }
    FGeschlossen = true;
    if (FForm) FForm->FormClose();
    e->accept();
}

TkvOnlineProgramm::~TkvOnlineProgramm() {
    if (Form) Form->FormDestroy();
    if (Fenster) Fenster->FormSetzen(nullptr);
    Form.reset();
    Fenster.reset();
}

void ProgrammAufbauen(TkvOnlineProgramm& p, std::vector<std::string> parameter,
                      TNichtDoppeltStarten* einzelstart) {
    ProgrammSchritt += "C";
    p.Fenster = std::make_unique<TkvOnlineFenster>();
    p.Form = std::make_unique<TkvOnlineForm>(std::move(parameter), *p.Fenster, einzelstart);
    p.Fenster->FormSetzen(p.Form.get());
    p.Form->FormCreate();
    p.Fenster->setWindowTitle(QString::fromStdString(p.Form->Edition.Produktname + " Online"));
}

}  // namespace kvonline::shell
