#include "game/scenes/StructureScenes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/ChildTriggers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/ModelView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "game/inventory/Purifier.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/Storage.h"
#include "game/scenes/TradeWindowsScene.h"
#include "game/scenes/Widgets.h"
#include "game/world/creatures/Altar.h"
#include "game/world/environment/FogMaskAsset.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/AtkPowerNerfTower.h"
#include "game/world/structures/AtkSpeedNerfTower.h"
#include "game/world/structures/BuffTower.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "game/world/structures/Campfire.h"
#include "game/world/structures/Cannon.h"
#include "game/world/structures/InRange.h"
#include "game/world/structures/Tent.h"
#include "game/world/structures/Trap.h"
#include "game/world/structures/WarmObject.h"
#include "game/world/structures/WatchTower.h"

#include <algorithm>
#include <string>

namespace vorrowdun {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// What a structure's model is besides its look: the range of item ids that use it, its kind, its
// height, its physics layer and what it carries.
enum class Extra : int {
    None,
    Tent,
    Campfire,
    Storage,
    Purifier,
    Toilet,
    Door,
    Wall,
    Tower,
    SkillTower,
    Trap,
    Altar,
    Bank
};

struct StructureBody {
    int         firstId, lastId;
    BuildType   type;
    float       height;
    const char* layer;
    Extra       extra;
};

// clang-format off
constexpr StructureBody kBodies[] = {
//   ids        kind                  height  layer                  carries
    {45,  45,  BuildType::None,      1.2f,   "Structure",           Extra::Tent},
    {46,  46,  BuildType::None,      0.5f,   "WarmObject",          Extra::Campfire},
    {47,  47,  BuildType::None,      1.0f,   "Structure",           Extra::None},
    {48,  48,  BuildType::None,      0.9f,   "Structure",           Extra::Storage},
    {49,  49,  BuildType::None,      1.2f,   "Structure",           Extra::Purifier},
    {50,  50,  BuildType::None,      1.4f,   "Structure",           Extra::Toilet},
    {51,  51,  BuildType::None,      1.6f,   "Structure",           Extra::None},
    {52,  52,  BuildType::None,      1.6f,   "Structure",           Extra::Bank},
    {53,  53,  BuildType::None,      1.6f,   "Structure",           Extra::None},
    {54,  59,  BuildType::Door,      2.0f,   "UntargetedStructure", Extra::Door},
    {60,  65,  BuildType::Wall,      2.0f,   "UntargetedStructure", Extra::Wall},
    {66,  77,  BuildType::Attack,    2.0f,   "Structure",           Extra::Tower},
    {78,  79,  BuildType::NerfTower, 2.2f,   "Structure",           Extra::SkillTower},
    {80,  80,  BuildType::BuffTower, 2.2f,   "Structure",           Extra::SkillTower},
    {81,  81,  BuildType::None,      0.2f,   "Structure",           Extra::Trap},
    {82,  82,  BuildType::None,      1.5f,   "Structure",           Extra::Altar},
    {119, 119, BuildType::None,      0.8f,   "Structure",           Extra::None},
    {120, 125, BuildType::None,      2.5f,   "Structure",           Extra::None},
};
// clang-format on

// The model names of the structure items, by id (the catalogue's keys).
// clang-format off
constexpr struct { int id; const char* name; } kModels[] = {
    {45, "Tent"}, {46, "Campfire"}, {47, "Worktable"}, {48, "Storage"}, {49, "Purifier"}, {50, "Toilet"},
    {51, "Factory"}, {52, "Bank"}, {53, "Laboratory"},
    {54, "Door_Wood"}, {55, "Door_Stone"}, {56, "Door_Iron"}, {57, "Door_Silver"}, {58, "Door_Gold"},
    {59, "Door_Dia"},
    {60, "Wall_Wood"}, {61, "Wall_Stone"}, {62, "Wall_Iron"}, {63, "Wall_Silver"}, {64, "Wall_Gold"},
    {65, "Wall_Dia"},
    {66, "ATower_Wood"}, {67, "ATower_Stone"}, {68, "ATower_Iron"}, {69, "ATower_Silver"}, {70, "ATower_Gold"},
    {71, "ATower_Dia"},
    {72, "Cannon_Wood"}, {73, "Cannon_Stone"}, {74, "Cannon_Iron"}, {75, "Cannon_Silver"}, {76, "Cannon_Gold"},
    {77, "Cannon_Dia"},
    {78, "Tower_SpeedNerf"}, {79, "Tower_PowerNerf"}, {80, "Tower_HPBuff"}, {81, "Trap_Wood"}, {82, "Altar"},
    {119, "Anvil"},
    {120, "TransTower_Step01"}, {121, "TransTower_Step02"}, {122, "TransTower_Step03"},
    {123, "TransTower_Step04"}, {124, "TransTower_Step05"}, {125, "TransTower_Step06"},
};
// clang-format on

// The shooting towers: the first item of each kind shoots the first projectile of its three,
// and every two steps up the materials shoot the next; gold and diamond sound the stronger shot.
struct TowerKind {
    int  firstId, lastId;
    bool cannon;
    int  firstBullet;
};
constexpr TowerKind kTowerKinds[] = {
    {66, 71, false, 0}, // watch towers: Bullet_GuidedA to C
    {72, 77, true, 3},  // cannons: Bullet_CannonA to C
};
constexpr int kStrongTier = 2; // of the three projectile tiers

int LayerNamed(const char* name) {
    return engine::CurrentPhysics().Layers().Find(name).value_or(0);
}

// What a warm object melts: the frozen pools.
engine::LayerMask IceMask() {
    return engine::CurrentPhysics().Layers().Mask({"Ice"});
}

// The light holes a campfire and a torch cut into the night, across.
constexpr float kCampfireLight = 5.0f;
constexpr float kTorchLight    = 8.0f; // twice the torch's reach

// A child showing the model at `path` as it is made: standing on its parent's origin, one cell
// across.
GameObject& Look(std::string name, Transform& parent, const std::string& path) {
    GameObject& obj = engine::CreateObject(std::move(name), &parent);
    engine::ShowModel(obj, path);
    return obj;
}

// An empty child that turns a tower's top and aims its turret, placed and scaled in its parent's
// frame; the tower's model shows them.
GameObject& Pivot(std::string name, Transform& parent, Vector3 position, Vector3 scale) {
    GameObject& obj = engine::CreateObject(std::move(name), &parent);
    obj.GetTransform().SetLocalPosition(position);
    obj.GetTransform().SetLocalScale(scale);
    return obj;
}

// The HP bar over a structure: a world canvas with its gauge, hidden until the structure is hurt.
void HpBar(Transform& root, float height) {
    GameObject& bar = engine::CreateObject("Canvas_HpBar", &root);
    bar.AddComponent<engine::Canvas>(engine::Canvas::Mode::World);
    bar.GetTransform().SetLocalPosition({0.0f, height + 0.4f, 0.0f});
    engine::RectTransform::Of(bar).SetSizeDelta({1.0f, 0.15f});
    engine::Image& fill = Filling("HpGauge", bar.GetTransform()).AddComponent<engine::Image>();
    fill.SetColor(Color(0.85f, 0.2f, 0.2f));
    fill.SetFill(engine::Image::FillMethod::Horizontal);
    fill.SetTouchTarget(false);
    bar.SetActive(false);
}

// The skill towers by item, with the effect each shows while it works.
template <class Kind> SkillTowerBase& AddSkill(GameObject& center, int effectID) {
    Kind& tower         = center.AddComponent<Kind>();
    tower.skillEffectID = effectID;
    return tower;
}

SkillTowerBase& AddSkillKind(int id, GameObject& center) {
    switch (id) {
    case 78:
        return AddSkill<AtkSpeedNerfTower>(center, 8); // MagicZone_Speed
    case 79:
        return AddSkill<AtkPowerNerfTower>(center, 7); // MagicZone_Power
    case 80:
        return AddSkill<BuffTower>(center, 6); // MagicZone_Heal
    default:
        throw std::logic_error("structures: no skill tower kind for " + std::to_string(id));
    }
}

// A defence's trigger: a child of `parent` on the sensor layer `layer`, met by no query.
template <class Shape>
GameObject& Sensor(const char* name, const char* layer, Transform& parent, Vector3 at, Shape shape) {
    GameObject& obj = engine::CreateObject(name, &parent);
    obj.SetLayer(LayerNamed(layer));
    obj.GetTransform().SetLocalPosition(at);
    engine::Collider& trigger = obj.AddComponent<engine::Collider>(shape);
    trigger.SetTrigger(true);
    trigger.SetMetByQueries(false);
    return obj;
}

// A tower's range on its turning top `top`, `height` over the ground: a sphere around the
// tower's foot, sized at start in world units (it undoes the top's scale).
// A skill tower's range hears structures too, a shooting tower's creatures alone.
void AddRange(Transform& top, float height, const char* layer) {
    top.gameObject().AddComponent<engine::ChildTriggers>();
    const Vector3 scale = top.LossyScale();
    GameObject&   range =
        Sensor(kRangePath, layer, top, {0.0f, -height / scale.y, 0.0f}, engine::SphereShape(1.0f));
    range.GetTransform().SetLocalScale({1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z});
}

// The shooting tower on the turning top `center`.
void AddAttackTower(int id, GameObject& center) {
    const auto* kind = std::find_if(std::begin(kTowerKinds), std::end(kTowerKinds),
                                    [id](const TowerKind& k) { return id >= k.firstId && id <= k.lastId; });
    if (kind == std::end(kTowerKinds))
        throw std::logic_error("structures: no tower kind for " + std::to_string(id));
    Transform&       top   = center.GetTransform();
    AttackTowerBase* tower = nullptr;
    if (kind->cannon) {
        engine::Transform* turret = top.Find(Cannon::kTurretPath);
        engine::CreateObject("Muzzle", turret).GetTransform().SetLocalPosition({0.0f, 0.0f, 0.6f});
        tower = &center.AddComponent<Cannon>();
    } else {
        GameObject& gun = engine::CreateObject("TCannon", &top);
        gun.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        engine::CreateObject("Muzzle", &gun.GetTransform())
            .GetTransform()
            .SetLocalPosition({0.0f, 0.0f, 0.4f});
        tower = &center.AddComponent<WatchTower>();
    }
    const int tier     = (id - kind->firstId) / 2;
    tower->bulletID    = kind->firstBullet + tier;
    tower->strongSound = tier >= kStrongTier;
}

GameObject& BuildStructure(int id, const StructureBody& body, const std::string& path) {
    GameObject& root = engine::CreateObject(path.substr(path.find('/') + 1));
    root.SetTag("Structure");
    root.SetLayer(LayerNamed(body.layer));
    Transform& tr = root.GetTransform();
    root.AddComponent<engine::Collider>(
        engine::BoxShape({1.0f, body.height, 1.0f}, {0.0f, body.height * 0.5f, 0.0f}));
    Look("Model", tr, path);
    switch (body.extra) {
    case Extra::Tent:
        root.AddComponent<Tent>();
        break;
    case Extra::Campfire: {
        root.AddComponent<WarmObject>().targetMask  = IceMask();
        root.AddComponent<FogMaskAsset>().lightSize = kCampfireLight;
        // The fire: what lies in it or on the logs is cooked. It reaches past the logs on every
        // side, to where the drop point of a player beside the campfire throws raw meat.
        GameObject& fire = engine::CreateObject("Fire", &tr);
        fire.SetLayer(LayerNamed("WarmObject"));
        engine::Collider& volume =
            fire.AddComponent<engine::Collider>(engine::BoxShape({2.4f, 1.6f, 2.4f}, {0.0f, 0.8f, 0.0f}));
        volume.SetTrigger(true);
        volume.SetMetByQueries(false);
        fire.AddComponent<Campfire>();
        break;
    }
    case Extra::Storage:
        root.AddComponent<Storage>();
        break;
    case Extra::Purifier:
        root.AddComponent<Purifier>();
        break;
    case Extra::Toilet:
        engine::CreateObject("Seat", &tr);
        break; // the toilet's haze rises there
    case Extra::Door: {
        root.AddComponent<engine::NavObstacle>();
        engine::Animator& door = root.AddComponent<engine::Animator>();
        door.AddClip("Structure/DoorOpen", "Open");
        door.AddClip("Structure/DoorClose", "Close");
        break;
    }
    case Extra::Wall:
        root.AddComponent<engine::NavObstacle>();
        break;
    case Extra::Tower:
    case Extra::SkillTower: {
        // The turning top of a tower.
        GameObject& center = Pivot("CenterObj", tr, {0.0f, body.height, 0.0f}, {0.6f, 0.3f, 0.6f});
        Pivot("MovingObj", center.GetTransform(), {0.0f, 0.8f, 0.0f}, {0.5f, 0.5f, 0.5f});
        AddRange(center.GetTransform(), body.height,
                 body.extra == Extra::SkillTower ? "Sensor" : "CreatureSensor");
        if (body.extra == Extra::SkillTower)
            AddSkillKind(id, center);
        else
            AddAttackTower(id, center);
        break;
    }
    case Extra::Trap: {
        // The bite: whatever stands on the trap's plate.
        Sensor("Bite", "CreatureSensor", tr, {}, engine::BoxShape({1.0f, 0.6f, 1.0f}, {0.0f, 0.3f, 0.0f}))
            .AddComponent<Trap>();
        break;
    }
    case Extra::Altar: {
        // The candles burn on top while the altar casts or its boss fights; the beams start
        // above them.
        GameObject& candles = Pivot("CandleObj", tr, {0.0f, body.height, 0.0f}, {0.8f, 0.2f, 0.8f});
        candles.AddComponent<engine::MeshFilter>("box");
        candles.AddComponent<engine::Renderer>().SetMaterial(
            engine::Material::Create("AltarCandles", Color(1.0f, 0.75f, 0.3f)));
        candles.SetActive(false);
        Pivot("EffectPoint", tr, {0.0f, body.height + 0.5f, 0.0f}, Vector3::One());
        root.AddComponent<Altar>();
        break;
    }
    case Extra::Bank:
        AddBankSign(tr, body.height);
        break;
    case Extra::None:
        break;
    }
    HpBar(tr, body.height);
    root.AddComponent<BuildItem>().buildType = body.type;
    return root;
}

const StructureBody& BodyOf(int id) {
    for (const StructureBody& body : kBodies)
        if (id >= body.firstId && id <= body.lastId) return body;
    throw std::logic_error("structures: no body for item " + std::to_string(id));
}

GameObject& BuildSapling() {
    GameObject& root = engine::CreateObject("Plant");
    root.SetTag("TorchPlant");
    root.SetLayer(LayerNamed("Natural"));
    root.AddComponent<engine::Collider>(engine::BoxShape({0.5f, 0.6f, 0.5f}, {0.0f, 0.3f, 0.0f}));
    Look("Model", root.GetTransform(), "ItemOBJ/Plant");
    root.AddComponent<PlantScript>();
    return root;
}

GameObject& BuildTorch() {
    GameObject& root = engine::CreateObject("Torch");
    root.SetTag("TorchPlant");
    root.SetLayer(LayerNamed("WarmObject"));
    root.AddComponent<engine::Collider>(engine::BoxShape({0.4f, 1.2f, 0.4f}, {0.0f, 0.6f, 0.0f}));
    Look("Model", root.GetTransform(), "ItemOBJ/Torch");
    root.AddComponent<WarmObject>().targetMask  = IceMask();
    root.AddComponent<FogMaskAsset>().lightSize = kTorchLight;
    return root;
}

} // namespace

void RegisterStructureTemplates() {
    for (const auto& model : kModels) {
        const std::string path = std::string("ItemOBJ/") + model.name;
        const int         id   = model.id;
        engine::RegisterTemplate(
            path, [path, id]() -> GameObject& { return BuildStructure(id, BodyOf(id), path); });
    }
    engine::RegisterTemplate("ItemOBJ/Plant", BuildSapling);
    engine::RegisterTemplate("ItemOBJ/Torch", BuildTorch);
}

GameObject& BuildBuildMngr(Transform& canvas) {
    GameObject& obj = engine::CreateObject("BuildMngr");
    obj.SetTag("BuildManager");
    BuildMngr& mngr = obj.AddComponent<BuildMngr>();
    obj.AddComponent<PurifierSystem>();
    mngr.buildParentObj = engine::CreateObject("BuildParent", &obj.GetTransform()).GetTransform();
    mngr.plantParentObj = engine::CreateObject("PlantParent", &obj.GetTransform()).GetTransform();
    mngr.torchParentObj = engine::CreateObject("TorchParent", &obj.GetTransform()).GetTransform();
    // The counter under the clock: the load over the maximum, red when the load reaches it.
    GameObject&            counter = engine::CreateObject("ElecPowerText", &canvas);
    engine::RectTransform& rect    = engine::RectTransform::Of(counter);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetSizeDelta({300.0f, 50.0f});
    rect.SetAnchoredPosition({0.0f, -110.0f});
    engine::Text& text = counter.AddComponent<engine::Text>();
    text.SetSize(30.0f);
    engine::Animator& animator = counter.AddComponent<engine::Animator>();
    animator.AddClip("UI/Boing", "Boing");
    animator.AddTrigger("Boing", "Boing");
    mngr.elecPowerText = text;
    mngr.elecTextAni   = animator;
    return obj;
}

} // namespace vorrowdun
