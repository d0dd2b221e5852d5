// The named layer matrix as scene data loads it.
#include "engine/physics/LayerMatrix.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vorrowdun::engine {
namespace {

TEST(LayerMatrix, LoadsNamesAndPairsThatDoNotMeet) {
    const std::array<LayerName, 3>    names = {{{10, "Ground"}, {12, "Water"}, {8, "BuildGrid"}}};
    const std::array<LayerPairOff, 1> off   = {{{"BuildGrid", "Ground"}}};
    LayerMatrix                       m;
    m.SetMeet(1, 2, false);
    m.Load(names, off);
    EXPECT_FALSE(m.Meet(8, 10));
    EXPECT_FALSE(m.Meet(10, 8));
    EXPECT_TRUE(m.Meet(8, 12));
    EXPECT_TRUE(m.Meet(8, 8));
    EXPECT_TRUE(m.Meet(1, 2)) << "a load replaces what was there";
    EXPECT_EQ(m.Mask({"Ground", "Water"}), 5120u);
    EXPECT_EQ(m.Find("Water"), 12);
    EXPECT_EQ(m.Find("Lava"), std::nullopt);
    EXPECT_EQ(m.Name(8), "BuildGrid");
    EXPECT_THROW((void)m.Mask({"Lava"}), std::invalid_argument);
    EXPECT_THROW(m.SetMeet(32, 0, false), std::out_of_range);
    EXPECT_FALSE(m.Meet(-1, 0));
}

TEST(LayerMatrix, APairApartForContactsOnlyStillMeets) {
    const std::array<LayerName, 3>    names = {{{10, "Ground"}, {21, "DroppedItem"}, {8, "BuildGrid"}}};
    const std::array<LayerPairOff, 2> off   = {
          {{"DroppedItem", "Ground", LayerPairOff::What::Contacts}, {"BuildGrid", "Ground"}}};
    LayerMatrix         m;
    const std::uint64_t before = m.Version();
    m.Load(names, off);
    EXPECT_GT(m.Version(), before) << "a load is a change";
    EXPECT_TRUE(m.Meet(21, 10)) << "an item still lands on the ground";
    EXPECT_FALSE(m.Contact(21, 10));
    EXPECT_FALSE(m.Contact(10, 21));
    EXPECT_FALSE(m.Meet(8, 10));
    EXPECT_FALSE(m.Contact(8, 10)) << "apart altogether is apart for contacts too";
    EXPECT_TRUE(m.Contact(21, 8));
    m.SetMeet(21, 10, true);
    EXPECT_TRUE(m.Contact(21, 10)) << "meeting again meets for contacts too";
}

TEST(LayerMatrix, RefusesBadTablesAndKeepsWhatItHad) {
    const std::array<LayerName, 2>    twice   = {{{10, "Ground"}, {11, "Ground"}}};
    const std::array<LayerName, 1>    outside = {{{40, "Sky"}}};
    const std::array<LayerName, 1>    ground  = {{{10, "Ground"}}};
    const std::array<LayerPairOff, 1> unknown = {{{"Ground", "Lava"}}};
    LayerMatrix                       m;
    m.Load(ground, {});
    EXPECT_THROW(m.Load(twice, {}), std::invalid_argument);
    EXPECT_THROW(m.Load(outside, {}), std::out_of_range);
    EXPECT_THROW(m.Load(ground, unknown), std::invalid_argument);
    EXPECT_EQ(m.Find("Ground"), 10);
}

} // namespace
} // namespace vorrowdun::engine
