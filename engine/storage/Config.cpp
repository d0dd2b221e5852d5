/*
 * Answers configuration lookups from one JSON object merged from three layers, later ones winning:
 * the defaults file, the optional overrides file and the values set by Override. The first lookup
 * loads the files if Load has not been called, and the getters all go through Find. A value of the
 * wrong type reads as absent from a typed getter.
 */
#include "engine/storage/Config.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AssetFolder.h"
#include "engine/storage/DataFolder.h"

namespace vorrowdun::engine {

namespace {

// The keys of one configuration file, or none when it is missing or broken.
std::optional<ParsedJson> ReadFile(FileSystem& files, const std::filesystem::path& file) {
    // A missing file passes in silence; an unreadable or malformed one is logged.
    if (!files.Exists(file)) return std::nullopt;
    std::string error;
    const auto  text = files.Read(file, &error);
    if (!text) {
        Log::Error("config: " + error);
        return std::nullopt;
    }
    // Not the parser's own message: it quotes the text near the fault, which may be a secret.
    std::string               why;
    std::optional<ParsedJson> json = ParseJson(*text, &why);
    if (!json || !json->is_object()) {
        Log::Error("config: " + file.string() + " is not a JSON object" + (json ? "" : " (" + why + ")") +
                   "; its values are ignored");
        return std::nullopt;
    }
    return json;
}

} // namespace

Config::Config() : folder_(GetService<DataFolder>()) {}

void Config::Load(const std::filesystem::path&                defaults,
                  const std::optional<std::filesystem::path>& overrides) {
    loaded_ = true;
    values_ = ParsedJson::object();
    if (auto base = ReadFile(folder_.Files(), defaults)) values_ = *std::move(base);
    if (overrides) {
        if (auto over = ReadFile(folder_.Files(), *overrides)) {
            // Whole top-level values are replaced: a nested object in the overrides file hides the
            // default one entirely, with no merging inside.
            for (auto& [key, value] : over->items()) values_[key] = std::move(value);
        }
    }
    // Applied last and copied, not moved, so they survive the next Load too.
    for (auto& [key, value] : overrides_.items()) values_[key] = value;
}

void Config::Override(std::string_view key, Json value) {
    ParsedJson parsed(std::move(value));
    overrides_[std::string(key)] = parsed;
    if (loaded_) values_[std::string(key)] = std::move(parsed);
}

const ParsedJson* Config::Find(std::string_view key) const {
    if (!loaded_) {
        // The path arguments are worked out before Load sets loaded_, so if AssetFolder::Path()
        // throws, the next lookup tries again.
        const_cast<Config*>(this)->Load(AssetFolder::Path() / kFileName, folder_.PathOf(kFileName));
    }
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

std::optional<std::string> Config::GetString(std::string_view key) const {
    const ParsedJson* v = Find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<int> Config::GetInt(std::string_view key) const {
    const ParsedJson*      v   = Find(key);
    int                    out = 0;
    json_detail::ReadError ignored;
    if (!v || !json_detail::ReadValue(*v, out, ignored)) return std::nullopt;
    return out;
}

std::optional<bool> Config::GetBool(std::string_view key) const {
    const ParsedJson* v = Find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

// True also for a key whose value is null or of a type the getters reject.
bool Config::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

} // namespace vorrowdun::engine
