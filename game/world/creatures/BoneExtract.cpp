/*
 * Posts a warning and then counts seconds of play until runAmount groups of monsters have been
 * called through ExtractSystem, when it switches its own object off. OnStart begins the count at
 * the first showing; OnEnable zeroes both counters and begins it at later ones.
 */
#include "game/world/creatures/BoneExtract.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/data/FindTagged.h"
#include "game/world/creatures/ExtractSystem.h"

namespace vorrowdun {

namespace {

constexpr float kFirstCall = 3.0f; // seconds after the use

bool InPlay() {
    return GameMngr::instance && GameMngr::instance->isPlay;
}

} // namespace

void BoneExtract::OnCreate() {
    extractSystem = TaggedComponent<ExtractSystem>("NPCMngr");
}

void BoneExtract::OnStart() {
    firstSet = true;
    StartRoutine("TimeCounting", TimeCounting());
}

void BoneExtract::OnEnable() {
    if (!firstSet) return; // the first showing starts at its first frame
    timeCount = 0;
    runCount  = 0;
    StartRoutine("TimeCounting", TimeCounting());
}

engine::Routine BoneExtract::TimeCounting() {
    if (MessageMngr* notices = MessageMngr::instance.Get()) notices->ShowMessage(kWarningNotice);
    if (!extractSystem) co_return;
    co_await engine::WaitSeconds(kFirstCall);
    // Out of play at this moment, the call is dropped, not delayed: runCount stays 0 and the loop
    // makes up the number.
    if (InPlay()) {
        extractSystem->CallExtraMonster();
        ++runCount;
    }
    // The first pass counts before any wait: with a spaceTime of 20 the second call comes 19 s
    // after the first, the third 20 s later.
    for (;;) {
        if (InPlay() && ++timeCount >= extractSystem->spaceTime) {
            extractSystem->CallExtraMonster();
            timeCount = 0;
            if (++runCount >= extractSystem->runAmount) {
                gameObject().SetActive(false);
                co_return;
            }
        }
        co_await delayOneSec;
    }
}

} // namespace vorrowdun
