/*
 * Asks an X11 window manager, by the EWMH _NET_REQUEST_FRAME_EXTENTS request, what frame it will
 * give a window. It gives no answer when built without REFEREE_HAVE_XCB or when the application is
 * not on X11. Otherwise it interns the two atoms and checks that the manager lists the request in
 * _NET_SUPPORTED on the root window. It then sends the request and polls the window's
 * _NET_FRAME_EXTENTS until the property appears or the wait ends.
 */
#include "shell/ui/FrameExtents.h"

#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#if defined(REFEREE_HAVE_XCB)
#include <QElapsedTimer>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

#if defined(REFEREE_HAVE_XCB)
namespace {

// How long to wait for the window manager's answer; openbox answers in about a millisecond.
constexpr int kAnswerWaitMilliseconds = 250;

// xcb allocates each reply with malloc and leaves the freeing to the caller, so replies are held
// with std::free as the deleter.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    // A failed request gives a null reply and so XCB_ATOM_NONE, which AskFrameExtents takes as no
    // answer.
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the running window manager says it answers frame extent requests.
bool AnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    // Reads at most 4096 atoms, since the length argument counts 32-bit units; a request listed
    // beyond that is not seen.
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
            nullptr),
        &std::free);
    if (reply == nullptr || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == request)
            return true;
    return false;
}

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom), once the window manager set it.
std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t extents) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    // Anything other than four 32-bit values, that is 16 bytes, counts as not yet set.
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom.
    // Extents 1, 1, 24, 4 therefore become QMargins(1, 24, 1, 4).
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                    static_cast<int>(sides[1]), static_cast<int>(sides[3]));
}

} // namespace
#endif

std::optional<QMargins> AskFrameExtents([[maybe_unused]] QWidget& window) {
#if defined(REFEREE_HAVE_XCB)
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !AnswersFrameRequests(connection, screen->root, request))
        return std::nullopt;

    // winId creates the native window if the widget has none yet, so the request names a real
    // window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // Sends the request to the root window with the substructure masks, as EWMH client messages to
    // the window manager are sent.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    QElapsedTimer waited;
    waited.start();
    // Blocks the calling thread, reading the property every 2 ms for up to 250 ms; the do-while
    // reads it at least once.
    do {
        if (const auto frame = ReadExtents(connection, id, extents))
            return frame;
        QThread::msleep(2);
    } while (waited.elapsed() < kAnswerWaitMilliseconds);
#endif
    return std::nullopt;
}
