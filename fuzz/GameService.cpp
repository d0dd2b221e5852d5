// Feeds gameservice.json to the local game service: it reads what it can, keeps a file it cannot
// use aside, and what it then stores the next launch reads back.
#include "engine/platform/GameService.h"

#include "engine/storage/DataFolder.h"
#include "support/MemoryFolder.h"

#include <cstdint>

using namespace vorrowdun;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::MemoryFiles after;
    std::int64_t      best = 0;
    {
        fuzz::Launch launch;
        launch.files->Put(engine::LocalGameService::kFileName, text);
        engine::LocalGameService games(engine::GetService<engine::DataFolder>());
        (void)games.Progress("day_10");
        (void)games.BestScore("best_time_level_0");
        games.ReportScore("best_time_level_0", 1234, {});
        games.ReportProgress("day_10", 50.0, {});
        best = games.BestScore("best_time_level_0").value_or(-1);
        if (best < 1234) fuzz::Broken("a better score was not kept");
        after = *launch.files;
    }
    fuzz::Launch             again(after);
    engine::LocalGameService games(engine::GetService<engine::DataFolder>());
    if (games.BestScore("best_time_level_0") != best) fuzz::Broken("the next launch reads another score");
    return 0;
}
