/*
 * Starts a program with posix_spawn, sends its output to two files and collects its exit status.
 * pid_ carries the state: above zero while a child is still to be waited for, -1 otherwise. Out
 * and Err read the files as they stand, so the full text is there only after Wait.
 */
#include "support/BuiltProgram.h"

#include "engine/storage/AssetFolder.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace vorrowdun::testing {

namespace {

std::string Text(const std::filesystem::path& file) {
    std::ifstream      in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::filesystem::path BuiltProgram::Game() {
    return engine::AssetFolder::ProgramFolder().value() / "vorrowdun";
}

BuiltProgram::BuiltProgram(const std::filesystem::path& program, std::vector<std::string> args,
                           const std::filesystem::path& logs)
    : out_(logs / "out.txt"), err_(logs / "err.txt") {
    std::filesystem::create_directories(logs);
    // Inserted before the loop below takes pointers into the strings, since a later insertion
    // could move them.
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed start leaves -1, so Wait returns at once and the destructor kills nothing.
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
}

BuiltProgram::~BuiltProgram() {
    if (pid_ > 0) Kill();
}

int BuiltProgram::Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    // Cleared once the child is reaped, since the system may give its number to another process.
    pid_ = -1;
    // A program ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void BuiltProgram::Kill() {
    ::kill(pid_, SIGKILL);
    (void)Wait();
}

std::string BuiltProgram::Out() const {
    return Text(out_);
}

std::string BuiltProgram::Err() const {
    return Text(err_);
}

} // namespace vorrowdun::testing
