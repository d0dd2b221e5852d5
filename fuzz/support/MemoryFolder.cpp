/*
 * Gives the fuzz targets a disk made of a map, put under the engine's data folder before its path
 * is set. Existence checks and reads outside that folder go to the base file system, while writes,
 * renames and removals work on the map alone. Those three share one step counter: with failAt at
 * 2, a write followed by a rename stores its file, then the rename fails.
 */
#include "support/MemoryFolder.h"

#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vorrowdun::fuzz {

namespace fs = std::filesystem;

bool MemoryFiles::Exists(const fs::path& file) const {
    return Inside(file) ? files.contains(file) : FileSystem::Exists(file);
}

std::optional<std::string> MemoryFiles::Read(const fs::path& file, std::string* error) const {
    if (!Inside(file)) return FileSystem::Read(file, error);
    const auto it = files.find(file);
    if (it == files.end()) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    return it->second;
}

engine::FileResult MemoryFiles::CreateFolder(const fs::path&) {
    return engine::FileResult::Success();
}

engine::FileResult MemoryFiles::Rename(const fs::path& from, const fs::path& to) {
    const auto it = files.find(from);
    if (it == files.end()) return engine::FileResult::Failure("no such file", ENOENT);
    // A missing source has already returned, so it uses up no step number.
    if (Fails()) return engine::FileResult::Failure("injected rename failure", EIO);
    // Erasing before storing keeps a rename onto the same name from deleting the file. An existing
    // target is overwritten.
    std::string text = std::move(it->second);
    files.erase(it);
    files[to] = std::move(text);
    return engine::FileResult::Success();
}

engine::FileResult MemoryFiles::Remove(const fs::path& file) {
    if (!files.contains(file)) return engine::FileResult::Failure("no such file", ENOENT);
    if (Fails()) return engine::FileResult::Failure("injected removal failure", EIO);
    files.erase(file);
    return engine::FileResult::Success();
}

std::vector<std::string> MemoryFiles::List(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& [file, text] : files)
        if (file.parent_path() == folder) names.push_back(file.filename().string());
    return names;
}

engine::FileResult MemoryFiles::WriteNew(const fs::path& file, std::string_view contents) {
    if (files.contains(file)) return engine::FileResult::Failure("exists", EEXIST);
    if (Fails()) {
        // The half is rounded down, so 5 bytes leave 2 under the name and the caller has a partial
        // file to clean up.
        files[file] = std::string(contents.substr(0, contents.size() / 2)); // as a full disk leaves it
        return engine::FileResult::Failure("injected write failure", ENOSPC);
    }
    files[file] = std::string(contents);
    return engine::FileResult::Success();
}

std::string MemoryFiles::Get(std::string_view name) const {
    const auto it = files.find(kFolder / std::string(name));
    return it == files.end() ? std::string() : it->second;
}

void MemoryFiles::Put(std::string_view name, std::string text) {
    // Bypasses the step counter, so planting a file cannot fail or shift which later step does.
    files[kFolder / std::string(name)] = std::move(text);
}

Launch::Launch() {
    static engine::LogCapture quiet;
    quiet.Clear();
    auto owned = std::make_unique<MemoryFiles>();
    files      = owned.get();
    auto& data = engine::GetService<engine::DataFolder>();
    // Ownership moves to the data folder here; files stays a plain pointer, valid only while that
    // owner keeps the object.
    data.SetFileSystem(std::move(owned));
    if (!data.SetPath(kFolder)) Broken("the in-memory folder cannot be set");
}

Launch::Launch(const MemoryFiles& from) : Launch() {
    // Only the map is carried over. The new failAt stays 0, so the earlier launch's injected
    // failure does not repeat.
    files->files = from.files;
}

std::string SlotKey() {
    return engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName).value();
}

std::string SettingsKey() {
    return engine::GetService<engine::Config>().GetString(SecretPlayerPrefs::kKeyConfigName).value();
}

void Broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

} // namespace vorrowdun::fuzz
