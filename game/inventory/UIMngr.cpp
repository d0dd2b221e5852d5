#include "game/inventory/UIMngr.h"

namespace vorrowdun {

engine::Ref<UIMngr> UIMngr::instance;

void UIMngr::OnCreate() {
    if (!instance) instance = this;
}

} // namespace vorrowdun
