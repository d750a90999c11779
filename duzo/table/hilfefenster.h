#pragma once
// The help menu's two small windows: "About" (name, version, date, homepage and contact, the data
// and program folders) and "Spielregeln der neuen Spiele" (a rules document shown, the others
// opened with their programs). Addresses from the edition's texts open only as one http(s) or
// mailto address, handed to the desktop as a single argument.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTextEdit;

namespace duzo::table {

struct TAboutDaten {
    std::string Produkt, Version, Datum;  // the program file's date, as a short date
    std::string Homepage, Rechte, Mail;   // edition texts 2, 3, 5
    std::string DatenOrdner, ProgrammOrdner;
};

// The text block of the About window.
std::string AboutText(const TAboutDaten& d);
// The date of a file as "dd.mm.yyyy" (local time); empty when it cannot be read.
std::string DateiDatum(const std::string& pfad);

class TAboutForm : public QDialog {
  public:
    explicit TAboutForm(TAboutDaten daten, QWidget* eltern = nullptr);
    // Opens a folder or an address with the desktop's handler.
    std::function<bool(const std::string&)> Oeffnen;
    // The info channel to the online client ("OPEN DATA DIR ...").
    std::function<void(const std::string&)> InfoKanal;
    // Boxes: information and error.
    std::function<void(const std::string&)> Info, Fehler;

    void DatenordnerOeffnen();
    void ProgrammordnerOeffnen();
    // Refused unless the address is http, https or mailto; true when it was handed on.
    bool HomepageOeffnen();
    bool MailOeffnen();
    QLabel* TextLabel() const { return FText; }

  private:
    bool AdresseWeitergeben(const std::string& adresse);
    bool DateiAnzeigen(const std::string& pfad);
    TAboutDaten D;
    QLabel *FText = nullptr, *FHomepage = nullptr, *FMail = nullptr;
};

// The text of a rules document (RTF control words and groups taken out); none when missing.
std::string RegelText(const std::string& rtf);

class TSpielregelnForm : public QDialog {
  public:
    TSpielregelnForm(std::string programmOrdner, std::string datenOrdner, QWidget* eltern = nullptr);
    std::function<bool(const std::string&)> Oeffnen;
    std::function<void(const std::string&)> Info;
    // "guggitaler.rtf" into the text box, or the message that it is missing.
    void Laden();
    // "Allgemeine Infos", "Sidi", "Coiffeur": the path opened, empty when none.
    std::string DokumentOeffnen(const std::string& datei);
    QTextEdit* Text() const { return FText; }

  private:
    std::string FProgramm, FDaten;
    QTextEdit* FText = nullptr;
};

}  // namespace duzo::table
