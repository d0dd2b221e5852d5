// The persistent data folder: settings, save slots and every other file the game keeps. One per
// engine; the program points it at its folder at start, tests at a temporary one.
#pragma once

#include "engine/storage/FileSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

class DataFolder {
public:
    DataFolder();

    // Uses `folder` from now on, creating it when missing; on failure the folder stays unset.
    [[nodiscard]] FileResult                                  SetPath(const std::filesystem::path& folder);
    [[nodiscard]] const std::optional<std::filesystem::path>& Path() const { return path_; }

    // Text files by plain file name ("VDSave0.txt"). A name with a folder part, "." or ".." is
    // refused, as is any use before the folder is set.
    [[nodiscard]] bool                       Exists(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> ReadText(std::string_view name,
                                                      std::string*     error = nullptr) const;
    [[nodiscard]] FileResult                 WriteText(std::string_view name, std::string_view text);
    // Moves the file `from` to `to` within the folder, replacing any file named `to`.
    [[nodiscard]] FileResult Rename(std::string_view from, std::string_view to);
    // Where `name` lives in the folder; none for a refused name or while the folder is unset.
    [[nodiscard]] std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    [[nodiscard]] FileSystem& Files() { return *files_; }
    // Tests put a file system here that fails on purpose.
    void SetFileSystem(std::unique_ptr<FileSystem> files) { files_ = std::move(files); }

private:
    // Why `name` cannot be used: the folder is unset or the name is not plain.
    [[nodiscard]] FileResult Refused(std::string_view name) const;

    std::optional<std::filesystem::path> path_;
    std::unique_ptr<FileSystem>          files_;
};

// Reads one environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
[[nodiscard]] std::optional<std::string> ReadEnvironment(const char* name);

// The data folder the program uses: the --data-dir option, else $VORROWDUN_DATA, else
// $XDG_DATA_HOME/vorrowdun (an absolute $XDG_DATA_HOME only), else ~/.local/share/vorrowdun.
// Empty values count as unset. None when not even $HOME is set.
[[nodiscard]] std::optional<std::filesystem::path>
ResolveDataFolder(const std::optional<std::string>& option,
                  const EnvironmentLookup&          environment = ReadEnvironment);

} // namespace vorrowdun::engine
