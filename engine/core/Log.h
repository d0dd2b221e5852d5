// The engine's debug log: info, warnings and errors go to stderr, or to a capture while a test
// holds one. Secrets are never passed here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

struct Log {
    static void Info(std::string_view line);
    static void Warn(std::string_view line);
    static void Error(std::string_view line);
};

// Records every log line written while it lives ("[warn] ..."), and keeps them off stderr.
// Captures nest: the innermost one receives the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&)            = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
    [[nodiscard]] bool                            Contains(std::string_view part) const;
    [[nodiscard]] int                             Count(std::string_view part) const;
    void                                          Clear() { lines_.clear(); }

private:
    friend struct LogSink;
    std::vector<std::string> lines_;
    LogCapture*              outer_ = nullptr;
};

} // namespace vorrowdun::engine
