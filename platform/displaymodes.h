#pragma once
// Display modes: the modes the screen offers, the one in force, and switching to one for this
// session only (the desktop's stored mode is never changed). On X11 the RandR extension does it
// where the server offers it; elsewhere (Wayland, no display, offscreen) a provider that lists
// nothing and switches nothing says so honestly.

#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct DisplayMode {
    int width = 0, height = 0, bits = 0, frequency = 0;
    bool operator==(const DisplayMode&) const = default;
};

class DisplayModeProvider {
  public:
    virtual ~DisplayModeProvider() = default;
    // The modes the screen offers (empty: no switching here).
    virtual std::vector<DisplayMode> modes() = 0;
    // The mode in force; none when it cannot be read.
    virtual std::optional<DisplayMode> current() = 0;
    // Whether the mode could be set now, without setting it.
    virtual bool test(const DisplayMode& mode) = 0;
    // Switches to the mode for this session; false when refused.
    virtual bool apply(const DisplayMode& mode) = 0;
};

// Lists nothing, switches nothing.
std::unique_ptr<DisplayModeProvider> makeNullDisplayModes();
// The X server's RandR extension; null when the GUI does not run on X11, the libraries are
// missing or the server does not offer the extension.
std::unique_ptr<DisplayModeProvider> makeRandrDisplayModes();
// RandR where it is offered, else the null provider.
std::unique_ptr<DisplayModeProvider> systemDisplayModes();

}  // namespace platform
