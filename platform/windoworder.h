#pragma once
// The stacking order of a top-level window beside another program's window (the online client's).
// On X11 the window manager is asked with the desktop standard's restack request (without one the
// window is restacked directly). Wayland, and the offscreen platform of the tests, let no program
// order its windows against another program's: there the calls report NotSupported and nothing
// changes.

#include <cstdint>

class QWidget;

namespace platform {

enum class WindowOrder { Done, NotSupported, NoSuchWindow };

// Places the window directly behind the foreign window `other` (a native window id), without
// moving or resizing it.
WindowOrder placeBehind(QWidget& window, std::int64_t other);

}  // namespace platform
