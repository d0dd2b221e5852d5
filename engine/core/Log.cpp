/*
 * Formats each line as "[level] text" and routes it through one shared pointer: to the innermost
 * live LogCapture, or to stderr when there is none.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace vorrowdun::engine {

struct LogSink {
    static inline LogCapture* capture = nullptr;

    static void Write(std::string_view level, std::string_view line) {
        std::string text;
        // The 3 covers the two brackets and the space.
        text.reserve(level.size() + line.size() + 3);
        text.append("[").append(level).append("] ").append(line);
        if (capture) {
            capture->lines_.push_back(std::move(text));
        } else {
            std::cerr << text << '\n';
        }
    }
};

void Log::Info(std::string_view line) {
    LogSink::Write("info", line);
}
void Log::Warn(std::string_view line) {
    LogSink::Write("warn", line);
}
void Log::Error(std::string_view line) {
    LogSink::Write("error", line);
}

LogCapture::LogCapture() : outer_(LogSink::capture) {
    LogSink::capture = this;
}
LogCapture::~LogCapture() {
    // Captures must end in reverse order of creation; ending an outer one first would later
    // restore a pointer to it.
    LogSink::capture = outer_;
}

bool LogCapture::Contains(std::string_view part) const {
    return Count(part) > 0;
}

int LogCapture::Count(std::string_view part) const {
    int n = 0;
    // Counts matching lines, not occurrences: a line holding the part twice adds 1.
    for (const std::string& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace vorrowdun::engine
