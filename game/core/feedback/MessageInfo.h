// One row of the notice table: a notice id, its kind (0 success, 1 error, 2 warning: the sound
// and icon it comes with), its text in the run's language and the width added to its frame.
#pragma once

#include <string>

namespace vorrowdun {

struct MessageInfo {
    int         ID      = 0;
    int         soundID = 0;
    std::string message;
    float       length = 0.0f; // 0 = the frame's plain width

    MessageInfo(int id, int sound, std::string text, float len)
        : ID(id), soundID(sound), message(std::move(text)), length(len) {}
};

} // namespace vorrowdun
