#include "game/inventory/BankSystem.h"

#include "engine/core/Time.h"

namespace vorrowdun {

void BankSystem::SuccessAd_Bank() {
    engine::Time::SetScale(1.0f);
}

void BankSystem::FailAd_Bank() {
    engine::Time::SetScale(1.0f);
}

} // namespace vorrowdun
