/*
 * Puts one of our windows below another program's window, over the xcb connection Qt already
 * holds. The foreign window is looked up first; then a message to the root window asks the window
 * manager to restack, or, where none is found, the window is configured directly. Done means that
 * the request was sent: no answer to it is awaited.
 */
#include "platform/windoworder.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace platform {

#if QT_CONFIG(xcb)
namespace {

// Waits for the server's answer. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE means that the request itself failed. The caller of xcb owns the reply and must
// free it.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// For an unknown window the server sends an error in place of a reply, so a null reply means the
// window is gone.
bool FensterDa(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool da = r != nullptr;
    std::free(r);
    return da;
}

// A window manager that follows the desktop standard names its check window on the root.
bool FensterManagerDa(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t pruef = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (pruef == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, pruef, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // One 32-bit window id is 4 bytes long; a property that is not set still gives a reply, but
    // with length 0.
    const bool da = r && xcb_get_property_value_length(r) >= 4;
    std::free(r);
    return da;
}

}  // namespace
#endif

WindowOrder placeBehind(QWidget& window, std::int64_t other) {
#if QT_CONFIG(xcb)
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return WindowOrder::NotSupported;
    xcb_connection_t* c = x11->connection();
    const auto fremd = static_cast<xcb_window_t>(other);
    if (other <= 0 || !FensterDa(c, fremd)) return WindowOrder::NoSuchWindow;
    // A child widget may be passed, as window() climbs to its top-level widget; winId() creates
    // the native window if there is none yet.
    const auto eigen = static_cast<xcb_window_t>(window.window()->winId());
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (FensterManagerDa(c, root)) {
        // The window manager owns the frames: it is asked to restack (source 2: a pager-like
        // request, which managers honour without focus rules).
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = eigen;
        e.type = Atom(c, "_NET_RESTACK_WINDOW");
        e.data.data32[0] = 2;
        e.data.data32[1] = fremd;
        e.data.data32[2] = XCB_STACK_MODE_BELOW;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    } else {
        // The values must stand in the order of their mask bits: the sibling first, then the stack
        // mode.
        const std::uint32_t werte[] = {fremd, XCB_STACK_MODE_BELOW};
        xcb_configure_window(c, eigen, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, werte);
    }
    // xcb buffers requests, so without the flush this one could wait in the program unsent.
    xcb_flush(c);
    return WindowOrder::Done;
#else
    (void)window;
    (void)other;
    return WindowOrder::NotSupported;
#endif
}

}  // namespace platform
