// The game as a player sees and hears it, checked on its data: every image the manifest lists
// has a drawing of its own (vector shapes, or its model for the icons drawn from models), every
// sprite a shape refers to is there, no scene draws a sprite's name for it, and every sound clip
// says how it is made.
#include "engine/audio/SoundSynth.h"
#include "engine/core/Core.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "game/core/player/PlayerCtrl.h"
#include "support/RunFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace vorrowdun {
namespace {

const engine::Manifest& Shipped() {
    static const std::shared_ptr<const engine::Manifest> manifest = engine::Resources::Shipped();
    return *manifest;
}

// An item's icon, drawn from the item's own model: its name in the item icons' folder, with a
// model of that name.
bool DrawnFromModel(const engine::Manifest& m, const std::string& sprite) {
    const std::vector<std::string>* icons = m.Images("Item_Icon");
    return icons && std::find(icons->begin(), icons->end(), sprite) != icons->end() &&
           m.Model("ItemOBJ/" + sprite) != nullptr;
}

bool HasDrawing(const engine::Manifest& m, const std::string& sprite) {
    return m.Sprite(sprite) != nullptr || DrawnFromModel(m, sprite);
}

std::set<std::string> ImageNames(const engine::Manifest& m) {
    std::set<std::string> names;
    for (const auto& [folder, images] : m.ImageFolders()) names.insert(images.begin(), images.end());
    return names;
}

TEST(SkinData, EveryImageHasItsDrawing) {
    const engine::Manifest& m = Shipped();
    for (const auto& [folder, images] : m.ImageFolders())
        for (const std::string& image : images) {
            EXPECT_TRUE(HasDrawing(m, image)) << folder << "/" << image << " has no \"sprites\" entry";
            EXPECT_FALSE(m.Sprite(image) && DrawnFromModel(m, image))
                << image << ": drawn from its model and from shapes; one source per name";
        }
}

TEST(SkinData, EverySpriteAShapeDrawsIsThereAndNoneDrawsItself) {
    const engine::Manifest& m = Shipped();
    std::set<std::string>   used;
    // The sprites a sprite draws, all the way down; a sprite met again on the way is a circle.
    const std::function<void(const engine::SpriteShape&, std::vector<std::string>&)> walk =
        [&](const engine::SpriteShape& shape, std::vector<std::string>& path) {
            path.push_back(shape.name);
            for (const engine::SpriteLayer& layer : shape.layers) {
                if (layer.kind != engine::SpriteLayer::Kind::Sprite) continue;
                used.insert(layer.text);
                const engine::SpriteShape* inner = m.Sprite(layer.text);
                if (!inner) {
                    ADD_FAILURE() << shape.name << " draws \"" << layer.text << "\", which has no shape";
                } else if (std::find(path.begin(), path.end(), layer.text) != path.end()) {
                    ADD_FAILURE() << shape.name << " draws \"" << layer.text << "\", which draws it again";
                } else {
                    walk(*inner, path);
                }
            }
            path.pop_back();
        };
    for (const auto& [name, shape] : m.Sprites()) {
        std::vector<std::string> path;
        walk(shape, path);
    }
    // A shape no image names is there to be drawn by others.
    const std::set<std::string> images = ImageNames(m);
    for (const auto& [name, shape] : m.Sprites())
        EXPECT_TRUE(images.contains(name) || used.contains(name))
            << name << ": no image and no sprite draws it";
}

TEST(SkinData, EverySoundClipSaysHowItIsMade) {
    constexpr int kRate = 8000;
    for (const auto& [name, clip] : Shipped().Sounds()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(clip.synth.kind.empty()) << "no \"synth\" entry";
        const engine::SynthSamples made = engine::Synthesise(clip.synth, clip.length, kRate, 1);
        EXPECT_TRUE(std::all_of(made.samples.begin(), made.samples.end(),
                                [](float s) { return std::isfinite(s) && std::fabs(s) <= 1.0f; }));
        EXPECT_TRUE(std::any_of(made.samples.begin(), made.samples.end(), [](float s) {
            return std::fabs(s) > 0.05f;
        })) << "silent";
        // Music turns its loop for the clip's length; a loop longer than the clip is never heard whole.
        if (made.loops) {
            EXPECT_LE(static_cast<float>(made.samples.size()) / kRate, clip.length);
        }
    }
}

// What the interface of the scene shown now draws: no text that is a sprite's name, no icon that
// is not drawn from a model; and every image of its canvases, shown or not, has its drawing.
void CheckTheScreen(const char* scene) {
    SCOPED_TRACE(scene);
    const engine::Manifest&     m     = Shipped();
    const std::set<std::string> names = ImageNames(m);
    const engine::UiPaint       paint =
        engine::UiPainter().Paint(engine::GetService<engine::UiSystem>().DrawList());
    int shapes = 0;
    for (const engine::PaintCommand& c : paint.commands) {
        switch (c.kind) {
        case engine::PaintCommand::Kind::Text:
            EXPECT_FALSE(names.contains(c.text)) << "a sprite drawn as its name: " << c.text;
            break;
        case engine::PaintCommand::Kind::Icon:
            EXPECT_TRUE(DrawnFromModel(m, c.text)) << c.text << " has no drawing";
            break;
        case engine::PaintCommand::Kind::Shapes:
            shapes += static_cast<int>(c.count / 3);
            break;
        case engine::PaintCommand::Kind::Emoji:
            break;
        }
    }
    EXPECT_GT(shapes, 100) << "the screen shows its interface";
    for (engine::Canvas* canvas : engine::Engine::Current().Listed<engine::Canvas>())
        for (engine::Image* image : canvas->gameObject().GetComponentsInChildren<engine::Image>(true))
            EXPECT_TRUE(image->Sprite().empty() || HasDrawing(m, image->Sprite()))
                << image->gameObject().Name() << " shows \"" << image->Sprite() << "\", which has no drawing";
}

// Where an interface object stands on the canvas: its rectangle in world units.
engine::Rect OnCanvas(const char* path) {
    engine::GameObject* object = engine::Find(path);
    if (!object) {
        ADD_FAILURE() << "no " << path;
        return {};
    }
    const engine::RectTransform& rect   = *object->GetComponent<engine::RectTransform>();
    const engine::Vector3        centre = rect.WorldCenter();
    const engine::Vector3        scale  = object->GetTransform().LossyScale();
    const engine::Vector2        half{rect.Size().x * scale.x * 0.5f, rect.Size().y * scale.y * 0.5f};
    return {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The coin and Ruby counters of a run stand clear of the gauges, each after its symbol.
TEST(SkinData, TheRunsCountersStandClearOfTheGaugesAfterTheirSymbols) {
    testing::RunFixture run;
    run.StartAwake(0, 0);
    std::vector<engine::Rect> gauges;
    for (const char* bar : {"HPBar", "HeatBar", "HungerBar", "WaterBar", "PooBar"})
        for (const char* part : {"", "/AddButton"})
            gauges.push_back(OnCanvas(("Canvas/StatebarGauge/" + std::string(bar) + part).c_str()));
    for (const auto& [counter, symbol, sprite] :
         {std::tuple{"Canvas/CoinText", "Canvas/CoinSymbol", "CoinIcon"},
          std::tuple{"Canvas/RubyText", "Canvas/RubySymbol", "RubyIcon"}}) {
        SCOPED_TRACE(counter);
        const engine::Rect text = OnCanvas(counter), icon = OnCanvas(symbol);
        for (const engine::Rect& gauge : gauges) {
            EXPECT_FALSE(Overlap(text, gauge));
            EXPECT_FALSE(Overlap(icon, gauge));
        }
        EXPECT_LT(icon.Center().x, text.Center().x);
        EXPECT_NEAR(icon.Center().y, text.Center().y, 1.0f);
        EXPECT_EQ(engine::Find(symbol)->GetComponent<engine::Image>()->Sprite(), sprite);
    }
}

TEST(SkinData, NoScreenDrawsASpriteAsItsName) {
    testing::RunFixture run;
    run.Run(3.0);
    CheckTheScreen("the lobby");
    run.StartAwake(1, 2);
    CheckTheScreen("a run");
}

} // namespace
} // namespace vorrowdun
