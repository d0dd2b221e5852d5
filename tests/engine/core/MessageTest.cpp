// Delivery by name, and the services an engine owns.
#include "engine/core/Core.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

std::vector<std::string> heard;

struct Listener : Component {
    std::string label;
    explicit Listener(std::string l) : label(std::move(l)) {
        OnMessage("CallMovingEatItem", [this] { heard.push_back(label); });
        OnMessage("CheckSwingSound", [this](const MessageArg& a) {
            heard.push_back(label + " " + std::to_string(std::get<int>(a)));
        });
    }
};

TEST(Delivery, ReachesEveryHandlerOfTheNameOnLiveComponentsInAddOrder) {
    Engine      engine;
    GameObject& o = CreateObject("item");
    o.AddComponent<Listener>("a");
    o.AddComponent<Listener>("off").SetEnabled(false);
    o.AddComponent<Listener>("b");
    heard.clear();
    EXPECT_EQ(DeliverByName(o, "CallMovingEatItem"), 2);
    EXPECT_EQ(DeliverByName(o, "CheckSwingSound", 3), 2);
    EXPECT_EQ(DeliverByName(o, "NoSuchName"), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a 3", "b 3"}));
    o.SetActive(false);
    EXPECT_EQ(DeliverByName(o, "CallMovingEatItem"), 0) << "an inactive object hears nothing";
}

// A service lives as long as its engine: made once on first use, gone after every object.
struct World {
    int users = 0;
};
struct UsesWorld : Component {
    UsesWorld() { ++GetService<World>().users; }
    ~UsesWorld() override { --GetService<World>().users; }
};

TEST(Services, OnePerEngineFreedAfterEveryObject) {
    {
        Engine engine;
        World& w = GetService<World>();
        EXPECT_EQ(&w, &engine.Service<World>());
        CreateObject("a").AddComponent<UsesWorld>();
        CreateObject("b").AddComponent<UsesWorld>();
        EXPECT_EQ(w.users, 2);
    } // the components' destructors still reach the service
    Engine next;
    EXPECT_EQ(GetService<World>().users, 0) << "a new engine has a new service";
}

} // namespace
} // namespace vorrowdun::engine
