#pragma once
// The program's own top-level windows as a problem report lists them: name, place and size,
// whether shown, window state and whether it has the focus.

#include <string>
#include <vector>

namespace platform {

enum class WindowState { Normal, Minimized, Maximized };

struct WindowInfo {
    std::string name;  // the window's object name, else its class
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    WindowState state = WindowState::Normal;
    bool focus = false;  // the window the user works in
};

// Every top-level window of the application, in the order Qt keeps them; none without one.
std::vector<WindowInfo> applicationWindows();

}  // namespace platform
