#pragma once
// The local players ("MatchspielerInnen") of pw.res: register one ("SpielerIn hinzufügen"),
// change a password ("Passwort ändern") and list, add and delete them ("SpielerInnen
// bearbeiten"). Passwords are typed masked and stored only as hashes (duzo/engine/passwortdatei).

#include <QDialog>

#include <functional>
#include <string>

#include "duzo/table/einstellungsumgebung.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace duzo::table {

// The modal result of the add dialog when a player was added.
inline constexpr int SpielerHinzugefuegt = 2000;

// Registers a player; the German refusal, empty on success.
std::string SpielerInHinzufuegen(const std::string& pwRes, const std::string& name,
                                 const std::string& passwort, double jetzt);

class TNamePasswortEingabe : public QDialog {
  public:
    TNamePasswortEingabe(TEinstellungsUmgebung& u, const std::string& name, const std::string& passwort,
                         std::function<double()> jetzt);
    void Button1Click();  // "OK"
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;

  protected:
    void done(int r) override;

  private:
    TEinstellungsUmgebung& U;
    std::function<double()> FJetzt;
};

class TPasswortchange : public QDialog {
  public:
    explicit TPasswortchange(TEinstellungsUmgebung& u);
    void Button1Click();  // "OK"
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;

  protected:
    void done(int r) override;

  private:
    TEinstellungsUmgebung& U;
};

class TSpielerInnenLoeschenForm : public QDialog {
  public:
    // onlineName: the user's name given by the online client (empty without one).
    TSpielerInnenLoeschenForm(TEinstellungsUmgebung& u, std::function<std::string()> onlineName,
                              std::function<double()> jetzt);
    void Fuellen();
    void Button1Click();  // "Löschen"
    void Button3Click();  // "Hinzufügen"
    void Button4Click();  // "Passwort ändern"
    QListWidget* ListBox1 = nullptr;

  protected:
    void done(int r) override;

  private:
    TEinstellungsUmgebung& U;
    std::function<std::string()> FOnlineName;
    std::function<double()> FJetzt;
};

}  // namespace duzo::table
