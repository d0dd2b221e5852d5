// The whole state of one saved run; one per level, kept by SaveDataMngr and written to its slot
// file as JSON, the field names as keys in the order below. An array that holds none
// (mapPositions, armorID, armorDur before a save) is an empty vector.
#pragma once

#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/save/BuildData.h"
#include "game/core/save/ItemData.h"
#include "game/core/save/ItemDataList.h"
#include "game/core/save/NaturalData.h"
#include "game/core/save/WaterData.h"

#include <tuple>
#include <vector>

namespace vorrowdun {

struct SaveData {
    bool                         saved            = false;
    int                          levelIndex       = -1;
    float                        time             = 0.0f; // run time in seconds
    int                          dayCount         = 1;
    int                          totalCoin        = 0;
    bool                         growBeard        = false;
    int                          nextGrowBeardDay = 0;
    int                          revivalAmount    = 0; // free ad revivals left
    int                          rubyRevivalCount = 0; // sets the next Ruby revival price
    int                          bankLimitType    = 0;
    int                          bankCurAmount    = 0;
    std::vector<engine::Vector3> mapPositions;
    std::vector<WaterData>       waterList;
    int                          specialBoxAmount = 0;
    bool                         fallMeteor       = false;
    std::vector<BuildData>       buildObjs;
    std::vector<NaturalData>     naturalObjs;
    std::vector<NaturalData>     farmObjs;
    std::vector<BuildData>       plantObjs;
    std::vector<engine::Vector3> torchObjPos;
    std::vector<ItemDataList>    storageItemList; // one per storage box, in buildObjs order
    int                          homeIndex  = -1; // index in buildObjs of the home tent
    int                          altarIndex = -1; // index in buildObjs of the boss's altar
    std::vector<int>             armorID;         // chest, shoes
    std::vector<float>           armorDur;
    std::vector<ItemData>        invenItems;
    int                          actorIndex = 0;
    engine::Vector3              playerPos;
    float                        hp         = 0.0f;
    float                        hunger     = 0.0f;
    float                        heat       = 0.0f;
    float                        water      = 0.0f;
    float                        poo        = 0.0f;
    bool                         calledBoss = false;
    engine::Vector3              bossPos;
    float                        timeRemaining = 0.0f; // boss countdown seconds
    bool                         isFactionFlag = false;
    engine::Vector3              factionFlagPos;
    std::vector<NaturalData>     factionIDs;

    // Back to an unsaved run after a game over: the constructor's values, except that the next
    // Ruby revival starts from count 1.
    void Remove();

    bool operator==(const SaveData&) const = default;

    static constexpr auto JsonFields() {
        using engine::Field;
        using S = SaveData;
        return std::tuple{Field("saved", &S::saved),
                          Field("levelIndex", &S::levelIndex),
                          Field("time", &S::time),
                          Field("dayCount", &S::dayCount),
                          Field("totalCoin", &S::totalCoin),
                          Field("growBeard", &S::growBeard),
                          Field("nextGrowBeardDay", &S::nextGrowBeardDay),
                          Field("revivalAmount", &S::revivalAmount),
                          Field("rubyRevivalCount", &S::rubyRevivalCount),
                          Field("bankLimitType", &S::bankLimitType),
                          Field("bankCurAmount", &S::bankCurAmount),
                          Field("mapPositions", &S::mapPositions),
                          Field("waterList", &S::waterList),
                          Field("specialBoxAmount", &S::specialBoxAmount),
                          Field("fallMeteor", &S::fallMeteor),
                          Field("buildObjs", &S::buildObjs),
                          Field("naturalObjs", &S::naturalObjs),
                          Field("farmObjs", &S::farmObjs),
                          Field("plantObjs", &S::plantObjs),
                          Field("torchObjPos", &S::torchObjPos),
                          Field("storageItemList", &S::storageItemList),
                          Field("homeIndex", &S::homeIndex),
                          Field("altarIndex", &S::altarIndex),
                          Field("armorID", &S::armorID),
                          Field("armorDur", &S::armorDur),
                          Field("invenItems", &S::invenItems),
                          Field("actorIndex", &S::actorIndex),
                          Field("playerPos", &S::playerPos),
                          Field("hp", &S::hp),
                          Field("hunger", &S::hunger),
                          Field("heat", &S::heat),
                          Field("water", &S::water),
                          Field("poo", &S::poo),
                          Field("calledBoss", &S::calledBoss),
                          Field("bossPos", &S::bossPos),
                          Field("timeRemaining", &S::timeRemaining),
                          Field("isFactionFlag", &S::isFactionFlag),
                          Field("factionFlagPos", &S::factionFlagPos),
                          Field("factionIDs", &S::factionIDs)};
    }
};

} // namespace vorrowdun
