/*
 * Registers the first holder created and loads its string table, which Table() then hands to
 * callers.
 */
#include "game/data/Language.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AssetFolder.h"

#include <stdexcept>

namespace vorrowdun {

engine::Ref<Language> Language::instance;

std::filesystem::path Language::DefaultStringTableFile() {
    return engine::AssetFolder::Path() / "text" / "strings.json";
}

const GlobalLanguage& Language::Table() {
    if (!instance || !instance->GL) throw std::logic_error("no string table: the Language holder is missing");
    return *instance->GL;
}

void Language::OnCreate() {
    if (!instance) instance = this;
    engine::KeepAcrossLoads(gameObject());
    // A table set beforehand wins, and the file is not read.
    if (GL) return;
    try {
        GL = std::make_shared<const GlobalLanguage>(GlobalLanguage::LoadFile(stringTableFile));
    } catch (const std::exception& e) {
        // GL stays empty here, so if this is the registered holder, Table() throws when asked
        // before the quit takes effect.
        engine::Log::Error(e.what());
        engine::Engine::Current().RequestQuit();
    }
}

} // namespace vorrowdun
