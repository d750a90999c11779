#pragma once
// The welcome form of the three-round competition: the player's e-mail address, online name and
// online password, then the choice between a win code (the competition starts) and recommending
// the game to a friend.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace duzo::table {

class TWettbewerbWillkommenForm : public QDialog {
  public:
    // The result that starts the competition.
    static constexpr int kSpielen = 17;

    // `lesen`/`schreiben`: the keys of [Wettbewerb] (email, name, pw) in clear text; the owner
    // keeps the password sealed. `postAdresse`: the competition's postal address (several lines).
    TWettbewerbWillkommenForm(std::string produkt, std::string postAdresse,
                              std::function<std::string(const std::string&)> lesen,
                              std::function<void(const std::string&, const std::string&)> schreiben,
                              QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QPushButton *Button1, *Button2, *Button3;

    void Button2Click();

  private:
    void AnmeldungGeaendert();
    std::string FProdukt, FPostAdresse;
    std::function<void(const std::string&, const std::string&)> FSchreiben;
};

}  // namespace duzo::table
