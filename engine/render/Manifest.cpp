/*
 * Turns JSON texts into lookup tables by name and throws ManifestError, with the source and the
 * place in it, at the first problem. LoadFolder passes each file to Merge, which reads it into a
 * temporary Manifest, compares its names with sourceOf_ and only then moves the entries over.
 * Merge ends in Resolve, which fills in models made like others and colours given by name as far
 * as the texts merged so far allow. References may point to a text merged later, so what is still
 * open is an error only in Check, which has to run after the last Merge.
 */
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

// Being noreturn, it can end a function that returns a value, as in ReadWrap and ReadArg, without
// a return after it.
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ManifestError(source + ": " + where + ": " + what);
}

// Builds the place used in messages: the kind "clips" and the name "walk" give clips "walk".
std::string Quoted(std::string_view kind, std::string_view name) {
    return std::string(kind) + " \"" + std::string(name) + "\"";
}

// Parses the text, refusing a key that appears twice in one object (the plain parser keeps
// the last one silently).
json ParseStrict(std::string_view text, const std::string& source) {
    // One set of keys for each object still open, the innermost last, so the same key in a nested
    // or neighbouring object is no duplicate.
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
            // Only the first repeat is remembered, and it is reported after parsing, so a syntax
            // error elsewhere in the text is reported in its place.
            if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
                duplicate = parsed.get<std::string>();
            break;
        default:
            break;
        }
        // Returning false would drop the value from the parsed document; the callback only
        // watches.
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

// Refuses a misspelt optional key, which would otherwise be ignored and leave its default in
// force. It expects an object, so callers check that first, mostly through Entry.
void OnlyKeys(const json& obj, std::initializer_list<std::string_view> allowed, const std::string& source,
              const std::string& where) {
    for (const auto& [key, value] : obj.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail(source, where, "unknown key \"" + key + "\"");
}

// Returns a reference into the document, which therefore has to outlive it. A missing section
// gives the static empty object instead, so the caller's loop simply runs zero times.
const json& Section(const json& doc, const char* key, const std::string& source) {
    static const json empty = json::object();
    const auto        it    = doc.find(key);
    if (it == doc.end()) return empty;
    if (!it->is_object()) Fail(source, key, "must be an object of names");
    for (const auto& [name, value] : it->items())
        if (name.empty()) Fail(source, key, "a name is empty");
    return *it;
}

// Hands back the same reference it was given, so the check and the use fit in one expression.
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

// The fallback stands in for a missing key only. A key that is there with the wrong type, null
// included, still fails in Number.
float NumberOr(const json& obj, const char* key, float fallback, const std::string& source,
               const std::string& where) {
    return obj.contains(key) ? Number(obj, key, source, where) : fallback;
}

// An empty string is refused, which leaves the empty string free to mean "not given" in the fields
// filled from here, such as a part's parent.
std::string Text(const json& obj, const char* key, const std::string& source, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) Fail(source, where, std::string("needs \"") + key + "\"");
    if (!it->is_string() || it->get<std::string>().empty())
        Fail(source, where, std::string("\"") + key + "\" must be a non-empty string");
    return it->get<std::string>();
}

float Length(const json& obj, const std::string& source, const std::string& where) {
    const float length = Number(obj, "length", source, where);
    // The negated comparison also refuses a NaN, which "length < 0" would let through.
    if (!(length >= 0.0f)) Fail(source, where, "\"length\" must be 0 or more");
    return length;
}

Color ReadColor(const json& obj, const std::string& source, const std::string& where) {
    const auto it = obj.find("color");
    if (it == obj.end()) return Color::White();
    if (!it->is_array() || it->size() < 3 || it->size() > 4)
        Fail(source, where, "\"color\" must be [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1 and is overwritten only by a fourth channel: [0.5, 0, 0] becomes (0.5, 0,
    // 0, 1).
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& v = (*it)[i];
        if (!v.is_number() || v.get<float>() < 0.0f || v.get<float>() > 1.0f)
            Fail(source, where, "\"color\" channels must be numbers from 0 to 1");
        c[i] = v.get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

// Three numbers: a position, a size, Euler degrees.
Vector3 ReadVector(const json& value, const std::string& source, const std::string& where, const char* what) {
    // The label in "what" serves the messages only, so one reader covers positions, sizes, turns
    // and pivots.
    if (!value.is_array() || value.size() != 3)
        Fail(source, where, std::string("\"") + what + "\" must be [x, y, z]");
    float v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) Fail(source, where, std::string("\"") + what + "\" must hold numbers");
        v[i] = value[i].get<float>();
    }
    return {v[0], v[1], v[2]};
}

// A colour given by a palette name or as [r, g, b] / [r, g, b, a].
void ReadPaint(const json& value, const std::string& source, const std::string& where, std::string& paint,
               Color& color) {
    if (value.is_string()) {
        paint = value.get<std::string>();
        if (paint.empty()) Fail(source, where, "a colour name is empty");
        // White is a placeholder: Resolve puts in the palette's colour once a palette has the
        // name, and Check refuses a name that none has.
        color = Color::White();
        return;
    }
    // With the name cleared, Resolve leaves the colour given here alone.
    paint = {};
    // ReadColor looks its value up under "color", so the bare value is wrapped in an object with
    // that key.
    color = ReadColor(json{{"color", value}}, source, where);
}

// Ties the JSON key of a shape to its kind. ReadShape goes through the table to find which key an
// object uses.
struct ShapeKind {
    const char*      key;
    ModelShape::Kind kind;
};
// A new kind needs a row here and its key in both the allowed keys and the error text of
// ReadShape.
constexpr ShapeKind kShapeKinds[] = {
    {"box", ModelShape::Kind::Box},     {"cylinder", ModelShape::Kind::Cylinder},
    {"cone", ModelShape::Kind::Cone},   {"sphere", ModelShape::Kind::Sphere},
    {"wedge", ModelShape::Kind::Wedge},
};

// The key that names the kind also holds the position: {"box": [0, 1, 0], "size": [2, 2, 2]} is a
// box at (0, 1, 0). Besides that key only "size" is required; "turn", "color", "glow" and "sides"
// keep the defaults of ModelShape when left out.
ModelShape ReadShape(const json& value, const std::string& source, const std::string& where) {
    const json& obj = Entry(value, source, where);
    OnlyKeys(obj, {"box", "cylinder", "cone", "sphere", "wedge", "size", "turn", "color", "glow", "sides"},
             source, where);
    ModelShape shape;
    // Counting the matches lets one test refuse both an object with no kind and one with two,
    // where the later row would have overwritten the earlier.
    int        kinds = 0;
    for (const ShapeKind& k : kShapeKinds)
        if (const auto it = obj.find(k.key); it != obj.end()) {
            ++kinds;
            shape.kind = k.kind;
            shape.at   = ReadVector(*it, source, where, k.key);
        }
    if (kinds != 1)
        Fail(source, where, "needs exactly one of \"box\", \"cylinder\", \"cone\", \"sphere\", \"wedge\"");
    const auto size = obj.find("size");
    if (size == obj.end()) Fail(source, where, "needs \"size\"");
    shape.size = ReadVector(*size, source, where, "size");
    // Zero passes, so a shape may be flat along an axis.
    if (shape.size.x < 0.0f || shape.size.y < 0.0f || shape.size.z < 0.0f)
        Fail(source, where, "\"size\" must not be negative");
    if (const auto turn = obj.find("turn"); turn != obj.end())
        shape.turn = ReadVector(*turn, source, where, "turn");
    if (const auto color = obj.find("color"); color != obj.end())
        ReadPaint(*color, source, where + " \"color\"", shape.paint, shape.color);
    if (const auto glow = obj.find("glow"); glow != obj.end()) {
        if (!glow->is_boolean()) Fail(source, where, "\"glow\" must be true or false");
        shape.glow = glow->get<bool>();
    }
    if (const auto sides = obj.find("sides"); sides != obj.end()) {
        if (!sides->is_number_integer() || sides->get<int>() < 3 || sides->get<int>() > 64)
            Fail(source, where, "\"sides\" must be an integer from 3 to 64");
        shape.sides = sides->get<int>();
    }
    return shape;
}

// A missing list and an empty one both come back empty; a caller that needs shapes, such as
// ReadParts, has to test for that itself.
std::vector<ModelShape> ReadShapes(const json& obj, const std::string& source, const std::string& where) {
    const auto it = obj.find("shapes");
    if (it == obj.end()) return {};
    if (!it->is_array()) Fail(source, where, "\"shapes\" must be a list");
    std::vector<ModelShape> shapes;
    for (std::size_t i = 0; i < it->size(); ++i)
        shapes.push_back(ReadShape((*it)[i], source, where + " shapes[" + std::to_string(i) + "]"));
    return shapes;
}

// The parts, each after the part it hangs from.
std::vector<ModelPart> ReadParts(const json& obj, const std::string& source, const std::string& where) {
    const auto it = obj.find("parts");
    if (it == obj.end()) return {};
    if (!it->is_object()) Fail(source, where, "\"parts\" must be an object of part names");
    std::vector<ModelPart> listed;
    for (const auto& [name, value] : it->items()) {
        const std::string at = where + " part \"" + name + "\"";
        // kSelf is taken: in a clip's "keys" it stands for the animated object itself, so a part
        // of that name could not be told apart from it.
        if (name.empty() || name == PoseTrack::kSelf || name.find('#') != std::string::npos)
            Fail(source, at, "is no part name");
        const json& part = Entry(value, source, at);
        OnlyKeys(part, {"pivot", "parent", "shapes"}, source, at);
        ModelPart p;
        p.name = name;
        if (const auto pivot = part.find("pivot"); pivot != part.end())
            p.pivot = ReadVector(*pivot, source, at, "pivot");
        if (part.contains("parent")) p.parent = Text(part, "parent", source, at);
        p.shapes = ReadShapes(part, source, at);
        if (p.shapes.empty()) Fail(source, at, "needs \"shapes\"");
        listed.push_back(std::move(p));
    }
    std::vector<ModelPart> ordered;
    // Each round moves over the first part that has no parent or whose parent is already placed.
    // With "arm" hanging from "body", the first round skips "arm" and takes "body", and the second
    // takes "arm". Every round shortens the list or fails, so the loop ends.
    while (!listed.empty()) {
        const auto ready = std::find_if(listed.begin(), listed.end(), [&](const ModelPart& p) {
            return p.parent.empty() || std::any_of(ordered.begin(), ordered.end(),
                                                   [&](const ModelPart& o) { return o.name == p.parent; });
        });
        if (ready == listed.end()) {
            const ModelPart& stuck = listed.front();
            // Searching the parts still listed is enough, because a parent already in the ordered
            // list would have made this part ready.
            const bool       known = std::any_of(listed.begin(), listed.end(),
                                                 [&](const ModelPart& o) { return o.name == stuck.parent; });
            Fail(source, where + " part \"" + stuck.name + "\"",
                 known ? "hangs from its own children" : "its parent \"" + stuck.parent + "\" is no part");
        }
        // The part is moved out before the erase, which invalidates the iterator.
        ordered.push_back(std::move(*ready));
        listed.erase(ready);
    }
    return ordered;
}

WrapMode ReadWrap(const json& obj, const std::string& source, const std::string& where) {
    const auto it = obj.find("wrap");
    if (it == obj.end()) return WrapMode::Once;
    // A value that is no string becomes an empty one, which matches none of the names and so ends
    // in the same message as an unknown word.
    const std::string w = it->is_string() ? it->get<std::string>() : std::string();
    if (w == "once") return WrapMode::Once;
    if (w == "loop") return WrapMode::Loop;
    if (w == "hold") return WrapMode::HoldLast;
    Fail(source, where, "\"wrap\" must be \"once\", \"loop\" or \"hold\"");
}

// The result takes its type from how the number is written: 3 gives an int, 3.0 a float. A missing
// "arg" and a null one both give a default EventArg.
EventArg ReadArg(const json& event, const std::string& source, const std::string& where) {
    const auto it = event.find("arg");
    if (it == event.end() || it->is_null()) return {};
    if (it->is_number_integer()) {
        // The value is read wide and compared before the cast, so 3000000000 is refused and not
        // cut down to some other int.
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
    OnlyKeys(obj, {"length", "wrap", "layer", "speed", "events", "keys"}, source, where);
    AnimationClip clip;
    clip.name   = name;
    // The length has to be known before the events and keys are read, since their times are
    // checked against it.
    clip.length = Length(obj, source, where);
    clip.wrap   = ReadWrap(obj, source, where);
    clip.speed  = NumberOr(obj, "speed", 1.0f, source, where);
    if (obj.contains("layer")) {
        // Indexing a const json object with a key it lacks is undefined, so the lookups by key in
        // this function come after a contains test or, like this one, inside it.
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
            // Both ends count as inside: in a clip of length 2, an event at 0 or at 2 is accepted
            // and one at 2.1 is refused.
            if (!(ev.time >= 0.0f && ev.time <= clip.length))
                Fail(source, at, "\"time\" must lie within the clip (0 to its length)");
            clip.events.push_back(std::move(ev));
        }
        // The file may list events in any order. The stable sort keeps those with equal times as
        // listed: a at 0.5, b at 0.2 and c at 0.5 become b, a, c.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (obj.contains("keys")) {
        const json& keys = obj["keys"];
        if (!keys.is_object()) Fail(source, where, "\"keys\" must be an object of part names");
        // A clip names no model, so part names are not compared with any model's parts, neither
        // here nor in Check.
        for (const auto& [part, list] : keys.items()) {
            const std::string at = where + " keys \"" + part + "\"";
            if (part.empty()) Fail(source, at, "a part name is empty");
            // Refusing an empty list means that every track in a finished clip has at least one
            // key.
            if (!list.is_array() || list.empty()) Fail(source, at, "must be a list of keys");
            PoseTrack track;
            track.part = part;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string k   = at + "[" + std::to_string(i) + "]";
                const json&       key = Entry(list[i], source, k);
                OnlyKeys(key, {"time", "move", "turn", "scale"}, source, k);
                PoseKey pose;
                pose.time = Number(key, "time", source, k);
                if (!(pose.time >= 0.0f && pose.time <= clip.length))
                    Fail(source, k, "\"time\" must lie within the clip (0 to its length)");
                // Each channel stays unset when its key is missing, which keeps "not given"
                // distinct from a given [0, 0, 0].
                if (key.contains("move")) pose.move = ReadVector(key["move"], source, k, "move");
                if (key.contains("turn")) pose.turn = ReadVector(key["turn"], source, k, "turn");
                if (key.contains("scale")) pose.scale = ReadVector(key["scale"], source, k, "scale");
                if (!pose.move && !pose.turn && !pose.scale)
                    Fail(source, k, "needs \"move\", \"turn\" or \"scale\"");
                if (pose.move && part == PoseTrack::kSelf)
                    Fail(source, k, "the animated object itself turns and scales but never moves");
                track.keys.push_back(std::move(pose));
            }
            // Keys end up in time order whatever the file's order, and equal times keep their
            // listed order.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
            clip.tracks.push_back(std::move(track));
        }
    }
    return clip;
}

// Reads the two forms that stand on their own: a single "mesh" with an optional colour, or a
// composed model. Merge handles "like" itself and has already refused unknown keys.
ModelInfo ReadModel(const std::string& name, const json& obj, const std::string& source,
                    const std::string& where) {
    ModelInfo model;
    model.name = name;
    if (obj.contains("mesh")) {
        // A stand-in: one built-in shape in one colour.
        if (obj.contains("shapes") || obj.contains("parts") || obj.contains("plays"))
            Fail(source, where, "\"mesh\" stands alone: a composed model has \"shapes\" and \"parts\"");
        model.mesh  = Text(obj, "mesh", source, where);
        model.color = ReadColor(obj, source, where);
        return model;
    }
    if (obj.contains("color")) Fail(source, where, "a composed model has its colours in its shapes");
    // A composed model has no built-in mesh to name, so the field holds the model's own name.
    // Resolve keeps to the same rule for copies.
    model.mesh   = name;
    model.color  = Color::White();
    model.shapes = ReadShapes(obj, source, where);
    model.parts  = ReadParts(obj, source, where);
    // The test needs both lists filled in, so it comes after the two reads.
    if (!model.Composed()) Fail(source, where, "needs \"shapes\", \"parts\", \"like\" or \"mesh\"");
    if (obj.contains("plays")) model.plays = Text(obj, "plays", source, where);
    return model;
}

// The shared lookup behind the public getters. The pointer leads into the map itself, so it must
// not be used after the manifest is gone.
template <class Map> const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

Manifest Manifest::LoadFolder(const std::filesystem::path& folder) {
    // With the error code, a folder that cannot be opened makes the loop run zero times and is
    // reported below as a ManifestError, not as a filesystem exception.
    std::error_code                    ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw ManifestError(folder.string() + ": cannot list the manifest folder: " + ec.message());
    // Directory order is unspecified. Sorting fixes which of two clashing files is read first, and
    // so which one the error calls the earlier definition.
    std::sort(files.begin(), files.end());

    Manifest manifest;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ManifestError(file.string() + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        manifest.Merge(text.str(), file.string());
    }
    // This waits until all files are merged, because a model in the first may be like one in the
    // last or use its palette.
    manifest.Check();
    return manifest;
}

void Manifest::Merge(std::string_view jsonText, const std::string& source) {
    // The sections read below are references into this document, so it stays alive for the whole
    // function.
    const json doc = ParseStrict(jsonText, source);
    OnlyKeys(doc, {"images", "sprites", "colors", "models", "sounds", "clips", "icons", "fonts"}, source,
             "top level");

    // Read the whole file first, so that a refused file leaves the manifest as it was.
    Manifest add;
    for (const auto& [folder, value] : Section(doc, "images", source).items()) {
        const std::string where = Quoted("images", folder);
        if (!value.is_array()) Fail(source, where, "must be a list of image names");
        std::vector<std::string> names;
        for (const json& n : value) {
            if (!n.is_string() || n.get<std::string>().empty())
                Fail(source, where, "image names must be non-empty strings");
            // ParseStrict catches repeated object keys only; names repeated in a list have to be
            // found here.
            if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end())
                Fail(source, where, "image \"" + n.get<std::string>() + "\" is listed twice");
            names.push_back(n.get<std::string>());
        }
        // An empty list is stored too, so Images can tell a folder without images from an unknown
        // one.
        add.images_.emplace(folder, std::move(names));
    }
    for (const auto& [name, value] : Section(doc, "colors", source).items()) {
        const std::string where = Quoted("colors", name);
        // Palette entries go through ReadColor and not ReadPaint, so a palette name cannot stand
        // for another palette name.
        add.colors_.emplace(name, ReadColor(json{{"color", value}}, source, where));
    }
    for (const auto& [name, value] : Section(doc, "models", source).items()) {
        const std::string where = Quoted("models", name);
        const json&       obj   = Entry(value, source, where);
        OnlyKeys(obj, {"mesh", "color", "shapes", "parts", "plays", "like", "recolor", "scale"}, source,
                 where);
        if (!obj.contains("like")) {
            if (obj.contains("recolor") || obj.contains("scale"))
                Fail(source, where, "\"recolor\" and \"scale\" go with \"like\"");
            add.models_.emplace(name, ReadModel(name, obj, source, where));
            continue;
        }
        // The first key check allowed both forms of a model. This narrower one refuses, for
        // example, "shapes" next to "like".
        OnlyKeys(obj, {"like", "recolor", "scale"}, source, where);
        Likeness like;
        like.like   = Text(obj, "like", source, where);
        like.source = source;
        like.scale  = NumberOr(obj, "scale", 1.0f, source, where);
        // Zero would collapse the copied shapes and negative values would give them negative
        // sizes, which ReadShape refuses as well.
        if (!(like.scale > 0.0f)) Fail(source, where, "\"scale\" must be more than 0");
        if (const auto recolor = obj.find("recolor"); recolor != obj.end()) {
            if (!recolor->is_object()) Fail(source, where, "\"recolor\" must be an object of colours");
            for (const auto& [from, to] : recolor->items()) {
                Paint paint;
                ReadPaint(to, source, where + " recolor \"" + from + "\"", paint.name, paint.color);
                // The name to replace is not compared with the target's colours, since the target
                // may not have been read yet. One that matches no shape has no effect.
                like.recolor.emplace_back(from, std::move(paint));
            }
        }
        // A placeholder keeps the name in the models table, so clashes are found and Resolve has
        // an entry to fill. Until its name leaves pendingLikes_, the model has no shapes or parts.
        add.models_.emplace(name, ModelInfo{name, name, Color::White(), {}, {}, {}});
        add.pendingLikes_.emplace(name, std::move(like));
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
    for (const auto& [folder, value] : Section(doc, "icons", source).items()) {
        const std::string where = Quoted("icons", folder);
        if (!value.is_string() || value.get<std::string>().empty())
            Fail(source, where, "must be the prefix of the models' names");
        add.icons_.emplace(folder, value.get<std::string>());
    }
    for (const auto& [name, value] : Section(doc, "fonts", source).items()) {
        const std::string where = Quoted("fonts", name);
        const json&       obj   = Entry(value, source, where);
        OnlyKeys(obj, {"file"}, source, where);
        add.fonts_.emplace(name, FontInfo{name, Text(obj, "file", source, where)});
    }

    // One source per name.
    const auto claim = [&](std::string_view kind, const auto& entries) {
        // Names are compared with those of earlier merges only; ParseStrict has already refused
        // repeats within this text. The kind is part of the key, so "models/hero" and
        // "sounds/hero" can exist side by side.
        for (const auto& [name, value] : entries) {
            const auto seen = sourceOf_.find(std::string(kind) + "/" + name);
            if (seen != sourceOf_.end())
                Fail(source, Quoted(kind, name), "already defined in " + seen->second);
        }
    };
    // All the claims come before the first take. If they alternated, a clash among the sprites
    // would be found after the images had already moved in.
    claim("images", add.images_);
    claim("colors", add.colors_);
    claim("models", add.models_);
    claim("sounds", add.sounds_);
    claim("clips", add.clips_);
    claim("icons", add.icons_);
    claim("fonts", add.fonts_);
    claim("sprites", add.sprites_);

    // Moves one table's entries over and notes their source, which later merges and Check use in
    // their messages.
    const auto take = [&](std::string_view kind, auto& into, auto& from) {
        for (auto& [name, value] : from) {
            sourceOf_.emplace(std::string(kind) + "/" + name, source);
            into.emplace(name, std::move(value));
        }
    };
    take("images", images_, add.images_);
    take("colors", colors_, add.colors_);
    take("models", models_, add.models_);
    take("sounds", sounds_, add.sounds_);
    take("clips", clips_, add.clips_);
    take("icons", icons_, add.icons_);
    take("fonts", fonts_, add.fonts_);
    take("sprites", sprites_, add.sprites_);
    // These names need no claim of their own: each also has a placeholder among the models claimed
    // above.
    for (auto& [name, like] : add.pendingLikes_) pendingLikes_.emplace(name, std::move(like));
    // Run after each merge, since this text may bring the model or the palette that earlier ones
    // were waiting for.
    Resolve();
}

void Manifest::Resolve() {
    // Copies each model made like one that is complete, until no more can be.
    for (bool progress = true; progress && !pendingLikes_.empty();) {
        progress = false;
        for (auto it = pendingLikes_.begin(); it != pendingLikes_.end();) {
            const Likeness& like   = it->second;
            const auto      target = models_.find(like.like);
            // A missing target may still come with a later text, and a pending one is an empty
            // placeholder that must not be copied. A model that is like itself waits here too, so
            // the source and the copy below are always different entries.
            if (target == models_.end() || pendingLikes_.contains(like.like)) {
                ++it;
                continue;
            }
            ModelInfo& model  = models_.at(it->first);
            model.shapes      = target->second.shapes;
            model.parts       = target->second.parts;
            model.plays       = target->second.plays;
            // A composed copy has shapes of its own and goes by its own name; a copy of a single
            // mesh keeps using that mesh.
            model.mesh        = target->second.Composed() ? model.name : target->second.mesh;
            model.color       = target->second.color;
            const auto remake = [&](ModelShape& shape) {
                // Position and size grow together while the turn stays as it is. At scale 2, a box
                // at (0, 1, 0) of size (1, 1, 1) moves to (0, 2, 0) with size (2, 2, 2). Scales
                // multiply along a chain, because the target was scaled before it was copied.
                shape.at   = shape.at * like.scale;
                shape.size = shape.size * like.scale;
                for (const auto& [from, to] : like.recolor)
                    if (shape.paint == from) {
                        shape.paint = to.name;
                        shape.color = to.color;
                        // Stopping at the first match keeps replacements from chaining: with red
                        // to blue and blue to red, a red shape ends blue and is not turned back.
                        break;
                    }
            };
            for (ModelShape& shape : model.shapes) remake(shape);
            for (ModelPart& part : model.parts) {
                // The pivot scales with the shapes, so a part still turns about the same spot
                // relative to them.
                part.pivot = part.pivot * like.scale;
                for (ModelShape& shape : part.shapes) remake(shape);
            }
            // Erasing ends the life of the Likeness that "like" refers to, so this has to follow
            // the last use of it.
            it       = pendingLikes_.erase(it);
            progress = true;
        }
    }
    // Colours by name, wherever the palette that names them came from.
    const auto paint = [&](ModelShape& shape) {
        if (shape.paint.empty()) return;
        // The name is kept after the colour is set, so repeating this on a later merge gives the
        // same result. A name not found yet leaves the colour as it was.
        if (const auto c = colors_.find(shape.paint); c != colors_.end()) shape.color = c->second;
    };
    // Painting follows the copying, so shapes copied or recoloured in this call get their palette
    // colours as well.
    for (auto& [name, model] : models_) {
        for (ModelShape& shape : model.shapes) paint(shape);
        for (ModelPart& part : model.parts)
            for (ModelShape& shape : part.shapes) paint(shape);
    }
}

void Manifest::Check() const {
    // Anything still pending here is an error, so the first entry ends the loop by throwing.
    for (const auto& [name, like] : pendingLikes_) {
        const std::string where = Quoted("models", name);
        if (!models_.contains(like.like))
            Fail(like.source, where, "is like \"" + like.like + "\", which is no model");
        Fail(like.source, where, "is like \"" + like.like + "\", which is like it again");
    }
    for (const auto& [name, model] : models_) {
        const auto check = [&](const ModelShape& shape) {
            // The source lookup cannot miss, because Merge enters a source for every model it
            // adds. Copied shapes are checked under the copy's name, and so are names brought in
            // by "recolor".
            if (!shape.paint.empty() && !colors_.contains(shape.paint))
                Fail(sourceOf_.at("models/" + name), Quoted("models", name),
                     "the colour \"" + shape.paint + "\" is in no palette");
        };
        for (const ModelShape& shape : model.shapes) check(shape);
        for (const ModelPart& part : model.parts)
            for (const ModelShape& shape : part.shapes) check(shape);
    }
}

// Null means the manifest does not name the folder; a folder listed without images gives a pointer
// to an empty list.
const std::vector<std::string>* Manifest::Images(std::string_view folder) const {
    return Find(images_, folder);
}
// Null for an unknown name. Between Merge and a successful Check, the result may still be a
// placeholder without shapes or have colours not yet filled in.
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
// Returns a copy, so unlike the pointers from the other getters it stays usable after the manifest
// is gone.
std::optional<Color> Manifest::PaletteColor(std::string_view name) const {
    const Color* c = Find(colors_, name);
    return c ? std::optional<Color>(*c) : std::nullopt;
}

} // namespace vorrowdun::engine
