// The folder of the files the game ships with (the resource manifest, the string table, the
// default configuration). The program finds it at run time, never through a path built in: the
// folder it was told (--assets DIR), else assets/ beside its own file, else
// ../share/vorrowdun/assets from there (the layout an install makes). One per process.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vorrowdun::engine {

// No assets folder where the program looked; what() names the places.
class AssetFolderMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetFolder {
public:
    // The folder, found on first use; throws AssetFolderMissing when there is none.
    [[nodiscard]] static std::filesystem::path Path();
    // Uses `folder` from now on; false, changing nothing, when it does not hold the assets.
    [[nodiscard]] static bool Use(const std::filesystem::path& folder);

    // Where a program in `programFolder` looks, in order.
    [[nodiscard]] static std::vector<std::filesystem::path>
    Candidates(const std::filesystem::path& programFolder);
    // The first candidate that holds the assets.
    [[nodiscard]] static std::optional<std::filesystem::path>
    Find(const std::filesystem::path& programFolder);
    // Whether `folder` holds the assets (their manifest folder).
    [[nodiscard]] static bool Holds(const std::filesystem::path& folder);
    // The folder of the running program's own file; none when the system does not say.
    [[nodiscard]] static std::optional<std::filesystem::path> ProgramFolder();
};

} // namespace vorrowdun::engine
