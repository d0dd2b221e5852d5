#include "game/scenes/FeedbackScene.h"

#include "engine/audio/Speaker.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/FollowTarget.h"
#include "game/core/feedback/LifeTime.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/feedback/ObjectPool.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/structures/Bullet_Guide.h"
#include "game/world/structures/Bullet_Straight.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using engine::Color;

// How an effect ends.
enum class Ending : int {
    Timed      = 0, // hides itself after its life time
    Held       = 1, // the caller that holds it hides it
    Follows    = 2, // held, and follows what it was asked for on
    Projectile = 3, // flies to its target and hides itself on contact or out of range (below)
    Strike     = 4, // the strike or lure behaviour the world adds hides it
};

struct EffectTemplate {
    int    id;
    Ending ending;
    float  lifeTime; // seconds, for Timed (and the start value of request-timed zones)
};

// clang-format off
constexpr EffectTemplate kEffectTemplates[] = {
//   id  ending               life     template
    {0,  Ending::Projectile,  0.0f},  // Bullet_GuidedA
    {1,  Ending::Projectile,  0.0f},  // Bullet_GuidedB
    {2,  Ending::Projectile,  0.0f},  // Bullet_GuidedC
    {3,  Ending::Projectile,  0.0f},  // Bullet_CannonA
    {4,  Ending::Projectile,  0.0f},  // Bullet_CannonB
    {5,  Ending::Projectile,  0.0f},  // Bullet_CannonC
    {6,  Ending::Timed,       5.0f},  // MagicZone_Heal: a skill tower asks with its work time
    {7,  Ending::Timed,       5.0f},  // MagicZone_Power
    {8,  Ending::Timed,       5.0f},  // MagicZone_Speed
    {9,  Ending::Timed,       1.5f},  // EntryEffect_Dust
    {10, Ending::Timed,       1.5f},  // EntryEffect_Wave
    {11, Ending::Timed,       0.5f},  // Hit_Default
    {12, Ending::Timed,       1.0f},  // Dust_Small
    {13, Ending::Timed,       2.0f},  // Smoke_Small
    {14, Ending::Timed,       1.0f},  // Lava_Spatter
    {15, Ending::Timed,       1.5f},  // Water_Wave
    {16, Ending::Timed,       1.0f},  // Water_Spatter
    {17, Ending::Held,        0.0f},  // Water_Steam: the purifier keeps it while it works
    {18, Ending::Timed,       1.0f},  // Water_Burst
    {19, Ending::Timed,       1.5f},  // Haze_Area
    {20, Ending::Strike,      0.0f},  // Smoke_Extract: the bone-extract lure
    {21, Ending::Timed,       1.5f},  // CoughEffect
    {22, Ending::Follows,     0.0f},  // Haze: stink over the carried item or the toilet
    {23, Ending::Follows,     0.0f},  // Stun_Whirl: the poisoned player
    {24, Ending::Timed,       1.5f},  // GaugeUp_HP
    {25, Ending::Timed,       1.5f},  // GaugeUp_Hunger
    {26, Ending::Timed,       1.5f},  // GaugeUp_Water
    {27, Ending::Timed,       1.5f},  // GaugeUp_Heat
    {28, Ending::Timed,       1.0f},  // Blood_Red
    {29, Ending::Timed,       1.0f},  // Blood_Black
    {30, Ending::Timed,       1.5f},  // Star_Vanish
    {31, Ending::Follows,     0.0f},  // DefendSphere: the player's protection after revival
    {32, Ending::Held,        0.0f},  // BrightDust_Decline: the altar's cast
    {33, Ending::Timed,       2.0f},  // Portal_Arrive
    {34, Ending::Projectile,  0.0f},  // BossPosition: a pointer flying towards the boss
    {35, Ending::Strike,      0.0f},  // NuclearMissile
    {36, Ending::Timed,       3.0f},  // Dust_Big
    {37, Ending::Projectile,  0.0f},  // Bullet_Candy
    {38, Ending::Timed,       1.5f},  // Explode_Boomber
    {39, Ending::Timed,       2.0f},  // StarBig_Fall
    {40, Ending::Strike,      0.0f},  // Meteor
    {41, Ending::Timed,       1.5f},  // Explode_Meteor
    {42, Ending::Timed,       0.6f},  // FootstepDust
    {43, Ending::Timed,       3.0f},  // WhiteAnts
};
// clang-format on

// The projectiles: how each flies, whose it is and whether its hit hurts.
enum class Flight : int { Homing = 0, Straight = 1 };

struct ProjectileTemplate {
    int    id;
    Flight flight;
    bool   enemy;      // a creature's, which hits the player, structures and trees
    bool   attackable; // its hit hurts
    Color  color;
};

// clang-format off
const ProjectileTemplate kProjectileTemplates[] = {
//   id  flight            enemy  hurts  colour                           template
    {0,  Flight::Homing,   false, true,  Color(1.00f, 0.85f, 0.30f)},  // Bullet_GuidedA: wooden and stone towers
    {1,  Flight::Homing,   false, true,  Color(0.60f, 0.90f, 1.00f)},  // Bullet_GuidedB: iron and silver
    {2,  Flight::Homing,   false, true,  Color(0.85f, 0.55f, 1.00f)},  // Bullet_GuidedC: gold and diamond
    {3,  Flight::Straight, false, true,  Color(0.25f, 0.25f, 0.25f)},  // Bullet_CannonA: wooden and stone cannons
    {4,  Flight::Straight, false, true,  Color(0.45f, 0.45f, 0.50f)},  // Bullet_CannonB: iron and silver
    {5,  Flight::Straight, false, true,  Color(0.90f, 0.75f, 0.20f)},  // Bullet_CannonC: gold and diamond
    {34, Flight::Homing,   false, false, Color(0.70f, 0.20f, 0.90f)},  // BossPosition: shows where the boss is
    {37, Flight::Homing,   true,  true,  Color(1.00f, 0.45f, 0.70f)},  // Bullet_Candy: a creature's throw
};
// clang-format on

constexpr float kProjectileRadius = 0.25f;

// A projectile's root is made hidden: the pool hands it its target before its first flight.
void BuildProjectile(engine::GameObject& effect, const std::string& name, int id) {
    const auto* t = std::find_if(std::begin(kProjectileTemplates), std::end(kProjectileTemplates),
                                 [id](const ProjectileTemplate& p) { return p.id == id; });
    if (t == std::end(kProjectileTemplates)) throw std::logic_error("effects: no projectile row for " + name);
    effect.SetLayer(engine::CurrentPhysics().Layers().Find("Projectile").value_or(0));
    engine::Collider& body = effect.AddComponent<engine::Collider>(engine::SphereShape(kProjectileRadius));
    body.SetTrigger(true);
    body.SetMetByQueries(false);
    effect.AddComponent<engine::TrailRenderer>().SetMaterial(engine::Material::Create(name, t->color));
    engine::GameObject& head = engine::CreateObject("Model", &effect.GetTransform());
    head.GetTransform().SetLocalScale(engine::Vector3::One() * (kProjectileRadius * 2.0f));
    head.AddComponent<engine::MeshFilter>("sphere");
    head.AddComponent<engine::Renderer>().SetMaterial(engine::Material::Create(name, t->color));
    ProjectileBase& projectile = t->flight == Flight::Homing
                                     ? static_cast<ProjectileBase&>(effect.AddComponent<Bullet_Guide>())
                                     : effect.AddComponent<Bullet_Straight>();
    projectile.enemy           = t->enemy;
    projectile.attackable      = t->attackable;
    effect.SetActive(false);
}

engine::GameObject& BuildEffect(const std::string& name, const EffectTemplate& t) {
    engine::GameObject& effect = engine::CreateObject(name);
    switch (t.ending) {
    case Ending::Timed:
        effect.AddComponent<LifeTime>().lifeTime = t.lifeTime;
        break;
    case Ending::Follows:
        effect.AddComponent<FollowTarget>();
        break;
    case Ending::Projectile:
        BuildProjectile(effect, name, t.id);
        break;
    case Ending::Strike:
        AddStrikeBehaviour(t.id, effect);
        break;
    case Ending::Held:
        break;
    }
    return effect;
}

// A sound manager's clip field and the manifest's sound name it takes.
template <class Mngr> struct ClipName {
    std::optional<engine::SoundClip> Mngr::*field;
    const char*                             sound;
};

// clang-format off
constexpr ClipName<SoundMngr> kSoundMngrClips[] = {
    {&SoundMngr::nightSound,      "Music_Night"},
    {&SoundMngr::bossBGSound,     "Music_Boss"},
    {&SoundMngr::rainingSound,    "Raining"},
    {&SoundMngr::gameOver,        "GameOver"},
    {&SoundMngr::onWindow,        "OnWindow"},
    {&SoundMngr::onAddActBtn,     "OnAddActBtn"},
    {&SoundMngr::seletSolt,       "SelectSlot"},
    {&SoundMngr::endDragSlot,     "EndDragSlot"},
    {&SoundMngr::buttonDown,      "ButtonDown"},
    {&SoundMngr::success,         "Success"},
    {&SoundMngr::error,           "Error"},
    {&SoundMngr::warning,         "Warning"},
    {&SoundMngr::bigWarning,      "BigWarning"},
    {&SoundMngr::weaponBreak,     "WeaponBreak"},
    {&SoundMngr::upgrade,         "Upgrade"},
    {&SoundMngr::getCoin,         "GetCoin"},
    {&SoundMngr::getNewMode,      "GetNewMode"},
    {&SoundMngr::wolfHowl,        "WolfHowl"},
    {&SoundMngr::naturalHurt,     "NaturalHurt"},
    {&SoundMngr::treeDeath,       "TreeDeath"},
    {&SoundMngr::rockDeath,       "RockDeath"},
    {&SoundMngr::grassDeath,      "GrassDeath"},
    {&SoundMngr::finishBuild,     "FinishBuild"},
    {&SoundMngr::waterBurst,      "WaterBurst"},
    {&SoundMngr::inWater,         "InWater"},
    {&SoundMngr::outWater,        "OutWater"},
    {&SoundMngr::whiteAnts,       "WhiteAnts"},
    {&SoundMngr::whiteAntsAttack, "WhiteAntsAttack"},
    {&SoundMngr::openDoor,        "OpenDoor"},
    {&SoundMngr::campfireSmoke,   "CampfireSmoke"},
    {&SoundMngr::toilet,          "Toilet"},
    {&SoundMngr::waterPurifier,   "WaterPurifier"},
    {&SoundMngr::anvil,           "Anvil"},
    {&SoundMngr::bankOpen,        "BankOpen"},
    {&SoundMngr::bankClose,       "BankClose"},
    {&SoundMngr::hpUp,            "HpUp"},
    {&SoundMngr::fishingBrake,    "FishingBrake"},
    {&SoundMngr::spell,           "Spell"},
    {&SoundMngr::callBossSpell,   "CallBossSpell"},
    {&SoundMngr::nuclearStart,    "NuclearStart"},
    {&SoundMngr::nuclearFire,     "NuclearFire"},
    {&SoundMngr::boneExtract,     "BoneExtract"},
    {&SoundMngr::towerBulletA,    "TowerBulletA"},
    {&SoundMngr::towerBulletB,    "TowerBulletB"},
    {&SoundMngr::cannonBulletA,   "CannonBulletA"},
    {&SoundMngr::cannonBulletB,   "CannonBulletB"},
    {&SoundMngr::skill_SpeedNerf, "SkillSpeedNerf"},
    {&SoundMngr::skill_PowerNerf, "SkillPowerNerf"},
};

constexpr ClipName<LobbySoundMngr> kLobbyClips[] = {
    {&LobbySoundMngr::lobbyBGM,     "Music_Lobby"},
    {&LobbySoundMngr::buttonDown,   "ButtonDown"},
    {&LobbySoundMngr::errorSound,   "Error"},
    {&LobbySoundMngr::flickSound,   "UIFlick"},
    {&LobbySoundMngr::upgradeSound, "Upgrade"},
    {&LobbySoundMngr::coinSound,    "GetCoin"},
};
// clang-format on

constexpr int kSfxSpeakerCount = 4;

std::optional<engine::SoundClip> Sound(const char* name) {
    if (const engine::SoundClip* clip = engine::Resources::Sound(name)) return *clip;
    engine::Log::Warn(std::string("sounds: no clip \"") + name + "\"");
    return std::nullopt;
}

template <class Mngr, std::size_t N> void SetClips(Mngr& mngr, const ClipName<Mngr> (&clips)[N]) {
    for (const ClipName<Mngr>& c : clips) mngr.*c.field = Sound(c.sound);
}

engine::Speaker& AddSpeaker(engine::GameObject& owner, const char* name, bool loop) {
    engine::Speaker& speaker = engine::CreateObject(name, &owner.transform()).AddComponent<engine::Speaker>();
    speaker.SetLoop(loop);
    return speaker;
}

} // namespace

void RegisterEffectTemplates() {
    engine::RegisterTemplate("Effect/EffectPool", []() -> engine::GameObject& {
        engine::GameObject& group = engine::CreateObject("EffectPool");
        group.AddComponent<ObjectPool>();
        return group;
    });
    for (const EffectTemplate& t : kEffectTemplates) {
        const std::string name = EffectMngr::Catalogue().at(static_cast<std::size_t>(t.id)).name;
        engine::RegisterTemplate("Effect/" + name,
                                 [name, t]() -> engine::GameObject& { return BuildEffect(name, t); });
    }
}

engine::GameObject& BuildEffectMngr() {
    engine::GameObject& obj = engine::CreateObject("EffectMngr");
    obj.AddComponent<EffectMngr>();
    return obj;
}

engine::GameObject& BuildSoundMngr() {
    engine::GameObject&       obj   = engine::CreateObject("SoundMngr");
    SoundMngr&                sound = obj.AddComponent<SoundMngr>();
    SoundMngr::AudioSpeakers& s     = sound.speakers;
    s.BGM                           = AddSpeaker(obj, "BGM", true);
    s.Weather                       = AddSpeaker(obj, "Weather", true);
    s.Loop                          = AddSpeaker(obj, "Loop", true);
    s.UI                            = AddSpeaker(obj, "UI", false);
    s.popUp                         = AddSpeaker(obj, "popUp", false);
    s.gameEvent                     = AddSpeaker(obj, "gameEvent", false);
    s.action                        = AddSpeaker(obj, "action", false);
    s.playerA                       = AddSpeaker(obj, "playerA", false);
    s.playerB                       = AddSpeaker(obj, "playerB", false);
    for (int i = 0; i < kSfxSpeakerCount; ++i)
        sound.sfxSpeakers.emplace_back(AddSpeaker(obj, ("SFX" + std::to_string(i)).c_str(), false));
    SetClips(sound, kSoundMngrClips);
    return obj;
}

engine::GameObject& BuildLobbySoundMngr() {
    engine::GameObject& obj   = engine::CreateObject("LobbySoundMngr");
    LobbySoundMngr&     sound = obj.AddComponent<LobbySoundMngr>();
    sound.speakerBGM          = AddSpeaker(obj, "BGM", true);
    sound.speakerA            = AddSpeaker(obj, "SpeakerA", false);
    sound.speakerB            = AddSpeaker(obj, "SpeakerB", false);
    SetClips(sound, kLobbyClips);
    return obj;
}

} // namespace vorrowdun
