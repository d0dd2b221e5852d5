// A material: the colour (alpha included) a renderer draws with and the offset of its main
// texture. Renderers hold materials by reference: every renderer given the same material shows
// a change of it (the natural objects' shared normal and flash materials); a renderer that
// must change alone gets a material of its own (the player's body and face, the night plane).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>

namespace vorrowdun::engine {

class Material {
public:
    explicit Material(std::string name = {}, Color color = Color::White())
        : name_(std::move(name)), color_(color) {}
    [[nodiscard]] static std::shared_ptr<Material> Create(std::string name, Color color = Color::White()) {
        return std::make_shared<Material>(std::move(name), color);
    }

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] Color              GetColor() const { return color_; }
    void                             SetColor(Color color) { color_ = color; }
    // The main texture's offset in texture units ((0, 0.5) shows the lower half's picture).
    [[nodiscard]] Vector2 MainTextureOffset() const { return mainTextureOffset_; }
    void                  SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

private:
    std::string name_;
    Color       color_;
    Vector2     mainTextureOffset_;
};

} // namespace vorrowdun::engine
