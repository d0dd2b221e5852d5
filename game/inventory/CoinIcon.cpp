/*
 * Flies an amount of coins to the counter and pays it into the purse on landing. StartMoving
 * stores the amount and restarts the routine; the routine's end and CreditNow both swap coinAmount
 * to zero as they pay, so the same coins cannot be paid twice.
 */
#include "game/inventory/CoinIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/UIMngr.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vorrowdun {

namespace {

constexpr float kArrived = 2.0f; // closer than this to the counter, the coins are in

void Credit(int amount) {
    if (amount != 0 && GameMngr::instance) GameMngr::instance->UpdateCoinAmount(amount);
}

} // namespace

void CoinIcon::OnCreate() {
    iconTr = transform();
    if (engine::Transform* text = transform().Find("CoinText"))
        amountText = engine::Ref<engine::Text>(text->gameObject().GetComponent<engine::Text>());
    if (UIMngr::instance) targetTr = UIMngr::instance->coinDstn;
}

void CoinIcon::StartMoving(int amount) {
    if (!targetTr && UIMngr::instance) targetTr = UIMngr::instance->coinDstn;
    coinAmount = amount;
    if (amountText) amountText->SetString(std::to_string(amount));
    // A flight still running is stopped first, so two never move the icon.
    StopRoutine("Moving");
    StartRoutine("Moving", Moving());
}

void CoinIcon::CreditNow() {
    StopRoutine("Moving");
    Credit(std::exchange(coinAmount, 0));
}

engine::Routine CoinIcon::Moving() {
    co_await engine::WaitSeconds(0.5f);
    for (;;) {
        const engine::Vector3 at = iconTr->Position();
        // Without a counter to fly to, the coins are in at once.
        const engine::Vector3 to = targetTr ? targetTr->Position() : at;
        distance                 = engine::Distance(at, to);
        if (distance < kArrived) break;
        // The cap at the remaining distance stops the icon from overshooting the counter: at 2000
        // units per second a 0.01 s frame moves 20 units, but with 12 left it moves 12.
        const float step = std::min(speed * engine::Time::Delta(), distance);
        iconTr->SetPosition(at + (to - at) * (step / distance));
        co_await engine::NextFrame();
    }
    Credit(std::exchange(coinAmount, 0));
    gameObject().SetActive(false);
}

} // namespace vorrowdun
