/*
 * Shows the announcements of a Differenzler round or lets the human set them. AnsagenMenuKlick is
 * the entry: from the kind of game, the table's status and the cards played it chooses between a
 * refusal, the dialog and the list. The dialog reads its fields through AnsagenFelderLesen and
 * changes nothing at the table itself; its caller copies the values over after "OK". The arrays
 * are indexed by seat 1 to 4, with entry 0 unused.
 */
#include "duzo/table/diffansagen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>

#include "duzo/engine/tisch.h"
#include "duzo/table/spieloptionen.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

// Without seat 1 the list starts at seat 2 and the sum is left out, as it would cover only three
// players. With 30, 40, 50 and 20 the last line gives 140.
std::string AnsagenListe(const std::array<std::string, 5>& namen, const std::array<int, 5>& ansagen,
                         bool mitSitz1) {
    std::string text = "Ansagen :\n";
    int summe = 0;
    for (int s = mitSitz1 ? 1 : 2; s <= 4; ++s) {
        text += namen[s] + " : " + std::to_string(ansagen[s]) + (s == 4 ? "." : ", ");
        summe += ansagen[s];
    }
    if (mitSitz1) text += "\nInsgesamt angesagt : " + std::to_string(summe) + " Punkte.";
    return text;
}

// All four fields are read into a local array first, so one bad field leaves ansagen as it was.
bool AnsagenFelderLesen(const std::array<std::string, 5>& felder, std::array<int, 5>& ansagen) {
    std::array<int, 5> gelesen{};
    for (int s = 1; s <= 4; ++s) {
        std::string_view t = felder[s];
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // from_chars takes a minus but no plus sign, so a leading plus is removed by hand: " +45 "
        // gives 45.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), gelesen[s]);
        // Comparing the end catches trailing characters: "4x" reads 4 but stops before the x and
        // is refused. A number too large for int is reported in fehler.
        if (t.empty() || fehler != std::errc() || ende != t.data() + t.size()) return false;
    }
    for (int s = 1; s <= 4; ++s) ansagen[s] = gelesen[s];
    return true;
}

// Ansagen starts as a copy of the given values and changes only with a valid "OK". Labels, fields
// and buttons are children of the dialog, which deletes them.
TDifferenzlerAnsagen::TDifferenzlerAnsagen(const std::array<std::string, 5>& namen,
                                           const std::array<int, 5>& ansagen, const std::string& eigene,
                                           int tip, QWidget* parent)
    : QDialog(parent), Ansagen(ansagen) {
    setObjectName("DifferenzlerAnsagen");
    setWindowTitle("Ansagen festlegen");
    setFixedSize(405, 206);
    // Placed like the seats: 4 top left, 3 top right, 2 bottom right, 1 bottom left.
    const int links[5] = {0, 10, 210, 210, 10}, oben[5] = {0, 90, 90, 10, 10};
    for (int s = 1; s <= 4; ++s) {
        auto* name = new QLabel(QString::fromStdString(namen[s]), this);
        name->setObjectName(QString("Label%1").arg(s));
        name->setGeometry(links[s], oben[s], 180, 20);
        Felder[s] = new QLineEdit(this);
        Felder[s]->setObjectName(QString("Edit%1").arg(s));
        Felder[s]->setGeometry(links[s], oben[s] + 22, 80, 24);
        // Seat 1 gets the human's own text unchanged, which may be empty; the other seats show
        // their present numbers.
        Felder[s]->setText(s == 1 ? QString::fromStdString(eigene) : QString::number(ansagen[s]));
    }
    auto* tipKnopf = new QPushButton("Tip", this);
    tipKnopf->setObjectName("Tip");
    tipKnopf->setGeometry(links[1] + 90, oben[1] + 22, 60, 24);
    // tip is captured by value, because the click comes long after the constructor's parameter is
    // gone.
    connect(tipKnopf, &QPushButton::clicked, this, [this, tip] { Felder[1]->setText(QString::number(tip)); });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    ok->setGeometry(230, 170, 80, 26);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Abbrechen");
    abbrechen->setGeometry(315, 170, 80, 26);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// With a wrong entry the dialog stays open and keeps the typed texts, so that they can be
// corrected.
void TDifferenzlerAnsagen::OkClick() {
    std::array<std::string, 5> texte;
    for (int s = 1; s <= 4; ++s) texte[s] = Felder[s]->text().toStdString();
    if (!AnsagenFelderLesen(texte, Ansagen)) {
        platform::messageBoxError("Ansagen festlegen", "Geben Sie korrekte Werte ein....");
        return;
    }
    // Keeps the text as typed, so it can differ from the number: " +45 " here, 45 in Ansagen[1].
    EigenerText = texte[1];
    accept();
}

// The checks run from the strictest to the most permissive, and each refusal returns at once. Both
// callbacks may be empty: then seat 1's field starts blank, and its new text is not handed back.
void AnsagenMenuKlick(TTisch& tisch, const TSpielOptionen& optionen, QWidget* parent,
                      const std::function<std::string()>& eigeneAnsage,
                      const std::function<void(const std::string&)>& setzeEigene) {
    if (tisch.Link().IstNetzSpiel() || optionen.WettbewerbAktiv) {
        platform::messageBoxInformation("Auskunft...", "Leider gibt es da momentan keine Auskunft...");
        return;
    }
    const bool differenzler = tisch.Modus == Differenzler;
    std::array<std::string, 5> namen;
    for (int s = 1; s <= 4; ++s) namen[s] = tisch.Namen().SitzName(s);
    // Setting the announcements is possible only while the table waits for input and Rgroup is 2.
    // Declining the question ends the call; the list is not shown instead.
    if (differenzler && tisch.TischStatus == Warte_auf_Eingabe &&
        tisch.EinstellungInt("Einstellungen", "Rgroup", 0) == 2) {
        if (!platform::messageBoxYesNo("Ansagen der Compis",
                                       "Wollen Sie die Ansagen der ComputerspielerInnen\nselbst festlegen ?",
                                       true))
            return;
        std::array<int, 5> ansagen{};
        for (int s = 1; s <= 4; ++s) ansagen[s] = tisch.Diff().Ansage[s];
        // Seat 1's entry at the table goes in as the tip, while its field is filled from the
        // callback.
        TDifferenzlerAnsagen d(namen, ansagen, eigeneAnsage ? eigeneAnsage() : "", tisch.Diff().Ansage[1],
                               parent);
        // Only "OK" writes to the table; after "Abbrechen" all four announcements stay as they
        // were.
        if (platform::execDialog(d) == QDialog::Accepted) {
            for (int s = 1; s <= 4; ++s) tisch.Diff().Ansage[s] = d.Ansagen[s];
            if (setzeEigene) setzeEigene(d.EigenerText);
        }
        return;
    }
    if (!differenzler || (tisch.TischStatus != Warte_auf_Eingabe && tisch.TischStatus != Im_Spiel)) {
        platform::messageBoxInformation("Ansagen der Compis",
                                        "Hier erfahren Sie jeweils die Ansagen der\nComputerspielerInnen im "
                                        "Differenzler !");
        return;
    }
    const int gespielt = tisch.Spiel.KartenGespielt;
    if (tisch.Spielmodus != 2) {
        // Switching is offered only before the first card or from the 33rd on, after eight full
        // tricks of four. From 1 to 32 cards access is refused, so nobody can look in the middle
        // of a round.
        if (gespielt == 0 || gespielt > 32) {
            if (!platform::messageBoxYesNo(
                    "Umschalten???",
                    "Sie befinden sich im Turniermodus und haben\ndeshalb keinen Zugriff "
                    "auf die Ansagen.\nWollen Sie in den Trainingsmodus umschalten?",
                    false))
                return;
            // The new mode is stored at the table and stays in force after this call, which goes
            // on to the list.
            tisch.Spielmodus = 2;
        } else {
            platform::messageBoxInformation(
                "Kein Zugriff",
                "Sie befinden sich im Turniermodus und haben\ndeshalb während des "
                "Spiels keinen Zugriff auf die Ansagen.");
            return;
        }
    }
    const bool mitSitz1 = gespielt > 0;
    // Seat 1's entry can still hold the value offered as the tip, so the human's own announcement
    // must replace it before the list and its sum are built. Before the first card seat 1 is left
    // out and its entry stays untouched.
    if (mitSitz1) tisch.Diff().Ansage[1] = tisch.Diff().EigeneAnsage;
    std::array<int, 5> ansagen{};
    for (int s = 1; s <= 4; ++s) ansagen[s] = tisch.Diff().Ansage[s];
    platform::messageBoxInformation("Ansagen", AnsagenListe(namen, ansagen, mitSitz1));
}

}  // namespace duzo::table
