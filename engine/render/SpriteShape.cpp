/*
 * Turns a sprite's JSON entry into a SpriteShape and checks it on the way; what does not fit
 * throws ManifestError. ReadSpriteShape accepts either form of the entry and hands each layer to
 * ReadLayer, which finds the layer's kind, reads its shape and options through the small readers
 * above it, then checks that the options suit the kind. The readers share no state; source and
 * where are passed down only to word the errors.
 */
#include "engine/render/SpriteShape.h"

#include "engine/render/Manifest.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace vorrowdun::engine {

namespace {

using nlohmann::json;

// Does not return, so the checks below stand as plain guard lines and the code after them relies
// on what they tested.
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ManifestError(source + ": " + where + ": " + what);
}

float Number(const json& v, const std::string& source, const std::string& where, const char* what) {
    if (!v.is_number()) Fail(source, where, std::string("\"") + what + "\" must hold numbers");
    return v.get<float>();
}

// `true` leaves the layer's default box, 0,0 to 1,1; `false` is not an array and fails. Only equal
// edges are refused: [1, 0, 0, 1] passes with its x edges swapped, which mirrors the layer.
void ReadBox(const json& v, SpriteLayer& layer, const std::string& source, const std::string& where,
             const char* what) {
    if (v.is_boolean() && v.get<bool>()) return; // the whole frame
    if (!v.is_array() || v.size() != 4)
        Fail(source, where, std::string("\"") + what + "\" must be [x0, y0, x1, y1] (or true)");
    layer.boxMin = {Number(v[0], source, where, what), Number(v[1], source, where, what)};
    layer.boxMax = {Number(v[2], source, where, what), Number(v[3], source, where, what)};
    if (layer.boxMin.x == layer.boxMax.x || layer.boxMin.y == layer.boxMax.y)
        Fail(source, where, std::string("\"") + what + "\" has no area");
}

std::vector<Vector2> ReadPoints(const json& v, std::size_t least, const std::string& source,
                                const std::string& where, const char* what) {
    if (!v.is_array() || v.size() < least)
        Fail(source, where,
             std::string("\"") + what + "\" must be a list of at least " + std::to_string(least) +
                 " points [x, y]");
    std::vector<Vector2> points;
    for (const json& p : v) {
        if (!p.is_array() || p.size() != 2)
            Fail(source, where, std::string("\"") + what + "\": a point is [x, y]");
        points.push_back({Number(p[0], source, where, what), Number(p[1], source, where, what)});
    }
    return points;
}

SpriteLength ReadLength(const json& v, const std::string& source, const std::string& where,
                        const char* what) {
    SpriteLength length;
    if (v.is_number()) {
        length.value = v.get<float>();
    } else if (v.is_string()) {
        const std::string text    = v.get<std::string>();
        float             percent = 0.0f;
        const auto [end, ec]      = std::from_chars(text.data(), text.data() + text.size(), percent);
        // The number must end exactly one character before the end, and that character must be the
        // percent sign: "10%" gives 0.1 relative, while "10", "10 %" and "10%%" fail. An empty
        // string already has an error in ec, so the later tests, which need a character, are not
        // reached.
        if (ec != std::errc() || end != text.data() + text.size() - 1 || text.back() != '%')
            Fail(source, where, std::string("\"") + what + "\" must be a number of units or \"N%\"");
        length = {percent / 100.0f, true};
    } else {
        Fail(source, where, std::string("\"") + what + "\" must be a number of units or \"N%\"");
    }
    // The negated test also catches NaN, which from_chars accepts in "nan%", along with negative
    // lengths.
    if (!(length.value >= 0.0f)) Fail(source, where, std::string("\"") + what + "\" must be 0 or more");
    return length;
}

struct KindKey {
    const char*       key;
    SpriteLayer::Kind kind;
};
// A new kind needs its row here, its key in kAllowed and a case in ReadLayer's switch.
constexpr KindKey kKinds[] = {
    {"rect", SpriteLayer::Kind::Rect},       {"ellipse", SpriteLayer::Kind::Ellipse},
    {"polygon", SpriteLayer::Kind::Polygon}, {"stroke", SpriteLayer::Kind::Stroke},
    {"emoji", SpriteLayer::Kind::Emoji},     {"sprite", SpriteLayer::Kind::Sprite},
};

SpriteLayer ReadLayer(const json& v, const std::string& source, const std::string& where) {
    if (!v.is_object()) Fail(source, where, "must be an object");
    // An unknown key is an error rather than ignored, so a misspelt option cannot silently leave
    // its default in place.
    for (const auto& [key, value] : v.items()) {
        static constexpr const char* kAllowed[] = {
            "rect",   "ellipse", "polygon", "stroke", "emoji",  "sprite", "box",  "color",
            "bottom", "outline", "width",   "radius", "shadow", "turn",   "tint", "whole"};
        if (std::none_of(std::begin(kAllowed), std::end(kAllowed), [&](const char* k) { return key == k; }))
            Fail(source, where, "unknown key \"" + key + "\"");
    }
    SpriteLayer layer;
    int         kinds   = 0;
    const char* kindKey = nullptr;
    for (const KindKey& k : kKinds)
        if (v.contains(k.key)) {
            ++kinds;
            layer.kind = k.kind;
            kindKey    = k.key;
        }
    // With two kind keys the later row of kKinds would have won above; the count catches that, and
    // it also guarantees that kindKey is not null below.
    if (kinds != 1)
        Fail(source, where,
             "needs exactly one of \"rect\", \"ellipse\", \"polygon\", \"stroke\", \"emoji\", \"sprite\"");
    const json& shape = v.at(kindKey);
    using Kind        = SpriteLayer::Kind;
    switch (layer.kind) {
    case Kind::Rect:
    case Kind::Ellipse:
        // The value of "rect" or "ellipse" goes into the same boxMin and boxMax that "box" fills
        // further down, so a second box would overwrite the first.
        if (v.contains("box")) Fail(source, where, std::string("\"") + kindKey + "\" is its own box");
        ReadBox(shape, layer, source, where, kindKey);
        break;
    case Kind::Polygon:
        layer.points = ReadPoints(shape, 3, source, where, kindKey);
        break;
    case Kind::Stroke:
        layer.points = ReadPoints(shape, 2, source, where, kindKey);
        break;
    case Kind::Emoji:
    case Kind::Sprite:
        if (!shape.is_string() || shape.get<std::string>().empty())
            Fail(source, where, std::string("\"") + kindKey + "\" must be a non-empty string");
        layer.text = shape.get<std::string>();
        break;
    }
    if (const auto box = v.find("box"); box != v.end()) ReadBox(*box, layer, source, where, "box");

    const auto colour = [&](const char* key, std::optional<Color>& into) {
        if (const auto it = v.find(key); it != v.end())
            into = ReadColorValue(*it, source, where + " \"" + key + "\"");
    };
    colour("color", layer.color);
    colour("bottom", layer.bottom);
    colour("outline", layer.outline);
    if (const auto it = v.find("width"); it != v.end()) layer.width = ReadLength(*it, source, where, "width");
    if (const auto it = v.find("radius"); it != v.end())
        layer.radius = ReadLength(*it, source, where, "radius");
    if (const auto it = v.find("shadow"); it != v.end())
        layer.shadow = ReadLength(*it, source, where, "shadow");
    if (const auto it = v.find("turn"); it != v.end()) layer.turn = Number(*it, source, where, "turn");
    if (const auto it = v.find("tint"); it != v.end()) {
        layer.tint = ReadColorValue(*it, source, where + " \"tint\"");
    }
    if (const auto it = v.find("whole"); it != v.end()) {
        if (!it->is_boolean()) Fail(source, where, "\"whole\" must be true or false");
        layer.whole = it->get<bool>();
    }

    // What each kind takes, and that it draws something.
    const bool drawsColour = layer.kind != Kind::Emoji && layer.kind != Kind::Sprite;
    // Width is looked up in the JSON because layer.width starts at 2 units, so the field cannot
    // tell whether the key was given; the same goes for "tint" and "radius" below.
    if (!drawsColour && (layer.color || layer.bottom || layer.outline || v.contains("width")))
        Fail(source, where, std::string("a \"") + kindKey + "\" layer takes no colour, outline or width");
    if (layer.kind != Kind::Sprite && v.contains("tint"))
        Fail(source, where, "only a \"sprite\" layer takes \"tint\"");
    if (layer.kind != Kind::Rect && v.contains("radius"))
        Fail(source, where, "only a \"rect\" layer takes \"radius\"");
    if (layer.bottom && !layer.color) Fail(source, where, "\"bottom\" needs \"color\"");
    // A stroke has no inside to fill or border, so its line colour is required; the closed shapes
    // need either a fill or an outline, and "bottom" alone has already failed above.
    if (layer.kind == Kind::Stroke) {
        if (!layer.color) Fail(source, where, "a \"stroke\" needs \"color\"");
        if (layer.outline || layer.bottom)
            Fail(source, where, "a \"stroke\" takes no \"outline\" or \"bottom\"");
    } else if (drawsColour && !layer.color && !layer.outline) {
        Fail(source, where, "draws nothing: give it \"color\" or \"outline\"");
    }
    return layer;
}

} // namespace

Color ReadColorValue(const json& value, const std::string& source, const std::string& where) {
    if (value.is_string()) {
        const std::string text  = value.get<std::string>();
        unsigned          bits  = 0;
        const bool        sized = text.size() == 7 || text.size() == 9;
        // The length and the # are tested before parsing, and the digits must be used up to the
        // end: "#12345G" stops at G and fails. A wrong length or first character is given an error
        // code here, so one check below covers every bad string.
        const auto [end, ec]    = sized && text[0] == '#'
                                      ? std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16)
                                      : std::from_chars_result{text.data(), std::errc::invalid_argument};
        if (ec != std::errc() || end != text.data() + text.size())
            Fail(source, where, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        // Six digits are shifted to make room for full alpha: "#FF8000" becomes FF8000FF, giving
        // 1, 128/255 (about 0.5), 0 and 1.
        if (text.size() == 7) bits = (bits << 8) | 0xFFu;
        const auto channel = [&](int shift) { return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f; };
        return {channel(24), channel(16), channel(8), channel(0)};
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        Fail(source, where, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    // Alpha stays 1 when the array holds three numbers.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || value[i].get<float>() < 0.0f || value[i].get<float>() > 1.0f)
            Fail(source, where, "colour channels must be numbers from 0 to 1");
        c[i] = value[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

SpriteShape ReadSpriteShape(const std::string& name, const json& value, const std::string& source) {
    const std::string where = "sprites \"" + name + "\"";
    SpriteShape       shape;
    shape.name         = name;
    // Points at the list without copying it: at the entry itself when it is a bare list, which
    // leaves square false, or at its "layers" member below. Anything else reaches the list check
    // and fails.
    const json* layers = &value;
    if (value.is_object()) {
        for (const auto& [key, v] : value.items())
            if (key != "square" && key != "layers") Fail(source, where, "unknown key \"" + key + "\"");
        if (const auto it = value.find("square"); it != value.end()) {
            if (!it->is_boolean()) Fail(source, where, "\"square\" must be true or false");
            shape.square = it->get<bool>();
        }
        const auto it = value.find("layers");
        if (it == value.end()) Fail(source, where, "needs \"layers\"");
        layers = &*it;
    }
    if (!layers->is_array() || layers->empty()) Fail(source, where, "\"layers\" must be a list of layers");
    // The index goes into the place, so a fault in the second layer of "heart" is reported at
    // sprites "heart" layers[1].
    for (std::size_t i = 0; i < layers->size(); ++i)
        shape.layers.push_back(ReadLayer((*layers)[i], source, where + " layers[" + std::to_string(i) + "]"));
    return shape;
}

} // namespace vorrowdun::engine
