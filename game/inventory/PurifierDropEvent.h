// The purifier window's drop area: dirty water dragged from the inventory is poured in here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Pointer.h"

namespace vorrowdun {

class Inventory;
class PurifierSystem;

class PurifierDropEvent : public engine::Component, public engine::DropHandler {
public:
    engine::Ref<PurifierSystem> purifierSystem; // tagged "BuildManager"
    engine::Ref<Inventory>      inventory;      // tagged "Inventory"

protected:
    void OnCreate() override;
    void OnDropped(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
