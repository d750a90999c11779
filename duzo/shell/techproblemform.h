#pragma once
// The description window of a problem report: the user describes what went wrong and sends, or
// cancels, and then nothing is sent.

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace duzo::shell {

class Ttechproblemform : public QDialog {
  public:
    // `domain` is the edition's domain, named in the hint.
    Ttechproblemform(const std::string& domain, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "Senden"
    QPushButton* Button2;  // "Abbrechen"

    // The description as the user wrote it; set by "Senden".
    std::string TechProblemText;

    // A click into the memo: the untouched hint goes away.
    void Memo1Click();
    void Button1Click();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    std::string TechProblemVorgabe;
};

}  // namespace duzo::shell
