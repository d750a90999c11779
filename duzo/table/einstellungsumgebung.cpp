/*
 * Restores and stores window positions in the ini under a form name, with the lookup left to
 * common and the screen limits to platform.
 */
#include "duzo/table/einstellungsumgebung.h"

#include <QWidget>

#include "common/meininifile.h"
#include "platform/screen.h"

namespace duzo::table {

void FensterPlatzieren(QWidget& w, common::TMeinIniFile& ini, const std::string& name, int x, int y) {
    const platform::ScreenRect s = platform::primaryScreen();
    const common::TPunkt p =
        common::LadeFensterposition(ini, name, x, y, {w.width(), w.height()}, {s.width, s.height});
    // Uses the window's current size, so callers must size it first.
    const platform::ScreenRect r = platform::keepOnScreen({p.X, p.Y, w.width(), w.height()});
    w.move(r.x, r.y);
}

void FensterPositionMerken(const QWidget& w, common::TMeinIniFile& ini, const std::string& name) {
    common::SpeichereFensterposition(ini, name, w.x(), w.y());
}

}  // namespace duzo::table
