#include "game/scenes/WorldScenes.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "game/core/player/CameraFollow.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/creatures/BoneExtract.h"
#include "game/world/environment/FogMaskAsset.h"
#include "game/world/environment/FogMaskMngr.h"
#include "game/world/environment/Lava.h"
#include "game/world/environment/LavaWarmObject.h"
#include "game/world/environment/Meteor.h"
#include "game/world/environment/NuclearMissile.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/naturals/FarmScript.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"

#include <memory>
#include <string>

namespace vorrowdun {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kNaturalLayer = 11;
constexpr int kWateredFarm  = 44;
constexpr int kLastFarmStep = 46;
constexpr int kGroundLayer  = 10;

int OverlayLayer() {
    return engine::CurrentPhysics().Layers().Find(kNightOverlayLayer).value_or(0);
}

// A child showing `mesh` in `material`, placed and scaled in its parent's frame.
GameObject& Shape(std::string name, Transform& parent, const std::string& mesh,
                  std::shared_ptr<engine::Material> material, Vector3 position, Vector3 scale) {
    GameObject& obj = engine::CreateObject(std::move(name), &parent);
    obj.GetTransform().SetLocalPosition(position);
    obj.GetTransform().SetLocalScale(scale);
    obj.AddComponent<engine::MeshFilter>(mesh);
    obj.AddComponent<engine::Renderer>().SetMaterial(std::move(material));
    return obj;
}

// ---------------------------------------------------------------- natural objects

// The look and the body of a natural model: its footprint (under one unit, so that the scatter's
// neighbouring rays miss it), its height and the tag the player's swings and the creatures read.
struct NaturalBody {
    const char* name;
    int         naturalID; // the first row that uses the model; the manager sets the real one
    float       width;
    float       height;
    const char* tag;
};

// clang-format off
constexpr NaturalBody kNaturalBodies[] = {
//   model               id  width  height  tag
    {"Tree_Big",         0,  0.8f,  3.0f,   "Vegetation"},
    {"TreeDesert_Big",   1,  0.8f,  3.0f,   "Vegetation"},
    {"TreeWinter_Big",   2,  0.8f,  3.0f,   "Vegetation"},
    {"TreeDark_Big",     3,  0.8f,  3.0f,   "Vegetation"},
    {"Tree_Apple",       4,  0.8f,  2.6f,   "Vegetation"},
    {"BerryBush",        5,  0.8f,  1.0f,   "Vegetation"},
    {"Tree_Small",       6,  0.7f,  2.0f,   "Vegetation"},
    {"TreeDesert_Small", 7,  0.7f,  2.0f,   "Vegetation"},
    {"TreeWinter_Small", 8,  0.7f,  2.0f,   "Vegetation"},
    {"TreeDark_Small",   9,  0.7f,  2.0f,   "Vegetation"},
    {"Cactus",           10, 0.6f,  1.6f,   "Vegetation"},
    {"Cactus_Small",     11, 0.5f,  0.9f,   "Vegetation"},
    {"Rock_Stone",       12, 0.8f,  0.8f,   "Rock"},
    {"Rock_Sand",        13, 0.8f,  0.8f,   "Rock"},
    {"Rock_Coal",        14, 0.8f,  0.8f,   "Rock"},
    {"Rock_Iron",        15, 0.8f,  0.8f,   "Rock"},
    {"Rock_Silver",      16, 0.8f,  0.8f,   "Rock"},
    {"Rock_Gold",        17, 0.8f,  0.8f,   "Rock"},
    {"Rock_Diamond",     18, 0.8f,  0.8f,   "Rock"},
    {"Rock_Green",       19, 0.9f,  1.0f,   "Rock"},
    {"Rock_Red",         20, 0.9f,  1.0f,   "Rock"},
    {"Rock_Yellow",      21, 0.9f,  1.0f,   "Rock"},
    {"Tombstone",        22, 0.7f,  1.0f,   "Rock"},
    {"AnimalSkull",      23, 0.7f,  0.5f,   "Rock"},
    {"AnimalSpine_A",    24, 0.8f,  0.5f,   "Rock"},
    {"AnimalSpine_B",    25, 0.8f,  0.5f,   "Rock"},
    {"Weed",             26, 0.5f,  0.3f,   "Vegetation"},
    {"Weed_Small",       27, 0.4f,  0.2f,   "Vegetation"},
    {"FlowerY",          28, 0.4f,  0.3f,   "Vegetation"},
    {"FlowerO",          29, 0.4f,  0.3f,   "Vegetation"},
    {"FlowerW",          30, 0.4f,  0.3f,   "Vegetation"},
    {"MushroomB",        31, 0.4f,  0.3f,   "Vegetation"},
    {"MushroomP",        32, 0.4f,  0.3f,   "Vegetation"},
    {"Silverbox",        33, 0.8f,  0.8f,   "Vegetation"},
    {"Goldbox",          36, 0.8f,  0.8f,   "Vegetation"},
    {"FactionFlag",      39, 0.6f,  3.0f,   "Vegetation"},
    {"Billboard",        42, 0.9f,  2.0f,   "Vegetation"},
    {"Farm_Step00",      43, 0.9f,  0.2f,   "Vegetation"},
    {"Farm_Step01",      44, 0.9f,  0.2f,   "Vegetation"},
    {"Farm_Step02",      45, 0.9f,  0.3f,   "Vegetation"},
    {"Farm_Step03",      46, 0.9f,  0.4f,   "Vegetation"},
    {"Farm_Strawberry",  47, 0.9f,  0.5f,   "Vegetation"},
    {"Farm_Grape",       48, 0.9f,  0.5f,   "Vegetation"},
    {"Farm_Carrot",      49, 0.9f,  0.5f,   "Vegetation"},
    {"Farm_Banana",      50, 0.9f,  0.5f,   "Vegetation"},
    {"Farm_Pineapple",   51, 0.9f,  0.5f,   "Vegetation"},
    {"Farm_Watermelon",  52, 0.9f,  0.5f,   "Vegetation"},
};
// clang-format on

// The root carries the body and the natural object; its child "Model" stands on the ground and
// shows the model's mesh in the model's own material, shared by every object of the model. A
// composed model is made at its size; a stand-in shape is stretched to the body.
GameObject& BuildNatural(const NaturalBody& body, const std::string& path,
                         std::shared_ptr<engine::Material>& material) {
    const engine::ModelInfo* model = engine::Resources::Model(path);
    const std::string        mesh  = model ? model->mesh : std::string("box");
    if (!material) material = engine::Material::Create(path, model ? model->color : Color::White());
    GameObject& root = engine::CreateObject(body.name);
    root.SetTag(body.tag);
    root.SetLayer(kNaturalLayer);
    root.AddComponent<engine::Collider>(
        engine::BoxShape({body.width, body.height, body.width}, {0.0f, body.height * 0.5f, 0.0f}));
    // The cylinder runs from -1 to 1 and a plane lies flat; the other meshes are unit sized.
    const float meshHeight = mesh == "cylinder" ? 2.0f : 1.0f;
    if (model && model->Composed())
        Shape("Model", root.GetTransform(), mesh, material, {}, engine::Vector3::One());
    else if (mesh == "plane")
        Shape("Model", root.GetTransform(), mesh, material, {0.0f, 0.02f, 0.0f},
              {body.width, 1.0f, body.width});
    else
        Shape("Model", root.GetTransform(), mesh, material, {0.0f, body.height * 0.5f, 0.0f},
              {body.width, body.height / meshHeight, body.width});
    root.AddComponent<NaturalObject>().naturalID = body.naturalID;
    // The watered plot and the two growing steps grow by time; the last ends in a fruit farm.
    if (body.naturalID >= kWateredFarm && body.naturalID <= kLastFarmStep)
        root.AddComponent<FarmScript>().finalFarm = body.naturalID == kLastFarmStep;
    return root;
}

// ---------------------------------------------------------------- the night overlay

// A light hole: a flat disc that cuts its shape out of the darkness, one unit across at scale 1.
GameObject& BuildHole(std::string name, const std::shared_ptr<engine::Material>& material) {
    GameObject& root = engine::CreateObject(std::move(name));
    root.SetLayer(OverlayLayer());
    GameObject& disc =
        Shape("Hole", root.GetTransform(), "cylinder", material, {0.0f, 0.05f, 0.0f}, {1.0f, 0.01f, 1.0f});
    disc.SetLayer(OverlayLayer());
    disc.GetComponent<engine::Renderer>()->SetCutout(true);
    return root;
}

// ---------------------------------------------------------------- pools

// Pools stand 2.6 high as water, reaching 0.85 over the ground so that rays from above meet them
// first; as ice they are 1 high and their top lies 0.05 over the ground, low enough to walk onto.
constexpr float kPoolCenterY = 0.05f - WaterAndIce::kIceHeight * 0.5f;

GameObject& PoolRoot(const MapSceneData::Pool& pool, std::string name, const char* tag) {
    GameObject& obj = engine::CreateObject(std::move(name));
    obj.SetTag(tag);
    obj.GetTransform().SetPosition(pool.position);
    obj.GetTransform().SetLocalScale({pool.size, 1.0f, pool.size});
    obj.AddComponent<engine::Collider>(
        engine::BoxShape({1.0f, WaterAndIce::kWaterHeight, 1.0f}, {0.0f, kPoolCenterY, 0.0f}));
    return obj;
}

// The surface "Height", its full mesh `meshName` and the small one under it, both showing
// `model` (its top at `y` + 0.05, reaching down into the ground as the surface sinks), seen
// through as far as `alpha` says.
void Surface(Transform& height, const char* meshName, const char* littleName, const char* model, float alpha,
             float y) {
    const engine::ModelInfo* info     = engine::Resources::Model(model);
    const auto               material = engine::Material::Create(meshName, Color::White().WithAlpha(alpha));
    const std::string        mesh     = info ? info->mesh : std::string("box");
    GameObject& full = Shape(meshName, height, mesh, material, {0.0f, y, 0.0f}, {1.0f, 0.1f, 1.0f});
    Shape(littleName, full.GetTransform(), mesh, material, {}, {0.5f, 1.0f, 0.5f});
}

void BuildWater(const MapSceneData::Pool& pool, std::size_t i) {
    GameObject& obj = PoolRoot(pool, "Water_" + std::to_string(i), "WATER");
    obj.SetLayer(WaterAndIce::kWaterLayer);
    obj.AddComponent<engine::NavObstacle>();
    WaterAndIce& water = obj.AddComponent<WaterAndIce>();
    water.maxAmount    = pool.amount;
    water.maxHeat      = pool.amount; // a campfire's 3 every 5 s melts a pool of 30 in under a minute
    Transform& height  = engine::CreateObject("Height", &obj.GetTransform()).GetTransform();
    Surface(height, "WaterMesh", "LittleWaterMesh", "Pool/Water", 0.8f, 0.8f);
    Surface(height, "IceMesh", "LittleIceMesh", "Pool/Ice", 1.0f, 0.0f);
}

void BuildLava(const MapSceneData::Pool& pool, std::size_t i) {
    // Lava lies on the ground's layer, where the scooping ray finds it.
    GameObject& obj = PoolRoot(pool, "Lava_" + std::to_string(i), "LAVA");
    obj.SetLayer(kGroundLayer);
    obj.AddComponent<Lava>().maxAmount = pool.amount;
    Transform& height                  = engine::CreateObject("Height", &obj.GetTransform()).GetTransform();
    Surface(height, "LavaMesh", "LittleLavaMesh", "Pool/Lava", 1.0f, 0.8f);
    // The warmth reaches a little past the pool's edge; the lava glows in the night.
    GameObject&       warm = engine::CreateObject("LavaWarm", &obj.GetTransform());
    engine::Collider& volume =
        warm.AddComponent<engine::Collider>(engine::BoxShape({1.3f, 2.0f, 1.3f}, {0.0f, 0.5f, 0.0f}));
    volume.SetTrigger(true);
    warm.AddComponent<LavaWarmObject>().warmPower = 3.0f;
    obj.AddComponent<FogMaskAsset>().lightSize    = pool.size * 1.5f;
}

// ---------------------------------------------------------------- weather

// The ambience each level's table names under "EffectNature/".
constexpr const char* kNatureFx[] = {"NatureFx_Grass", "NatureFx_Desert", "NatureFx_Winter", "NatureFx_Dark"};

// Rain or snow: a loose square of falling pieces around the player, kept at the player's place.
GameObject& BuildFall(const char* name, const char* mesh, Color color, Vector3 piece) {
    GameObject& obj      = engine::CreateObject(name);
    const auto  material = engine::Material::Create(name, color);
    // clang-format off
    constexpr float kPlaces[][3] = {
        {-5.0f, 4.0f, -4.0f}, {-2.0f, 6.0f, -5.0f}, {1.5f, 3.5f, -4.5f}, {4.5f, 5.5f, -3.0f},
        {-4.0f, 2.5f, -1.0f}, {-1.0f, 5.0f, -2.0f}, {2.5f, 2.0f, -1.5f}, {5.0f, 4.5f, 0.5f},
        {-5.5f, 5.5f, 2.0f},  {-2.5f, 3.0f, 1.0f},  {0.5f, 6.5f, 2.5f},  {3.5f, 3.5f, 3.0f},
        {-3.5f, 4.5f, 4.5f},  {-0.5f, 2.5f, 5.0f},  {2.0f, 5.0f, 5.5f},  {5.5f, 2.5f, 4.0f},
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(kPlaces); ++i)
        Shape("Drop_" + std::to_string(i), obj.GetTransform(), mesh, material,
              {kPlaces[i][0], kPlaces[i][1], kPlaces[i][2]}, piece);
    obj.AddComponent<CameraFollow>();
    return obj;
}

} // namespace

void AddStrikeBehaviour(int effectID, GameObject& effect) {
    constexpr int kMeteorEffect  = 40;
    constexpr int kNuclearEffect = 35;
    constexpr int kExtractEffect = 20;
    if (effectID == kExtractEffect) {
        effect.AddComponent<BoneExtract>();
        return;
    }
    if (effectID == kNuclearEffect) {
        Shape(NuclearMissile::kTrailPath, effect.GetTransform(), "cylinder",
              engine::Material::Create("MissileTrail", Color(0.85f, 0.85f, 0.8f)),
              {0.0f, NuclearMissile::kTrailHeight, 0.0f}, {0.3f, 1.2f, 0.3f});
        // The blast reaches creatures, rocks and trees.
        effect.AddComponent<NuclearMissile>().targetMask =
            engine::CurrentPhysics().Layers().Mask({"Creature", "Natural"});
        return;
    }
    if (effectID != kMeteorEffect) return;
    GameObject& rock = Shape("Meteor", effect.GetTransform(), "sphere",
                             engine::Material::Create("Meteor", Color(0.9f, 0.35f, 0.1f)),
                             {0.0f, Meteor::kStartHeight, 0.0f}, {0.8f, 0.8f, 0.8f});
    // It strikes the player and the structures, whichever layer a structure stands on.
    rock.AddComponent<Meteor>().targetMask =
        engine::CurrentPhysics().Layers().Mask({"Default", "Structure", "WarmObject", "UntargetedStructure"});
}

void BuildWeather(GameObject& game) {
    WeatherMngr& weather   = game.AddComponent<WeatherMngr>();
    weather.NatureFxParent = engine::CreateObject("NatureFxParent");
    weather.rainEffectObj =
        BuildFall("RainEffect", "box", Color(0.6f, 0.7f, 0.95f, 0.6f), {0.04f, 0.6f, 0.04f});
    weather.snowEffectObj =
        BuildFall("SnowEffect", "sphere", Color(1.0f, 1.0f, 1.0f, 0.9f), {0.12f, 0.12f, 0.12f});
}

void RegisterWorldTemplates() {
    // The levels' ambience: named places for particles that the scene's drawing leaves out.
    for (const char* fx : kNatureFx) {
        const std::string name = fx;
        engine::RegisterTemplate("EffectNature/" + name,
                                 [name]() -> GameObject& { return engine::CreateObject(name); });
    }
    for (const NaturalBody& body : kNaturalBodies) {
        const std::string path     = std::string("NaturalOBJ/") + body.name;
        auto              material = std::make_shared<std::shared_ptr<engine::Material>>();
        engine::RegisterTemplate(
            path, [body, path, material]() -> GameObject& { return BuildNatural(body, path, *material); });
    }
    auto hole = std::make_shared<std::shared_ptr<engine::Material>>();
    engine::RegisterTemplate(FogMaskMngr::kHoleResource, [hole]() -> GameObject& {
        if (!*hole) *hole = engine::Material::Create("FogMask", Color::White());
        return BuildHole(FogMaskMngr::kHoleResource, *hole);
    });
}

GameObject& BuildNaturalMngr() {
    GameObject&  obj  = engine::CreateObject("NaturalMngr");
    NaturalMngr& mngr = obj.AddComponent<NaturalMngr>();
    obj.AddComponent<NaturalDatabase>();
    Transform& t = obj.GetTransform();
    for (auto [parent, name] : {std::pair{&mngr.treeParentObj, "TreeParent"},
                                {&mngr.farmParentObj, "FarmParent"},
                                {&mngr.rockParentObj, "RockParent"},
                                {&mngr.meteorParentObj, "MeteorParent"},
                                {&mngr.boxParentObj, "BoxParent"}})
        *parent = engine::CreateObject(name, &t).GetTransform();
    // Both probes stand 5 over the ground: their 6-unit rays reach the blocks' tops.
    for (auto [probe, name] :
         {std::pair{&mngr.treeAreaCheck, "TreeAreaCheck"}, {&mngr.rockAreaCheck, "RockAreaCheck"}}) {
        Transform& p = engine::CreateObject(name, &t).GetTransform();
        p.SetLocalPosition({0.0f, 5.0f, 0.0f});
        *probe = p;
    }
    mngr.naturalOriMTL = engine::Material::Create("NaturalOri", Color::White());
    // The models' colours are in their meshes: the flash brightens them.
    mngr.naturalBrightMTL = engine::Material::Create("NaturalBright", Color(1.8f, 1.8f, 1.5f));
    return obj;
}

void BuildNightOverlay(Vector3 cameraPlace) {
    GameObject& obj = engine::CreateObject("FogMaskManager");
    obj.SetTag("FogMaskManager");
    FogMaskMngr& fog   = obj.AddComponent<FogMaskMngr>();
    const int    layer = OverlayLayer();

    // The overlay's view keeps the main camera's place from the player, as the main camera does.
    GameObject& view = engine::CreateObject("FogView");
    view.GetTransform().SetPosition(cameraPlace);
    view.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    view.AddComponent<CameraFollow>();
    GameObject&     cameraObj = engine::CreateObject("FogPlaneCamera", &view.GetTransform());
    engine::Camera& camera    = cameraObj.AddComponent<engine::Camera>();
    camera.SetClear(engine::Camera::ClearMode::DepthOnly);
    camera.SetDepth(1.0f);
    camera.SetCullingMask(engine::LayerBit(layer));
    fog.fogCamera      = camera;
    fog.fogPlaneCamera = cameraObj;
    // The dark plane across the whole view, just in front of the camera.
    GameObject& plane = Shape("FogPlane", view.GetTransform(), "plane",
                              engine::Material::Create("FogPlane", Color(0.0f, 0.0f, 0.0f, 0.0f)),
                              {0.0f, 0.0f, 1.0f}, {4.0f, 1.0f, 4.0f});
    plane.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    plane.SetLayer(layer);
    fog.fogPlane = plane;
    // The player's hole follows the player; it is as wide as the player sees.
    GameObject& player = BuildHole("PlayerFogMask", engine::Material::Create("PlayerFogMask"));
    player.GetTransform().SetLocalScale({3.0f, 1.0f, 3.0f});
    player.AddComponent<CameraFollow>();
    fog.playerFogMask = player;
}

void BuildPools(const std::vector<MapSceneData::Pool>& pools) {
    for (std::size_t i = 0; i < pools.size(); ++i) {
        if (pools[i].kind == MapSceneData::PoolKind::Water)
            BuildWater(pools[i], i);
        else
            BuildLava(pools[i], i);
    }
}

} // namespace vorrowdun
