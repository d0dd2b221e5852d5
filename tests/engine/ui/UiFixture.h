// A screen canvas and helpers for the interface tests: widgets placed by centre and size, and
// handlers that write what they hear to one shared trace.
#pragma once

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine::testing {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

inline void Note(const Component& c, const std::string& what) {
    Trace().push_back(c.gameObject().Name() + "." + what);
}

struct PressRecorder : Component, PressHandler {
    int  touchesAtRelease = -1;
    void OnPressed(const PointerEvent&) override { Note(*this, "pressed"); }
    void OnReleased(const PointerEvent&) override {
        touchesAtRelease = Input::TouchCount();
        Note(*this, "released");
    }
};

struct ClickRecorder : Component, ClickHandler {
    void OnClicked(const PointerEvent&) override { Note(*this, "clicked"); }
};

struct DragRecorder : Component, DragHandler {
    int  touchesAtEnd = -1;
    void OnDragBegan(const PointerEvent&) override { Note(*this, "drag began"); }
    void OnDragged(const PointerEvent&) override { Note(*this, "dragged"); }
    void OnDragEnded(const PointerEvent&) override {
        touchesAtEnd = Input::TouchCount();
        Note(*this, "drag ended");
    }
};

struct DropRecorder : Component, DropHandler {
    int  touchesAtDrop = -1;
    void OnDropped(const PointerEvent& e) override {
        touchesAtDrop = Input::TouchCount();
        Note(*this, "dropped from " + (e.dragSource ? e.dragSource->Name() : std::string("nothing")));
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace().clear();
        canvas = &CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A widget with an image, its rectangle centred on `centre` (a logical screen point when
    // the parent is the canvas or sits at the screen's centre).
    GameObject& Widget(std::string name, GameObject* parent = nullptr, Vector2 centre = {960, 540},
                       Vector2 size = {100, 100}) {
        GameObject& o    = CreateObject(std::move(name), &(parent ? *parent : *canvas).GetTransform());
        auto&       rect = RectTransform::Of(o);
        rect.SetSizeDelta(size);
        o.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        o.AddComponent<Image>();
        return o;
    }

    // Every trace line, joined with " | ", for compact comparisons.
    static std::string Joined() {
        std::string out;
        for (const std::string& s : Trace()) out += (out.empty() ? "" : " | ") + s;
        return out;
    }

    Engine      engine;
    GameObject* canvas = nullptr;
};

} // namespace vorrowdun::engine::testing
