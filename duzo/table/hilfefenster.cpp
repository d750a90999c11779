/*
 * Builds two help dialogs, one with product details and links, one with the game rules, and holds
 * the text helpers they need. Opening goes through replaceable callbacks that the constructors
 * preset; the buttons and labels look them up at click time, so a caller can swap them after
 * construction. Folders pass straight to the opener and a failure is shown in a message, while web
 * and mail addresses must first pass a check. The rules window starts empty and gets its text from
 * a separate loading call, which reduces RTF to plain text.
 */
#include "duzo/table/hilfefenster.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "common/ansitext.h"
#include "duzo/table/tischdienste.h"
#include "platform/process.h"

namespace duzo::table {

namespace fs = std::filesystem;

std::string AboutText(const TAboutDaten& d) {
    return "\"" + d.Produkt + "\" Version " + d.Version + ".\n" + "\"" + d.Produkt + "\" vom " + d.Datum +
           ".\n\n" + d.Rechte + "\nNetzwerk und Fenster: Qt 6 (The Qt Company, LGPL).";
}

// The error code overload keeps a missing or unreadable file from throwing; it yields an empty
// string instead.
std::string DateiDatum(const std::string& pfad) {
    std::error_code ec;
    const auto zeit = fs::last_write_time(pfad, ec);
    if (ec) return {};
    // File times run on their own clock, so the file's distance from that clock's present is added
    // to the system clock's present. The cast brings the sum to the duration type that to_time_t
    // accepts.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        zeit - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm teile{};
    localtime_r(&t, &teile);
    // Day, month and a four-digit year take ten characters plus the terminator, so 16 bytes are
    // enough.
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &teile);
    return text;
}

namespace {

// A label that acts on a click, as the About window's address lines do.
class TKlickLabel : public QLabel {
  public:
    // The action comes in as a plain callback, so the class needs no signal of its own; it runs on
    // the press, with whichever mouse button.
    TKlickLabel(const QString& text, QWidget* eltern, std::function<void()> klick)
        : QLabel(text, eltern), FKlick(std::move(klick)) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet("color: blue; text-decoration: underline;");
    }

  protected:
    void mousePressEvent(QMouseEvent*) override { FKlick(); }

  private:
    std::function<void()> FKlick;
};

}  // namespace

TAboutForm::TAboutForm(TAboutDaten daten, QWidget* eltern) : QDialog(eltern), D(std::move(daten)) {
    setObjectName("AboutForm");
    setFixedSize(490, 272);
    setWindowTitle(QString::fromStdString("About " + D.Produkt));
    // These presets make the form usable alone: opening goes to the desktop, while reports and
    // messages are dropped until the owner assigns its own functions.
    Oeffnen = [](const std::string& p) { return platform::openDocument(p); };
    InfoKanal = [](const std::string&) {};
    Info = Fehler = [](const std::string&) {};
    FText = new QLabel(QString::fromStdString(AboutText(D)), this);
    FText->setGeometry(64, 24, 410, 130);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FHomepage = new TKlickLabel(QString::fromStdString("Homepage: " + D.Homepage), this,
                                [this] { HomepageOeffnen(); });
    FHomepage->setGeometry(64, 162, 410, 20);
    FMail =
        new TKlickLabel(QString::fromStdString("eMail Kontakt: " + D.Mail), this, [this] { MailOeffnen(); });
    FMail->setGeometry(64, 189, 410, 20);
    auto* datenKnopf = new QPushButton("Datenordner", this);
    datenKnopf->setGeometry(64, 230, 110, 28);
    auto* programm = new QPushButton("Programmordner", this);
    programm->setGeometry(184, 230, 130, 28);
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(400, 230, 75, 28);
    ok->setDefault(true);
    connect(datenKnopf, &QPushButton::clicked, this, &TAboutForm::DatenordnerOeffnen);
    connect(programm, &QPushButton::clicked, this, &TAboutForm::ProgrammordnerOeffnen);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Tells two failures apart: an opener that returns false leads to the error box, one that throws
// leads to the information box. Either way the caller gets false and no exception from the opener.
bool TAboutForm::DateiAnzeigen(const std::string& pfad) {
    try {
        if (Oeffnen(pfad)) return true;
        Fehler("Windows kann die Datei \n" + pfad + "\nnicht anzeigen.");
    } catch (...) {
        Info("Deine Windows-Systemeinstellung verhindern die Anzeige der Datei\n" + pfad);
    }
    return false;
}

void TAboutForm::DatenordnerOeffnen() {
    DateiAnzeigen(D.DatenOrdner);
    // Reported to the online client even when the folder could not be shown.
    InfoKanal("OPEN DATA DIR " + D.DatenOrdner);
}

void TAboutForm::ProgrammordnerOeffnen() {
    DateiAnzeigen(D.ProgrammOrdner);
    InfoKanal("OPEN PRG DIR " + D.ProgrammOrdner);
}

bool TAboutForm::AdresseWeitergeben(const std::string& adresse) {
    // Only a web or mail address, as one argument: never a file, an option or a command.
    return IstErlaubteAdresse(adresse) && Oeffnen(adresse);
}

bool TAboutForm::HomepageOeffnen() {
    return AdresseWeitergeben(D.Homepage);
}

bool TAboutForm::MailOeffnen() {
    // The prefix is added before the check, so the test sees the complete address with its scheme.
    return AdresseWeitergeben("mailto:" + D.Mail);
}

// Walks the RTF once, character by character. For example, "{\rtf1 a\par b}" gives "a", a line
// break and "b": the word rtf with its number 1 is dropped, par becomes the break, and the blank
// after each control word is swallowed as its delimiter. Text that does not begin as RTF comes
// back unchanged.
std::string RegelText(const std::string& rtf) {
    if (rtf.rfind("{\\rtf", 0) != 0) return rtf;
    std::string text;
    int tiefe = 0, versteckt = 0;  // the depth of a group that is not shown ({\*...}, font tables)
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++tiefe;
            const std::string_view rest = std::string_view(rtf).substr(i);
            // Only the outermost hidden group records its depth. Groups nested inside leave it
            // alone, so text stays hidden until the brace that closes the outer one.
            if (versteckt == 0 && (rest.starts_with("{\\*") || rest.starts_with("{\\fonttbl") ||
                                   rest.starts_with("{\\colortbl") || rest.starts_with("{\\stylesheet")))
                versteckt = tiefe;
        } else if (c == '}') {
            // Compared before the depth goes down, because versteckt holds the depth counted with
            // the group's own opening brace.
            if (versteckt == tiefe) versteckt = 0;
            --tiefe;
        } else if (c == '\\') {
            std::size_t j = i + 1;
            if (j < rtf.size() && !std::isalpha(static_cast<unsigned char>(rtf[j]))) {
                // An apostrophe introduces one ANSI byte as two hex digits: e4 becomes 228 and is
                // then converted to UTF-8. The index stops on the second digit, and the loop steps
                // past it.
                if (rtf[j] == '\'' && j + 2 < rtf.size()) {
                    if (!versteckt)
                        text += common::AnsiZuUtf8(
                            std::string(1, static_cast<char>(std::stoi(rtf.substr(j + 1, 2), nullptr, 16))));
                    i = j + 2;
                } else {
                    // Escaped backslashes and braces are literal text; other control symbols
                    // vanish without output.
                    if (!versteckt && (rtf[j] == '\\' || rtf[j] == '{' || rtf[j] == '}')) text += rtf[j];
                    i = j;
                }
                continue;
            }
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
            const std::string wort = rtf.substr(i + 1, j - i - 1);
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-')) ++j;
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            if (!versteckt && (wort == "par" || wort == "line")) text += '\n';
            if (!versteckt && wort == "tab") text += '\t';
            // The loop adds one again, so stepping back here keeps the character after the control
            // word from being lost.
            i = j - 1;
        } else if (!versteckt && c != '\r' && c != '\n') {
            text += c;
        }
    }
    return text;
}

TSpielregelnForm::TSpielregelnForm(std::string programmOrdner, std::string datenOrdner, QWidget* eltern)
    : QDialog(eltern), FProgramm(std::move(programmOrdner)), FDaten(std::move(datenOrdner)) {
    setObjectName("SpielregelnForm");
    setWindowTitle("Spielregeln der neuen Spiele");
    setFixedSize(738, 469);
    Oeffnen = [](const std::string& p) { return platform::openDocument(p); };
    Info = [](const std::string&) {};
    FText = new QTextEdit(this);
    FText->setReadOnly(true);
    FText->setGeometry(32, 24, 681, 353);
    const std::pair<const char*, const char*> knoepfe[] = {
        {"Allgemeine Infos", "jassrules.html"}, {"Sidi", "sidi.pdf"}, {"Coiffeur", "coiffeur.pdf"}};
    int x = 32;
    for (const auto& [text, datei] : knoepfe) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(x, 400, 130, 28);
        // Each button is 130 wide, so a step of 145 leaves a gap of 15 pixels.
        x += 145;
        // The handler keeps its own copy of the name, since it runs long after this loop has
        // ended.
        const std::string d = datei;
        connect(b, &QPushButton::clicked, this, [this, d] { DokumentOeffnen(d); });
    }
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(638, 400, 75, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The folder and file name are joined without a separator, so the program folder must already end
// in one. If the file cannot be opened, the box is emptied first, so old rules do not remain
// beside the message.
void TSpielregelnForm::Laden() {
    const std::string pfad = FProgramm + "guggitaler.rtf";
    std::ifstream f(pfad, std::ios::binary);
    if (!f) {
        FText->clear();
        Info("Datei\n" + pfad + "\nnicht gefunden.");
        return;
    }
    std::ostringstream inhalt;
    inhalt << f.rdbuf();
    FText->setPlainText(QString::fromStdString(RegelText(inhalt.str())));
}

std::string TSpielregelnForm::DokumentOeffnen(const std::string& datei) {
    return DateiMitProgrammOeffnen(datei, FProgramm, FDaten, Oeffnen);
}

}  // namespace duzo::table
