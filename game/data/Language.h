// The holder of the string table: made by the first scene, kept across every scene load, and
// reached by every text lookup through `Language::instance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GlobalLanguage.h"

#include <filesystem>
#include <memory>

namespace vorrowdun {

class Language : public engine::Component {
public:
    // The first holder made; a later one stays alive but never replaces it.
    static engine::Ref<Language> instance;

    // The string table. A scene may set it; otherwise the holder reads `stringTableFile` at
    // creation, and a missing, unreadable or short file stops the game with a clear error.
    std::shared_ptr<const GlobalLanguage> GL;
    std::filesystem::path                 stringTableFile = DefaultStringTableFile();

    // The string table of the registered holder; throws std::logic_error when there is none.
    [[nodiscard]] static const GlobalLanguage& Table();

    [[nodiscard]] static std::filesystem::path DefaultStringTableFile();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
