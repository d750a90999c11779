/*
 * Builds the rules dialog from tables: kSeiten names the pages, kKnoepfe and kFelder give each
 * option its page, ini key and defaults, and the constructor, Button4Click and Speichern loop over
 * them. Widgets are found again by object name through FKnoepfe and FFelder. Option values are
 * read from U.Ini in the constructor and written back in done, which runs for accept and reject
 * alike and asks EinstellungenSpeichern whether to store them. FLaden keeps message boxes quiet
 * while the form fills itself. The free functions turn a stored distribution text into the strings
 * for the six labels and touch no widget.
 */
#include "duzo/table/einstellungenform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/meininifile.h"
#include "duzo/engine/kartenverteilung.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// The position in this list is the page number used by Seite in kKnoepfe and kFelder, and also the
// tab index stored as EinstFormTNoteIndex. A page inserted in the middle means renumbering the
// rows behind it: Sidi Barrani is 9, so its four boxes and its time field carry Seite 9.
const char* const kSeiten[] = {"Coiffeurjass",   "Differenzler",   "Differenzler 2", "Guggitaler",
                               "Handjass",       "Misère Molotow", "Plusminus",      "Schellenjass",
                               "Schieber",       "Sidi Barrani",   "Sticheln",       "Sticheln 2",
                               "Weisen Offline", "Weisen Online"};

// As Std it makes Button4Click pass over the row, so the box keeps the state it has.
constexpr int kUnveraendert = -1;

// One option button. Name is both the object name and the key in FKnoepfe, so it must be unique;
// Abschnitt and Schluessel say where the ini holds the value.
struct TKnopfDef {
    int Seite;
    const char* Name;
    const char* Caption;
    const char* Abschnitt;
    const char* Schluessel;
    // The default handed to ReadBool. It is separate from Std, which Button4Click uses: einzelcb
    // has true here but is left alone there.
    bool Fehlt;
    int Std;     // 0, 1 or unchanged
    int Gruppe;  // boxes of one group exclude each other; radio group 1 on its page
    bool Radio;
};

// Rows are added to their page in this order. For the four radio rows of page 2 the order also
// decides the loaded state: diffleger has true as its default, but a later row that reads as true
// takes the check away from it.
const TKnopfDef kKnoepfe[] = {
    {0, "zwirescoiffzeigen", "Zwischenresultat nach jeder Runde anzeigen.", "Allgemein", "ZwiResCoiffZeigen",
     true, 1, 0, false},
    {0, "coiffzeitlimite", "Zeitlimite beim Trumpfen", "Allgemein", "CoiffZeitLimite", false, 0, 0, false},
    {1, "CheckBox1", "Im Trainingsmodus Punkte der ComputerspielerInnen anzeigen.", "Einstellungen",
     "PunkteCSp anzeigen", false, 0, 0, false},
    {1, "checkoffdifffragen", "Offener Differenzler: Fragen ob Gegnerpunkte anzeigen oder nicht.",
     "Einstellungen", "OffDiffGegnerPunkte", false, 0, 0, false},
    {1, "offdiffgenau", "Offener Differenzler: 10  Bonuspunkte für genaue Ansage", "Einstellungen",
     "OffDiffGenau", false, 0, 0, false},
    {2, "diffleger", "Leger", "Allgemein", "DiffLeger", true, 1, 1, true},
    {2, "diffkarte", "Zufall", "Allgemein", "DiffKarte", false, 0, 1, true},
    {2, "diffausspieler", "Ausspieler/in", "Allgemein", "DiffAusspiel", false, 0, 1, true},
    {2, "diffgeber", "Geber/in", "Allgemein", "DiffGeber", false, 0, 1, true},
    {3, "GuggiBox", "Nicht weiterspielen, wenn alle Punkte verteilt sind.", "Allgemein", "GuggiExpress", true,
     1, 0, false},
    {3, "guggiausspielbox", "Ausspielregeln: Keine Herz/Schellen aus, keine Kreuz/Rosen aus.", "Allgemein",
     "guggiausspiel", false, 0, 0, false},
    {4, "handjassimmer", "Alle spielen in jeder Runde mit.", "Allgemein", "Handjassimmer", true, 1, 0, false},
    {4, "handjassmussstich", "Wer keinen Stich macht wird mit -1 bestraft. (Weisen allein genügt nicht...)",
     "Allgemein", "Handjassmussstich", false, 0, 0, false},
    {5, "mithandweis", "Mit Handweis", "Allgemein", "MMoloMitHandweis", true, 1, 0, false},
    {7, "schellenbox", "Nicht weiterspielen, wenn alle neun Schellen verteilt sind.", "Allgemein",
     "SchellenExpress", true, 1, 0, false},
    {7, "schellen2box", "Im ersten Stich sind keine Schellen erlaubt.", "Allgemein", "SchellenVerbotStich1",
     false, 0, 0, false},
    {8, "einzelcb", "1 Spiel", "Allgemein", "BestOf1", true, kUnveraendert, 2, false},
    {8, "BestOf3CB", "Best of 3", "Allgemein", "BestOf3", false, 0, 2, false},
    {8, "BestOf5CB", "Best of 5", "Allgemein", "BestOf5", false, 0, 2, false},
    {9, "miserebox", "Beim Trumpfen nach jedem Gebot Misèreknopf deaktivieren.", "Allgemein", "MisereBox",
     true, 1, 0, false},
    {9, "zeitlimite", "Zeitlimite beim Bieten", "Allgemein", "SidiZeitLimite", false, 0, 0, false},
    {9, "Schlussregelbox", "Mit Überbiet Schlussregel", "Allgemein", "SidiSchlussregel", false, 0, 3, false},
    {9, "sidibonusbox", "Mit Bonus Schlussregel", "Allgemein", "SidiBonusSchlussregel", true, 1, 3, false},
    {11, "sticheln0box", "Wer 0 Punkte auf dem Konto hat darf nicht mitbieten.", "Allgemein", "Sticheln0neu",
     false, 0, 0, false},
    {11, "stichelnXbox", "Wer trumpft und x Stiche daneben liegt, darf x Runden nicht mitbieten.",
     "Allgemein", "StichelnX", true, 1, 0, false},
    {12, "CheckBox3", "Express Weisen  ( Was Sie weisen können, wird automatisch gewiesen. )", "Allgemein",
     "ExpressWeis", true, 1, 0, false},
    {12, "offlinemitonlineexpressbox", "\"Weisen Online\" Einstellungen für Offline Duzo übernehmen.",
     "Allgemein", "ExpressOfflineWieBeiOnline", false, 0, 0, false},
    {13, "KartenWahlBox", "Expressweisen mit KartenABwahl", "Allgemein", "KartenWahlWeis2", true, 1, 4,
     false},
    {13, "KartenAuswahlBox", "Expressweisen mit KartenAUSwahl", "Allgemein", "KartenAuswahlWeis", false, 0, 4,
     false},
};

// Bis tells the two kinds apart. With 0 the field is a target text, stored as typed; otherwise it
// is a time, stored only when it is an integer within Von..Bis.
struct TFeldDef {
    int Seite;
    const char* Name;
    const char* Vor;
    const char* Nach;
    const char* Abschnitt;
    const char* Schluessel;
    const char* Std;
    int Von, Bis;  // a time field's range; 0, 0 for a target text
};

const TFeldDef kFelder[] = {
    {0, "coiffzeilimiteedit", "", "(10..60sec)", "Allgemein", "CoiffZeitLimiteZeit", "20", 10, 60},
    {6, "MaskEdit4", "Sieg mit", "Punkten", "Einstellungen", "Plusminus Sieg mit", "7", 0, 0},
    {9, "zeit", "", "Sekunden  (10..30sec)", "Allgemein", "SidiZeitLimiteZeit", "20", 10, 30},
    {10, "MaskEdit3", "Sieg mit", "Punkten", "Einstellungen", "Stiche Sieg mit", "50", 0, 0},
};

// Keyed by the object name of a box; the toggled handler set up in the constructor shows the text
// when that box goes on. A key must match a Name in kKnoepfe exactly or its text never appears.
// The map is a local static, built once on the first call.
const std::map<std::string, const char*>& Erklaerungen() {
    static const std::map<std::string, const char*> e = {
        {"guggiausspielbox",
         "Guggitaler: \nIn den Runden 2 und 7 zählen die Herz/Schellen Karten.\nDu darfst nur Herz/Schellen "
         "ausspielen, wenn du keine anderen Karten hast.\n\nIn den Runden 4 und 9 zählt der Kreuz/Rosen "
         "König.\nSolange dieser König nicht gespielt worden ist, darfst du erst Kreuz/Rosen "
         "ausspielen,\nwenn "
         "du keine anderen Karten mehr hast."},
        {"Schlussregelbox",
         "Überbiet Schlussregel\n\nWenn nach einer Runde das trumpfende Team\n- mehr als 1500 aufweist "
         "und\n- "
         "mehr Punkte als das gegnerische Team aufweist und \n- die angesagte Punktzahl nicht erreicht hat "
         "und "
         "\n- die Gegner nicht gedoppelt haben\n\nso werden die erzielten Spielpunkte normal "
         "geschrieben\ndie "
         "angesagte Punktzahl wird beiden Teams abgezogen;\ndas Spiel geht weiter."},
        {"sidibonusbox",
         "Bonus Schlussregel\n\nWenn nach einer Runde ein Team\n- den Bonus erzielt und\n- mehr Punkte als "
         "das "
         "gegnerische Team aufweist und \n- 1500 oder mehr Punkte auf dem Konto hat\n\nso gewinnt dieses "
         "Team "
         "das Spiel.\nIn allen anderen Fällen geht das Spiel weiter."},
        {"KartenAuswahlBox",
         "Weiskarten werden dir NICHT angezeigt. Vor dem Ausspiel deiner\r\nersten Karte musst du Karten, "
         "welche "
         "du weisen willst mit der\r\nrechten Maustaste anklicken.\r\n"},
        {"KartenWahlBox",
         "Weiskarten werden dir angezeigt - vor dem Ausspiel deiner\r\nersten Karte kannst du Karten, welche "
         "du "
         "NICHT weisen willst\r\nmit der rechten Maustaste anklicken.\r\n"},
    };
    return e;
}

// The first index is the bool franzoesisch used as a number: row 0 is German, row 1 French. The
// second is the suit, card / 9.
const char* const kFarbKurz[2][4] = {{"Sce", "Ros", "Eic", "Sci"}, {"Hrz", "Eck", "Krz", "Sch"}};
// Indexed by card % 9; the two rows differ only at 5 and 6, U and O against B and D.
const char* const kWertKurz[2][9] = {{"6", "7", "8", "9", "10", "U", "O", "K", "A"},
                                     {"6", "7", "8", "9", "10", "B", "D", "K", "A"}};

// Accepts digits with an optional leading minus and nothing else: "", "-", "+5" and "5 " are
// refused, and wert then keeps its value. The limit of nine characters keeps std::stoi from
// throwing, since 999999999 still fits a 32-bit int.
bool IstGanzzahl(const std::string& t, int& wert) {
    if (t.empty() || t.size() > 9) return false;
    std::size_t i = t[0] == '-' ? 1 : 0;
    if (i == t.size()) return false;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return false;
    wert = std::stoi(t);
    return true;
}

}  // namespace

// Takes the first nine digits at most, so std::stoi cannot overflow. A minus is dropped like other
// characters, which keeps -99 free as the mark for "no digit": "-7" gives 7, "5 0" gives 50.
int ZiffernWert(const std::string& text) {
    std::string ziffern;
    for (char c : text)
        if (c >= '0' && c <= '9' && ziffern.size() < 9) ziffern += c;
    return ziffern.empty() ? -99 : std::stoi(ziffern);
}

// Cards are numbered suit by suit, nine to a suit. Card 17 has suit 17 / 9 = 1 and rank 17 % 9 =
// 8, hence "EckA" in French and "RosA" in German. The range check keeps both lookups inside their
// tables.
std::string KartenKurzName(int karte, bool franzoesisch) {
    if (karte < 0 || karte > 35) return {};
    return std::string(kFarbKurz[franzoesisch][karte / 9]) + kWertKurz[franzoesisch][karte % 9];
}

// Walks the cards once and opens a new group whenever the suit differs from that of the card
// before. The cards 0, 1, 11 give "Hrz:6,7 - Eck:8." in French. Numbers outside 0..35 are skipped,
// and an empty hand gives just ".".
std::string BlattText(const std::vector<int>& karten, bool franzoesisch) {
    std::string text;
    // No suit yet: the first valid card always differs from -1 and so opens a group, and the
    // negative value also keeps the dash away from the start of the text.
    int farbe = -1;
    for (int k : karten) {
        if (k < 0 || k > 35) continue;
        if (k / 9 != farbe) {
            if (farbe >= 0) text += " - ";
            farbe = k / 9;
            text += std::string(kFarbKurz[franzoesisch][farbe]) + ":";
        } else {
            text += ",";
        }
        text += kWertKurz[franzoesisch][k % 9];
    }
    return text + ".";
}

// Trailing blanks are forgiven, while a leading or doubled blank is refused here before
// VerteilungLesen is asked. The result holds finished strings, so another card set means calling
// this again with the other flag.
std::optional<TVerteilungsAnzeige> KartenverteilungZerlegen(const std::string& text, bool franzoesisch) {
    // Fields are separated by single blanks; an empty field makes the text unreadable.
    std::string_view t = text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    TVerteilung v;
    // The test for an empty view must stay first, because front() on an empty view is undefined.
    if (t.empty() || t.front() == ' ' || t.find("  ") != std::string_view::npos || !VerteilungLesen(t, v))
        return std::nullopt;
    TVerteilungsAnzeige a;
    for (int s = 0; s < 4; ++s) {
        std::vector<int> blatt;
        // Each seat owns nine entries in a row: s = 2, shown as seat 3, has 18..26.
        for (int i = 0; i < 9; ++i) blatt.push_back(v.Karten[s * 9 + i]);
        // BlattText needs the cards of a suit side by side; unsorted, a suit would get several
        // headings.
        std::sort(blatt.begin(), blatt.end());
        a.Sitz[s] = BlattText(blatt, franzoesisch);
    }
    a.Trumpf = KartenKurzName(v.Trumpfkarte, franzoesisch) + " bei " + std::to_string(v.Geber);
    a.Ausspiel = std::to_string(v.ErsterSpieler);
    return a;
}

// Keeps references to u and lauf, so both must outlive the dialog, and uses u.Ini without a null
// test. Widgets get their stored state before their signals are connected, so loading does not set
// off the handlers. FLaden stays true until the end for the few changes that come after a connect.
TEinstellungenForm::TEinstellungenForm(TEinstellungsUmgebung& u, TEinstellungenLauf& lauf,
                                       bool franzoesischeKarten)
    : QDialog(u.Eltern), U(u), L(lauf) {
    setObjectName("EinstellungenForm");
    setWindowTitle("Einstellungen");
    common::TMeinIniFile& ini = *U.Ini;
    auto* haupt = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    auto* gruppe = new QGroupBox("  Auswahl der Spielverteilung  ", this);
    gruppe->setObjectName("RadioGroup1");
    auto* gl = new QVBoxLayout(gruppe);
    const char* const verteilungen[] = {"Zufällige Kartenverteilung", "Letzte Kartenverteilung wiederholen",
                                        "Kartenverteilung selbst wählen"};
    // Clamped so that a stored number outside 0..2 still leaves one of the three buttons checked.
    const int rgroup = std::clamp(ini.ReadInteger("Einstellungen", "Rgroup", 0), 0, 2);
    for (int i = 0; i < 3; ++i) {
        Verteilung[i] = new QRadioButton(verteilungen[i], gruppe);
        Verteilung[i]->setObjectName(QString("RadioGroup1_%1").arg(i));
        Verteilung[i]->setChecked(i == rgroup);
        gl->addWidget(Verteilung[i]);
        // Connected after setChecked on purpose: KartenverteilungAnzeigen uses Button6, the labels
        // and RadioButton1, which do not exist yet. A change of choice toggles two buttons, and
        // the test of an lets only the newly checked one redraw.
        connect(Verteilung[i], &QRadioButton::toggled, this, [this](bool an) {
            if (an) KartenverteilungAnzeigen();
        });
    }
    oben->addWidget(gruppe);
    auto* anzeige = new QGridLayout;
    const char* const orte[] = {"unten links", "unten rechts", "oben rechts",
                                "oben links",  "Trumpf",       "Am Ausspiel"};
    // Grid places in the order of orte. Each place takes two rows, the caption in zeile * 2 and
    // the field below it, so Trumpf and Am Ausspiel have their fields in row 3, with Button6
    // between them in column 1.
    const int zeile[] = {2, 2, 0, 0, 1, 1}, spalte[] = {0, 2, 2, 0, 0, 2};
    for (int i = 0; i < 6; ++i) {
        VerteilungsFeld[i] = new QLabel(this);
        VerteilungsFeld[i]->setObjectName(QString("Verteilung%1").arg(i + 1));
        VerteilungsFeld[i]->setFrameShape(QFrame::StyledPanel);
        VerteilungsFeld[i]->setMinimumWidth(i < 4 ? 240 : 90);
        anzeige->addWidget(new QLabel(orte[i], this), zeile[i] * 2, spalte[i]);
        anzeige->addWidget(VerteilungsFeld[i], zeile[i] * 2 + 1, spalte[i]);
    }
    Button6 = new QPushButton("Karten wählen", this);
    Button6->setObjectName("Button6");
    // KartenWaehlen is looked up at the click, so the owner can set it after construction; the
    // same holds for KartensatzLaden below.
    connect(Button6, &QPushButton::clicked, this, [this] { KartenWaehlen(); });
    anzeige->addWidget(Button6, 3, 1);
    oben->addLayout(anzeige);
    haupt->addLayout(oben);

    auto* mitte = new QHBoxLayout;
    auto* gegner = new QCheckBox("Zufällige Auswahl der Gegner", this);
    gegner->setObjectName("CheckBox2");
    gegner->setChecked(ini.ReadBool("Einstellungen", "Gegner zufällig wählen", false));
    // This box is not in kKnoepfe but is entered in FKnoepfe, so Schnappschuss and Button3Click
    // cover it. Speichern writes it separately and Button4Click leaves it alone.
    FKnoepfe["CheckBox2"] = gegner;
    mitte->addWidget(gegner);
    auto* saetze = new QButtonGroup(this);
    RadioButton1 = new QRadioButton("Französische Spielkarten", this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton("Deutsche Spielkarten", this);
    RadioButton2->setObjectName("RadioButton2");
    saetze->addButton(RadioButton1);
    saetze->addButton(RadioButton2);
    (franzoesischeKarten ? RadioButton1 : RadioButton2)->setChecked(true);
    for (auto* r : {RadioButton1, RadioButton2}) {
        mitte->addWidget(r);
        // Uses clicked, not toggled: setChecked in the constructor and in showEvent must not load
        // a card set. The labels are redrawn afterwards because the short names depend on the set.
        connect(r, &QRadioButton::clicked, this, [this, r] {
            KartensatzLaden(r == RadioButton1 ? 1 : 2);
            KartenverteilungAnzeigen();
        });
    }
    haupt->addLayout(mitte);

    TabbedNoteBook1 = new QTabWidget(this);
    TabbedNoteBook1->setObjectName("TabbedNoteBook1");
    std::vector<QVBoxLayout*> seiten;
    std::map<int, QButtonGroup*> radioGruppen;
    for (const char* titel : kSeiten) {
        auto* seite = new QWidget(TabbedNoteBook1);
        auto* l = new QVBoxLayout(seite);
        // Tested before the push, so size 2 means the third page, Differenzler 2, and the label
        // stands above its radio buttons.
        if (seiten.size() == 2) l->addWidget(new QLabel("So wird der Trumpf ermittelt:", seite));
        seiten.push_back(l);
        TabbedNoteBook1->addTab(seite, QString::fromUtf8(titel));
    }
    for (const auto& d : kKnoepfe) {
        QWidget* seite = TabbedNoteBook1->widget(d.Seite);
        QAbstractButton* b = nullptr;
        if (d.Radio) {
            // One exclusive group per page, made at its first radio row. The button joins it
            // before setChecked below, so that two rows stored as true cannot both stay checked.
            auto*& g = radioGruppen[d.Seite];
            if (!g) g = new QButtonGroup(this);
            b = new QRadioButton(QString::fromUtf8(d.Caption), seite);
            g->addButton(b);
        } else {
            b = new QCheckBox(QString::fromUtf8(d.Caption), seite);
        }
        b->setObjectName(d.Name);
        b->setChecked(ini.ReadBool(d.Abschnitt, d.Schluessel, d.Fehlt));
        seiten[static_cast<std::size_t>(d.Seite)]->addWidget(b);
        FKnoepfe[d.Name] = b;
        const std::string name = d.Name;
        // Radio rows get 0 because their QButtonGroup already excludes the others; only check
        // boxes need the loop in the handler.
        const int gruppeNr = d.Radio ? 0 : d.Gruppe;
        connect(b, &QAbstractButton::toggled, this, [this, name, gruppeNr](bool an) {
            // Going off needs no action. This also ends the chain when the loop below unchecks the
            // other boxes of the group, and it allows a group with no box on.
            if (!an || FLaden) return;
            if (gruppeNr != 0)
                for (const auto& p : kKnoepfe)
                    if (p.Gruppe == gruppeNr && !p.Radio && name != p.Name) Box(p.Name)->setChecked(false);
            const auto e = Erklaerungen().find(name);
            if (e != Erklaerungen().end()) platform::messageBoxInformation(U.Produkt, e->second);
        });
    }
    // No stored Differenzler rule: Leger.
    if (radioGruppen[2] && !radioGruppen[2]->checkedButton()) Radio("diffleger")->setChecked(true);
    for (const auto& d : kFelder) {
        QWidget* seite = TabbedNoteBook1->widget(d.Seite);
        auto* reihe = new QHBoxLayout;
        if (*d.Vor) reihe->addWidget(new QLabel(d.Vor, seite));
        auto* f = new QLineEdit(seite);
        f->setObjectName(d.Name);
        f->setMaximumWidth(60);
        // A target text gets a mask of two digits. A time field has no mask, so Schnappschuss and
        // Speichern have to check what was typed.
        if (d.Bis == 0) {
            f->setInputMask("99");
            f->setText(QString::fromStdString(ini.ReadString(d.Abschnitt, d.Schluessel, d.Std)));
        } else {
            f->setText(QString::number(ini.ReadInteger(d.Abschnitt, d.Schluessel, 20)));
        }
        reihe->addWidget(f);
        reihe->addWidget(new QLabel(d.Nach, seite));
        reihe->addStretch();
        seiten[static_cast<std::size_t>(d.Seite)]->addLayout(reihe);
        FFelder[d.Name] = f;
    }
    for (auto* l : seiten) l->addStretch();
    auto* express = Box("CheckBox3");
    auto* uebernehmen = Box("offlinemitonlineexpressbox");
    // The connection passes on later changes only, so the state at the start is set by hand. Box
    // returns null for an unknown name or a radio button, so both names must remain check boxes in
    // kKnoepfe.
    uebernehmen->setEnabled(express->isChecked());
    connect(express, &QCheckBox::toggled, uebernehmen, &QCheckBox::setEnabled);
    const int seite = ini.ReadInteger("Allgemein", "EinstFormTNoteIndex", 0);
    // A stored index without a page, for example 14 or -1, falls back to the first page.
    TabbedNoteBook1->setCurrentIndex(seite >= 0 && seite < TabbedNoteBook1->count() ? seite : 0);
    haupt->addWidget(TabbedNoteBook1);

    auto* knoepfe = new QHBoxLayout;
    const std::pair<const char*, const char*> kn[] = {{"Button1", "OK"},
                                                      {"Button2", "Abbrechen"},
                                                      {"Button3", "Alte Werte setzen"},
                                                      {"Button4", "Standardwerte"}};
    knoepfe->addStretch();
    for (const auto& [name, text] : kn) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        knoepfe->addWidget(b);
        const std::string n = name;
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == "Button1") Button1Click();
            if (n == "Button2") Button2Click();
            if (n == "Button3") Button3Click();
            if (n == "Button4") Button4Click();
        });
        if (n == "Button1") b->setDefault(true);
    }
    haupt->addLayout(knoepfe);
    // Runs while FLaden is still true, so an unreadable stored distribution leaves the seat labels
    // empty without a message box before the dialog is even visible.
    KartenverteilungAnzeigen();
    Schnappschuss();
    EinstellungenSpeichern = true;
    FLaden = false;
    // The size must be final first, since FensterPlatzieren works with the width and height of the
    // window.
    adjustSize();
    FensterPlatzieren(*this, ini, objectName().toStdString());
}

QCheckBox* TEinstellungenForm::Box(const std::string& name) const {
    const auto it = FKnoepfe.find(name);
    return it == FKnoepfe.end() ? nullptr : qobject_cast<QCheckBox*>(it->second);
}

QRadioButton* TEinstellungenForm::Radio(const std::string& name) const {
    const auto it = FKnoepfe.find(name);
    return it == FKnoepfe.end() ? nullptr : qobject_cast<QRadioButton*>(it->second);
}

QLineEdit* TEinstellungenForm::Feld(const std::string& name) const {
    const auto it = FFelder.find(name);
    return it == FFelder.end() ? nullptr : it->second;
}

int TEinstellungenForm::VerteilungsIndex() const {
    for (int i = 0; i < 3; ++i)
        if (Verteilung[i]->isChecked()) return i;
    return 0;
}

// Choice 0 needs no text and returns early. Choices 1 and 2 read their text from the ini afresh on
// every call, so a newly stored deal appears at the next call. An empty entry is replaced by
// StandardVerteilungText, while an unreadable one is reported, unless FLaden is set.
void TEinstellungenForm::KartenverteilungAnzeigen() {
    const int art = VerteilungsIndex();
    Button6->setEnabled(art == 2);
    if (art == 0) {
        for (int i = 0; i < 4; ++i) VerteilungsFeld[i]->setText("???");
        VerteilungsFeld[4]->clear();
        VerteilungsFeld[5]->clear();
        return;
    }
    std::string text = U.Ini->ReadString("Einstellungen", art == 1 ? "Letztes" : "Selbst", "");
    if (text.empty()) text = StandardVerteilungText;
    const auto a = KartenverteilungZerlegen(text, RadioButton1->isChecked());
    if (!a) {
        for (int i = 0; i < 4; ++i) VerteilungsFeld[i]->clear();
        if (!FLaden)
            platform::messageBoxError(
                U.Produkt, "Fehler im Optionenfile. Bitte editieren Sie die Datei\nnicht von Hand.");
        return;
    }
    for (int i = 0; i < 4; ++i) VerteilungsFeld[i]->setText(QString::fromStdString(a->Sitz[i]));
    VerteilungsFeld[4]->setText(QString::fromStdString(a->Trumpf));
    VerteilungsFeld[5]->setText(QString::fromStdString(a->Ausspiel));
}

// Reads the widgets, not the ini, so it holds the state on screen. The card set and the open page
// are not part of it, and Button3Click does not bring them back.
void TEinstellungenForm::Schnappschuss() {
    FAltKnoepfe.clear();
    for (const auto& [name, b] : FKnoepfe) FAltKnoepfe[name] = b->isChecked();
    FAltFelder.clear();
    for (const auto& d : kFelder) {
        std::string t = Feld(d.Name)->text().toStdString();
        int wert = 0;
        // A time field that holds no integer is remembered as 20, so Button3Click puts back a
        // number. The range is not checked here, only in Speichern.
        if (d.Bis != 0 && !IstGanzzahl(t, wert)) t = "20";
        FAltFelder[d.Name] = t;
    }
    FAltVerteilung = VerteilungsIndex();
}

// Runs again when the dialog returns after being hidden for KartenWaehlen. The labels then show
// the deal as stored by now, and the snapshot is taken anew, so changes made before the hiding
// count as old values from then on.
void TEinstellungenForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    (RadioButton1->isChecked() ? RadioButton1 : RadioButton2)->setChecked(true);
    EinstellungenSpeichern = true;
    FLaden = true;
    KartenverteilungAnzeigen();
    FLaden = false;
    Schnappschuss();
}

// The two target fields are repaired before accept, because accept leads to done and Speichern,
// which stores their text unchecked. A field without a digit gets 50 or 7, the same values as Std
// in kFelder.
void TEinstellungenForm::Button1Click() {
    if (ZiffernWert(Feld("MaskEdit3")->text().toStdString()) == -99) Feld("MaskEdit3")->setText("50");
    if (ZiffernWert(Feld("MaskEdit4")->text().toStdString()) == -99) Feld("MaskEdit4")->setText("7");
    // The flag lives in L and not in the form, so the hint appears once even if the dialog is
    // built again with the same L.
    if (VerteilungsIndex() != 0 && !L.ZufallsHinweisGezeigt) {
        L.ZufallsHinweisGezeigt = true;
        platform::messageBoxInformation(U.Produkt, U.Produkt +
                                                       " wird ab dem nächsten Programmstart wieder "
                                                       "\"Zufällige Kartenverteilung\" auswählen.");
    }
    accept();
}

void TEinstellungenForm::Button2Click() {
    // Must come before reject, which calls done and with it the decision to store. Leaving with
    // Escape does not pass here, so the flag is then still true.
    EinstellungenSpeichern = false;
    reject();
}

// Buttons are set in the order of their names and their handlers run as for a click, so a box that
// goes on again unchecks its group and may show its explanation. A false for the checked radio
// button has no effect; it goes off when the old one is checked.
void TEinstellungenForm::Button3Click() {
    for (const auto& [name, an] : FAltKnoepfe) FKnoepfe[name]->setChecked(an);
    for (const auto& [name, text] : FAltFelder) FFelder[name]->setText(QString::fromStdString(text));
    Verteilung[FAltVerteilung]->setChecked(true);
}

// An exclusive group ignores unchecking its checked button, so of the radio rows only the one with
// Std 1 is set, and that clears the others. Rows with kUnveraendert are passed over.
void TEinstellungenForm::Button4Click() {
    for (const auto& d : kKnoepfe)
        if (d.Std != kUnveraendert && (!d.Radio || d.Std == 1)) FKnoepfe[d.Name]->setChecked(d.Std == 1);
    for (const auto& d : kFelder) Feld(d.Name)->setText(d.Std);
    Verteilung[0]->setChecked(true);
}

// A time outside its range is not written, so the ini keeps its former value: "5" for
// coiffzeilimiteedit is below 10 and is dropped without a message.
void TEinstellungenForm::Speichern() {
    common::TMeinIniFile& ini = *U.Ini;
    ini.WriteBool("Einstellungen", "Gegner zufällig wählen", FKnoepfe["CheckBox2"]->isChecked());
    for (const auto& d : kKnoepfe) ini.WriteBool(d.Abschnitt, d.Schluessel, FKnoepfe[d.Name]->isChecked());
    for (const auto& d : kFelder) {
        const std::string t = Feld(d.Name)->text().toStdString();
        if (d.Bis == 0) {
            ini.WriteString(d.Abschnitt, d.Schluessel, t);
            continue;
        }
        int wert = 0;
        if (IstGanzzahl(t, wert) && wert >= d.Von && wert <= d.Bis)
            ini.WriteInteger(d.Abschnitt, d.Schluessel, wert);
    }
}

// Both ways out end here. Window position, Rgroup and the open page are stored even after
// Button2Click; only the options depend on EinstellungenSpeichern. UpdateFile has to follow all
// the writes. FGeschlossen is never reset, so one form object stores only at its first closing.
void TEinstellungenForm::done(int r) {
    if (!FGeschlossen) {
        FGeschlossen = true;
        U.TischNeuZeichnen();
        FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
        U.Ini->WriteInteger("Einstellungen", "Rgroup", VerteilungsIndex());
        U.Ini->WriteInteger("Allgemein", "EinstFormTNoteIndex", TabbedNoteBook1->currentIndex());
        if (EinstellungenSpeichern) Speichern();
        U.Ini->UpdateFile();
    }
    QDialog::done(r);
}

}  // namespace duzo::table
