// Scene data of a run: the loading scene (2), the in-game scene (3) added on top of a level's
// map (4 Forest and Easy, 5 Desert, 6 Winter, 7 Lava), and the characters' templates "Actor/"
// + name.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace vorrowdun {

// One level map as the scene holds it.
struct MapSceneData {
    enum class PoolKind : int { Water = 0, Lava = 1 };
    struct Pool {
        PoolKind        kind;
        engine::Vector3 position;
        float           size;   // the pool's side
        float           amount; // its capacity
    };

    int               sceneIndex;
    std::string       name;
    int               mapSize;       // the ground covers -mapSize..mapSize on x and z
    int               blocksPerSide; // square "DIRT" blocks in a row
    engine::Color     background;    // the main camera's
    std::string       dayMusic;      // sound name
    std::string       picture;       // image of "LevelImage"
    std::string       ground;        // the blocks' models: this name + "_A" or "_B"
    std::vector<Pool> pools;
};

// The four maps, by scene index 4..7.
[[nodiscard]] const std::vector<MapSceneData>& MapScenes();

void RegisterRunScenes();
void RegisterActorTemplates();

} // namespace vorrowdun
