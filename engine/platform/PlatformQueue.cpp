/*
 * Each posted callback is stamped with a due time, the current frame and a sequence number. The
 * handler registered in the constructor calls Drain at the engine's platform queue step, which
 * splits off the due entries, sorts them and runs them through Guarded.
 */
#include "engine/platform/PlatformQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

#include <algorithm>

namespace vorrowdun::engine {

PlatformQueue::PlatformQueue() {
    Engine::Current().AddStepHandler(FrameStep::PlatformQueue, [this] { Drain(); });
}

void PlatformQueue::Post(double delaySeconds, std::string what, std::function<void()> deliver) {
    const Engine& engine = Engine::Current();
    const double  delay  = delaySeconds > 0.0 ? delaySeconds : 0.0;
    waiting_.push_back(
        {engine.UnscaledNow() + delay, engine.Frame(), nextSeq_++, std::move(what), std::move(deliver)});
}

void PlatformQueue::Drain() {
    const Engine&       engine = Engine::Current();
    const double        now    = engine.UnscaledNow();
    const std::uint64_t frame  = engine.Frame();
    std::vector<Entry>  due, later;
    for (Entry& e : waiting_) (e.postedFrame < frame && e.due <= now ? due : later).push_back(std::move(e));
    // The list is replaced before any callback runs, so a callback that posts appends to the kept
    // entries and not to the list being looped over.
    waiting_ = std::move(later);
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Entry& e : due) Guarded("platform queue: " + e.what, e.deliver);
}

void PostToPlatformQueue(double delaySeconds, std::string what, std::function<void()> deliver) {
    GetService<PlatformQueue>().Post(delaySeconds, std::move(what), std::move(deliver));
}

} // namespace vorrowdun::engine
