// What every fuzz target shares: a launch of the engine on a data folder that lives in memory, so
// that no input ever touches the disk (only the shipped configuration is read, from assets/), and
// a file system whose steps can be made to fail.
#pragma once

#include "engine/core/Core.h"
#include "engine/storage/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vorrowdun::fuzz {

inline const std::filesystem::path kFolder = "/in-memory";

// Files under kFolder live in a map; any other path is the real disk, read only. `failAt` makes
// the step of that number fail (writes, renames and removals are counted together from 1).
class MemoryFiles : public engine::FileSystem {
public:
    std::map<std::filesystem::path, std::string> files;
    int                                          steps  = 0;
    int                                          failAt = 0;

    [[nodiscard]] bool                       Exists(const std::filesystem::path& file) const override;
    [[nodiscard]] std::optional<std::string> Read(const std::filesystem::path& file,
                                                  std::string*                 error) const override;
    [[nodiscard]] engine::FileResult         CreateFolder(const std::filesystem::path&) override;
    [[nodiscard]] engine::FileResult         Rename(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) override;
    [[nodiscard]] engine::FileResult         Remove(const std::filesystem::path& file) override;
    [[nodiscard]] std::vector<std::string>   List(const std::filesystem::path& folder) const override;

    // The file `name` in the folder; empty when there is none.
    [[nodiscard]] std::string Get(std::string_view name) const;
    void                      Put(std::string_view name, std::string text);

protected:
    [[nodiscard]] engine::FileResult WriteNew(const std::filesystem::path& file,
                                              std::string_view             contents) override;

private:
    [[nodiscard]] bool        Fails() { return ++steps == failAt; }
    [[nodiscard]] static bool Inside(const std::filesystem::path& file) {
        return file.parent_path() == kFolder;
    }
};

// One launch of the game on the in-memory folder. The log is kept quiet: the readers log every
// bad input.
struct Launch {
    engine::Engine engine;
    MemoryFiles*   files = nullptr;

    Launch();
    // A later launch on the files an earlier one left.
    explicit Launch(const MemoryFiles& from);
};

// The slot and settings key strings of the shipped configuration.
[[nodiscard]] std::string SlotKey();
[[nodiscard]] std::string SettingsKey();

// Ends the run as a crash would, so that libFuzzer keeps the input: an invariant did not hold.
[[noreturn]] void Broken(const char* what);

} // namespace vorrowdun::fuzz
