// The yardstick of the start bench: a bare Qt main window with a menu bar and a label, on the same
// Qt and platform plugin as the game program. The bench times it to its first paint.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow fenster;
    QMenu* spiel = fenster.menuBar()->addMenu("&Spiel");
    spiel->addAction("&Neues Spiel");
    spiel->addAction("&Beenden");
    fenster.menuBar()->addMenu("&Hilfe")->addAction("&Info");
    fenster.setCentralWidget(new QLabel("Duzo"));
    fenster.resize(794, 530);
    fenster.show();
    return app.exec();
}
