#pragma once
// The table chat window: it stays on top of the table, shows what the players write and the
// link's notices, and sends what this player types. Its fonts, colours and size are settings.

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace common {
class TMeinIniFile;
}

namespace duzo::shell {

class TkvChatForm : public QWidget {
  public:
    TkvChatForm(const std::string& produkt, common::TMeinIniFile* optionen, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;  // the output
    QPlainTextEdit* Memo2;  // the input line
    QMenu* Chat1;
    QAction* Lesen[3];  // "a", "b", "c": positions 2, 3, 4
    QAction* Inputloeschen1;
    QAction* Chatschliessen1;

    // The output as the chat keeps it.
    std::string Ausgabe;
    void ZeileAnfuegen(const std::string& zeile);
    // The line in the input is sent (Return).
    void EingabeSenden();

    // The program's part: a typed line, the menu of readers opening, a reader switched, whether
    // the window may close now, and the window closed.
    std::function<void(const std::string&)> Eingabe;
    std::function<void()> MenuOeffnet;
    std::function<void(int)> LesenUmschalten;
    std::function<bool()> DarfSchliessen;
    std::function<void()> Geschlossen;
    bool SchliessenErlaubt = false;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    common::TMeinIniFile* FOptionen;
};

}  // namespace duzo::shell
