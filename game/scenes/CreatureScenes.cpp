#include "game/scenes/CreatureScenes.h"

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "game/data/AssetNames.h"
#include "game/data/CreatureDatabase.h"
#include "game/world/creatures/AnimalCtrl.h"
#include "game/world/creatures/AnimalCtrl_Bushman.h"
#include "game/world/creatures/AnimalCtrl_Escape.h"
#include "game/world/creatures/AnimalCtrl_FieldBoss.h"
#include "game/world/creatures/CreatureAudioCtrl.h"
#include "game/world/creatures/ExtractSystem.h"
#include "game/world/creatures/MonsterCtrl.h"
#include "game/world/creatures/NPCMngr.h"

#include <algorithm>
#include <string>

namespace vorrowdun {

namespace {

using engine::GameObject;
using Type = Creature::CreatureType;

constexpr const char* kCreatureLayer = "Creature";

// The animals that run away when provoked instead of fighting back: rabbits, squirrels and the
// smaller deer.
constexpr int kRunAway[] = {31, 32, 33, 34, 35, 36, 37, 38, 40};
// Small enough for a ball: chickens, rabbits, squirrels and snakes.
constexpr int kSmall[] = {0, 1, 2, 5, 6, 31, 32, 33, 34, 35, 36};

bool Listed(const int* begin, const int* end, int id) {
    return std::find(begin, end, id) != end;
}

CreatureAudioCtrl::Clip Sound(const char* name) {
    if (const engine::SoundClip* clip = engine::Resources::Sound(name)) return *clip;
    return std::nullopt;
}

// What every creature of a kind sounds like: animals (bosses and warriors among them) and the
// undead (zombies and lured monsters); the bomber's walk is its fuse.
CreatureAudioCtrl::SoundClip SoundsOf(const Creature& row) {
    const bool  undead = row.creatureType == Type::Zombie || row.creatureType == Type::Monster;
    const char* kind   = undead ? "Zombie" : "Animal";
    const auto  clip   = [kind](const char* what) { return Sound((std::string(kind) + "_" + what).c_str()); };
    CreatureAudioCtrl::SoundClip sounds{clip("Walk"), clip("Attack"), clip("Hurt"), clip("Death")};
    if (row.doWide && undead) sounds.walk = Sound("Boomber_Fuse");
    return sounds;
}

// The behaviour of an animal-like creature of `type`.
AnimalCtrl& AddAnimal(GameObject& root, Type type) {
    switch (type) {
    case Type::FieldBoss:
        return root.AddComponent<AnimalCtrl_FieldBoss>();
    case Type::Faction:
        return root.AddComponent<AnimalCtrl_Bushman>();
    case Type::Event:
        return root.AddComponent<AnimalCtrl_Escape>();
    default:
        return root.AddComponent<AnimalCtrl>();
    }
}

// "CreatureOBJ/" + name: the body on the creature layer, tagged "Creature", with its agent and
// behaviour; "Model" with the clips and sounds; "Model/Mesh3D" showing the model; an animal's
// "NextWayPoint"; the thrower's hand at the end of its arm's bones. Made hidden: the population
// gives it its row and place before its first activation.
GameObject& BuildCreature(const Creature& row) {
    const bool  undead = row.creatureType == Type::Zombie || row.creatureType == Type::Monster;
    const bool  boss   = row.creatureType == Type::FieldBoss;
    const bool  small  = Listed(std::begin(kSmall), std::end(kSmall), row.creatureID);
    const float scale  = boss ? 2.0f : (small ? 0.6f : 1.0f);

    GameObject& root = engine::CreateObject(row.creatureName);
    root.SetTag("Creature");
    engine::PhysicsWorld& physics = engine::CurrentPhysics();
    root.SetLayer(physics.Layers().Find(kCreatureLayer).value_or(0));
    if (small)
        root.AddComponent<engine::Collider>(engine::SphereShape(0.35f, {0.0f, 0.35f, 0.0f}));
    else
        root.AddComponent<engine::Collider>(engine::CapsuleShape(
            0.45f * scale, 1.4f * scale, engine::CapsuleAxis::Y, {0.0f, 0.7f * scale, 0.0f}));
    root.AddComponent<engine::NavAgent>();

    CreatureBase* behaviour = nullptr;
    if (undead) {
        behaviour = &root.AddComponent<MonsterCtrl>();
        // Zombies see the player, every structure and the trees the player planted.
        behaviour->targetMask =
            physics.Layers().Mask({"Default", "Structure", "UntargetedStructure", "WarmObject", "Natural"});
    } else {
        AnimalCtrl& animal = AddAnimal(root, row.creatureType);
        animal.runAway     = Listed(std::begin(kRunAway), std::end(kRunAway), row.creatureID);
        animal.targetMask =
            physics.Layers().Mask({"Default", "Structure", "UntargetedStructure", "WarmObject"});
        behaviour = &animal;
        engine::CreateObject("NextWayPoint", &root.GetTransform());
    }
    behaviour->creature = row;

    GameObject&       model    = engine::CreateObject("Model", &root.GetTransform());
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    const bool        bomber   = row.doWide && undead;
    animator.AddClip("Creature/Idle", "Idle");
    animator.AddClip(bomber ? "Creature/BoomberWalk" : "Creature/Walk", "Walk");
    animator.AddClip("Creature/Attack", "Attack");
    animator.AddClip("Creature/Hurt", "Hurt");
    animator.AddClip("Creature/Dead", "Dead");
    animator.SetDefaultState("Idle");
    model.AddComponent<CreatureAudioCtrl>().crtAudio = SoundsOf(row);
    GameObject& mesh = AssetNames::Current().MakeModel(row.creatureModel, "Mesh3D", &model.GetTransform());
    mesh.GetTransform().SetLocalPosition({0.0f, 0.6f * scale, 0.0f});
    mesh.GetTransform().SetLocalScale(engine::Vector3{0.8f, 0.6f, 0.8f} * scale);

    if (row.creatureID == MonsterCtrl::kThrower) {
        engine::Transform* bone = &model.GetTransform();
        for (const char* name : {"Bip01", "Bip01 Pelvis", "Bip01 Spine", "Bip01 Spine1", "Bip01 Neck",
                                 "Bip01 R Clavicle", "Bip01 R UpperArm", "Bip01 R Forearm", "Bip01 R Hand"})
            bone = &engine::CreateObject(name, bone).GetTransform();
        bone->SetLocalPosition({0.4f, 1.2f, 0.0f});
    }
    root.SetActive(false);
    return root;
}

} // namespace

void RegisterCreatureTemplates() {
    for (const Creature& row : CreatureDatabase::Rows())
        engine::RegisterTemplate("CreatureOBJ/" + row.creatureName,
                                 [row]() -> GameObject& { return BuildCreature(row); });
}

GameObject& BuildNPCMngr() {
    GameObject& obj = engine::CreateObject("NPCMngr");
    obj.SetTag("NPCMngr");
    NPCMngr& mngr = obj.AddComponent<NPCMngr>();
    obj.AddComponent<CreatureDatabase>();
    obj.AddComponent<ExtractSystem>();
    mngr.animalParentObj  = engine::CreateObject("Animals", &obj.GetTransform());
    mngr.zombieParentObj  = engine::CreateObject("Zombies", &obj.GetTransform());
    mngr.mobParentObj     = engine::CreateObject("Monsters", &obj.GetTransform());
    mngr.factionParentObj = engine::CreateObject("Warriors", &obj.GetTransform());
    // The hit flash of each material group: animals, rabbits and deer, the undead and warriors.
    mngr.BrightMTLGroup = {engine::Material::Create("Creature_Bright0", engine::Color(1.0f, 0.85f, 0.85f)),
                           engine::Material::Create("Creature_Bright1", engine::Color(1.0f, 0.9f, 0.8f)),
                           engine::Material::Create("Creature_Bright2", engine::Color(0.9f, 1.0f, 0.9f))};
    return obj;
}

} // namespace vorrowdun
