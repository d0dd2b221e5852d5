#include "engine/storage/DataFolder.h"

#include <cstdlib>

namespace vorrowdun::engine {

namespace {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

DataFolder::DataFolder() : files_(std::make_unique<FileSystem>()) {}

FileResult DataFolder::SetPath(const std::filesystem::path& folder) {
    path_.reset();
    FileResult made = files_->CreateFolder(folder);
    if (made) path_ = folder;
    return made;
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
    if (!path_ || !IsPlainFileName(name)) return std::nullopt;
    return *path_ / std::filesystem::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    const auto file = PathOf(name);
    return file && files_->Exists(*file);
}

FileResult DataFolder::Refused(std::string_view name) const {
    return FileResult::Failure(path_ ? "not a plain file name: " + std::string(name)
                                     : "no data folder is set");
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::string* error) const {
    const auto file = PathOf(name);
    if (!file) {
        if (error) *error = Refused(name).error;
        return std::nullopt;
    }
    return files_->Read(*file, error);
}

FileResult DataFolder::WriteText(std::string_view name, std::string_view text) {
    const auto file = PathOf(name);
    if (!file) return Refused(name);
    return files_->Replace(*file, text);
}

FileResult DataFolder::Rename(std::string_view from, std::string_view to) {
    const auto source = PathOf(from);
    if (!source) return Refused(from);
    const auto target = PathOf(to);
    if (!target) return Refused(to);
    return files_->Rename(*source, *target);
}

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::string>& option,
                                                       const EnvironmentLookup&          environment) {
    const auto set = [&](const char* name) -> std::optional<std::string> {
        auto value = environment(name);
        if (value && value->empty()) value.reset();
        return value;
    };
    if (option && !option->empty()) return std::filesystem::path(*option);
    if (const auto dir = set("VORROWDUN_DATA")) return std::filesystem::path(*dir);
    if (const auto xdg = set("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "vorrowdun";
    }
    if (const auto home = set("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "vorrowdun";
    return std::nullopt;
}

} // namespace vorrowdun::engine
