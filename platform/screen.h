#pragma once

namespace platform {
// The screen geometry that window positions are kept within.

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Size of the primary screen (1024 × 768 when no screen is known, e.g. before the GUI exists).
ScreenRect primaryScreen();
// The usable area of the screen that holds the point (the primary one when none does).
ScreenRect screenAt(int x, int y);
// Moves a window's rectangle so that it lies fully on the screen holding its top-left corner;
// a window larger than the screen keeps its top-left corner on it.
ScreenRect keepOnScreen(const ScreenRect& window);

// For tests: one screen of this size in place of the real ones; width 0 goes back.
void setScreenForTests(ScreenRect screen);

}  // namespace platform
