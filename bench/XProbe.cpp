// Watches a program's window from outside, through the X server, for the benchmarks:
//   xprobe startup PROGRAM [ARG...]   ms from exec to the first frame showing the display
//                                     (lime digits, or a red or maroon panel);
//                                     prints "<ms> <pid>" and leaves the program running
//   xprobe red PID                    sends Ctrl+S to the window of PID and prints the ms
//                                     until its panel first shows red or maroon
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads up to 4096 items of a window property. The result is empty when the call fails, the
// property is missing or its items are not of format 32.
std::vector<unsigned long> Property(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands items of format 32 back as an array of unsigned long, even where that type
        // has 64 bits, so they must be read at that width.
        const auto* items = reinterpret_cast<unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Freed whatever the format was, since Xlib allocates the data for its caller.
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

// Searches the window list that the window manager keeps on the root window for one whose
// _NET_WM_PID is this process. None when no listed window carries the pid, which is normal while a
// program is still starting.
Window WindowOf(Display* display, pid_t pid) {
    for (const unsigned long window :
         Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST")) {
        const auto owner = Property(display, window, "_NET_WM_PID");
        if (!owner.empty() && owner.front() == static_cast<unsigned long>(pid)) {
            return window;
        }
    }
    return None;
}

// Whether the window shows a pixel of one of the colours (0xRRGGBB).
bool Shows(Display* display, Window window, std::initializer_list<unsigned long> colours) {
    XWindowAttributes attributes;
    // XGetImage on a window that is not viewable raises an X error, and Xlib's default handler
    // ends the program on one.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool found = false;
    // Looks at every second pixel of every second row, a quarter of the window, and stops at the
    // first match. A colour that shows only on odd rows or columns is not seen.
    for (int y = 0; y < image->height && !found; y += 2) {
        for (int x = 0; x < image->width && !found; x += 2) {
            // The mask drops what a 32-bit pixel holds above its 24 colour bits, such as alpha.
            const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
            for (const unsigned long colour : colours) {
                found = found || pixel == colour;
            }
        }
    }
    XDestroyImage(image);
    return found;
}

void Pause() {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
}

// Polls for the window and then for its colours. The clock starts before fork, so the result
// includes it, and is no finer than one pause plus one look at the window.
int Startup(Display* display, char** program) {
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The array is the tail of argv and so ends in the null pointer that execv needs. execv
        // returns only on failure.
        execv(program[0], program);
        // Unlike exit, this does not flush the output buffers the child copied from its parent.
        _exit(127);
    }
    Window window = None;
    while (MillisecondsSince(start) < 20000) {
        // Once found, the window is kept, and later rounds only look at its pixels.
        if (window == None) {
            window = WindowOf(display, child);
        }
        if (window != None && Shows(display, window, {0x00FF00, 0xFF0000, 0x800000})) {
            std::printf("%.1f %d\n", MillisecondsSince(start), child);
            return 0;
        }
        Pause();
    }
    std::fprintf(stderr, "no painted window within 20 s\n");
    return 1;
}

// Types the keys through XTest and polls the window for the colours. The server delivers such keys
// to the window that has the focus, so the window of the pid must have it beforehand. A panel that
// is already red or maroon ends the wait at the first look.
int RedLatency(Display* display, pid_t pid) {
    const Window window = WindowOf(display, pid);
    if (window == None) {
        std::fprintf(stderr, "no window for pid %d\n", pid);
        return 1;
    }
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode s = XKeysymToKeycode(display, XK_s);
    const Clock::time_point start = Clock::now();
    // Control goes down before S and up after it, so that the program receives Ctrl+S.
    XTestFakeKeyEvent(display, control, True, 0);
    XTestFakeKeyEvent(display, s, True, 0);
    XTestFakeKeyEvent(display, s, False, 0);
    XTestFakeKeyEvent(display, control, False, 0);
    XFlush(display);
    while (MillisecondsSince(start) < 60000) {
        if (Shows(display, window, {0xFF0000, 0x800000})) {
            std::printf("%.1f\n", MillisecondsSince(start));
            return 0;
        }
        Pause();
    }
    std::fprintf(stderr, "no red within 60 s\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || argc < 3) {
        std::fprintf(stderr, "usage: xprobe startup PROGRAM [ARG...] | xprobe red PID\n");
        return 2;
    }
    if (std::strcmp(argv[1], "startup") == 0) {
        return Startup(display, argv + 2);
    }
    return RedLatency(display, static_cast<pid_t>(std::atoi(argv[2])));
}
