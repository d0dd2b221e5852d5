// A run's clips are made while it loads: none is made on a frame of play, the first nightfall's
// music included.
#include "engine/audio/Speaker.h"
#include "game/core/run/GameMngr.h"
#include "support/RunFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

// A mixer that knows which clips were made ready and which started before they were.
struct ReadyMixer final : engine::MixerBackend {
    std::set<std::string>    ready;
    std::vector<std::string> started, unready;
    engine::VoiceId          next = 1;

    engine::VoiceId Start(const engine::VoiceStart& voice) override {
        started.push_back(voice.clip);
        if (!ready.contains(voice.clip)) unready.push_back(voice.clip);
        return next++;
    }
    void Stop(engine::VoiceId) override {}
    void Pause(engine::VoiceId) override {}
    void SetVolume(engine::VoiceId, float, bool) override {}
    void Prepare(const engine::SoundClip& clip) override { ready.insert(clip.name); }
};

TEST(ClipsReady, EveryClipARunPlaysIsMadeWhileItLoadsTheNightsMusicIncluded) {
    testing::RunFixture run;
    auto                owned = std::make_unique<ReadyMixer>();
    ReadyMixer&         mixer = *owned;
    engine::GetService<engine::AudioSystem>().SetBackend(std::move(owned));
    run.StartRun(0, 0);
    EXPECT_TRUE(mixer.ready.contains("Music_Night")) << "made before the first frame of play";
    mixer.started.clear(); // the lobby's music was made in the lobby
    mixer.unready.clear();
    run.Depopulate();
    run.RunUntil(221.0f);
    ASSERT_TRUE(run.Game().isNight);
    run.Run(10.0); // the day's music fades out, the night's comes in
    EXPECT_NE(std::find(mixer.started.begin(), mixer.started.end(), "Music_Night"), mixer.started.end())
        << "the night's music plays";
    EXPECT_EQ(mixer.unready, std::vector<std::string>{}) << "clips made on a frame of play";
}

} // namespace
} // namespace vorrowdun
