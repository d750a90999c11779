#pragma once
// The Differenzler announcements around the human's estimate: the window in which he sets the
// computer players' announcements himself (training with his own deal), and the menu item that
// tells them. The texts and the reading of the fields are plain functions; the window only shows.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "duzo/engine/spielsituation.h"

class QLineEdit;

namespace duzo {
class TTisch;
}

namespace duzo::table {

struct TSpielOptionen;

// The list of the menu item "&Ansagen": before the first card seats 2..4, after it all four
// with the sum (names and announcements indexed by seat).
std::string AnsagenListe(const std::array<std::string, 5>& namen, const std::array<int, 5>& ansagen,
                         bool mitSitz1);
// Reads the four fields (index by seat) as integers; false when one of them is none.
bool AnsagenFelderLesen(const std::array<std::string, 5>& felder, std::array<int, 5>& ansagen);

// "Ansagen festlegen": a field per seat placed like the seats, "Tip" for the human's own.
class TDifferenzlerAnsagen : public QDialog {
  public:
    // namen and ansagen by seat; eigene: the text of the table's estimate field; tip: seat 1's
    // computed announcement.
    TDifferenzlerAnsagen(const std::array<std::string, 5>& namen, const std::array<int, 5>& ansagen,
                         const std::string& eigene, int tip, QWidget* parent = nullptr);
    std::array<QLineEdit*, 5> Felder{};
    // After OK: the four announcements and the human's text for the estimate field.
    std::array<int, 5> Ansagen{};
    std::string EigenerText;

  private:
    void OkClick();
};

// The menu item "&Ansagen". eigeneAnsage reads and setzeEigene writes the table's estimate field.
void AnsagenMenuKlick(TTisch& tisch, const TSpielOptionen& optionen, QWidget* parent,
                      const std::function<std::string()>& eigeneAnsage,
                      const std::function<void(const std::string&)>& setzeEigene);

}  // namespace duzo::table
