// One slice of the spin wheel: the prize it stands for, with its name and icon.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace vorrowdun {

class Turntable : public engine::Component {
public:
    int                        id = -1; // the slice object's name as a whole number (-1 when it is none)
    engine::Ref<engine::Text>  turntableName; // child 0 of child 0
    engine::Ref<engine::Image> image;         // child 0
    std::function<void()>      action;        // the single prize
    std::function<void()>      action2;       // the double prize
    bool                       isDoubleCaim = false;

    void                      Initialize();
    [[nodiscard]] std::string Name() const { return turntableName ? turntableName->String() : std::string(); }
};

} // namespace vorrowdun
