// An X server of our own for the window tests: Xvfb with one 1920 x 1080 screen, drawn by Mesa's
// software renderer, started on first use and stopped when the test program ends (or dies).
// Starting it points DISPLAY at it and sends the tests' audio to SDL's silent driver.
#pragma once

#include <string>
#include <sys/types.h>

namespace vorrowdun::testing {

class VirtualDisplay {
public:
    // The test program's display; std::runtime_error when Xvfb cannot be started.
    static VirtualDisplay& Shared();

    [[nodiscard]] const std::string& Name() const { return name_; } // ":N"

    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&)            = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    VirtualDisplay();

    pid_t       pid_ = -1;
    std::string name_;
};

} // namespace vorrowdun::testing
