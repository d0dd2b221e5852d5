/*
 * Finds the assets folder and remembers it for the process. Use sets it outright; otherwise the
 * first Path() takes the running program's folder and tries the candidates in order. Both guard
 * the remembered path with one lock, which the search helpers do not take, so Path() can call them
 * while holding it.
 */
#include "engine/storage/AssetFolder.h"

#include <mutex>
#include <string>

namespace vorrowdun::engine {

namespace {

std::mutex                           lock;
std::optional<std::filesystem::path> chosen;

} // namespace

std::vector<std::filesystem::path> AssetFolder::Candidates(const std::filesystem::path& programFolder) {
    // From /opt/game/bin the second is /opt/game/share/vorrowdun/assets; the .. is removed in the
    // text alone, without asking the disk.
    return {programFolder / "assets",
            (programFolder / ".." / "share" / "vorrowdun" / "assets").lexically_normal()};
}

bool AssetFolder::Holds(const std::filesystem::path& folder) {
    // With an error code, a missing folder gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_directory(folder / "manifest", ec);
}

std::optional<std::filesystem::path> AssetFolder::Find(const std::filesystem::path& programFolder) {
    for (const std::filesystem::path& candidate : Candidates(programFolder))
        if (Holds(candidate)) return candidate;
    return std::nullopt;
}

std::optional<std::filesystem::path> AssetFolder::ProgramFolder() {
    std::error_code             ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return std::nullopt;
    return self.parent_path();
}

bool AssetFolder::Use(const std::filesystem::path& folder) {
    if (!Holds(folder)) return false;
    std::error_code             ec;
    // Stored absolute so that a later change of working directory does not move it; if that fails,
    // the folder is kept as given.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    const std::scoped_lock      hold(lock);
    chosen = ec ? folder : absolute.lexically_normal();
    return true;
}

std::filesystem::path AssetFolder::Path() {
    const std::scoped_lock hold(lock);
    if (chosen) return *chosen;
    const std::optional<std::filesystem::path> program = ProgramFolder();
    if (!program)
        throw AssetFolderMissing("the game's assets are not found: the program cannot tell where it is; "
                                 "pass --assets DIR");
    // A failed search leaves `chosen` empty, so the next call looks again.
    if ((chosen = Find(*program))) return *chosen;
    std::string tried;
    for (const std::filesystem::path& candidate : Candidates(*program))
        tried += (tried.empty() ? "" : " and ") + candidate.string();
    throw AssetFolderMissing("the game's assets are not found (looked in " + tried + "); pass --assets DIR");
}

} // namespace vorrowdun::engine
