// One of the player character's remarks: its index, its text in the run's language and the
// width of the bubble's box for it.
#pragma once

#include <string>

namespace vorrowdun {

struct SpeechInfo {
    int         ID = 0;
    std::string message;
    float       length = 0.0f; // the box width, in interface units

    SpeechInfo(int id, std::string text, float len) : ID(id), message(std::move(text)), length(len) {}
};

} // namespace vorrowdun
