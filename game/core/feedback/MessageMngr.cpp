#include "game/core/feedback/MessageMngr.h"

#include "engine/core/Log.h"
#include "engine/render/Resources.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/data/Language.h"

#include <algorithm>

namespace vorrowdun {

engine::Ref<MessageMngr> MessageMngr::instance;

namespace {

// The notice kinds: the sound and the state icon a notice comes with.
constexpr int kSuccess = 0;
constexpr int kError   = 1;
constexpr int kWarning = 2;

// The interface-sheet row of a notice's text; none for the unused notices 10..12.
constexpr int NoticeTextRow(int id) {
    if (id <= 9) return 42 + id;
    if (id <= 12) return -1;
    return 39 + id;
}

} // namespace

void MessageMngr::OnCreate() {
    if (!instance) instance = this;
}

void MessageMngr::OnStart() {
    if (messageBox) {
        engine::Transform& box = messageBox->transform();
        for (int i = 0; i < kSlotCount && i < box.ChildCount(); ++i) {
            engine::GameObject& slot                   = box.GetChild(i)->gameObject();
            messageScript[static_cast<std::size_t>(i)] = slot.GetComponent<MessageTextScript>();
            slot.SetActive(false);
        }
    }
    static constexpr const char*    kIcons[] = {"StateIcon_Check", "StateIcon_Warning", "StateIcon_Danger"};
    const std::vector<std::string>* sprites  = engine::Resources::Images("Item_Icon");
    for (std::size_t i = 0; i < stateIcon.size(); ++i) {
        const bool found =
            sprites && std::find(sprites->begin(), sprites->end(), kIcons[i]) != sprites->end();
        stateIcon[i] = found ? kIcons[i] : "";
    }
    SetTotalMessageInfo();
}

void MessageMngr::SetTotalMessageInfo() {
    // clang-format off
    static constexpr struct { int kind; float width; } kNotices[kNoticeCount] = {
    //   kind      width       id
        {kError,   0.0f},   // 0
        {kError,   0.0f},   // 1  no room in the inventory
        {kError,   0.0f},   // 2  nothing selected to discard
        {kError,   0.0f},   // 3  the stack cannot be split
        {kError,   70.0f},  // 4  cannot build here
        {kError,   20.0f},  // 5  the purifier takes only water
        {kSuccess, 20.0f},  // 6  structure upgraded
        {kError,   0.0f},   // 7  no home set
        {kSuccess, 20.0f},  // 8  home set
        {kError,   30.0f},  // 9  home removed
        {kSuccess, 0.0f},   // 10 unused
        {kSuccess, 0.0f},   // 11 unused
        {kSuccess, 0.0f},   // 12 unused
        {kSuccess, 80.0f},  // 13 slow healing begins
        {kWarning, 80.0f},  // 14 dying begins
        {kWarning, 20.0f},  // 15 the lure calls monsters
        {kSuccess, 0.0f},   // 16 the event animal killed
        {kSuccess, 20.0f},  // 17 the boss killed
        {kError,   20.0f},  // 18 the boss time ran out
        {kError,   0.0f},   // 19 a boss is already summoned
        {kWarning, 100.0f}, // 20 a boss summoned
        {kError,   60.0f},  // 21 the key item refused
        {kSuccess, 100.0f}, // 22 revived
        {kSuccess, 980.0f}, // 23 the key item on the Lava level
        {kSuccess, 0.0f},   // 24 the Easy level cleared
        {kError,   50.0f},  // 25 not enough electric power
        {kError,   0.0f},   // 26 a rewarded ad failed
    };
    // clang-format on
    const GlobalLanguage& table    = Language::Table();
    const int             language = GameMngr::instance->languageIndex;
    totalMessageInfo.clear();
    for (int id = 0; id < kNoticeCount; ++id) {
        const int   row  = NoticeTextRow(id);
        std::string text = row < 0 ? " " : table.Text(GlobalLanguage::kUITextSheet, row, language);
        totalMessageInfo.emplace_back(id, kNotices[id].kind, std::move(text), kNotices[id].width);
    }
}

void MessageMngr::ShowMessage(int index) {
    if (index < 0 || index >= static_cast<int>(totalMessageInfo.size())) {
        engine::Log::Error("notices: no notice " + std::to_string(index));
        return;
    }
    const MessageInfo& info = totalMessageInfo[static_cast<std::size_t>(index)];
    RunEvents::Report("notice " + std::to_string(index) + ": " + info.message);
    Show(info.message, info.length, info.soundID);
}

void MessageMngr::ShowMessage(const std::string& message, float len) {
    Show(message, len, kError);
}

void MessageMngr::Show(const std::string& text, float len, int kind) {
    const int                             s    = messageIndex;
    const engine::Ref<MessageTextScript>& slot = messageScript[static_cast<std::size_t>(s)];
    if (slot) {
        // A slot still shown is taken over: hiding it ends its life and its rise.
        if (slot->gameObject().ActiveSelf()) slot->gameObject().SetActive(false);
        slot->gameObject().SetActive(true);
        slot->ShowMessage(text, len);
    }
    SoundMngr* sound = SoundMngr::instance.Get();
    int        icon  = 1;
    if (kind == kSuccess) {
        if (sound) sound->SuccessSound();
        icon = 0;
    } else if (kind == kWarning) {
        if (sound) sound->WarningSound();
        icon = 2;
    } else {
        if (sound) sound->ErrorSound();
    }
    if (slot && slot->icon) {
        // A state icon missing from the sprites leaves the notice without one.
        const std::string& sprite = stateIcon[static_cast<std::size_t>(icon)];
        slot->icon->SetSprite(sprite);
        slot->icon->SetEnabled(!sprite.empty());
    }
    // The notices shown before this one move up: n notices back stands at (n - 1) steps.
    tempIndex = s;
    for (int n = kSlotCount - 1; n >= 1; --n) {
        tempIndex                                   = (tempIndex + 1) % kSlotCount;
        const engine::Ref<MessageTextScript>& older = messageScript[static_cast<std::size_t>(tempIndex)];
        if (older && older->gameObject().ActiveSelf())
            older->MoveMessage(static_cast<float>(n - 1) * addHeight);
    }
    messageIndex = (s + 1) % kSlotCount;
}

} // namespace vorrowdun
