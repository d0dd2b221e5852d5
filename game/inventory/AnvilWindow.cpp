#include "game/inventory/AnvilWindow.h"

#include "engine/core/Time.h"

namespace vorrowdun {

void AnvilWindow::SuccessAd_Anvil() {
    engine::Time::SetScale(1.0f);
}

void AnvilWindow::FailAd_Anvil() {
    engine::Time::SetScale(1.0f);
}

} // namespace vorrowdun
