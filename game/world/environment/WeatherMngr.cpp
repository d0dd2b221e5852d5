#include "game/world/environment/WeatherMngr.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"

#include <string>

namespace vorrowdun {

void WeatherMngr::OnCreate() {
    VD = FindTagged<VDSystem>("GameManager");
}

void WeatherMngr::OnStart() {
    waterScripts.clear();
    for (engine::GameObject* pool : engine::FindAllWithTag("WATER"))
        if (WaterAndIce* water = pool->GetComponent<WaterAndIce>()) waterScripts.emplace_back(water);
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

void WeatherMngr::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    data.waterList.clear();
    for (const auto& water : waterScripts)
        if (water) data.waterList.emplace_back(water->curAmount, water->freeze);
    data.fallMeteor = fallMeteor;
}

void WeatherMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    if (data.waterList.size() != waterScripts.size())
        engine::Log::Warn("weather: the save holds " + std::to_string(data.waterList.size()) +
                          " water pools and the map " + std::to_string(waterScripts.size()) +
                          "; the pools beyond the shorter list stay full");
    for (std::size_t i = 0; i < waterScripts.size() && i < data.waterList.size(); ++i)
        if (waterScripts[i])
            waterScripts[i]->ForceSetWater(data.waterList[i].amount, data.waterList[i].freeze);
    fallMeteor = data.fallMeteor;
}

} // namespace vorrowdun
