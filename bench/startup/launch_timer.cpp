// Starts a program and measures it from outside, on the X server of $DISPLAY:
//   launch_timer TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
// Prints "map_ms=<time from fork to the MapNotify of a top-level window titled TITLE>
// cpu_ms=<the processor time its threads had used by then> maxrss_kb=<the program's peak
// resident memory> anon_kb=<its private anonymous memory>". The processor time barely depends
// on what else the machine runs, unlike the time to the mapping.
// After the window is mapped the program runs SETTLE_MS more milliseconds (it paints, loads what
// it loads lazily); then its anonymous memory is read from /proc, it gets SIGTERM, and its peak
// memory comes from wait4(). Exits 1, with a message, when no such window shows within 30 s.

#include <xcb/xcb.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Watches every top-level window created on the screen for its title and its mapping.
class MapWatcher {
public:
    MapWatcher(xcb_connection_t* connection, xcb_window_t root, std::string title)
        : connection_(connection), root_(root), title_(std::move(title)),
          netWmName_(internAtom(connection, "_NET_WM_NAME")),
          utf8String_(internAtom(connection, "UTF8_STRING")) {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    // Handles one event; true once a window with the title is mapped.
    bool handle(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            return created.parent == root_ && watch(created.window);
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            if (changed.atom == XCB_ATOM_WM_NAME || changed.atom == netWmName_) {
                return isMapped(changed.window) && hasTitle(changed.window);
            }
            return false;
        }
        case XCB_MAP_NOTIFY: {
            const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            return watched_.count(mapped.window) && hasTitle(mapped.window);
        }
        default:
            return false;
        }
    }

private:
    // Starts listening to a new window. It may have been named and mapped before we listened.
    bool watch(xcb_window_t window) {
        watched_.insert(window);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        return isMapped(window) && hasTitle(window);
    }

    bool isMapped(xcb_window_t window) const {
        const ReplyPtr<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, window), nullptr),
            &std::free);
        return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    }

    bool hasTitle(xcb_window_t window) const {
        return property(window, netWmName_, utf8String_) == title_ ||
               property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title_;
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const {
        const ReplyPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, name, type, 0, 256), nullptr),
            &std::free);
        if (!reply) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::string title_;
    xcb_atom_t netWmName_;
    xcb_atom_t utf8String_;
    std::set<xcb_window_t> watched_;
};

// The "Anonymous:" total of a process's memory map in KiB (heap, stacks, private data: what it
// does not share with other processes through files and libraries), or -1.
long anonymousKb(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/smaps_rollup";
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "r"),
                                                            &std::fclose);
    char line[256];
    long kb = -1;
    while (file && std::fgets(line, sizeof line, file.get())) {
        if (std::sscanf(line, "Anonymous: %ld kB", &kb) == 1) {
            break;
        }
    }
    return kb;
}

// The processor time in milliseconds that all threads of a process have run so far, from the
// scheduler's nanosecond counts in /proc/<pid>/task/*/schedstat; -1 when it cannot be read.
double cpuMs(pid_t process) {
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    struct CloseDir {
        void operator()(DIR* folder) const { closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseDir> folder(opendir(tasks.c_str()));
    if (!folder) {
        return -1;
    }
    unsigned long long totalNs = 0;
    while (const dirent* task = readdir(folder.get())) {
        if (task->d_name[0] == '.') {
            continue;
        }
        const std::string path = tasks + "/" + task->d_name + "/schedstat";
        std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "r"),
                                                                &std::fclose);
        unsigned long long ns = 0;
        if (file && std::fscanf(file.get(), "%llu", &ns) == 1) {
            totalNs += ns;
        }
    }
    return static_cast<double>(totalNs) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: launch_timer TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int settleMs = std::atoi(argv[2]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "launch_timer: cannot open the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    MapWatcher watcher(connection, root, title);
    const int xFd = xcb_get_file_descriptor(connection);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(xFd);
        execv(argv[3], argv + 3);
        std::perror("launch_timer: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("launch_timer: fork");
        return 1;
    }

    bool mapped = false;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    while (!mapped && Clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection) || waitpid(child, nullptr, WNOHANG) != 0) {
                break;
            }
            // Sleep until the server has something for us, at most 5 ms to recheck the child.
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(xFd, &readable);
            timeval wait{0, 5000};
            select(xFd + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        mapped = watcher.handle(*event);
        std::free(event);
    }
    const double mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpuAtMap = mapped ? cpuMs(child) : -1;

    long anonymous = -1;
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        anonymous = anonymousKb(child);
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);

    if (!mapped) {
        std::fprintf(stderr, "launch_timer: no window titled \"%s\" was mapped\n", title.c_str());
        return 1;
    }
    std::printf("map_ms=%.3f cpu_ms=%.3f maxrss_kb=%ld anon_kb=%ld\n", mapMs, cpuAtMap,
                usage.ru_maxrss, anonymous);
    return 0;
}
