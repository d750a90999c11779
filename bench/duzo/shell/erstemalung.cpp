// A measuring aid of the start bench, loaded into the program it times through
// QT_QPA_GENERIC_PLUGINS=erstemalung:<file>. When the first expose of a window has been handled
// (the window painted and put on the screen), it writes "Erste Malung" to <file> and stops the
// process, so that the bench reads its processor time at exactly that moment. With
// erstemalung:ende:<file> the process ends there instead (an instruction count under callgrind
// is written at the end). With erstemalung:danach:<file> the program runs on for a moment (the
// steps it leaves until its window shows) and then ends as at the end of a session: the start
// before the timed ones, which leaves the data folder as a user's earlier session does.
// The program itself is untouched: the game program and the bare window are timed alike.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdlib>

namespace {

class TErsteMalung : public QObject {
  public:
    explicit TErsteMalung(QString spec) {
        ende_ = spec.startsWith(QLatin1String("ende:"));
        danach_ = spec.startsWith(QLatin1String("danach:"));
        datei_ = ende_ ? spec.mid(5) : danach_ ? spec.mid(7) : spec;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* fenster = qobject_cast<QWindow*>(o);
        if (e->type() != QEvent::Expose || !fenster || !fenster->isExposed()) return false;
        // The expose goes its usual way (the window's own filters, its paint and flush) first.
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->notify(o, e);
        QFile f(datei_);
        if (f.open(QIODevice::WriteOnly)) f.write("Erste Malung\n");
        f.close();
        if (ende_) std::_Exit(0);
        if (danach_) {
            QTimer::singleShot(500, QCoreApplication::instance(), &QCoreApplication::quit);
            return true;
        }
        std::raise(SIGSTOP);
        return true;
    }

  private:
    QString datei_;
    bool ende_ = false;
    bool danach_ = false;
};

}  // namespace

class TErsteMalungPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "erstemalung.json")

  public:
    QObject* create(const QString&, const QString& spec) override {
        auto* malung = new TErsteMalung(spec);
        QCoreApplication::instance()->installEventFilter(malung);
        return malung;
    }
};

#include "erstemalung.moc"
