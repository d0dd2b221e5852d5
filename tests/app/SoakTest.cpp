// The soak: run after run of the builder on a map without creatures, each morning's save read
// back against the run.
#include "app/Soak.h"

#include "support/Population.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace vorrowdun::app {
namespace {

// Ten days under the sanitizers (the asan preset), three in the optimised build.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSoakDays = 10;
#else
constexpr int kSoakDays = 3;
#endif

TEST(Soak, EveryMorningsSaveReadsBackAsTheRunSavedIt) {
    testing::TempFolder temp;
    SoakOptions         options;
    options.dataDir         = (temp.Path() / "data").string();
    options.level           = 4;
    options.days            = kSoakDays;
    options.dt              = 0.25;
    options.memoryDays      = {kSoakDays};
    const SoakReport report = Soak(options);
    EXPECT_EQ(report.days, kSoakDays);
    EXPECT_GE(report.savesChecked, kSoakDays / 2);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    EXPECT_GT(report.residentKb.at(kSoakDays), 0);
    EXPECT_NE(report.pools.at(kSoakDays).find("structures"), std::string::npos);
    EXPECT_GT(report.simSeconds, kSoakDays * 300.0);
}

} // namespace
} // namespace vorrowdun::app
