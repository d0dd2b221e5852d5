/*
 * Fills the level cards and item slots from stored settings, tracks one chosen level and a running
 * Ruby total, and passes the result to the next scene through stored settings. OnStart has to run
 * first, as it gives the cards their index and window and fills the lists the other methods walk.
 * A click on a card reaches ChoiceLevel, which selects it or opens the unlock window; a watched ad
 * returns through BuyLevel. ConfirmGameStart checks the Ruby and an existing save, and GameStart
 * pays and stores before the fade.
 */
#include "game/meta/lobby/ChoiceLevelWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/FadeInOut.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/FindTagged.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/lobby/LobbyManager.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr int kEasyLevel    = 4;
constexpr int kIntroScene   = 8;
constexpr int kLoadingScene = 2;

// The card of level `level` is child `level` + 1 of the strip, the easy level's child 0 (it
// comes first).
int CardChild(int level) {
    // The strip runs 4, 0, 1, 2, 3: level 0 is child 1 and level 3 is child 4, so five levels fill
    // children 0 to 4 without a gap.
    return level == kEasyLevel ? 0 : level + 1;
}

bool SlotSaved(int level) {
    // Without a save manager the slot counts as empty, so no save icon or overwrite warning
    // appears.
    return SaveDataMngr::instance &&
           engine::At(SaveDataMngr::instance->SaveDataList, level, "save slot").saved;
}

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// ---------------------------------------------------------------- the window

bool ChoiceLevelWindow::LevelUnlocked(int level) {
    if (level == 0 || level == kEasyLevel) return true;
    // The range test stands before the read, so an index such as -1 or 5 counts as locked and no
    // setting is looked up for it.
    return level > 0 && level < kLevelCount && Prefs::BGLocked(level).Unlocked();
}

void ChoiceLevelWindow::AskForLevel(int level) {
    SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
    // Held by the bridge, which outlives the lobby; one entry per level, so a later offer of
    // another level replaces this one instead of being taken for it.
    bridge.ClickWatchAdBtn(
        "CallBuyLevel",
        engine::Callback(
            engine::Ref<engine::Object>(&bridge), "CallBuyLevel" + std::to_string(level), [level] {
                // Looked up when the ad ends, not captured, because the lobby may be gone by then.
                // The level is captured by value, so touching another locked card meanwhile does
                // not change what this ad unlocks.
                ChoiceLevelWindow* window =
                    LobbyManager::instance ? LobbyManager::instance->choiceLevelWindow.Get() : nullptr;
                if (window) {
                    window->BuyLevel(level);
                } else if (level > 0 && level < kLevelCount && !LevelUnlocked(level)) {
                    // With no window there is no card to update, so the stored flag alone carries
                    // the unlock; the lobby's cards read it when they are next set up. An already
                    // open level is skipped, which avoids a second report.
                    Prefs::BGLocked(level).Set("1");
                    RunEvents::Report("level " + std::to_string(level) + " unlocked");
                }
            }));
}

void ChoiceLevelWindow::OnStart() {
    lobbyManager = TaggedComponent<LobbyManager>("GameManager");
    soundMngr    = TaggedComponent<LobbySoundMngr>("SoundManager");
    if (tempRubyText) {
        tempRubyText->SetString("0");
        tempRubyText->SetColor(engine::Color::White());
    }
    levelIndex = Prefs::BGLevel.Index(kLevelCount);
    // Five empty entries come first, so a missing strip or card leaves a null that the loops skip,
    // and the position in the list stays equal to the level.
    levelSlots.assign(kLevelCount, {});
    if (levelSlotsParent) {
        engine::Transform& strip = levelSlotsParent->GetTransform();
        rectTransform            = strip;
        for (int i = 0; i < kLevelCount; ++i) {
            LevelSlot* card = strip.GetChild(CardChild(i))->gameObject().GetComponent<LevelSlot>();
            levelSlots[static_cast<std::size_t>(i)] = card;
            if (!card) continue;
            // The window and index go in before the calls below: SetLevelUI looks up the lock by
            // index, and the ribbon pictures come from the window.
            card->choiceLevelWindow = this;
            card->index             = i;
            // Sets the card's lock flag, which UnselectAction needs to choose between the unlocked
            // and locked ribbon. In the other order, an open card would still have its default of
            // locked and get the wrong ribbon.
            card->SetLevelUI();
            card->selected = i == levelIndex;
            card->selected ? card->SelectAction() : card->UnselectAction();
        }
    }
    addItemSlots.assign(kItemCount, {});
    if (itemSlotsParent)
        for (int i = 0; i < kItemCount; ++i) {
            AddItemSlot* slot =
                itemSlotsParent->GetTransform().GetChild(i)->gameObject().GetComponent<AddItemSlot>();
            addItemSlots[static_cast<std::size_t>(i)] = slot;
            if (!slot) continue;
            slot->index    = i;
            // Matches the Ruby total, which starts at 0 with nothing selected.
            slot->selected = false;
        }
    if (rectTransform) {
        engine::Vector3 place = rectTransform->LocalPosition();
        // Only the x coordinate is replaced, with the one GameStart stored, so the strip reopens
        // where the last run was started.
        place.x               = Prefs::ScrollPositionX.Get();
        rectTransform->SetLocalPosition(place);
    }
    if (lobbyManager) lobbyManager->choiceLevelSetting = true;
}

void ChoiceLevelWindow::Select(int index) {
    levelIndex = index;
    // Walks all cards instead of remembering the old one, so the previous highlight goes off
    // whichever card had it.
    for (const auto& card : levelSlots) {
        if (!card) continue;
        card->index == levelIndex ? card->SelectAction() : card->UnselectAction();
    }
}

void ChoiceLevelWindow::ChoiceLevel(int index) {
    if (soundMngr) soundMngr->ButtonDownSound();
    const LevelSlot* card =
        index >= 0 && index < kLevelCount ? levelSlots[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!card) return;
    if (card->locked) {
        // Kept apart from levelIndex: touching a locked card leaves the chosen level as it was,
        // and BuyLevel without an argument uses this one.
        locklevelIndex = index;
        if (lobbyManager) lobbyManager->ShowBuyLevelWindow(true);
        return;
    }
    Select(index);
}

void ChoiceLevelWindow::BuyLevel(int level) {
    // Levels 0 and 4 are open from the start, so they are turned away here along with anything out
    // of range.
    if (level <= 0 || level >= kLevelCount || level == kEasyLevel) return;
    if (lobbyManager) lobbyManager->ShowBuyLevelWindow(false);
    if (LevelSlot* card = levelSlots.empty() ? nullptr : levelSlots[static_cast<std::size_t>(level)].Get()) {
        card->UnlockLevel();
    } else {
        Prefs::BGLocked(level).Set("1");
        RunEvents::Report("level " + std::to_string(level) + " unlocked");
    }
    if (soundMngr) soundMngr->UpgradeSound();
    // Works after the unlock only: while the card is still marked locked, this call would open the
    // unlock window again instead of choosing the level.
    ChoiceLevel(level);
    if (lobbyManager) lobbyManager->CallSaveToCloudNoUI();
}

void ChoiceLevelWindow::ChoiceItem(int index) {
    AddItemSlot* slot = index >= 0 && index < static_cast<int>(addItemSlots.size())
                            ? addItemSlots[static_cast<std::size_t>(index)].Get()
                            : nullptr;
    if (!slot) return;
    if (slot->selected) {
        slot->UnselectAction();
        // The negative price takes the item back out of the total; the result is ignored, as
        // removing an item is never refused.
        CalculateRubyAmount(-slot->price);
        if (soundMngr) soundMngr->ButtonDownSound();
        return;
    }
    slot->SelectAction();
    // An item stays selected even when the Ruby falls short. The player gets the error sound and
    // colour here, and the refusal comes in ConfirmGameStart.
    const bool affordable = CalculateRubyAmount(slot->price);
    if (soundMngr) affordable ? soundMngr->ButtonDownSound() : soundMngr->ErrorSound();
}

bool ChoiceLevelWindow::CalculateRubyAmount(int amount) {
    // With 30 Ruby and items at 10, a third item brings the total to 30 and returns true; a fourth
    // makes it 40, shown as "-40" in the error colour, and returns false.
    tempRubyAmount += amount;
    if (tempRubyAmount <= 0) {
        if (tempRubyText) {
            tempRubyText->SetString(std::to_string(tempRubyAmount));
            tempRubyText->SetColor(engine::Color::White());
        }
        return true;
    }
    const bool affordable = !lobbyManager || lobbyManager->Ruby() >= tempRubyAmount;
    if (tempRubyText) {
        tempRubyText->SetString("-" + std::to_string(tempRubyAmount));
        tempRubyText->SetColor(affordable || !lobbyManager ? engine::Color::White()
                                                           : lobbyManager->errorTextColor);
    }
    return affordable;
}

void ChoiceLevelWindow::ConfirmGameStart() {
    if (!lobbyManager) return;
    // Tested before the save, so the warning about losing a save is shown just for a start that
    // can be paid for.
    if (lobbyManager->Ruby() < tempRubyAmount) {
        lobbyManager->ShowSellMessage(true);
        return;
    }
    // Stops here without starting; the warning's own confirm calls GameStart directly, or this
    // test would hold the player back again.
    if (SlotSaved(levelIndex)) {
        lobbyManager->ShowSaveRemoveMessage(true);
        return;
    }
    if (soundMngr) soundMngr->ButtonDownSound();
    GameStart();
}

void ChoiceLevelWindow::GameStart() {
    // A second press while the screen fades would pay the start items twice.
    if (starting_ || !lobbyManager) return;
    starting_ = true;
    if (soundMngr) soundMngr->ButtonDownSound();
    lobbyManager->SetRubyMoney(-tempRubyAmount);
    // The selection is written out now because the slots belong to this scene and the next one can
    // read just the settings.
    SaveAddItems();
    if (rectTransform) Prefs::ScrollPositionX.Set(rectTransform->LocalPosition().x);
    Prefs::LoadLevel.Set(0);
    Prefs::BGLevel.Set(levelIndex);

    std::string items;
    // Selected slots 0 and 3 give "0, 3"; the separator is left out while the text is still empty.
    for (const auto& slot : addItemSlots)
        if (slot && slot->selected) items += (items.empty() ? "" : ", ") + std::to_string(slot->index);
    RunEvents::Report("new game: level " + std::to_string(levelIndex) + ", character " +
                      std::to_string(Prefs::ActorIndex.Index(4)) + ", start items [" + items + "]");

    // Captures nothing, so it can be handed to the fade and run later without relying on this
    // window or its locals.
    const auto next = [] {
        // 0 means the intro has not been finished; IntroScene::StartGame sets it to 1, and later
        // runs go straight to loading.
        if (Prefs::IntroScene.Get() == 0) {
            SendMsgAndroidUtil::Instance().ClickOpenUIBtn("IntroScene", true);
            engine::LoadScene(kIntroScene);
        } else {
            SendMsgAndroidUtil::Instance().ClickOpenUIBtn("Logoling", true);
            engine::LoadScene(kLoadingScene);
        }
    };
    if (lobbyManager->fadeInOut) {
        StartRoutine(lobbyManager->fadeInOut->FadeInScreen(next));
    } else {
        next();
    }
}

void ChoiceLevelWindow::SaveAddItems() {
    for (int i = 0; i < kItemCount; ++i) {
        const AddItemSlot* slot = i < static_cast<int>(addItemSlots.size())
                                      ? addItemSlots[static_cast<std::size_t>(i)].Get()
                                      : nullptr;
        // Unselected and missing slots are written as 0 too, otherwise items from an earlier run
        // would carry over into this one.
        Prefs::AddItem(i).Set(slot && slot->selected ? 1 : 0);
    }
}

void ChoiceLevelWindow::RenewalAllLevel() {
    for (const auto& card : levelSlots)
        if (card) card->SetLevelUI();
}

// ---------------------------------------------------------------- a level card

void LevelSlot::OnStart() {
    // A found ribbon is the sign that Ins has run. The window's OnStart may reach SetLevelUI
    // before this card has started, so whichever comes first looks up the parts.
    if (!titleRibbon) Ins();
}

void LevelSlot::Ins() {
    engine::Transform& t                  = transform();
    titleRibbon                           = ChildComponent<engine::Image>(t, "Title_Ribbon");
    lockUIObj                             = ChildAt(t, "LockGroup");
    starParentObj                         = ChildAt(t, "Stars_Gray");
    selectBorder                          = ChildAt(t, "Image_Border");
    static constexpr const char* kIcons[] = {
        "ResourcesIcon/RIconBack_Heat/RIcon_Heat", "ResourcesIcon/RIconBack_Tree/RIcon_Tree",
        "ResourcesIcon/RIconBack_Stone/RIcon_Stone", "ResourcesIcon/RIconBack_Water/RIcon_Water",
        "ResourcesIcon/RIconBack_Zombie/RIcon_Zombie"};
    for (std::size_t i = 0; i < resourcesIcons.size(); ++i) resourcesIcons[i] = ChildAt(t, kIcons[i]);
    saveIcon = ChildComponent<engine::Image>(t, "Stars_Gray/Icon_Save");
    starObj  = ChildComponent<engine::Image>(t, "Stars_Gray/Stars_Yellow");
    dayText  = ChildComponent<engine::Text>(t, "Stars_Gray/Text_Day");
    timeText = ChildComponent<engine::Text>(t, "Stars_Gray/Text_Price");
}

void LevelSlot::ShowParts(bool unlocked) {
    Shown(lockUIObj, !unlocked);
    Shown(starParentObj, unlocked);
    for (const auto& icon : resourcesIcons) Shown(icon, unlocked);
}

void LevelSlot::SetLevelUI() {
    if (!titleRibbon) Ins();
    locked = !ChoiceLevelWindow::LevelUnlocked(index);
    ShowParts(!locked);
    // A locked card's score is left unfilled, as ShowParts has just hidden the group that holds
    // it; UnlockLevel fills it when the card opens.
    if (!locked) ShowScore();
    if (saveIcon) saveIcon->SetEnabled(SlotSaved(index));
}

void LevelSlot::ShowScore() {
    if (dayText) dayText->SetString(Prefs::LevelDay(index).Get());
    const int t = Prefs::LevelTime(index).GetInt();
    timeScore   = t;
    // Splits seconds without padding: 3725 gives 1 hour, 2 minutes and 5 seconds, shown as "1 : 2
    // : 5".
    _hours      = t / 3600;
    _minute     = (t % 3600) / 60;
    _second     = t % 60;
    if (timeText)
        timeText->SetString(std::to_string(_hours) + " : " + std::to_string(_minute) + " : " +
                            std::to_string(_second));
    const int full = maxTime * 60;
    // With maxTime 60, full is 3600: 900 seconds fill a quarter of the stars, and 3600 or more
    // fill them all. The casts matter, since whole-number division would give 0 for any time below
    // full.
    if (starObj) starObj->SetFillAmount(t < full ? static_cast<float>(t) / static_cast<float>(full) : 1.0f);
}

void LevelSlot::SelectAction() {
    if (titleRibbon && choiceLevelWindow) titleRibbon->SetSprite(choiceLevelWindow->titleRibbons[0]);
    Shown(selectBorder, true);
}

void LevelSlot::UnselectAction() {
    if (titleRibbon && choiceLevelWindow)
        titleRibbon->SetSprite(choiceLevelWindow->titleRibbons[locked ? 2 : 1]);
    Shown(selectBorder, false);
}

void LevelSlot::UnlockLevel() {
    if (!titleRibbon) Ins();
    // Cleared at once so that ChoiceLevel, called next by BuyLevel, sees an open card without
    // reading the settings.
    locked = false;
    Prefs::BGLocked(index).Set("1");
    RunEvents::Report("level " + std::to_string(index) + " unlocked");
    ShowParts(true);
    ShowScore();
    if (saveIcon) saveIcon->SetEnabled(false);
}

void LevelSlot::OnClicked(const engine::PointerEvent& /*e*/) {
    // The card changes nothing itself; the window decides, then calls back SelectAction or
    // UnselectAction on all its cards.
    if (choiceLevelWindow) choiceLevelWindow->ChoiceLevel(index);
}

// ---------------------------------------------------------------- a start item

void AddItemSlot::OnCreate() {
    selectImage = ChildComponent<engine::Image>(transform(), "AddItem_Yellow");
    priceText   = ChildComponent<engine::Text>(transform(), "Icon_Ruby/Text_Amount");
    if (priceText) priceText->SetString(std::to_string(price));
    if (selectImage) selectImage->SetEnabled(false);
}

void AddItemSlot::SelectAction() {
    // Changes the flag and highlight alone. The Ruby total belongs to ChoiceItem, so calling this
    // directly would select an item without charging for it.
    selected = true;
    if (selectImage) selectImage->SetEnabled(true);
}

void AddItemSlot::UnselectAction() {
    selected = false;
    if (selectImage) selectImage->SetEnabled(false);
}

} // namespace vorrowdun
