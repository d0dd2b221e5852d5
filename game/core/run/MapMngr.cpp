/*
 * Gathers the map's ground blocks and their places into two lists matched by index, then restores
 * saved places, shuffles them or leaves them alone. Shuffling and loading change only
 * mapPositions, and PlaceBlocks then moves the blocks to match. OnStart has to fill the lists
 * before LoadAll or SaveAll is of use.
 */
#include "game/core/run/MapMngr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"

#include <string>
#include <utility>

namespace vorrowdun {

void MapMngr::OnStart() {
    VD = VDSystem::Find();
    if (engine::Camera* camera = TaggedComponent<engine::Camera>("MainCamera"))
        camera->SetBackground(BGColor);
    mapBlocks.clear();
    mapPositions.clear();
    for (engine::GameObject* block : engine::FindAllWithTag("DIRT")) {
        mapBlocks.emplace_back(block);
        mapPositions.push_back(block->GetTransform().Position());
    }
    // A loaded run is not shuffled, even when its save does not fit.
    if (GameMngr::instance && GameMngr::instance->loadLevel) {
        LoadAll();
    } else if (ShuffleMap) {
        ShufflePositions();
        PlaceBlocks();
    }
}

void MapMngr::ShufflePositions() {
    for (int n = static_cast<int>(mapPositions.size()) - 1; n >= 1; --n) {
        // The upper bound is exclusive: with n = 3, k is 0 to 3, so a place may stay where it is.
        const int k = engine::Random::IntInRange(0, n + 1);
        std::swap(mapPositions[static_cast<std::size_t>(k)], mapPositions[static_cast<std::size_t>(n)]);
    }
}

void MapMngr::PlaceBlocks() {
    for (std::size_t i = 0; i < mapBlocks.size(); ++i)
        if (mapBlocks[i]) mapBlocks[i]->GetTransform().SetPosition(mapPositions[i]);
}

void MapMngr::LoadAll() {
    const std::vector<engine::Vector3>& saved = GameMngr::LevelSaveData().mapPositions;
    // Saved places carry no block identity, only their index, so the counts have to agree.
    if (saved.size() != mapBlocks.size()) {
        engine::Log::Warn("map: the save holds " + std::to_string(saved.size()) + " block places for " +
                          std::to_string(mapBlocks.size()) + " blocks; the map keeps its own layout");
        return;
    }
    mapPositions = saved;
    PlaceBlocks();
}

void MapMngr::SaveAll() {
    GameMngr::LevelSaveData().mapPositions = mapPositions;
}

} // namespace vorrowdun
