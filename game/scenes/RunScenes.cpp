#include "game/scenes/RunScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PhysicsGround.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/ModelView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/Ui.h"
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/CameraFollow.h"
#include "game/core/player/FaceBlinkUV.h"
#include "game/core/player/FieldOfView.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerAudioCtrl.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/FadeInOut.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/GameOverCtrl.h"
#include "game/core/run/LoadingScene.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/RotationLoadingBar.h"
#include "game/core/run/SaveLoadingBar.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ActorDatabase.h"
#include "game/data/AssetNames.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/WindowOnOff.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/scenes/BossScene.h"
#include "game/scenes/CreatureScenes.h"
#include "game/scenes/FeedbackScene.h"
#include "game/scenes/InGameInterface.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/RewardsScene.h"
#include "game/scenes/StructureScenes.h"
#include "game/scenes/WindowsScene.h"
#include "game/scenes/WorldScenes.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/BossTimer.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/structures/BuildCheckRange.h"

#include <string>

namespace vorrowdun {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Kind = MapSceneData::PoolKind;

constexpr int kGroundLayer = 10; // the player's ray masks hold it, so their rays find "DIRT"
// The main camera's place at the start of a run; it follows the player from there.
constexpr Vector3 kCameraPlace{0.0f, 14.0f, 12.0f};

GameObject& Tagged(std::string name, const char* tag, Transform* parent = nullptr) {
    GameObject& object = engine::CreateObject(std::move(name), parent);
    object.SetTag(tag);
    return object;
}

GameObject& Box(std::string name, Transform* parent, Vector3 position, Vector3 scale, Color color,
                const char* mesh = "box") {
    GameObject& object = engine::CreateObject(std::move(name), parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<engine::MeshFilter>(mesh);
    object.AddComponent<engine::Renderer>().SetMaterial(engine::Material::Create(object.Name(), color));
    return object;
}

// ---------------------------------------------------------------- interface pieces

GameObject& Ui(std::string name, Transform& parent, engine::Vector2 anchor, engine::Vector2 size) {
    GameObject&            object = engine::CreateObject(std::move(name), &parent);
    engine::RectTransform& rect   = engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    return object;
}

engine::Text& UiText(std::string name, Transform& parent, engine::Vector2 anchor, std::string text = {}) {
    return Ui(std::move(name), parent, anchor, {300.0f, 60.0f}).AddComponent<engine::Text>(std::move(text));
}

engine::Image& UiImage(std::string name, Transform& parent, engine::Vector2 anchor, engine::Vector2 size,
                       std::string sprite = {}) {
    return Ui(std::move(name), parent, anchor, size).AddComponent<engine::Image>(std::move(sprite));
}

GameObject& FullScreen(std::string name, Transform& parent) {
    GameObject&            object = engine::CreateObject(std::move(name), &parent);
    engine::RectTransform& rect   = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return object;
}

// The windows manager's object: the home marker with its flag and compass arrow in the world and
// its button on the screen, the structure buttons, the speech bubble and the fishing float; and
// the dimmer behind the windows.
UIMngr& BuildWindows(Transform& canvas) {
    GameObject& ui   = Tagged("UIManager", "UIManager", &canvas);
    UIMngr&     mngr = ui.AddComponent<UIMngr>();
    HomeSystem& home = ui.AddComponent<HomeSystem>();
    BuildSpeechBubble(ui, canvas);
    // A red flag over the home tent; an arrow at the player's feet that points home.
    const AssetNames& names = AssetNames::Current();
    names.MakeModel("Scene/HomeFlag", "Home_Flag", &ui.GetTransform()).SetActive(false);
    names.MakeModel("Scene/GuideArrow", "Guide_Arrow", &ui.GetTransform()).SetActive(false);
    BuildHomeButton(canvas, home);
    BuildStructureButtons(canvas, mngr);
    // The float a cast puts on the water: it bobs slowly while waiting and fast while a fish bites.
    GameObject& fishingFloat = names.MakeModel("Scene/FishingFloat", "FishingFloat", &ui.GetTransform());
    engine::Animator& bob    = fishingFloat.AddComponent<engine::Animator>();
    bob.AddClip("FishingFloat/SlowMove", "SlowMove");
    bob.AddClip("FishingFloat/FastMove", "FastMove");
    GameObject& black = FullScreen("BlackScreen", canvas);
    black.AddComponent<engine::Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
    black.SetActive(false);
    mngr.blackScreen = black;
    return mngr;
}

// What the player's actions show in the world: the build grid's cell in front of the player, the
// sign over the target, and the preview of a structure being placed. The action button on
// `canvas` shows the preview.
void BuildActionPieces(Transform& canvas) {
    GameObject& grid = Tagged("BuildGrid", "BuildGridObj");
    grid.SetLayer(engine::CurrentPhysics().Layers().Find("BuildGrid").value_or(0));
    Box("Cell", &grid.GetTransform(), {0.0f, 0.02f, 0.0f}, {1.0f, 0.02f, 1.0f},
        Color(0.3f, 0.9f, 0.3f, 0.5f));
    // A little under one cell, so that what stands in the next cell does not block this one.
    engine::Collider& cell =
        grid.AddComponent<engine::Collider>(engine::BoxShape({0.9f, 0.8f, 0.9f}, {0.0f, 0.5f, 0.0f}));
    cell.SetTrigger(true);
    cell.SetMetByQueries(false);
    // It jumps from cell to cell: what lies between two cells does not block the one it lands on.
    cell.SetSwept(false);
    grid.AddComponent<BuildCheckRange>();
    Box("TargetSign", nullptr, {}, {0.8f, 0.05f, 0.8f}, Color(1.0f, 0.9f, 0.2f, 0.8f), "cylinder")
        .SetTag("GuideTarget");
    Btn_Action& action  = BuildActionButton(canvas);
    GameObject& preview = Box("BuildPreview", nullptr, {}, {1.0f, 1.0f, 1.0f}, Color(1.0f, 1.0f, 1.0f, 0.6f));
    action.tempBuildObj = preview;
}

// A button that runs one operation of the run manager; its image is what a touch hits.
void Bind(GameObject& button, GameMngr& run, const char* operation, void (*call)(GameMngr&)) {
    if (!button.GetComponent<engine::Image>()) button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().Clicked().Add(
        engine::Callback(engine::Ref<engine::Object>(&run), operation, [&run, call] { call(run); }));
}

// The game-over window with its result lines, record icons and revival buttons.
void BuildGameOver(Transform& canvas, GameMngr& run) {
    GameObject&   holder = Ui("GameOverCtrl", canvas, {0.5f, 0.5f}, {10.0f, 10.0f});
    GameOverCtrl& ctrl   = holder.AddComponent<GameOverCtrl>();
    GameObject&   window = Ui("GameOverWindow", canvas, {0.5f, 0.5f}, {900.0f, 700.0f});
    window.AddComponent<engine::Image>();
    window.AddComponent<WindowOnOff>();
    Transform& w        = window.GetTransform();
    ctrl.gameoverWindow = window;
    ctrl.iconWhyDie     = UiImage("WhyDieIcon", w, {0.5f, 0.85f}, {120.0f, 120.0f});
    const auto line     = [&](const char* name, float y, engine::Ref<engine::Text>& text,
                          engine::Ref<engine::Image>* icon) -> engine::Ref<GameObject> {
        GameObject& group = Ui(name, w, {0.5f, y}, {700.0f, 60.0f});
        text              = UiText("Text", group.GetTransform(), {0.6f, 0.5f});
        if (icon)
            *icon = UiImage("RecordIcon", group.GetTransform(), {0.95f, 0.5f}, {50.0f, 50.0f}, "NewRecord");
        return group;
    };
    ctrl.dayGroupObj    = line("DayGroup", 0.65f, ctrl.textDay, nullptr);
    ctrl.timeGroupObj   = line("TimeGroup", 0.55f, ctrl.texTime, &ctrl.iconTime);
    ctrl.coinGroupObj   = line("CoinGroup", 0.45f, ctrl.textCoin, &ctrl.iconCoin);
    GameObject& buttons = Ui("Buttons", w, {0.5f, 0.2f}, {800.0f, 150.0f});
    ctrl.buttonGroupObj = buttons;
    GameObject& ad      = Ui("AdRevival", buttons.GetTransform(), {0.3f, 0.5f}, {250.0f, 100.0f});
    Bind(ad, run, "ShowAd_GameOver", [](GameMngr& r) { r.ShowAd_GameOver(); });
    ctrl.CFBtnObj     = ad;
    ctrl.CFAmountText = UiText("Amount", ad.GetTransform(), {0.5f, 0.5f});
    GameObject& ruby  = Ui("RubyRevival", buttons.GetTransform(), {0.3f, 0.5f}, {250.0f, 100.0f});
    Bind(ruby, run, "CallRubyRevival", [](GameMngr& r) { r.CallRubyRevival(); });
    ctrl.RubyBtnObj   = ruby;
    ctrl.needRubyText = UiText("Price", ruby.GetTransform(), {0.4f, 0.5f});
    ctrl.curRubyText  = UiText("Purse", ruby.GetTransform(), {0.7f, 0.5f});
    ctrl.noAdsText    = UiText("NoAds", ruby.GetTransform(), {0.5f, 0.9f});
    Bind(Ui("ToLobby", buttons.GetTransform(), {0.75f, 0.6f}, {200.0f, 80.0f}), run, "GoMainLobby",
         [](GameMngr& r) { r.GoMainLobby(true); });
    Bind(Ui("Replay", buttons.GetTransform(), {0.75f, 0.3f}, {200.0f, 80.0f}), run, "RePlay",
         [](GameMngr& r) { r.RePlay(); });
    ctrl.whyDieSprites = {"WhyDie_HP", "WhyDie_Hunger", "WhyDie_Water", "WhyDie_Heat", "WhyDie_Poo"};
}

// The in-game scene: the run's managers, the tables, the world's managers and the screen.
void BuildGameScene() {
    GameObject& game = Tagged("GameManager", "GameManager");
    game.AddComponent<BalanceMngr>();
    VDSystem& registry = game.AddComponent<VDSystem>();
    GameMngr& run      = game.AddComponent<GameMngr>();
    TimeMngr& clock    = game.AddComponent<TimeMngr>();
    BuildWeather(game);

    GameObject& items = Tagged("ItemDatabase", "ItemDatabase");
    items.AddComponent<ItemDatabase>();
    items.AddComponent<RandomBoxDatabase>();
    GameObject& tables = Tagged("BlueprintDatabase", "BlueprintDatabase");
    tables.AddComponent<BlueprintDatabase>();
    tables.AddComponent<LaboratoryDatabase>();
    tables.AddComponent<PurifierDatabase>();
    tables.AddComponent<BankItemDatabase>();
    tables.AddComponent<ActorDatabase>();

    BuildNaturalMngr();
    BuildNPCMngr();
    BossSystem& boss = engine::CreateObject("BossSystem").AddComponent<BossSystem>();
    BuildDropItemMngr();
    Tagged("ArmorSystem", "ArmorSystem").AddComponent<ArmorSystem>();
    BuildNightOverlay(kCameraPlace);
    engine::CreateObject("Leaderboard").AddComponent<Leaderboard>();
    BuildEffectMngr();
    BuildSoundMngr();

    GameObject& canvasObj = engine::CreateObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    Transform& canvas    = canvasObj.GetTransform();
    BossTimer& bossTimer = BuildBossScreens(canvas, boss);
    BuildStatebarGauge(canvas);
    // Under the buttons and the windows: it drifts across the screen.
    BuildItemOffer(canvas);
    UIMngr& windows   = BuildWindows(canvas);
    windows.bossTimer = bossTimer;
    BuildMessageMngr(canvas);
    BuildPauseButton(canvas);
    BuildJoyStick(canvas);
    BuildActionPieces(canvas);
    Inventory& inventory = BuildInventory(canvas);
    BuildBuildMngr(canvas);
    clock.timeText    = UiText("TimeText", canvas, {0.5f, 0.95f});
    clock.NaDText     = UiText("DayText", canvas, {0.9f, 0.95f});
    GameObject& dial  = Ui("DayDial", canvas, {0.9f, 0.85f}, {120.0f, 120.0f});
    clock.dayPerImage = dial.AddComponent<engine::Image>("DayDial");
    clock.dayPerImage->SetFill(engine::Image::FillMethod::Radial);
    clock.dayPerArrow = Ui("DayArrow", dial.GetTransform(), {0.5f, 0.5f}, {10.0f, 60.0f}).GetTransform();
    // The coin and Ruby counters under the gauges, each after its symbol.
    UiImage("CoinSymbol", canvas, {0.035f, 0.7f}, {56.0f, 56.0f}, "CoinIcon").SetTouchTarget(false);
    UiImage("RubySymbol", canvas, {0.035f, 0.64f}, {56.0f, 56.0f}, "RubyIcon").SetTouchTarget(false);
    run.scoreText      = UiText("CoinText", canvas, {0.08f, 0.7f});
    run.coinAni        = run.scoreText->gameObject().AddComponent<engine::Animator>();
    run.rubyAmountText = UiText("RubyText", canvas, {0.08f, 0.64f});
    run.rubyAni        = run.rubyAmountText->gameObject().AddComponent<engine::Animator>();
    run.modeText       = UiText("ModeText", canvas, {0.95f, 0.05f});
    BuildWindowSet(canvas, windows, inventory, *windows.gameObject().GetComponent<HomeSystem>(),
                   run.scoreText->gameObject());
    GameObject& saveIcon = Ui("SaveIcon", canvas, {0.95f, 0.15f}, {80.0f, 80.0f});
    saveIcon.AddComponent<SaveLoadingBar>();
    Ui("Spinner", saveIcon.GetTransform(), {0.5f, 0.5f}, {80.0f, 80.0f})
        .AddComponent<engine::Image>("SaveSpinner");
    run.saveIcon = saveIcon;
    BuildGameOver(canvas, run);
    // The overlay stays over the screen at alpha 0 once it has faded out: touches go through it.
    GameObject&    fade    = FullScreen("FadeInOut", canvas);
    engine::Image& overlay = fade.AddComponent<engine::Image>();
    overlay.SetColor(Color::Black());
    overlay.SetTouchTarget(false);
    registry.fadeInOut = fade.AddComponent<FadeInOut>();
}

// ---------------------------------------------------------------- the loading scene

void BuildLoadingScene() {
    GameObject& canvasObj = engine::CreateObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    Transform&    canvas  = canvasObj.GetTransform();
    LoadingScene& loading = engine::CreateObject("LoadingScene").AddComponent<LoadingScene>();
    loading.tipText       = UiText("TipText", canvas, {0.5f, 0.2f});
    loading.loadingText   = UiText("LoadingText", canvas, {0.85f, 0.1f}, "Loading...");
    Ui("Spinner", canvas, {0.95f, 0.1f}, {80.0f, 80.0f}).AddComponent<RotationLoadingBar>();
}

// ---------------------------------------------------------------- the level maps

// clang-format off
const std::vector<MapSceneData> kMaps = {
//   scene name           map  blocks background                     day music          picture   ground           pools: kind, place, side, capacity
    {4, "Map_Forest",     76,  8,     Color(0.55f, 0.75f, 0.90f),   "Music_DayForest", "Forest", "Ground/Forest", {{Kind::Water, {22.0f, 0.0f, 18.0f}, 6.0f, 30.0f},
                                                                                                                   {Kind::Water, {-35.0f, 0.0f, -28.0f}, 8.0f, 40.0f}}},
    {5, "Map_Desert",     125, 10,    Color(0.93f, 0.82f, 0.60f),   "Music_DayDesert", "Desert", "Ground/Desert", {{Kind::Water, {40.0f, 0.0f, -30.0f}, 6.0f, 20.0f}}},
    {6, "Map_Winter",     125, 10,    Color(0.80f, 0.86f, 0.95f),   "Music_DayWinter", "Winter", "Ground/Winter", {{Kind::Water, {30.0f, 0.0f, 25.0f}, 8.0f, 40.0f},
                                                                                                                   {Kind::Water, {-45.0f, 0.0f, 35.0f}, 6.0f, 30.0f}}},
    {7, "Map_Lava",       125, 10,    Color(0.25f, 0.10f, 0.08f),   "Music_DayLava",   "Lava",   "Ground/Lava",   {{Kind::Water, {-40.0f, 0.0f, -35.0f}, 6.0f, 20.0f},
                                                                                                                   {Kind::Lava,  {35.0f, 0.0f, 30.0f}, 6.0f, 20.0f},
                                                                                                                   {Kind::Lava,  {-30.0f, 0.0f, 45.0f}, 5.0f, 15.0f}}},
};
// clang-format on

void BuildMapScene(const MapSceneData& map) {
    GameObject& mapObj = Tagged("MapMngr", "MapMngr");
    MapMngr&    mngr   = mapObj.AddComponent<MapMngr>();
    mngr.ShuffleMap    = true;
    mngr.BGColor       = map.background;
    if (const engine::SoundClip* music = engine::Resources::Sound(map.dayMusic)) mngr.dayTimeSound = *music;
    mngr.getLevelImage = map.picture;

    // The ground: square blocks whose tops lie at y = 0, in the level's two looks of ground.
    GameObject& ground = engine::CreateObject("Ground");
    const float side   = 2.0f * static_cast<float>(map.mapSize) / static_cast<float>(map.blocksPerSide);
    for (int row = 0; row < map.blocksPerSide; ++row)
        for (int col = 0; col < map.blocksPerSide; ++col) {
            const Vector3 center{-static_cast<float>(map.mapSize) + side * (static_cast<float>(col) + 0.5f),
                                 -0.5f,
                                 -static_cast<float>(map.mapSize) + side * (static_cast<float>(row) + 0.5f)};
            GameObject&   block = engine::CreateObject(
                  "Block_" + std::to_string(row) + "_" + std::to_string(col), &ground.GetTransform());
            block.GetTransform().SetLocalPosition(center);
            block.GetTransform().SetLocalScale({side, 1.0f, side});
            engine::ShowModel(block, map.ground + ((row * 7 + col * 13) % 3 == 0 ? "_B" : "_A"));
            block.SetTag("DIRT");
            block.SetLayer(kGroundLayer);
            block.AddComponent<engine::Collider>(engine::BoxShape());
        }

    BuildPools(map.pools);

    // Creatures walk on the "DIRT" blocks; the walkable grid is built from them when first asked.
    engine::GetService<engine::NavWorld>().SetGround(
        std::make_unique<engine::PhysicsGround>(std::vector<std::string>{"DIRT"}));

    // Looking along world -z (and down), so the stick's directions are the screen's.
    // It draws everything but the night overlay, which has a camera of its own.
    GameObject&     camera = Tagged("MainCamera", "MainCamera");
    engine::Camera& view   = camera.AddComponent<engine::Camera>();
    view.SetCullingMask(
        ~engine::LayerBit(engine::CurrentPhysics().Layers().Find(kNightOverlayLayer).value_or(0)));
    camera.GetTransform().SetPosition(kCameraPlace);
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    camera.AddComponent<CameraFollow>();
}

// ---------------------------------------------------------------- the characters

// The player's clips, their states named after them; lengths and events are in the manifest.
constexpr const char* kActorClips[] = {"Idle", "Walk",  "Attack",  "Eat",        "Hurt",
                                       "Dead", "Dance", "Fishing", "EndFishing", "GetUp"};

PlayerAudioCtrl::SoundClip ActorSounds() {
    const auto clip = [](const char* name) -> PlayerAudioCtrl::Clip {
        if (const engine::SoundClip* sound = engine::Resources::Sound(name)) return *sound;
        return std::nullopt;
    };
    return {clip("Player_WalkLeft"), clip("Player_WalkRight"), clip("Player_Swing"), clip("Player_Hurt"),
            clip("Player_Cough"),    clip("Player_Death"),     clip("Player_Eat"),   clip("Player_Drink"),
            clip("Player_Poo"),      clip("Player_Dance")};
}

// The character models' parts the clips move, and where the hand holds what it carries.
constexpr const char* kRightArm = "ArmR";
const char* const     kLegs[]   = {"LegL", "LegR"};

// "Actor/" + name: the root tagged "Player" with its capsule, mover and controller; the model
// (child 0, feet on the ground) with its clips, sound component, face, beard and the eight
// armour models, and the carried tool and item in its right hand; the build pivot (child 1) in
// front of the player, who faces its negative forward axis. A bigger character's model is
// scaled, face, armour and all.
GameObject& BuildActor(const std::string& name, float scale) {
    GameObject& root = Tagged(name, "Player");
    root.AddComponent<engine::Collider>(
        engine::CapsuleShape(0.4f, 1.6f, engine::CapsuleAxis::Y, {0.0f, 0.8f, 0.0f}));
    engine::CharacterMover& mover  = root.AddComponent<engine::CharacterMover>();
    PlayerCtrl&             player = root.AddComponent<PlayerCtrl>();
    GameObject&             model  = engine::CreateObject("Model", &root.GetTransform());
    model.GetTransform().SetLocalScale({scale, scale, scale});
    engine::Renderer& body     = engine::ShowModel(model, "Actor/" + name);
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    for (const char* clip : kActorClips) animator.AddClip(std::string("Player/") + clip, clip);
    model.AddComponent<PlayerAudioCtrl>().pcAudio = ActorSounds();
    // High enough that the 4-unit ray of a scoop or a cast meets a pool's top (2.1 high).
    // It is also the drop point: what the player drops or loses falls here.
    GameObject& pivot = Tagged("BuildPivot", "BuildAreaPivot", &root.GetTransform());
    pivot.GetTransform().SetLocalPosition({0.0f, 2.5f, -1.5f});
    // The eyes on the face (which the blinker closes) and the beard grow on the model.
    const AssetNames& names = AssetNames::Current();
    names.MakeModel("Actor/Face", "Actor_Face", &model.GetTransform()).AddComponent<FaceBlinkUV>();
    names.MakeModel("Actor/Beard", "Actor_Beard", &model.GetTransform()).SetActive(false);
    // A chest piece sits on the body; a pair of shoes has one boot for each leg, named like
    // the leg, so that the clips swing it with the leg.
    const std::vector<std::string_view>& armor = ArmorSystem::ModelNames();
    for (std::size_t i = 0; i < armor.size(); ++i) {
        const std::string piece(armor[i]);
        if (static_cast<int>(i) < ArmorSystem::kChestCount) {
            names.MakeModel("Armor/" + piece, piece, &model.GetTransform()).SetTag("Armor");
            continue;
        }
        GameObject& shoes = engine::CreateObject(piece, &model.GetTransform());
        shoes.SetTag("Armor");
        for (const char* leg : kLegs) {
            GameObject& boot = names.MakeModel("Armor/" + piece, leg, &shoes.GetTransform());
            if (const engine::Transform* bone = model.GetTransform().Find(leg))
                boot.GetTransform().SetLocalPosition(bone->LocalPosition());
        }
    }
    // What the hand holds: a tool pointing ahead, or any other item (the action button gives
    // them the mesh).
    engine::Transform* hand = model.GetTransform().Find(kRightArm);
    if (!hand) hand = &model.GetTransform();
    GameObject& weapon = engine::CreateObject("CarryWeapon", hand);
    weapon.SetTag("CarryWeapon");
    weapon.GetTransform().SetLocalPosition({0.02f, -0.4f, -0.02f});
    weapon.GetTransform().SetLocalEulerAngles({-80.0f, 0.0f, 0.0f});
    weapon.AddComponent<engine::MeshFilter>();
    weapon.AddComponent<engine::Renderer>().SetMaterial(engine::Material::Create("CarryWeapon"));
    GameObject& item = engine::CreateObject("CarryItem", hand);
    item.SetTag("CarryItem");
    item.GetTransform().SetLocalPosition({0.0f, -0.45f, -0.25f});
    item.AddComponent<engine::MeshFilter>();
    item.AddComponent<engine::Renderer>().SetMaterial(engine::Material::Create("CarryItem"));
    // The view scan: 3 units around, 120 degrees in front.
    FieldOfView& view = root.AddComponent<FieldOfView>();
    view.viewRadius   = 3.0f;
    view.viewAngle    = 120.0f;
    view.targetMask   = engine::CurrentPhysics().Layers().Mask(
          {"Creature", "Natural", "Structure", "WarmObject", "DroppedItem", "UntargetedStructure", "Coin"});
    player.controller    = mover;
    player.animation     = animator;
    player.pcMaterial[0] = body.GetMaterial();
    player.originColor   = Color::White(); // the model's own colours
    player.poisonColor   = Color(0.55f, 0.85f, 0.40f);
    return root;
}

} // namespace

const std::vector<MapSceneData>& MapScenes() {
    return kMaps;
}

void RegisterActorTemplates() {
    // clang-format off
    static const struct { const char* name; float scale; } kActors[] = {
        {"Cube",         1.0f},
        {"Cubic",        1.0f},
        {"SuperGrandpa", 1.0f},
        {"CuteGiant",    1.25f},
    };
    // clang-format on
    for (const auto& actor : kActors) {
        const std::string name  = actor.name;
        const float       scale = actor.scale;
        engine::RegisterTemplate("Actor/" + name,
                                 [name, scale]() -> GameObject& { return BuildActor(name, scale); });
    }
}

void RegisterRunScenes() {
    engine::RegisterScene(2, "Loading", BuildLoadingScene);
    engine::RegisterScene(3, "InGame", BuildGameScene);
    for (const MapSceneData& map : kMaps)
        engine::RegisterScene(map.sceneIndex, map.name, [&map] { BuildMapScene(map); });
}

} // namespace vorrowdun
