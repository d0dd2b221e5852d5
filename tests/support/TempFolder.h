// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace vorrowdun::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&)            = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    // Makes this folder the current engine's data folder.
    void UseAsDataFolder() const;
    // Writes `text` to `name` in the folder directly, bypassing the game's storage.
    void Put(const std::string& name, const std::string& text) const;
    // The file's contents; empty when it is missing.
    [[nodiscard]] std::string Get(const std::string& name) const;
    [[nodiscard]] bool        Has(const std::string& name) const;

private:
    std::filesystem::path path_;
};

} // namespace vorrowdun::testing
