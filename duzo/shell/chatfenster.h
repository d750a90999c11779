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
    QAction* AlleFenster1;  // hidden
    QAction* InputFont1;    // "Chatfenster Schriftart"
    QAction* Cha1;          // "Chatfenster Farbe"
    QAction* EingabefensterSchriftart1;
    QAction* EingabefensterFarbe1;
    QAction* ChatfensterinEditorffnen1;
    QAction* Chatschliessen1;
    QAction* AlsMeldungsenden1;  // hidden

    // The output as the chat keeps it.
    std::string Ausgabe;
    void ZeileAnfuegen(const std::string& zeile);
    // The line in the input is sent (Return).
    void EingabeSenden();
    // A character typed on the table goes into the input at the caret (backspace and escape
    // delete the one before it), and the input takes the focus.
    void AddCharAndFocus(const std::string& zeichen);

    // The program's part: a typed line, the menu of readers opening, a reader switched, whether
    // the window may close now, and the window closed.
    std::function<void(const std::string&)> Eingabe;
    std::function<void()> MenuOeffnet;
    std::function<void(int)> LesenUmschalten;
    std::function<bool()> DarfSchliessen;
    std::function<void()> Geschlossen;
    // The output opened in an editor (menu and double click), the input sent as a message, Escape
    // typed in the input, and the list of the program's windows.
    std::function<void()> EditorOeffnen;
    std::function<void(const std::string&)> AlsMeldung;
    std::function<void()> Escape;
    std::function<void()> AlleFenster;
    bool SchliessenErlaubt = false;

    // The font of the output (1) or the input (2) chosen in the font dialog, kept in [Chat].
    void SchriftWaehlen(int nummer);
    // The colour of the output (1) or the input (2) chosen in the colour dialog, kept in
    // [ChatFenster].
    void FarbeWaehlen(int nummer);
    // Position, size and input height into the settings.
    void PositionSpeichern();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    common::TMeinIniFile* FOptionen;
};

}  // namespace duzo::shell
