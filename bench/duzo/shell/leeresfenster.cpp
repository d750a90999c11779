// The yardstick of the start bench: a bare Qt main window with a menu bar and a label, on the same
// Qt and platform plugin as the game program. Once the window is shown and its first paint is
// through, the line "Form Create END" goes to the file named by the first argument, as the game
// program logs its own start.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

namespace {

class TErsteMalung : public QObject {
  public:
    explicit TErsteMalung(QString datei) : datei_(std::move(datei)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !fertig_) {
            fertig_ = true;
            QFile f(datei_);
            if (f.open(QIODevice::WriteOnly)) f.write("Form Create END\r\n");
        }
        return QObject::eventFilter(o, e);
    }

  private:
    QString datei_;
    bool fertig_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    TErsteMalung malung(QString::fromLocal8Bit(argv[1]));
    QMainWindow fenster;
    QMenu* spiel = fenster.menuBar()->addMenu("&Spiel");
    spiel->addAction("&Neues Spiel");
    spiel->addAction("&Beenden");
    fenster.menuBar()->addMenu("&Hilfe")->addAction("&Info");
    auto* text = new QLabel("Duzo");
    text->installEventFilter(&malung);
    fenster.setCentralWidget(text);
    fenster.resize(794, 530);
    fenster.show();
    return app.exec();
}
