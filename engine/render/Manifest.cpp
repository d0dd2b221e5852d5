#include "engine/render/Manifest.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace vorrowdun::engine {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ManifestError(source + ": " + where + ": " + what);
}

std::string Quoted(std::string_view kind, std::string_view name) {
    return std::string(kind) + " \"" + std::string(name) + "\"";
}

// Parses the text, refusing a key that appears twice in one object (the plain parser keeps
// the last one silently).
json ParseStrict(std::string_view text, const std::string& source) {
    std::vector<std::set<std::string>> open;
    std::string                        duplicate;
    const json::parser_callback_t      check = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            open.emplace_back();
            break;
        case json::parse_event_t::object_end:
            if (!open.empty()) open.pop_back();
            break;
        case json::parse_event_t::key:
            if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
                duplicate = parsed.get<std::string>();
            break;
        default:
            break;
        }
        return true;
    };
    json doc;
    try {
        doc = json::parse(text.begin(), text.end(), check);
    } catch (const json::exception& e) {
        Fail(source, "not valid JSON", e.what());
    }
    if (!duplicate.empty()) Fail(source, "key \"" + duplicate + "\"", "defined twice");
    if (!doc.is_object()) Fail(source, "top level", "must be an object");
    return doc;
}

void OnlyKeys(const json& obj, std::initializer_list<std::string_view> allowed, const std::string& source,
              const std::string& where) {
    for (const auto& [key, value] : obj.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail(source, where, "unknown key \"" + key + "\"");
}

const json& Section(const json& doc, const char* key, const std::string& source) {
    static const json empty = json::object();
    const auto        it    = doc.find(key);
    if (it == doc.end()) return empty;
    if (!it->is_object()) Fail(source, key, "must be an object of names");
    for (const auto& [name, value] : it->items())
        if (name.empty()) Fail(source, key, "a name is empty");
    return *it;
}

const json& Entry(const json& value, const std::string& source, const std::string& where) {
    if (!value.is_object()) Fail(source, where, "must be an object");
    return value;
}

float Number(const json& obj, const char* key, const std::string& source, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) Fail(source, where, std::string("needs \"") + key + "\"");
    if (!it->is_number()) Fail(source, where, std::string("\"") + key + "\" must be a number");
    return it->get<float>();
}

float NumberOr(const json& obj, const char* key, float fallback, const std::string& source,
               const std::string& where) {
    return obj.contains(key) ? Number(obj, key, source, where) : fallback;
}

std::string Text(const json& obj, const char* key, const std::string& source, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) Fail(source, where, std::string("needs \"") + key + "\"");
    if (!it->is_string() || it->get<std::string>().empty())
        Fail(source, where, std::string("\"") + key + "\" must be a non-empty string");
    return it->get<std::string>();
}

float Length(const json& obj, const std::string& source, const std::string& where) {
    const float length = Number(obj, "length", source, where);
    if (!(length >= 0.0f)) Fail(source, where, "\"length\" must be 0 or more");
    return length;
}

Color ReadColor(const json& obj, const std::string& source, const std::string& where) {
    const auto it = obj.find("color");
    if (it == obj.end()) return Color::White();
    if (!it->is_array() || it->size() < 3 || it->size() > 4)
        Fail(source, where, "\"color\" must be [r, g, b] or [r, g, b, a]");
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& v = (*it)[i];
        if (!v.is_number() || v.get<float>() < 0.0f || v.get<float>() > 1.0f)
            Fail(source, where, "\"color\" channels must be numbers from 0 to 1");
        c[i] = v.get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

WrapMode ReadWrap(const json& obj, const std::string& source, const std::string& where) {
    const auto it = obj.find("wrap");
    if (it == obj.end()) return WrapMode::Once;
    const std::string w = it->is_string() ? it->get<std::string>() : std::string();
    if (w == "once") return WrapMode::Once;
    if (w == "loop") return WrapMode::Loop;
    if (w == "hold") return WrapMode::HoldLast;
    Fail(source, where, "\"wrap\" must be \"once\", \"loop\" or \"hold\"");
}

EventArg ReadArg(const json& event, const std::string& source, const std::string& where) {
    const auto it = event.find("arg");
    if (it == event.end() || it->is_null()) return {};
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail(source, where, "\"arg\" is out of the int range");
        return static_cast<int>(v);
    }
    if (it->is_number_float()) return it->get<float>();
    if (it->is_string()) return it->get<std::string>();
    Fail(source, where, "\"arg\" must be an int, a float or a string");
}

AnimationClip ReadClip(const std::string& name, const json& value, const std::string& source) {
    const std::string where = Quoted("clips", name);
    const json&       obj   = Entry(value, source, where);
    OnlyKeys(obj, {"length", "wrap", "layer", "speed", "events"}, source, where);
    AnimationClip clip;
    clip.name   = name;
    clip.length = Length(obj, source, where);
    clip.wrap   = ReadWrap(obj, source, where);
    clip.speed  = NumberOr(obj, "speed", 1.0f, source, where);
    if (obj.contains("layer")) {
        if (!obj["layer"].is_number_integer()) Fail(source, where, "\"layer\" must be an integer");
        clip.layer = obj["layer"].get<int>();
    }
    if (obj.contains("events")) {
        const json& events = obj["events"];
        if (!events.is_array()) Fail(source, where, "\"events\" must be a list");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = where + " events[" + std::to_string(i) + "]";
            const json&       e  = Entry(events[i], source, at);
            OnlyKeys(e, {"time", "function", "arg"}, source, at);
            AnimationEvent ev;
            ev.time     = Number(e, "time", source, at);
            ev.function = Text(e, "function", source, at);
            ev.arg      = ReadArg(e, source, at);
            if (!(ev.time >= 0.0f && ev.time <= clip.length))
                Fail(source, at, "\"time\" must lie within the clip (0 to its length)");
            clip.events.push_back(std::move(ev));
        }
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

template <class Map> const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

Manifest Manifest::LoadFolder(const std::filesystem::path& folder) {
    std::error_code                    ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw ManifestError(folder.string() + ": cannot list the manifest folder: " + ec.message());
    std::sort(files.begin(), files.end());

    Manifest manifest;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ManifestError(file.string() + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        manifest.Merge(text.str(), file.string());
    }
    return manifest;
}

void Manifest::Merge(std::string_view jsonText, const std::string& source) {
    const json doc = ParseStrict(jsonText, source);
    OnlyKeys(doc, {"images", "sprites", "models", "sounds", "clips", "fonts"}, source, "top level");

    // Read the whole file first, so that a refused file leaves the manifest as it was.
    Manifest add;
    for (const auto& [folder, value] : Section(doc, "images", source).items()) {
        const std::string where = Quoted("images", folder);
        if (!value.is_array()) Fail(source, where, "must be a list of image names");
        std::vector<std::string> names;
        for (const json& n : value) {
            if (!n.is_string() || n.get<std::string>().empty())
                Fail(source, where, "image names must be non-empty strings");
            if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end())
                Fail(source, where, "image \"" + n.get<std::string>() + "\" is listed twice");
            names.push_back(n.get<std::string>());
        }
        add.images_.emplace(folder, std::move(names));
    }
    for (const auto& [name, value] : Section(doc, "models", source).items()) {
        const std::string where = Quoted("models", name);
        const json&       obj   = Entry(value, source, where);
        OnlyKeys(obj, {"mesh", "color"}, source, where);
        add.models_.emplace(name,
                            ModelInfo{name, Text(obj, "mesh", source, where), ReadColor(obj, source, where)});
    }
    for (const auto& [name, value] : Section(doc, "sounds", source).items()) {
        const std::string where = Quoted("sounds", name);
        const json&       obj   = Entry(value, source, where);
        OnlyKeys(obj, {"length", "synth"}, source, where);
        SoundClip clip{name, Length(obj, source, where), {}};
        if (const auto synth = obj.find("synth"); synth != obj.end())
            clip.synth = ReadSoundSynth(*synth, source, where);
        add.sounds_.emplace(name, std::move(clip));
    }
    for (const auto& [name, value] : Section(doc, "sprites", source).items())
        add.sprites_.emplace(name, ReadSpriteShape(name, value, source));
    for (const auto& [name, value] : Section(doc, "clips", source).items())
        add.clips_.emplace(name, ReadClip(name, value, source));
    for (const auto& [name, value] : Section(doc, "fonts", source).items()) {
        const std::string where = Quoted("fonts", name);
        const json&       obj   = Entry(value, source, where);
        OnlyKeys(obj, {"file"}, source, where);
        add.fonts_.emplace(name, FontInfo{name, Text(obj, "file", source, where)});
    }

    // One source per name.
    const auto claim = [&](std::string_view kind, const auto& entries) {
        for (const auto& [name, value] : entries) {
            const auto seen = sourceOf_.find(std::string(kind) + "/" + name);
            if (seen != sourceOf_.end())
                Fail(source, Quoted(kind, name), "already defined in " + seen->second);
        }
    };
    claim("images", add.images_);
    claim("models", add.models_);
    claim("sounds", add.sounds_);
    claim("clips", add.clips_);
    claim("fonts", add.fonts_);
    claim("sprites", add.sprites_);

    const auto take = [&](std::string_view kind, auto& into, auto& from) {
        for (auto& [name, value] : from) {
            sourceOf_.emplace(std::string(kind) + "/" + name, source);
            into.emplace(name, std::move(value));
        }
    };
    take("images", images_, add.images_);
    take("models", models_, add.models_);
    take("sounds", sounds_, add.sounds_);
    take("clips", clips_, add.clips_);
    take("fonts", fonts_, add.fonts_);
    take("sprites", sprites_, add.sprites_);
}

const std::vector<std::string>* Manifest::Images(std::string_view folder) const {
    return Find(images_, folder);
}
const ModelInfo* Manifest::Model(std::string_view name) const {
    return Find(models_, name);
}
const SoundClip* Manifest::Sound(std::string_view name) const {
    return Find(sounds_, name);
}
const AnimationClip* Manifest::Clip(std::string_view name) const {
    return Find(clips_, name);
}
const FontInfo* Manifest::Font(std::string_view name) const {
    return Find(fonts_, name);
}
const SpriteShape* Manifest::Sprite(std::string_view name) const {
    return Find(sprites_, name);
}

} // namespace vorrowdun::engine
