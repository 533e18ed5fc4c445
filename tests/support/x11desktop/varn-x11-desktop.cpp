// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Advertises a desktop on the X server of $DISPLAY as a window manager does,
// without managing any window: _NET_SUPPORTING_WM_CHECK, _NET_SUPPORTED and
// _NET_WORKAREA on the root window, the work area being the screen less the
// panels given, each panel shown as a dark bar above every other window.
//
//     varn-x11-desktop [--panel bottom|top|left|right:PIXELS]...
//
// Prints the work area as "x,y,width,height" once the server has it, then
// stays, so that its windows stay, until it is terminated.

#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rect
{
    int x, y, width, height;
};

struct Panel
{
    std::string side;
    int thickness;
};

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "varn-x11-desktop: %s\n", message.c_str());
    std::exit(2);
}

Panel parsePanel(const std::string &text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        fail("a panel is SIDE:PIXELS, not " + text);
    Panel panel{text.substr(0, colon), std::atoi(text.c_str() + colon + 1)};
    if (panel.side != "bottom" && panel.side != "top" && panel.side != "left" && panel.side != "right")
        fail("a panel's side is bottom, top, left or right, not " + panel.side);
    if (panel.thickness <= 0)
        fail("a panel is at least one pixel thick: " + text);
    return panel;
}

// The panel's bar on the screen, and what it takes from the work area.
Rect takeFrom(Rect &area, const Panel &panel)
{
    const int t = panel.thickness;
    if (t >= (panel.side == "bottom" || panel.side == "top" ? area.height : area.width))
        fail("the panels leave no work area");
    if (panel.side == "bottom") {
        area.height -= t;
        return {area.x, area.y + area.height, area.width, t};
    }
    if (panel.side == "top") {
        area.y += t;
        area.height -= t;
        return {area.x, area.y - t, area.width, t};
    }
    if (panel.side == "left") {
        area.x += t;
        area.width -= t;
        return {area.x - t, area.y, t, area.height};
    }
    area.width -= t;
    return {area.x + area.width, area.y, t, area.height};
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                         &std::free);
    if (!reply)
        fail(std::string("cannot intern the atom ") + name);
    return reply->atom;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<Panel> panels;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--panel") == 0 && i + 1 < argc)
            panels.push_back(parsePanel(argv[++i]));
        else
            fail(std::string("unknown argument ") + argv[i] + "; usage: varn-x11-desktop [--panel SIDE:PIXELS]...");
    }

    // Blocked before anything else, so that a termination that comes early
    // still finds the signal waited for below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        fail("cannot connect to the X server of DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;
    const xcb_window_t root = screen->root;

    const xcb_atom_t supportingWmCheck = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t workAreaAtom = atom(connection, "_NET_WORKAREA");
    const xcb_atom_t wmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8String = atom(connection, "UTF8_STRING");

    // The window that proves a window manager runs, naming itself.
    const xcb_window_t check = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, check, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, supportingWmCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    static const char name[] = "varn-x11-desktop";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, check, wmName, utf8String, 8, sizeof name - 1, name);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, supportingWmCheck, XCB_ATOM_WINDOW, 32, 1, &check);
    // Only what this desktop does: no _NET_ACTIVE_WINDOW, so that clients
    // focus their windows themselves, as they do with no window manager.
    const xcb_atom_t supportedAtoms[] = {supportingWmCheck, workAreaAtom};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, 2, supportedAtoms);

    Rect area{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    for (const Panel &panel : panels) {
        const Rect bar = takeFrom(area, panel);
        const xcb_window_t window = xcb_generate_id(connection);
        const uint32_t values[] = {0x303030, 1}; // XCB_CW_BACK_PIXEL, XCB_CW_OVERRIDE_REDIRECT
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, int16_t(bar.x), int16_t(bar.y), uint16_t(bar.width),
                          uint16_t(bar.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection, window);
    }
    const uint32_t workArea[] = {uint32_t(area.x), uint32_t(area.y), uint32_t(area.width), uint32_t(area.height)};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, workAreaAtom, XCB_ATOM_CARDINAL, 32, 4, workArea);

    // A round trip: everything above has reached the server.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (xcb_connection_has_error(connection))
        fail("the X server refused the desktop's properties");
    std::printf("%d,%d,%d,%d\n", area.x, area.y, area.width, area.height);
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop, &signal);
    xcb_disconnect(connection);
    return 0;
}
