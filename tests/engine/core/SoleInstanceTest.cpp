// Kept objects a scene brings again when it is loaded again: the two rules for the copy.
#include "engine/core/SoleInstance.h"

#include "engine/core/Core.h"

#include <gtest/gtest.h>
#include <optional>

namespace vorrowdun::engine {
namespace {

// "The first wins, a duplicate is destroyed after its own start-up."
struct FirstWins : Component {
    static inline SoleInstance<FirstWins> instance;
    static inline int                     startUps = 0, destroyed = 0;
    void                                  OnCreate() override {
        KeepAcrossLoads(gameObject());
        ++startUps; // reads and writes what the live one holds
        instance.ClaimOrDestroy(*this);
    }
    void OnDestroy() override { ++destroyed; }
};

// "A duplicate lives on but never becomes `instance`."
struct LivesOn : Component {
    static inline SoleInstance<LivesOn> instance;
    bool                                wasInstance = false;
    void                                OnCreate() override {
        wasInstance = instance.Claim(*this);
        KeepAcrossLoads(gameObject());
    }
};

class KeptCopies : public ::testing::Test {
protected:
    KeptCopies() {
        FirstWins::startUps = FirstWins::destroyed = 0;
        engine.emplace();
        RegisterScenes();
    }
    static void RegisterScenes() {
        RegisterScene(1, "lobby", [] {
            CreateObject("Wheel").AddComponent<FirstWins>();
            CreateObject("AdScript").AddComponent<LivesOn>();
        });
        RegisterScene(2, "game", [] { CreateObject("Ground"); });
    }
    // Loads a scene the way the game does, at the frame's scene-load step.
    void Load(int index) {
        LoadScene(index);
        engine->Tick(0.125);
        engine->Tick(0.125);
    }
    std::optional<Engine> engine;
};

TEST_F(KeptCopies, TheFirstWinsAndACopyIsDestroyedAfterItsOwnStartUp) {
    Load(1);
    FirstWins* first = FirstWins::instance.Get();
    ASSERT_NE(first, nullptr);
    Load(1);
    Load(2);
    Load(1);
    EXPECT_EQ(FirstWins::startUps, 3) << "each copy runs its own start-up";
    EXPECT_EQ(FirstWins::destroyed, 2);
    EXPECT_EQ(FindComponents<FirstWins>(), std::vector<FirstWins*>{first});
    EXPECT_EQ(FirstWins::instance.Get(), first);
}

TEST_F(KeptCopies, ACopyLivesOnButNeverBecomesTheInstance) {
    Load(1);
    LivesOn* first = LivesOn::instance.Get();
    Load(1);
    Load(2);
    const std::vector<LivesOn*> both = FindComponents<LivesOn>();
    ASSERT_EQ(both.size(), 2u) << "both copies are kept";
    EXPECT_EQ(LivesOn::instance.Get(), first);
    EXPECT_FALSE(both[1]->wasInstance);

    // once the instance is gone, only a copy made later takes its place
    Destroy(first->gameObject());
    Load(1);
    const std::vector<LivesOn*> now = FindComponents<LivesOn>();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(LivesOn::instance.Get(), now[1]);
    EXPECT_TRUE(now[1]->wasInstance);

    // an instance left from an earlier engine is none
    engine.reset();
    engine.emplace();
    EXPECT_EQ(LivesOn::instance.Get(), nullptr);
    RegisterScenes();
    Load(1);
    ASSERT_NE(LivesOn::instance.Get(), nullptr);
    EXPECT_TRUE(LivesOn::instance->wasInstance);
}

} // namespace
} // namespace vorrowdun::engine
