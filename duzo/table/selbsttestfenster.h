#pragma once
// "Selbsttest": four computer seats play Differenzler rounds against each other on a worker
// thread (the tactic strategy against the older one) and the memo shows the running means of
// their misses and their round wins. The worker plays on its own records, never on the table's.

#include <QDialog>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace duzo::table {

class TSelbstTest : public QDialog {
  public:
    explicit TSelbstTest(QWidget* parent = nullptr);
    // Stops a running worker and waits for it.
    ~TSelbstTest() override;

    // "Start": a new worker with the games of Edit1, unless one runs ("Berechnungen laufen
    // bereits."). "Suspend" and "Resume" hold and free it before its next round, "Abbruch" ends it.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    bool Laeuft() const { return laeuft_; }

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

  private:
    void Lauf(int spiele, bool offen);
    void Beenden();

    std::thread worker_;
    std::atomic<bool> laeuft_{false}, abbruch_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
    bool pause_ = false;
};

}  // namespace duzo::table
