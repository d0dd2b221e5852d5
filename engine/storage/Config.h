// Configuration: assets/config.json holds the defaults, and a config.json in the data folder
// overrides any of its keys. Values can be secrets (the cipher key texts), so neither the values
// nor the text of a file ever reach the log; only key names and file names do. One per engine
// (GetService<Config>()); it reads its files when first asked.
#pragma once

#include "engine/storage/JsonRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

class DataFolder;

class Config {
public:
    // On the current engine's data folder; nothing is read yet.
    Config();

    // Reads the defaults, then the override when there is one. A file that is missing or broken
    // adds nothing (a broken one is logged); what was loaded before is dropped. Without a call,
    // the first question loads assets/config.json and the data folder's config.json.
    void Load(const std::filesystem::path& defaults, const std::optional<std::filesystem::path>& overrides);

    // None when the key is missing or holds another kind of value.
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
    [[nodiscard]] std::optional<int>         GetInt(std::string_view key) const;
    [[nodiscard]] std::optional<bool>        GetBool(std::string_view key) const;
    [[nodiscard]] bool                       Has(std::string_view key) const;

    // Sets `key` over both files for this engine only; nothing is written, and a later Load
    // keeps it.
    void Override(std::string_view key, Json value);

    static constexpr std::string_view kFileName = "config.json";

private:
    [[nodiscard]] const ParsedJson* Find(std::string_view key) const;

    DataFolder&        folder_;
    mutable bool       loaded_ = false;
    mutable ParsedJson values_    = ParsedJson::object();
    ParsedJson         overrides_ = ParsedJson::object();
};

} // namespace vorrowdun::engine
