// The ground of a level's map: the blocks tagged "DIRT", which a new run may shuffle among their
// places and a loaded run puts back where they were saved; and three values of the level: the
// main camera's background colour, the day music and the level picture. On the object tagged
// "MapMngr" of the map scene.
#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace vorrowdun {

class VDSystem;

class MapMngr : public engine::Component {
public:
    engine::Ref<VDSystem>                        VD;
    bool                                         ShuffleMap = false; // scene data
    std::vector<engine::Ref<engine::GameObject>> mapBlocks;          // every "DIRT" block, in find order
    std::vector<engine::Vector3>                 mapPositions;       // one per block
    engine::Color                                BGColor;            // scene data
    std::optional<engine::SoundClip>             dayTimeSound;       // scene data: the level's day music
    std::string                                  getLevelImage;      // scene data: the level picture

    // Fisher-Yates over the positions.
    void ShufflePositions();
    // A loaded run: the saved positions, when the save holds one per block; otherwise the scene's
    // layout stays (logged).
    void LoadAll();
    void SaveAll();

protected:
    void OnStart() override;

private:
    void PlaceBlocks();
};

} // namespace vorrowdun
