// A start of a built program from a test, its standard output and error going to files in a
// folder of logs, its standard input empty; killed if the test ends before it does.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vorrowdun::testing {

class BuiltProgram {
public:
    // The game's program the build placed beside the running test.
    [[nodiscard]] static std::filesystem::path Game();

    BuiltProgram(const std::filesystem::path& program, std::vector<std::string> args,
                 const std::filesystem::path& logs);
    ~BuiltProgram();
    BuiltProgram(const BuiltProgram&)            = delete;
    BuiltProgram& operator=(const BuiltProgram&) = delete;

    // The exit status; 128 + the signal for a program that was killed; -1 when it never ran.
    int                       Wait();
    void                      Kill();
    [[nodiscard]] std::string Out() const;
    [[nodiscard]] std::string Err() const;

private:
    std::filesystem::path out_, err_;
    pid_t                 pid_ = -1;
};

} // namespace vorrowdun::testing
