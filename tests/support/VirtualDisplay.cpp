/*
 * Forks an Xvfb child, reads the display number it picks from a pipe, then sets this process's
 * environment to match. Shared() does so once through a function-local static; if the constructor
 * throws, the next call tries again. Call it before SDL picks its video driver, since the
 * variables are set only here.
 */
#include "support/VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorrowdun::testing {

namespace {

constexpr int kStartMillis = 10000; // a loaded CI machine can be slow to start it

} // namespace

VirtualDisplay& VirtualDisplay::Shared() {
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("virtual display: no pipe");
    const pid_t parent = getpid();
    pid_               = fork();
    if (pid_ < 0) throw std::runtime_error("virtual display: cannot fork");
    if (pid_ == 0) {
        // The server goes with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come, so the child
        // checks for a changed parent itself.
        if (getppid() != parent) _exit(1);
        const int out   = dup(fds[1]); // without close-on-exec: the server writes its number here
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        const std::string fd = std::to_string(out);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 once the child exits, rather than waiting
    // out the timeout.
    close(fds[1]);
    std::string number;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The timeout applies to each byte, not to the whole number.
        if (poll(&p, 1, kStartMillis) <= 0) break;
        char      c = 0;
        const int n = static_cast<int>(read(fds[0], &c, 1));
        if (n <= 0 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // The destructor doesn't run when the constructor throws, so the child is stopped and
        // reaped here.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error("virtual display: Xvfb did not start (is the xvfb package installed?)");
    }
    // Output "99" and a newline gives ":99".
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace vorrowdun::testing
