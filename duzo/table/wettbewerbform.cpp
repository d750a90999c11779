/*
 * Leads the player through the competition's welcome dialog in two steps. The first collects
 * address, name and password; Button2 then stores them and asks by message boxes whether he has a
 * win code or wants to recommend the game. All widgets are created at once and the steps differ
 * only in which are visible, so visibility is the form's state: a shown Edit2 means the code step
 * is reached. The result kSpielen tells the caller to start.
 */
#include "duzo/table/wettbewerbform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "duzo/table/wettbewerbsrunden.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Trims blanks at both ends, so a field holding only blanks counts as empty.
std::string Text(const QLineEdit* e) {
    return e->text().trimmed().toStdString();
}

// The competition's picture: its three rounds as cards, the cup of the final and the product's name.
QPixmap WettbewerbsBild(const std::string& produkt) {
    QPixmap bild(420, 110);
    bild.fill(QColor(26, 94, 32));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Three cards fanned out, one for each round, and the round's name under each.
    const char* runden[3] = {"Misère", "Sticheln", "Differenzler"};
    const QColor farben[3] = {QColor(200, 30, 30), QColor(20, 20, 20), QColor(200, 30, 30)};
    const char* zeichen[3] = {"\u2665", "\u2660", "\u2666"};
    for (int i = 0; i < 3; ++i) {
        p.save();
        // Moves the origin to the card's own place and turns around it, so the same rectangle
        // serves all three: x 40, 74 and 108 at -18, 0 and 18 degrees. save and restore keep the
        // turns from adding up.
        p.translate(40 + i * 34, 58);
        p.rotate(-18 + i * 18);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(-18, -30, 36, 52, 4, 4);
        p.setPen(farben[i]);
        QFont f("Arial");
        f.setPixelSize(22);
        p.setFont(f);
        p.drawText(QRect(-18, -26, 36, 40), Qt::AlignCenter, QString::fromUtf8(zeichen[i]));
        p.restore();
    }
    // A cup for the final.
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(240, 200, 40));
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. Starting at
    // 180 degrees and spanning 180 gives the lower half of the circle, the bowl of the cup.
    p.drawChord(QRect(356, 18, 44, 44), 180 * 16, 180 * 16);
    p.drawRect(372, 62, 12, 14);
    p.drawRect(364, 76, 28, 6);
    p.setPen(Qt::white);
    QFont titel("Arial");
    titel.setPixelSize(26);
    titel.setBold(true);
    p.setFont(titel);
    p.drawText(QRect(150, 14, 200, 40), Qt::AlignCenter, QString::fromStdString(produkt));
    QFont klein("Arial");
    klein.setPixelSize(14);
    p.setFont(klein);
    p.drawText(QRect(150, 52, 200, 24), Qt::AlignCenter, "Wettbewerb in drei Runden");
    // The first part must be a QString, because two plain character pointers cannot be joined with
    // +.
    p.drawText(QRect(130, 78, 240, 22), Qt::AlignCenter,
               QString::fromUtf8(runden[0]) + " · " + runden[1] + " · " + runden[2]);
    return bild;
}

}  // namespace

// Creates every widget, hides those of the second step, loads the stored values and then connects
// the signals. `lesen` is needed only during construction, while `schreiben` is kept for
// Button2Click. The body must use FProdukt, as the parameter has been moved from.
TWettbewerbWillkommenForm::TWettbewerbWillkommenForm(
    std::string produkt, std::string postAdresse, std::function<std::string(const std::string&)> lesen,
    std::function<void(const std::string&, const std::string&)> schreiben, QWidget* parent)
    : QDialog(parent),
      FProdukt(std::move(produkt)),
      FPostAdresse(std::move(postAdresse)),
      FSchreiben(std::move(schreiben)) {
    setObjectName("WettbewerbWillkommenForm");
    setWindowTitle("Tavolina!! Wettbewerb");
    // The caller may hold the form as a local object, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet("QDialog { background: white; }");
    auto* g = new QGridLayout(this);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(WettbewerbsBild(FProdukt));
    Image1->setAccessibleName(QString::fromStdString(FProdukt + " Wettbewerb"));
    g->addWidget(Image1, 0, 0, 1, 2);
    // The pointers are taken by reference so that the helper fills the form's members; column 0
    // gets the label and column 1 the field.
    auto zeile = [&](int r, QLabel*& l, QLineEdit*& e, const char* text) {
        l = new QLabel(QString::fromUtf8(text), this);
        e = new QLineEdit(this);
        g->addWidget(l, r, 0);
        g->addWidget(e, r, 1);
    };
    zeile(1, Label3, Edit3, "Meine eMail Adresse");
    zeile(2, Label4, Edit4, "Mein Onlinename");
    zeile(3, Label5, Edit5, "Online-Passwort");
    // The numbers cross here: Label1 belongs to Edit2, the win code, and Label2 to Edit1, the
    // friend's address. Showing or hiding a pair must follow this.
    zeile(4, Label1, Edit2, "Mein Gewinncode:");
    zeile(5, Label2, Edit1, "eMail einer Freundin/eines Freundes: ");
    Edit5->setEchoMode(QLineEdit::Password);
    Button2 = new QPushButton("Spielen und gewinnen...", this);
    Button1 = new QPushButton("Tavolina!! weiter empfehlen", this);
    Button3 = new QPushButton("Schliessen", this);
    g->addWidget(Button2, 6, 0, 1, 2);
    g->addWidget(Button1, 7, 0, 1, 2);
    g->addWidget(Button3, 8, 0, 1, 2);
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label2),
          static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2)})
        w->setVisible(false);

    // The fields are filled before their signals are connected, so AnmeldungGeaendert is called
    // once by hand to let stored values show Button2 at once.
    Edit3->setText(QString::fromStdString(lesen("email")));
    Edit4->setText(QString::fromStdString(lesen("name")));
    Edit5->setText(QString::fromStdString(lesen("pw")));
    AnmeldungGeaendert();
    for (QLineEdit* e : {Edit3, Edit4, Edit5})
        connect(e, &QLineEdit::textChanged, this, [this] { AnmeldungGeaendert(); });
    // In the code step Button2 depends on the code instead of the login fields, which are hidden
    // by then and no longer change.
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Button2->setVisible(!Text(Edit2).empty()); });
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { Button1->setVisible(WettbewerbEmailPruefen(Edit1->text().toStdString())); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Rejected differs from kSpielen, so closing starts no round.
    connect(Button3, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Shows Button2 while the address is well formed and name and password are filled. The address is
// tested untrimmed, so a blank at its end hides the button.
void TWettbewerbWillkommenForm::AnmeldungGeaendert() {
    Button2->setVisible(WettbewerbEmailPruefen(Edit3->text().toStdString()) && !Edit4->text().isEmpty() &&
                        !Edit5->text().isEmpty());
}

// Serves both steps. With Edit2 hidden it saves the login and asks the questions; with Edit2 shown
// it ends the dialog with kSpielen. isHidden is asked because it tells whether the field itself
// was hidden, whatever the state of its window.
void TWettbewerbWillkommenForm::Button2Click() {
    if (!Edit2->isHidden()) {
        done(kSpielen);
        return;
    }
    // The password goes to FSchreiben in clear text; sealing it is up to the callback.
    FSchreiben("email", Text(Edit3));
    FSchreiben("name", Text(Edit4));
    FSchreiben("pw", Text(Edit5));
    for (QWidget* w :
         {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5),
          static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
          static_cast<QWidget*>(Label2)})
        w->setVisible(false);
    const std::string kopf = FProdukt + " Wettbewerb\n";
    if (platform::messageBoxYesNo(FProdukt, kopf + "Ich habe einen Gewinncode und will spielen.")) {
        Edit2->setVisible(true);
        Label1->setVisible(true);
        Button2->setText("Jetzt spielen!");
        // An empty code hides the button, so the second click can come only after something was
        // typed.
        Button2->setVisible(!Text(Edit2).empty());
        return;
    }
    Label1->setVisible(false);
    if (platform::messageBoxYesNo(
            FProdukt, kopf + "Ich will " + FProdukt + " einer Freundin/einem Freund weiter empfehlen.")) {
        Edit1->setVisible(true);
        Label2->setVisible(true);
        Edit2->setVisible(false);
        // Without Button2 this branch cannot lead to kSpielen; the player leaves through Button3.
        Button2->setVisible(false);
        return;
    }
    // Reached when both questions were answered with no. Edit2 is still hidden and Button2 still
    // visible, so another click saves the same values and asks again.
    platform::messageBoxInformation(
        FProdukt, FProdukt + " Wettbewerb - Kein Kaufzwang\nSende eine Postkarte an\n\n" + FPostAdresse +
                      "\n\nVergiss nicht, deine eMail Adresse und deinen " + FProdukt +
                      "-Onlinenamen anzugeben.\nPro Einsendung erhältst du einen Gewinncode per eMail. "
                      "Mehrfachteilnahme erlaubt.");
}

}  // namespace duzo::table
