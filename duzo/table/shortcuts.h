#pragma once
// The user's shortcuts of the table window's menu entries, kept in menu.txt ([ShortCut], one key
// per entry's component name, the shortcut in the system's encoding: virtual-key code + 8192
// Shift + 16384 Ctrl + 32768 Alt), the window "Shortcuts Tavolina!!" that lists the menu with
// them and "Menu definieren" that sets one.

#include <QDialog>
#include <QKeySequence>

#include <functional>
#include <string>
#include <vector>

#include "duzo/table/einstellungsumgebung.h"

class QKeySequenceEdit;
class QListWidget;
class QPushButton;

namespace duzo::table {

inline constexpr int ScShift = 8192, ScCtrl = 16384, ScAlt = 32768;

// A shortcut in the system's encoding and as Qt takes it (0 / empty for none).
int ShortcutCode(const QKeySequence& k);
QKeySequence ShortcutTaste(int code);
std::string ShortcutText(int code);

// Entries the shortcut editor leaves out, their sub-entries too.
bool ShortcutFrei(const std::string& name);

// The menu as the shortcut unit sees it.
struct TShortcutMenu {
    std::function<std::string(const std::string& name)> Caption;
    std::function<int(const std::string& name)> Kurz;
    std::function<void(const std::string& name, int code)> KurzSetzen;
};

struct TShortcutZeile {
    std::string Name;
    std::string Text;       // indented caption and " (" + shortcut + ")"
    int Ebene = 0;          // 0 top menu
    bool HatUnter = false;  // the next line is indented deeper
};

// Applies menu.txt to the menu (every listed entry's shortcut 0 with alleLoeschen), gives the
// hint F1 when it has none, and returns the list's lines.
std::vector<TShortcutZeile> MenuShortcutsLaden(
    TShortcutMenu& menu, const std::string& menuTxt, bool alleLoeschen,
    const std::function<void(const std::string&)>& fehlerLoggen = {});

// "Menu definieren": -1 "Abbrechen", -2 OK with an empty field, else the new shortcut.
class TShortCutDefForm : public QDialog {
  public:
    TShortCutDefForm(TEinstellungsUmgebung& u, const std::string& caption, int code);
    void OkClick();
    void KeinScClick();
    QKeySequenceEdit* HotKey1 = nullptr;

  protected:
    void done(int r) override;

  private:
    TEinstellungsUmgebung& U;
};

class TShortCutForm : public QDialog {
  public:
    // deinstallMerken: registers a file for removal at deinstallation.
    TShortCutForm(TEinstellungsUmgebung& u, TShortcutMenu& menu,
                  std::function<void(const std::string&)> deinstallMerken);
    ~TShortCutForm() override;
    void Laden(bool alleLoeschen = false);
    void ZeileKlick(int zeile);
    void Speichern();
    void OkClick();
    void AbbrechenClick();
    void AlleLoeschenClick();
    QListWidget* ListBox1 = nullptr;
    QPushButton* Uebernehmen = nullptr;
    const std::vector<TShortcutZeile>& Zeilen() const { return FZeilen; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

  private:
    std::string MenuTxt() const;
    TEinstellungsUmgebung& U;
    TShortcutMenu& M;
    std::vector<TShortcutZeile> FZeilen;
    QPushButton* FKnoepfe[4] = {};
    bool FGeschlossen = false;
};

}  // namespace duzo::table
