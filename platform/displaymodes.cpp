/*
 * Lists and switches screen modes through RandR functions found at run time, with a provider that
 * offers nothing as the fallback. systemDisplayModes tries makeRandrDisplayModes, which loads the
 * libraries, opens a display connection and asks for the extension before it builds a provider.
 * The provider then owns both library and connection. Its methods fetch a fresh screen
 * configuration, copy what they need and free it again.
 */
#include "platform/displaymodes.h"

#include <QGuiApplication>

#include <dlfcn.h>

namespace platform {

namespace {

class NullDisplayModes : public DisplayModeProvider {
  public:
    std::vector<DisplayMode> modes() override { return {}; }
    std::optional<DisplayMode> current() override { return std::nullopt; }
    bool test(const DisplayMode&) override { return false; }
    bool apply(const DisplayMode&) override { return false; }
};

// The few entry points of Xlib and of the RandR 1.1 screen-configuration calls, loaded at run
// time: the program runs on systems without them, and needs no development files to build.
struct XScreenSize {
    // Xrandr returns arrays of this struct, so the order and types of the fields must match its
    // own XRRScreenSize; the last two are millimetres.
    int width, height, mwidth, mheight;
};
using XDisplay = void;
using XConfig = void;
using XWindow = unsigned long;

// Holds the library handles and the functions taken from them. The pointers are valid only while
// this object lives, so whoever calls them must keep it.
struct RandrLib {
    void* x11 = nullptr;
    void* xrandr = nullptr;
    XDisplay* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(XDisplay*) = nullptr;
    XWindow (*defaultRootWindow)(XDisplay*) = nullptr;
    int (*defaultScreen)(XDisplay*) = nullptr;
    int (*defaultDepth)(XDisplay*, int) = nullptr;
    int (*queryExtension)(XDisplay*, int*, int*) = nullptr;
    XConfig* (*getScreenInfo)(XDisplay*, XWindow) = nullptr;
    void (*freeScreenConfigInfo)(XConfig*) = nullptr;
    XScreenSize* (*configSizes)(XConfig*, int*) = nullptr;
    short* (*configRates)(XConfig*, int, int*) = nullptr;
    unsigned short (*configCurrentConfiguration)(XConfig*, unsigned short*) = nullptr;
    short (*configCurrentRate)(XConfig*) = nullptr;
    int (*setScreenConfigAndRate)(XDisplay*, XConfig*, XWindow, int, unsigned short, short,
                                  unsigned long) = nullptr;

    template <class F>
    bool load(void* lib, F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
    // A false return may leave one library loaded or some pointers set; the destructor unloads
    // what was opened, and the pointers must not be used.
    bool open() {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xrandr = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xrandr) return false;
        return load(x11, openDisplay, "XOpenDisplay") && load(x11, closeDisplay, "XCloseDisplay") &&
               load(x11, defaultRootWindow, "XDefaultRootWindow") &&
               load(x11, defaultScreen, "XDefaultScreen") && load(x11, defaultDepth, "XDefaultDepth") &&
               load(xrandr, queryExtension, "XRRQueryExtension") &&
               load(xrandr, getScreenInfo, "XRRGetScreenInfo") &&
               load(xrandr, freeScreenConfigInfo, "XRRFreeScreenConfigInfo") &&
               load(xrandr, configSizes, "XRRConfigSizes") && load(xrandr, configRates, "XRRConfigRates") &&
               load(xrandr, configCurrentConfiguration, "XRRConfigCurrentConfiguration") &&
               load(xrandr, configCurrentRate, "XRRConfigCurrentRate") &&
               load(xrandr, setScreenConfigAndRate, "XRRSetScreenConfigAndRate");
    }
    ~RandrLib() {
        // Xrandr builds on X11, so it is let go first.
        if (xrandr) dlclose(xrandr);
        if (x11) dlclose(x11);
    }
};

class RandrDisplayModes : public DisplayModeProvider {
  public:
    explicit RandrDisplayModes(std::unique_ptr<RandrLib> lib, XDisplay* display)
        : L(std::move(lib)),
          D(display),
          Root(L->defaultRootWindow(display)),
          Bits(L->defaultDepth(display, L->defaultScreen(display))) {}
    // The body runs before the members are destroyed, so the library is still loaded when the
    // connection closes.
    ~RandrDisplayModes() override { L->closeDisplay(D); }

    std::vector<DisplayMode> modes() override {
        std::vector<DisplayMode> liste;
        XConfig* c = L->getScreenInfo(D, Root);
        if (!c) return liste;
        int n = 0;
        XScreenSize* groessen = L->configSizes(c, &n);
        for (int i = 0; groessen && i < n; ++i) {
            int raten = 0;
            short* r = L->configRates(c, i, &raten);
            // One entry per pair of size and rate: two sizes with 3 and 1 rates give four entries.
            // Bits is the same in all of them, as it is the depth of the default screen. The
            // arrays belong to c, so the values are copied before c is freed.
            for (int k = 0; r && k < raten; ++k)
                liste.push_back({groessen[i].width, groessen[i].height, Bits, r[k]});
        }
        L->freeScreenConfigInfo(c);
        return liste;
    }
    std::optional<DisplayMode> current() override {
        XConfig* c = L->getScreenInfo(D, Root);
        if (!c) return std::nullopt;
        unsigned short drehung = 0;
        const int index = L->configCurrentConfiguration(c, &drehung);
        int n = 0;
        XScreenSize* groessen = L->configSizes(c, &n);
        std::optional<DisplayMode> m;
        // The index is checked against the list before use; without a matching size the result
        // stays empty.
        if (groessen && index < n)
            m = DisplayMode{groessen[index].width, groessen[index].height, Bits, L->configCurrentRate(c)};
        L->freeScreenConfigInfo(c);
        return m;
    }
    bool test(const DisplayMode& mode) override { return Index(mode) >= 0; }
    bool apply(const DisplayMode& mode) override {
        XConfig* c = L->getScreenInfo(D, Root);
        if (!c) return false;
        unsigned short drehung = 0;
        // Called for the rotation alone, which is passed back unchanged below so that a switch
        // does not turn the picture.
        L->configCurrentConfiguration(c, &drehung);
        const int index = Index(mode);
        // CurrentTime (0): the server takes the request now.
        const bool ok = index >= 0 && L->setScreenConfigAndRate(D, c, Root, index, drehung,
                                                                static_cast<short>(mode.frequency), 0) == 0;
        L->freeScreenConfigInfo(c);
        return ok;
    }

  private:
    // Finds the place in the size list that apply has to send, or -1. The depth must equal the
    // current one, as these calls do not change it. Size and rate must match exactly: with
    // 1920x1080 at 60 and 1280x720 at 60 and 50, asking for 1280x720 at 50 gives 1, and at 75
    // gives -1.
    int Index(const DisplayMode& mode) {
        if (mode.bits != Bits) return -1;
        XConfig* c = L->getScreenInfo(D, Root);
        if (!c) return -1;
        int n = 0, gefunden = -1;
        XScreenSize* groessen = L->configSizes(c, &n);
        for (int i = 0; groessen && i < n && gefunden < 0; ++i) {
            if (groessen[i].width != mode.width || groessen[i].height != mode.height) continue;
            int raten = 0;
            short* r = L->configRates(c, i, &raten);
            for (int k = 0; r && k < raten; ++k)
                if (r[k] == mode.frequency) gefunden = i;
        }
        L->freeScreenConfigInfo(c);
        return gefunden;
    }
    // Declared first because Root and Bits are initialised by calls through L, and members are
    // initialised in the order of declaration.
    std::unique_ptr<RandrLib> L;
    XDisplay* D;
    XWindow Root;
    int Bits;
};

}  // namespace

std::unique_ptr<DisplayModeProvider> makeNullDisplayModes() {
    return std::make_unique<NullDisplayModes>();
}

std::unique_ptr<DisplayModeProvider> makeRandrDisplayModes() {
    // Under Wayland an X server may still answer for older programs, so being able to connect
    // would not show that the GUI runs on X11.
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    auto lib = std::make_unique<RandrLib>();
    if (!lib->open()) return nullptr;
    XDisplay* d = lib->openDisplay(nullptr);
    if (!d) return nullptr;
    int ereignis = 0, fehler = 0;
    // No provider exists yet to close the connection, so it is closed here, while lib is still
    // loaded. The two numbers are required outputs and are not used.
    if (!lib->queryExtension(d, &ereignis, &fehler)) {
        lib->closeDisplay(d);
        return nullptr;
    }
    return std::make_unique<RandrDisplayModes>(std::move(lib), d);
}

std::unique_ptr<DisplayModeProvider> systemDisplayModes() {
    if (auto randr = makeRandrDisplayModes()) return randr;
    return makeNullDisplayModes();
}

}  // namespace platform
