// Lookups by name through the current engine.
#include "engine/render/Resources.h"

#include "engine/core/Core.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

TEST(Resources, TheShippedManifestLoads) {
    EXPECT_NO_THROW((void)Resources::Shipped());
}

TEST(Resources, EachEngineLooksUpItsOwnManifest) {
    auto fixture = std::make_shared<Manifest>();
    fixture->Merge(R"({"sounds": {"TestOnly/Beep": {"length": 0.25}}})", "fixture.json");
    {
        // The inner scope ends this engine before the next one is made, which shows that a
        // manifest set with Use goes away with its engine.
        Engine engine;
        EXPECT_EQ(Resources::Sound("TestOnly/Beep"), nullptr);
        GetService<Resources>().Use(fixture);
        ASSERT_NE(Resources::Sound("TestOnly/Beep"), nullptr);
        EXPECT_EQ(Resources::Sound("TestOnly/Beep")->length, 0.25f);
        // Names are kept apart by kind: a sound's name finds no model.
        EXPECT_EQ(Resources::Model("TestOnly/Beep"), nullptr);
    }
    Engine next;
    EXPECT_EQ(Resources::Sound("TestOnly/Beep"), nullptr) << "the next engine starts from the shipped one";
}

} // namespace
} // namespace vorrowdun::engine
