// The query-mask rule on templates shaped like the game's: a tower with a range, a campfire with
// its fire, a pool, a dropped item, a coin pile and a wall with a door volume; a template with
// two colliders seen by one mask is reported.
#include "PhysicsKit.h"
#include "support/QueryMaskCheck.h"

namespace vorrowdun::engine {
namespace {

// Registers small object templates and checks that no query mask meets two colliders of one
// template. RegisterShapes supplies the builders, WithBox gives them their boxes, and
// QueryMaskBreaches receives the registration as a callback and answers with a line of text per
// breach. A template passes by keeping its colliders on different layers or by taking the extra
// one out of queries; being a trigger does not excuse it.
GameObject& WithBox(GameObject& o, Vector3 size, int layer, bool trigger = false, bool met = true) {
    o.SetLayer(layer);
    Collider& c = o.AddComponent<Collider>(BoxShape{size});
    c.SetTrigger(trigger);
    c.SetMetByQueries(met);
    return o;
}

void RegisterShapes(bool withFault) {
    RegisterTemplate("Structure/Tower", []() -> GameObject& {
        GameObject& tower = WithBox(CreateObject("Tower"), {1, 3, 1}, 23);
        GameObject& range = CreateObject("Range", &tower.GetTransform());
        range.SetLayer(23);
        Collider& sphere = range.AddComponent<Collider>(SphereShape{6});
        sphere.SetTrigger(true);
        // The range shares layer 23 with the tower's box, so this flag is what keeps one mask from
        // meeting both.
        sphere.SetMetByQueries(false);
        return tower;
    });
    RegisterTemplate("Structure/Campfire", []() -> GameObject& {
        GameObject& fire = WithBox(CreateObject("Campfire"), {1, 0.5f, 1}, 20);
        WithBox(CreateObject("Fire", &fire.GetTransform()), {1.5f, 1, 1.5f}, 20, true, false);
        return fire;
    });
    RegisterTemplate("Nature/Pool", []() -> GameObject& {
        GameObject& pool = WithBox(CreateObject("Pool"), {4, 2.6f, 4}, 12);
        CreateObject("WaterMesh", &pool.GetTransform());
        return pool;
    });
    RegisterTemplate("DroppedItem", []() -> GameObject& {
        GameObject& item = CreateObject("DroppedItem");
        item.SetLayer(21);
        item.AddComponent<Collider>(SphereShape{0.3f});
        item.AddComponent<PhysicsBody>();
        item.SetActive(false);
        return item;
    });
    RegisterTemplate("DroppedCoin", []() -> GameObject& {
        return WithBox(CreateObject("DroppedCoin"), {0.5f, 0.5f, 0.5f}, 25, true);
    });
    RegisterTemplate("Structure/Door", []() -> GameObject& {
        GameObject& door = WithBox(CreateObject("Door"), {2, 3, 0.3f}, 23);
        // Still met by queries, but on layer 1 against the door's 23.
        WithBox(CreateObject("Swing", &door.GetTransform()), {2, 3, 2}, 1, true);
        return door;
    });
    if (withFault) {
        RegisterTemplate("Structure/TwoWarmBoxes", []() -> GameObject& {
            GameObject& a = WithBox(CreateObject("A"), {1, 1, 1}, 20);
            // B is a trigger on A's layer and is left to be met by queries, so the mask 1 << 20 =
            // 1048576 meets both.
            WithBox(CreateObject("B", &a.GetTransform()), {1, 1, 1}, 20, true);
            return a;
        });
    }
}

TEST(QueryMasks, EveryTemplateMeetsAtMostOneColliderPerMask) {
    EXPECT_EQ(testing::QueryMaskBreaches([] { RegisterShapes(false); }), std::vector<std::string>{});
}

TEST(QueryMasks, ATemplateWithTwoCollidersOnOneMaskIsReported) {
    // The whole list is compared, so the other templates must stay unreported beside this one.
    EXPECT_EQ(testing::QueryMaskBreaches([] { RegisterShapes(true); }),
              (std::vector<std::string>{"Structure/TwoWarmBoxes: mask 1048576 meets A, B"}));
}

} // namespace
} // namespace vorrowdun::engine
