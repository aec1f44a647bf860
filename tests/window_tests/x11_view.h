// The X server's side of the program's windows, as the window manager sees them: owners,
// frames, mapping and stacking, read with xcb on the connection Qt opened. For the tests that run
// on a real X11 desktop.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace qorvane::window_tests::x11 {

inline xcb_connection_t* X() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
}

inline xcb_window_t Id(const QWidget* window) {
    return static_cast<xcb_window_t>(window->winId());
}

inline xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        X(), xcb_intern_atom(X(), 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A property of 32-bit items (windows, cardinals); empty when the window has none.
inline std::vector<uint32_t> Property(xcb_window_t window, const char* name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        X(), xcb_get_property(X(), 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

inline bool Mapped(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        X(), xcb_get_window_attributes(X(), window), nullptr);
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return mapped;
}

// The window with the frame its window manager drew around it (_NET_FRAME_EXTENTS: left, right,
// top, bottom), in screen coordinates; nothing before it is framed.
inline std::optional<QRect> Frame(xcb_window_t window) {
    const std::vector<uint32_t> extents = Property(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) return std::nullopt;
    xcb_get_geometry_reply_t* size =
        xcb_get_geometry_reply(X(), xcb_get_geometry(X(), window), nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        X(), xcb_translate_coordinates(X(), window, Root(), 0, 0), nullptr);
    std::optional<QRect> frame;
    if (size && at)
        frame = QRect(at->dst_x - int(extents[0]), at->dst_y - int(extents[2]),
                      size->width + int(extents[0] + extents[1]),
                      size->height + int(extents[2] + extents[3]));
    std::free(size);
    std::free(at);
    return frame;
}

// The screen less the panels, as the window manager keeps it.
inline QRect WorkArea() {
    const std::vector<uint32_t> area = Property(Root(), "_NET_WORKAREA");
    if (area.size() >= 4) return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(X())).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

// The window's place in the window manager's stacking order, bottom first; -1 when absent.
inline int StackingPlace(xcb_window_t window) {
    const std::vector<uint32_t> order = Property(Root(), "_NET_CLIENT_LIST_STACKING");
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == window) return int(i);
    return -1;
}

// A request to the window manager about `window` (`type`, with its first two items), as a
// pager or a click would send it.
inline void AskWindowManager(xcb_window_t window, const char* type, uint32_t first,
                             uint32_t second) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(type);
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    xcb_send_event(X(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(X());
}

// What the window manager's close button does: it asks the window manager to close the window
// (on the user's behalf: source 2).
inline void PressCloseBox(xcb_window_t window) {
    AskWindowManager(window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2);
}

// What a click on a window does first: the window manager raises and activates it, asked on the
// user's behalf (source 2) as a pointer click would. Off X11 the program asks itself.
inline void ActivateAsAClick(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        window->activateWindow();
    else
        AskWindowManager(Id(window), "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
}

// Whether a window of the program holds the pointer grabbed, as a drop-down's does while it
// shows: the grab another client asks for is then refused. Off X11, never.
inline bool PointerGrabbed() {
    if (!X()) return false;
    // What the program asked of the server has reached it.
    std::free(xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr));
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    bool grabbed = false;
    if (!xcb_connection_has_error(other)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        auto* reply = xcb_grab_pointer_reply(
            other,
            xcb_grab_pointer(other, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        grabbed = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
        std::free(reply);
    }
    // Its own grab, if it got one, ends with it.
    xcb_disconnect(other);
    return grabbed;
}

// The pointer as a musician moves it: the server takes these as it takes the mouse's own, so they
// reach the window manager's title bars and frames, and its grabs, as a hand on the mouse does.
inline void MovePointer(QPoint global) {
    xcb_test_fake_input(X(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(),
                        static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
    xcb_flush(X());
}
inline void PressPointer(bool down, uint8_t button = 1) {
    xcb_test_fake_input(X(), down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, button,
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(X());
}

// The key that types `symbol` unshifted in the server's keyboard map; 0 where none does.
inline xcb_keycode_t KeyOf(xcb_keysym_t symbol) {
    const xcb_setup_t* setup = xcb_get_setup(X());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        X(), xcb_get_keyboard_mapping(X(), setup->min_keycode, static_cast<uint8_t>(count)),
        nullptr);
    xcb_keycode_t key = 0;
    if (map) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
        for (int i = 0; i < count && key == 0; ++i)
            if (symbols[i * map->keysyms_per_keycode] == symbol)
                key = static_cast<xcb_keycode_t>(setup->min_keycode + i);
    }
    std::free(map);
    return key;
}

// A key as a musician presses it: it goes where the keyboard's focus is, or to a grab of the
// window manager's.
inline void PressKey(xcb_keycode_t key, bool down) {
    xcb_test_fake_input(X(), down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, key, XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    xcb_flush(X());
}

// A window of another program: a plain window on a connection to the server of its own, framed
// by the window manager as any program's is, gone with this object.
class OtherProgramWindow {
  public:
    explicit OtherProgramWindow(QRect at) : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const uint32_t white = screen->white_pixel;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root,
                          static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()),
                          static_cast<uint16_t>(at.width()), static_cast<uint16_t>(at.height()),
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL, &white);
        const char title[] = "Another program";
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, sizeof title - 1, title);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~OtherProgramWindow() { xcb_disconnect(connection_); }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    xcb_window_t Id() const { return window_; }

  private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
};

// A window manager runs on the display (it may still be starting when a test begins).
inline bool WindowManagerRunning() {
    return !Property(Root(), "_NET_SUPPORTING_WM_CHECK").empty();
}

}  // namespace qorvane::window_tests::x11
