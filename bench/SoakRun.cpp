// The hundred-day soak of one level: the builder plays run after run (a new run after each death)
// until the days add up, every morning's save read back as it goes. Not a benchmark of Google
// Benchmark's kind: one long measurement, printed as one line of figures (scripts/soak runs
// every level and makes the table).
//
//     bench_SoakRun --level L [--days 100] [--dt 0.015625] [--bot builder] [--seed 1]
#include "app/Soak.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    vorrowdun::app::SoakOptions options;
    options.memoryDays = {10, 100};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--level")
            options.level = std::atoi(v.c_str());
        else if (a == "--days")
            options.days = std::atoi(v.c_str());
        else if (a == "--dt")
            options.dt = std::atof(v.c_str());
        else if (a == "--bot")
            options.bot = v;
        else if (a == "--seed")
            options.seed = std::atoi(v.c_str());
        else {
            std::fprintf(stderr, "bench_SoakRun: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    options.memoryDays.back() = options.days;
    char temp[]               = "/tmp/vd-soak-XXXXXX";
    if (!mkdtemp(temp)) return 1;
    options.dataDir                         = std::string(temp) + "/data";
    const vorrowdun::app::SoakReport report = vorrowdun::app::Soak(options);
    std::printf("level %d: %d days in %d runs, %d saves read back, %zu faults; %.0f simulated s per wall s",
                options.level, report.days, report.runs, report.savesChecked, report.faults.size(),
                report.wallSeconds > 0.0 ? report.simSeconds / report.wallSeconds : 0.0);
    for (const auto& [day, kb] : report.residentKb)
        std::printf("; day %d: %ld kB resident (%s)", day, kb, report.pools.at(day).c_str());
    std::printf("\n");
    for (const std::string& fault : report.faults) std::printf("fault: %s\n", fault.c_str());
    std::filesystem::remove_all(temp);
    return report.faults.empty() && report.days == options.days ? 0 : 1;
}
