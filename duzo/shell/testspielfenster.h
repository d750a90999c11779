#pragma once
// Two small windows for testers: the server window asks the online client to open a game of a
// chosen name without the service's lobby; the client window only holds a name.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace duzo::shell {

class Tkvonlineserverform : public QDialog {
  public:
    // `senden`: command 248 with its text to the online client.
    Tkvonlineserverform(std::string onlineName, std::function<void(int, const std::string&)> senden,
                        QWidget* parent = nullptr);

    QLabel* Label2;  // the status line
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;

    // "Server starten": the game of the name as it stands, also an empty one.
    void TestServerStarten(const std::string& spielName);

  private:
    std::string FOnlineName;
    std::function<void(int, const std::string&)> FSenden;
};

class TkvOnlineClientForm : public QDialog {
  public:
    explicit TkvOnlineClientForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* Button1;  // "Verbinden": no action
};

}  // namespace duzo::shell
