/*
 * Gives the shadow window the X11 queries it needs, over the Qt application's xcb connection;
 * X11() returns that connection only on the xcb platform. Replies are freed through TReply.
 * HasCompositingManager looks for an owner of the compositing selection, unless an answer has been
 * forced. RestackBelow places one window under the other window's top-level ancestor and waits for
 * the server's verdict.
 */
#include "X11Stacking.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
// -1 means ask the server; 0 or 1 is an answer forced through SetCompositingManagerOverride.
int CompositingOverride = -1;

struct TFreeReply {
    // xcb replies and errors are allocated with malloc by the library, so they are released with
    // free, not delete.
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using TReply = std::unique_ptr<T, TFreeReply>;

QNativeInterface::QX11Application* X11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

xcb_atom_t InternAtom(xcb_connection_t* c, const std::string& name)
{
    TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    // A failed request yields XCB_ATOM_NONE, which HasCompositingManager reads as no compositor.
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Climbs from a client window to its ancestor that is a child of the root window.
xcb_window_t TopLevelAncestor(xcb_connection_t* c, xcb_window_t w)
{
    // The climb is bounded at sixteen levels; deeper nesting returns XCB_WINDOW_NONE, as a failed
    // query does.
    for (int depth = 0; depth < 16; ++depth) {
        TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return w;
        w = tree->parent;
    }
    return XCB_WINDOW_NONE;
}
}  // namespace

void SetCompositingManagerOverride(int present) { CompositingOverride = present; }

bool HasCompositingManager(const QWidget*)
{
    if (CompositingOverride >= 0)
        return CompositingOverride != 0;
    auto* x11 = X11();
    if (!x11 || !x11->connection() || !x11->display())
        return false;
    xcb_connection_t* c = x11->connection();
    // The atom is interned once, with the screen number seen on the first call that gets this far;
    // later calls reuse it.
    static const xcb_atom_t selection =
        InternAtom(c, "_NET_WM_CM_S" + std::to_string(DefaultScreen(x11->display())));
    if (selection == XCB_ATOM_NONE)
        return false;
    TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool RestackBelow(QWidget* lower, QWidget* upper)
{
    auto* x11 = X11();
    if (!x11 || !x11->connection() || !lower->testAttribute(Qt::WA_WState_Created)
        || !upper->testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    xcb_connection_t* c = x11->connection();
    const xcb_window_t sibling = TopLevelAncestor(c, static_cast<xcb_window_t>(upper->winId()));
    if (sibling == XCB_WINDOW_NONE)
        return false;
    // The shadow bypasses the window manager, so the request goes straight to the server.
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    // The checked request plus xcb_request_check waits for the server, so a bad sibling comes back
    // here as an error and the function returns false.
    const xcb_void_cookie_t cookie = xcb_configure_window_checked(
        c, static_cast<xcb_window_t>(lower->winId()),
        XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    TReply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    return !error;
}
