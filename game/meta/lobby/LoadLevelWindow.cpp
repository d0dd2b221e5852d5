/*
 * Runs the load window's cool-down and fills its save cards. GameLoad stores the moment of the
 * load and sets the cool-down flag before the scene changes; when the window next opens,
 * CompareDateTime turns that moment into the seconds left and starts the UpdateTime routine, which
 * ends in RemoveLoadCoolTime. Cards do not ask the countdown whether they may load: they call
 * RemainingCoolDown, which reads the stored settings. OnStart gives a card its window and index
 * before SetLevelUI, since the card finds its record and its character icon through them.
 */
#include "game/meta/lobby/LoadLevelWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/DateTime.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/FadeInOut.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/ActorDatabase.h"
#include "game/data/FindTagged.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/lobby/LobbyManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vorrowdun {

namespace {

constexpr int         kLevelCount   = 5;
constexpr int         kEasyLevel    = 4;
constexpr int         kLoadingScene = 2;
// The name under which the countdown is started and stopped; both calls must use this same key.
constexpr std::string kUpdateTime   = "UpdateTime";

// Without an ad script no ad counts as pending, so the Ruby button still works then.
bool AdPending() {
    return RewardedAdScript::instance && RewardedAdScript::instance->cfPlay;
}

const engine::LocalClock& Clock() {
    return engine::GetService<engine::LocalClock>();
}

// The whole text must be digits, with at most a leading minus: "3/5/2024 2:07:09 PM" stops at the
// first slash and gives none, which lets the caller try it as a date. A number too large for 64
// bits gives none too.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto   r     = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A local date and time as earlier versions stored it: the engine's "2024-03-05 14:07:09", or the
// general form "3/5/2024 2:07:09 PM" (and its 24-hour "03/05/2024 14:07:09").
std::optional<engine::LocalDateTime> LocalText(const std::string& text) {
    if (auto t = engine::ParseDateTime(text)) return t;
    engine::LocalDateTime t;
    char                  half[3] = {};
    int                   used    = 0;
    // The first %n notes where the seconds and following spaces end, the second where the AM or PM
    // ends, so `used` is right with or without that half. %n does not add to the count: 6 means a
    // 24-hour time, 7 a half as well. "3/5/2024 2:07:09 PM" gives 7 and a `used` of 19, its full
    // length; trailing text makes the lengths differ and is refused.
    const int n = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %n%2s%n", &t.month, &t.day, &t.year, &t.hour,
                              &t.minute, &t.second, &used, half, &used);
    if (n < 6 || static_cast<std::size_t>(used) != text.size()) return std::nullopt;
    if (n == 7) {
        const std::string h(half);
        if ((h != "AM" && h != "PM") || t.hour < 1 || t.hour > 12) return std::nullopt;
        // 12 counts as 0 before the half is added: 12 AM becomes 0, 12 PM becomes 12 and 2 PM
        // becomes 14.
        t.hour = t.hour % 12 + (h == "PM" ? 12 : 0);
    }
    return engine::IsValid(t) ? std::optional(t) : std::nullopt;
}

// The card of level `level` is child `level` + 1 of the window, the easy level's child 0.
int CardChild(int level) {
    return level == kEasyLevel ? 0 : level + 1;
}

std::string Clock3(int hours, int minutes, int seconds) {
    return std::to_string(hours) + " : " + std::to_string(minutes) + " : " + std::to_string(seconds);
}

} // namespace

// ---------------------------------------------------------------- the cool-down

std::optional<std::int64_t> LoadLevelWindow::SecondsSinceLoad() {
    // UTC seconds are compared with the UTC clock and a local text with the local clock, so both
    // ends of a difference share one time base. The result is negative when the clock now stands
    // before the stored moment; the callers clamp it.
    const std::string stored = Prefs::SaveLastLoadTime.Get();
    if (const auto utc = WholeNumber(stored)) return Clock().UtcSeconds() - *utc;
    if (const auto local = LocalText(stored)) return engine::SecondsBetween(*local, Clock().Now());
    return std::nullopt;
}

int LoadLevelWindow::RemainingCoolDown() {
    if (Prefs::LoadCoolTime.Get() != 1) return 0;
    const std::optional<std::int64_t> since = SecondsSinceLoad();
    if (!since) return 0;
    // Repeats the default of LoadCoolTimeSec, which a static method cannot read; change the two
    // together, or the cards and the countdown disagree. 120 s after the load 180 remain, after
    // 1000 s 0, and at -50 s the 350 is cut to 300.
    constexpr std::int64_t kLength = 300;
    return static_cast<int>(std::clamp<std::int64_t>(kLength - *since, 0, kLength));
}

void LoadLevelWindow::CompareDateTime() {
    int remaining = 0;
    if (Prefs::LoadCoolTime.Get() == 1) {
        const std::optional<std::int64_t> since = SecondsSinceLoad();
        if (since) {
            remaining =
                static_cast<int>(std::clamp<std::int64_t>(LoadCoolTimeSec - *since, 0, LoadCoolTimeSec));
        } else {
            // Nothing can tell when the load was: the cool-down is over.
            engine::Log::Warn(
                "load cool-down: the stored moment of the last load cannot be read; it has ended");
            Prefs::LoadCoolTime.Set(0);
            Prefs::SaveLastLoadTime.Delete();
        }
        curRemainTime = static_cast<float>(remaining);
    }
    // A running countdown is stopped before another starts, so two never subtract from
    // curRemainTime in the same frame.
    StopRoutine(kUpdateTime);
    if (remaining > 0) {
        // secCount starts at the present second, so the text is first written when the second
        // changes: with 180 left both are 0, and the first frame below 180 gives 59 and writes "2
        // : 59".
        second = secCount = remaining % 60;
        if (LoadCoolTimeObj && !LoadCoolTimeObj->ActiveSelf()) LoadCoolTimeObj->SetActive(true);
        StartRoutine(kUpdateTime, UpdateTime());
        RunEvents::Report("load cool-down ends in " + std::to_string(remaining) + " s");
        return;
    }
    if (LoadCoolTimeObj && LoadCoolTimeObj->ActiveSelf()) LoadCoolTimeObj->SetActive(false);
}

engine::Routine LoadLevelWindow::UpdateTime() {
    for (;;) {
        curRemainTime -= engine::Time::Delta();
        if (curRemainTime <= 0.0f) {
            // This also stops the routine named kUpdateTime, which is the one running here, so
            // nothing but the return may follow.
            RemoveLoadCoolTime();
            co_return;
        }
        // The fraction is cut off and nothing is padded with zeros: 125.7 s left shows as "2 : 5".
        const int whole = static_cast<int>(curRemainTime);
        second          = (whole % 3600) % 60;
        minute          = (whole % 3600) / 60;
        if (secCount != second) {
            if (timeText) timeText->SetString(std::to_string(minute) + " : " + std::to_string(second));
            secCount = second;
        }
        co_await engine::NextFrame();
    }
}

// The stored moment stays; the flag at 0 is enough for RemainingCoolDown to return 0. The
// countdown comes here when it runs out, so the sound plays then too.
void LoadLevelWindow::RemoveLoadCoolTime() {
    if (soundMngr) soundMngr->UpgradeSound();
    Prefs::LoadCoolTime.Set(0);
    if (LoadCoolTimeObj) LoadCoolTimeObj->SetActive(false);
    StopRoutine(kUpdateTime);
}

void LoadLevelWindow::RemoveLoadCoolTimeByRuby() {
    if (AdPending()) return;
    LobbyManager* lobby = LobbyManager::instance.Get();
    if (!lobby) return;
    if (lobby->Ruby() <= 0) {
        lobby->ShowSellMessage(true);
        return;
    }
    if (soundMngr) soundMngr->ButtonDownSound();
    lobby->SetRubyMoney(-1);
    RemoveLoadCoolTime();
}

void LoadLevelWindow::ShowAd_LoadLevel() {
    // Tested before the countdown is stopped, so it does not stand still when no ad is asked for.
    if (AdPending() || !RewardedAdScript::instance) return;
    ShowNoAdsText(false);
    StopRoutine(kUpdateTime); // the countdown stands still until the answer
    RewardedAdScript::instance->CallShowAd(RewardedAdScript::AdState::LoadLevel);
}

void LoadLevelWindow::FailAd_LoadLevel() {
    ShowNoAdsText(true);
    if (soundMngr) soundMngr->ErrorSound();
}

void LoadLevelWindow::ShowNoAdsText(bool shown) {
    if (LobbyManager::instance && LobbyManager::instance->textList.loadNoAdsText)
        LobbyManager::instance->textList.loadNoAdsText->gameObject().SetActive(shown);
}

// ---------------------------------------------------------------- the window

void LoadLevelWindow::OnEnable() {
    // The first enabling only sets the flag: OnStart does the same two calls once it has found its
    // references. Later openings do them here.
    if (!firstSet) {
        firstSet = true;
        return;
    }
    ShowNoAdsText(false);
    CompareDateTime();
}

void LoadLevelWindow::OnStart() {
    actorDatabase = TaggedComponent<ActorDatabase>("GameManager");
    soundMngr     = TaggedComponent<LobbySoundMngr>("SoundManager");
    // The list gets five entries whatever the scene holds; a level without a card keeps an empty
    // reference.
    loadLevelSlots.assign(kLevelCount, {});
    for (int i = 0; i < kLevelCount && CardChild(i) < transform().ChildCount(); ++i) {
        LoadLevelSlot* card = transform().GetChild(CardChild(i))->gameObject().GetComponent<LoadLevelSlot>();
        loadLevelSlots[static_cast<std::size_t>(i)] = card;
        if (!card) continue;
        card->loadLevelWindow = this;
        card->index           = i;
        card->SetLevelUI();
    }
    ShowNoAdsText(false);
    CompareDateTime();
}

void LoadLevelWindow::OnApplicationPause(bool paused) {
    // Acts on the return from a pause, and only once the window has been enabled. The countdown
    // adds up frame times, so the time spent away has to come from the stored moment.
    if (paused || !firstSet) return;
    StopRoutine(kUpdateTime);
    CompareDateTime();
}

void LoadLevelWindow::GameLoad(int index) {
    // Stays set once a load has begun, so a second release during the fade neither stores a new
    // moment nor starts another load.
    if (loading_) return;
    loading_ = true;
    Prefs::LoadLevel.Set(1);
    Prefs::BGLevel.Set(index);
    Prefs::SaveLastLoadTime.Set(std::to_string(Clock().UtcSeconds()));
    Prefs::LoadCoolTime.Set(1);
    RunEvents::Report("continued level " + std::to_string(index));
    // Captures nothing, so the fade can keep it beyond this call. Without a fade the scene loads
    // at once.
    const auto load = [] { engine::LoadScene(kLoadingScene); };
    FadeInOut* fade = LobbyManager::instance ? LobbyManager::instance->fadeInOut.Get() : nullptr;
    if (fade) {
        StartRoutine(fade->FadeInScreen(load));
    } else {
        load();
    }
}

// ---------------------------------------------------------------- a card

void LoadLevelSlot::OnStart() {
    if (!onImage) INS();
}

// SetLevelUI may run before the card's own OnStart, so both call this while onImage is empty;
// onImage thus marks the parts as found.
void LoadLevelSlot::INS() {
    engine::Transform& t = transform();
    if (!loadLevelWindow) loadLevelWindow = TaggedComponent<LoadLevelWindow>("NaturalMngr");
    onImage    = ChildComponent<engine::Image>(t, "LevelBox");
    offImage   = ChildComponent<engine::Image>(t, "EmptyLevel");
    rejectObj  = ChildAt(t, "Rejected");
    actorImage = ChildComponent<engine::Image>(t, "LevelBox/ActorImage");
    dayText    = ChildComponent<engine::Text>(t, "Text_Day");
    timeText   = ChildComponent<engine::Text>(t, "Text_Day/Text_Time");
    coinText   = ChildComponent<engine::Text>(t, "Text_Day/Text_Score");
}

void LoadLevelSlot::SetLevelUI() {
    if (!onImage) INS();
    const SaveData* record = SaveDataMngr::instance
                                 ? &engine::At(SaveDataMngr::instance->SaveDataList, index, "save slot")
                                 : nullptr;
    const bool      held   = record && record->saved;
    // A record with level -1 is accepted on whichever card holds it. With level 3 in the slot of
    // card 2 the card shows as empty and rejected together, and `saved` stays false, which is what
    // OnReleased tests.
    const bool      ours   = held && (record->levelIndex == -1 || record->levelIndex == index);
    saved                  = ours;
    const auto enabled     = [](const engine::Ref<engine::Image>& image, bool on) {
        if (image) image->SetEnabled(on);
    };
    enabled(onImage, ours);
    enabled(offImage, !ours);
    if (rejectObj) rejectObj->SetActive(held && !ours);
    // The time and coin texts lie under this one and go with it.
    if (dayText) dayText->gameObject().SetActive(ours);
    if (!ours) return;
    if (actorImage && loadLevelWindow && loadLevelWindow->actorDatabase) {
        const ActorDatabase& actors = *loadLevelWindow->actorDatabase;
        const int            count  = static_cast<int>(actors.actors.size());
        // The slot file comes from outside: a character it does not know shows the first one.
        const int actor = record->actorIndex >= 0 && record->actorIndex < count ? record->actorIndex : 0;
        if (count > 0 && actors.ActorAt(actor).actorIcon)
            actorImage->SetSprite(actors.ActorAt(actor).actorIcon->name);
    }
    ShowScore();
}

// Needs the save manager and a slot in its list; SetLevelUI calls it only after finding a filled
// one.
void LoadLevelSlot::ShowScore() {
    const SaveData& record = engine::At(SaveDataMngr::instance->SaveDataList, index, "save slot");
    if (dayText) dayText->SetString(std::to_string(record.dayCount));
    if (coinText) coinText->SetString(std::to_string(record.totalCoin));
    time          = record.time;
    // NaN, an infinity or a negative time counts as 0, since turning the first two into an int is
    // undefined. 3725.9 s gives 1, 2 and 5; `time` itself keeps the recorded value.
    const float t = std::isfinite(time) && time > 0.0f ? time : 0.0f;
    _hours        = static_cast<int>(t / 3600.0f);
    _minute       = static_cast<int>(std::fmod(t, 3600.0f) / 60.0f);
    _second       = static_cast<int>(std::fmod(std::fmod(t, 3600.0f), 60.0f));
    if (timeText) timeText->SetString(Clock3(_hours, _minute, _second));
}

void LoadLevelSlot::OnReleased(const engine::PointerEvent& /*e*/) {
    LobbySoundMngr* sound = loadLevelWindow ? loadLevelWindow->soundMngr.Get() : nullptr;
    // A card does not load while the cool-down runs, whatever covers it.
    if (!saved || !loadLevelWindow || LoadLevelWindow::RemainingCoolDown() > 0) {
        if (sound) sound->ErrorSound();
        return;
    }
    if (sound) sound->ButtonDownSound();
    loadLevelWindow->GameLoad(index);
}

} // namespace vorrowdun
