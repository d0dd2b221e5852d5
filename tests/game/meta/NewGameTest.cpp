// Character choice, the new-game window (level cards, locks, best day and time, start items,
// the start) and the story intro before the first new game.
#include "LobbyFixture.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/inventory/Inventory.h"
#include "game/meta/lobby/ChoiceActorMngr.h"
#include "game/meta/lobby/ChoiceLevelWindow.h"
#include "game/meta/lobby/IntroScene.h"
#include "game/meta/rewards/RubyPurse.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::LobbyRun;

constexpr const char* kStrip = "Canvas/NewGameWindow/LevelGroup/LevelStrip/Cards/";

// Looks the component up at each call and dereferences it unchecked, so the lobby scene must be
// loaded. Since nothing is kept, the helper stays usable after a relaunch has replaced the
// objects.
ChoiceActorMngr& Carousel() {
    return *engine::FindComponent<ChoiceActorMngr>();
}

ChoiceLevelWindow& Levels() {
    return *LobbyRun::Lobby().choiceLevelWindow;
}

LevelSlot& Card(int level) {
    // The list is indexed by level number, which is not the order of the cards on screen. at()
    // throws for a level outside the list.
    return *Levels().levelSlots.at(static_cast<std::size_t>(level));
}

// Builds the UI path of a card or of a part in it. Card(1, "LockGroup") ends in Level1/LockGroup.
// An empty part leaves out the slash and gives the card itself, Level4 for Card(4, ""), which is
// what the tests click to choose it.
std::string Card(int level, const char* part) {
    return std::string(kStrip) + "Level" + std::to_string(level) + (*part ? "/" : "") + part;
}

// ---------------------------------------------------------------- characters

TEST(CharacterChoice, TheFirstLobbyShowsTheUnlockedFirstCharacterAndLocksTheOthers) {
    LobbyRun lobby;
    EXPECT_EQ(Carousel().actorIndex, 0);
    EXPECT_TRUE(Carousel().actorsObj[0]->ActiveSelf());
    EXPECT_EQ(Carousel().actorsObj.size(), 4U);
    EXPECT_FALSE(LobbyRun::Lobby().actorLocked);
    // Characters 1 to 3 start locked. Character 0 is open because the first lobby stored its key.
    for (int actor = 1; actor < 4; ++actor) EXPECT_FALSE(ChoiceActorMngr::Unlocked(actor)) << actor;

    lobby.Relaunch([] {
        // Despite the name of the key, the value 1 means that the character is unlocked.
        SecretPlayerPrefs::SetString("ActorLocked2", "1");
        Prefs::ActorIndex.Set(2);
    });
    EXPECT_EQ(Carousel().actorIndex, 2) << "the stored choice is shown first";
}

TEST(CharacterChoice, TheArrowsWrapAndALockedCharacterNeitherStartsNorBecomesTheChoice) {
    LobbyRun lobby;
    // Going left from 0 wraps to 3, the last of the four characters, and that one is locked.
    lobby.Click("Canvas/ActorUIGroup/LeftArrow");
    EXPECT_EQ(Carousel().actorIndex, 3);
    EXPECT_FALSE(Carousel().actorsObj[0]->ActiveSelf());
    EXPECT_TRUE(LobbyRun::Shown("Canvas/ActorUIGroup/LockedPanel"));
    EXPECT_EQ(Carousel().levelText->String(), "5 等级");
    EXPECT_EQ(Carousel().levelText->GetColor(), LobbyRun::Lobby().errorTextColor) << "level 0 is below 5";
    EXPECT_EQ(Carousel().rubyAmountText->GetColor(), LobbyRun::Lobby().errorTextColor)
        << "20 Ruby is below 40";
    // Looking at a locked character does not store it, so the choice remains the last one that was
    // open.
    EXPECT_EQ(Prefs::ActorIndex.Get(), 0);
    LobbyRun::Sounds().Clear();
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    EXPECT_FALSE(LobbyRun::Shown("Canvas/NewGameWindow"));
    // The refused press plays the error sound in place of the button sound, not in addition to it.
    EXPECT_EQ(LobbyRun::Played("Error"), 1);
    EXPECT_EQ(LobbyRun::Played("ButtonDown"), 0);
    // Going right from 3 wraps back to 0, which is unlocked, so the panel goes away.
    lobby.Click("Canvas/ActorUIGroup/RightArrow");
    EXPECT_EQ(Carousel().actorIndex, 0);
    EXPECT_FALSE(LobbyRun::Shown("Canvas/ActorUIGroup/LockedPanel"));
}

TEST(CharacterChoice, UnlockingNeedsThePlayerLevelAndFortyRuby) {
    const struct {
        int  coins, ruby;
        bool window, unlocked;
    } rows[] = {
        {0, 100, false, false},  // level 0, character 1 needs 1: only the error sound
        {4000, 39, true, false}, // the buy window, then not enough Ruby
        {4000, 40, true, true},  // exactly the price
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.coins) + " coins, " + std::to_string(r.ruby) + " Ruby");
        LobbyRun lobby;
        // Coins and Ruby are both stored before the lobby starts, because it takes its player
        // level and its purse from the store at start-up.
        lobby.Relaunch([&r] {
            SecretPlayerPrefs::SetString("AccrueTotalCoin", std::to_string(r.coins));
            SecretPlayerPrefs::SetString("RubyAmount", std::to_string(r.ruby));
        });
        lobby.Click("Canvas/ActorUIGroup/RightArrow");
        lobby.Click("Canvas/ActorUIGroup/LockedPanel/UnlockButton");
        EXPECT_EQ(LobbyRun::Shown("Canvas/BuyActorWindow"), r.window);
        // When the level is too low no buy window opens, so there is no confirm button to click
        // and the rest of the checks do not apply.
        if (!r.window) continue;
        lobby.Click("Canvas/BuyActorWindow/ConfirmButton");
        EXPECT_FALSE(LobbyRun::Shown("Canvas/BuyActorWindow"));
        EXPECT_EQ(ChoiceActorMngr::Unlocked(1), r.unlocked);
        // The message about missing Ruby appears exactly when the purchase fails. At 39 Ruby
        // nothing is taken and the choice stays 0. At 40 the purse ends at 0 and the new character
        // becomes the stored choice.
        EXPECT_EQ(LobbyRun::Shown("Canvas/SellMessage"), !r.unlocked);
        EXPECT_EQ(LobbyRun::Lobby().Ruby(), r.unlocked ? 0 : r.ruby);
        EXPECT_EQ(Prefs::ActorIndex.Get(), r.unlocked ? 1 : 0);
        EXPECT_EQ(lobby.Saw("character 1 unlocked"), r.unlocked);
    }
}

// ---------------------------------------------------------------- level cards

TEST(NewGame, AFreshInstallOffersForestAndEasyWithForestChosen) {
    LobbyRun lobby;
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    for (int level = 0; level < 5; ++level) {
        // Levels 0 and 4 are open from the start. A card shows either its lock or its grey stars,
        // so the two checks below are opposites.
        const bool open = level == 0 || level == 4;
        EXPECT_EQ(Card(level).locked, !open) << level;
        EXPECT_EQ(LobbyRun::Shown(Card(level, "LockGroup")), !open) << level;
        EXPECT_EQ(LobbyRun::Shown(Card(level, "Stars_Gray")), open) << level;
    }
    EXPECT_EQ(Levels().levelIndex, 0);
    EXPECT_EQ(Card(0).titleRibbon->Sprite(), "TitleRibbon_Selected");
    EXPECT_EQ(Card(2).titleRibbon->Sprite(), "TitleRibbon_Locked");
    // The easy card is placed first among the children, although its index in levelSlots remains
    // 4. Code must not take a card's position for its level.
    EXPECT_EQ(Levels().levelSlotsParent->GetTransform().GetChild(0)->gameObject().Name(), "Level4")
        << "the easy card comes first";
    EXPECT_EQ(Levels().rectTransform->LocalPosition().x, 200.0f);
    lobby.Click(Card(4, ""));
    EXPECT_EQ(Levels().levelIndex, 4);
    // Choosing level 4 sets the ribbon of the earlier choice back from selected to unlocked, so
    // two cards do not look chosen at once.
    EXPECT_EQ(Card(0).titleRibbon->Sprite(), "TitleRibbon_Unlocked");
}

TEST(NewGame, ACardShowsItsBestDayAndTimeAndFillsItsStars) {
    // The time is split into hours, minutes and seconds without leading zeros: 7384 = 2 * 3600 + 3
    // * 60 + 4. The stars are the time divided by the card's goal: 900 of 1800 seconds fills half,
    // and 7384 of 3600 is capped at 1.
    const struct {
        int         level, day, seconds;
        const char* time;
        float       stars;
    } rows[] = {
        {0, 0, 0, "0 : 0 : 0", 0.0f},
        {0, 12, 7384, "2 : 3 : 4", 1.0f}, // beyond the card's 60 minutes
        {4, 3, 900, "0 : 15 : 0", 0.5f},  // half of the easy card's 30 minutes
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.time);
        LobbyRun lobby;
        // Day and time have separate keys that end in the level number, such as LevelDay4 and
        // LevelTime4. They are stored before the lobby is built so that the card can show them.
        lobby.Relaunch([&r] {
            SecretPlayerPrefs::SetString("LevelDay" + std::to_string(r.level), std::to_string(r.day));
            SecretPlayerPrefs::SetString("LevelTime" + std::to_string(r.level), std::to_string(r.seconds));
        });
        lobby.Click("Canvas/ButtonGroup/NewGameButton");
        EXPECT_EQ(Card(r.level).dayText->String(), std::to_string(r.day));
        EXPECT_EQ(Card(r.level).timeText->String(), r.time);
        EXPECT_FLOAT_EQ(Card(r.level).starObj->FillAmount(), r.stars);
    }
}

TEST(NewGame, ALockedLevelUnlocksForTheAdOfTheLevelOfferedWhenItWasAskedFor) {
    LobbyRun lobby;
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    lobby.Click(Card(1, ""));
    EXPECT_TRUE(LobbyRun::Shown("Canvas/BuyLevelWindow")) << "a locked card offers its unlock";
    EXPECT_EQ(Levels().levelIndex, 0) << "and is not chosen";
    lobby.Click("Canvas/BuyLevelWindow/ConfirmButton");
    // The request does not say which level it is for. The game has to remember the level at the
    // moment of asking, or the later offer of level 2 would receive the reward.
    EXPECT_EQ(lobby.host->Requests().back(), "RewardCallBuyLevel");
    lobby.Click("Canvas/BuyLevelWindow/CancelButton");
    lobby.Click(Card(2, "")); // another offer before the host answers
    lobby.host->AnswerReward("RewardCallBuyLevel");
    lobby.Frame();
    EXPECT_TRUE(ChoiceLevelWindow::LevelUnlocked(1));
    EXPECT_FALSE(ChoiceLevelWindow::LevelUnlocked(2));
    EXPECT_FALSE(Card(1).locked);
    // The unlocked level also becomes the chosen one, although the player had moved on to another
    // card.
    EXPECT_EQ(Levels().levelIndex, 1);
    EXPECT_TRUE(lobby.Saw("level 1 unlocked"));

    // Asked for in the lobby, watched once the run has begun: the level is open at the next visit.
    lobby.Click(Card(3, ""));
    lobby.Click("Canvas/BuyLevelWindow/ConfirmButton");
    lobby.StartRun(0, 0);
    lobby.host->AnswerReward("RewardCallBuyLevel");
    lobby.Frame();
    // LevelUnlocked is static and can be asked during a run, when the lobby and its window are
    // gone.
    EXPECT_TRUE(ChoiceLevelWindow::LevelUnlocked(3));
    EXPECT_TRUE(lobby.Saw("level 3 unlocked"));
}

TEST(NewGame, StartItemsArePricedAgainstTheRuby) {
    LobbyRun lobby;
    lobby.Relaunch([] { SecretPlayerPrefs::SetString("RubyAmount", "60"); });
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    // The reference is kept for the whole test, which works because the scene is not reloaded in
    // between.
    const engine::Text& total = *Levels().tempRubyText;
    EXPECT_EQ(total.String(), "0");
    LobbyRun::Sounds().Clear();
    lobby.Click("Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem3"); // 30
    EXPECT_EQ(total.String(), "-30");
    EXPECT_EQ(total.GetColor(), engine::Color::White());
    // 30 + 50 = 80 is more than the 60 owned. The item is still added to the total. What marks the
    // excess is the error colour and one error sound, and the refusal comes at the start button.
    lobby.Click("Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem4"); // 50
    EXPECT_EQ(total.String(), "-80");
    EXPECT_EQ(total.GetColor(), LobbyRun::Lobby().errorTextColor);
    EXPECT_EQ(LobbyRun::Played("Error"), 1);
    lobby.Click("Canvas/NewGameWindow/LevelGroup/StartButton");
    EXPECT_TRUE(LobbyRun::Shown("Canvas/SellMessage")) << "the start is refused";
    lobby.Click("Canvas/SellMessage/CloseButton");
    // A second press on an item takes it out again, so the total goes back to 30, which is within
    // the 60.
    lobby.Click("Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem4");
    EXPECT_EQ(total.String(), "-30");
    EXPECT_EQ(total.GetColor(), engine::Color::White());
}

// ---------------------------------------------------------------- the start

TEST(NewGame, TheFirstNewGamePlaysTheIntroAndStartsWithTheItemsBought) {
    LobbyRun lobby;
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    lobby.Click("Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem3"); // three hearthstones, 30 Ruby...
    EXPECT_EQ(Levels().tempRubyText->String(), "-30");
    lobby.Click("Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem3"); // ...no: put back
    lobby.Click("Canvas/NewGameWindow/LevelGroup/ItemGroup/AddItem0"); // a random box, 10 Ruby
    lobby.host->ClearRequests();
    lobby.Click("Canvas/NewGameWindow/LevelGroup/StartButton");
    lobby.Click("Canvas/NewGameWindow/LevelGroup/StartButton"); // a second press pays nothing more
    // 20 - 10 = 10. The hearthstones put back cost nothing, and the box is paid for once in spite
    // of the two presses on start.
    EXPECT_EQ(RubyPurse::Amount(), 10);
    // The purchases are handed to the run through these keys, one for each item, since the lobby
    // is gone by the time the run begins.
    EXPECT_EQ(Prefs::AddItem(0).Get(), 1);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Prefs::AddItem(i).Get(), 0) << i;
    EXPECT_EQ(Prefs::LoadLevel.Get(), 0);
    EXPECT_EQ(Prefs::BGLevel.Get(), 0);
    EXPECT_EQ(lobby.Count("new game: level 0, character 0, start items [0]"), 1);
    lobby.Run(1.0);
    // Scene 8 is the intro. It comes first here because IntroScene has not been stored as 1 yet.
    EXPECT_EQ(engine::ActiveSceneIndex(), 8);
    EXPECT_EQ(lobby.host->Requests(), std::vector<std::string>{"OpenIntroScene"});
    EXPECT_TRUE(lobby.Saw("intro shown"));

    // The intro's start button: the map of the level with the game scene on top.
    engine::FindComponent<IntroScene>()->StartGame();
    // The scenes need some frames to load. The limit of 10 makes a start that fails end the test
    // rather than hang it.
    for (int i = 0; i < 10 && !GameMngr::instance; ++i) lobby.Frame();
    EXPECT_EQ(engine::LoadedSceneIndices(), (std::vector<int>{4, 3}));
    // Stored when the intro is left, so later new games skip it.
    EXPECT_EQ(Prefs::IntroScene.Get(), 1);
    lobby.Run(1.0);
    EXPECT_TRUE(Inventory::instance->CheckItemExist(116)) << "the random box was handed out";
    // If the key stayed at 1, the next run would hand out the same box again without payment.
    EXPECT_EQ(Prefs::AddItem(0).Get(), 0) << "and its key reset";
}

TEST(NewGame, LaterNewGamesGoToTheLoadingSceneAndASavedSlotIsWarnedOfFirst) {
    LobbyRun lobby;
    // The slot is written before the relaunch, so the new lobby finds the saved run when it builds
    // its cards.
    lobby.PutSlot(0, testing::RunFixture::SavedRun(0));
    lobby.Relaunch([] { Prefs::IntroScene.Set(1); });
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    EXPECT_TRUE(Card(0).saveIcon->Enabled()) << "the card shows the saved run";
    lobby.host->ClearRequests();
    lobby.Click("Canvas/NewGameWindow/LevelGroup/StartButton");
    EXPECT_TRUE(LobbyRun::Shown("Canvas/SaveRemoveMessage"));
    // The log text is cut after the colon to match a new game of any level: nothing has started
    // while the warning is open.
    EXPECT_FALSE(lobby.Saw("new game:"));
    lobby.Click("Canvas/SaveRemoveMessage/ConfirmButton");
    lobby.Run(1.0);
    // With the intro already seen, the confirmed start leads to the loading scene, number 2, and
    // LoadLevel tells it which level to open.
    EXPECT_EQ(engine::ActiveSceneIndex(), 2);
    EXPECT_EQ(Prefs::LoadLevel.Get(), 0);
    EXPECT_EQ(lobby.host->Requests().back(), "OpenLogoling");
}

// ---------------------------------------------------------------- the intro

IntroScene& OpenIntro(LobbyRun& lobby, int language, int level) {
    // Both keys are stored before the scene loads, so the intro finds them whenever it reads them.
    // The 7 seconds then take it past the opening to its first line.
    Prefs::Language.Set(language);
    Prefs::BGLevel.Set(level);
    engine::LoadScene(8);
    lobby.Run(7.0); // the radio's opening
    return *engine::FindComponent<IntroScene>();
}

TEST(Intro, TheRadioTellsItsLinesOneTouchAtATimeAndTheEndCanBeUndone) {
    LobbyRun lobby;
    Prefs::Language.Set(0);
    engine::LoadScene(8);
    lobby.Frame();
    lobby.Frame();
    // PointOf throws when there is nothing to touch at the path, so the exception is how the test
    // sees that the area is missing.
    EXPECT_THROW((void)engine::UiDriver::PointOf("Canvas/TouchArea"), std::invalid_argument)
        << "no touch area before the radio has spoken";
    lobby.Run(6.0);
    IntroScene& intro = *engine::FindComponent<IntroScene>();
    EXPECT_EQ(intro.mentText->String(), "Kzzt... Hello? Can anyone hear me?");
    // Each touch moves on one line, so 15 touches go from step 0 to step 15, the last one.
    for (int i = 0; i < 15; ++i) lobby.Click("Canvas/TouchArea");
    EXPECT_EQ(intro.Step, 15);
    EXPECT_EQ(intro.mentText->String(), "Whatever happens... survive!");
    EXPECT_FALSE(LobbyRun::Shown("Canvas/TouchArea")) << "the last line takes no forward touch";
    lobby.Run(1.0);
    lobby.Click("Canvas/TouchArea_Left"); // back during the ending's waits
    // The ending is complete within 6 seconds, as the second try below shows. Waiting that long
    // after the touch back proves that it was cancelled and not just late.
    lobby.Run(6.0);
    EXPECT_EQ(intro.Step, 14);
    EXPECT_FALSE(LobbyRun::Shown("Canvas/RadioGroup/RadioBreak"));
    EXPECT_FALSE(LobbyRun::Shown("Canvas/StartButton"));
    lobby.Click("Canvas/TouchArea");
    // Going forward again has to start the ending afresh, with its waits run in full, and this
    // time it reaches the start button.
    lobby.Run(6.0);
    EXPECT_TRUE(LobbyRun::Shown("Canvas/RadioGroup/RadioBreak"));
    EXPECT_EQ(intro.mentText->String(), "...");
    lobby.Click("Canvas/StartButton");
    lobby.Frame();
    EXPECT_EQ(Prefs::IntroScene.Get(), 1);
}

// Levels 1 and 2 load maps 5 and 6, while the easy level 4 uses map 4, the same as level 0 above.
// Language 12 gets the same first line as language 0.
TEST(Intro, TheLinesFollowTheStoredLanguageAndTheStartLoadsTheLevelsMap) {
    const struct {
        int         language, level;
        const char* firstLine;
        int         map;
    } rows[] = {
        {4, 2, "滋滋……喂？有人能听到吗？", 6},
        {0, 4, "Kzzt... Hello? Can anyone hear me?", 4},
        {12, 1, "Kzzt... Hello? Can anyone hear me?", 5},
    };
    for (const auto& r : rows) {
        LobbyRun    lobby;
        IntroScene& intro = OpenIntro(lobby, r.language, r.level);
        EXPECT_EQ(intro.mentText->String(), r.firstLine);
        intro.StartGame();
        // Two frames let both scenes load. The map has to come first in the list, with game scene
        // 3 on top of it.
        lobby.Frame();
        lobby.Frame();
        EXPECT_EQ(engine::LoadedSceneIndices(), (std::vector<int>{r.map, 3}));
    }
}

} // namespace
} // namespace vorrowdun
