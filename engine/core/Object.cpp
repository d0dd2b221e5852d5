/*
 * Ties an object's lifetime to its handles and gives types readable names for messages. The
 * constructor makes the control block with the epoch of that moment, and the destructor clears its
 * pointer, which is how a Ref learns that the object is gone.
 */
#include "engine/core/Object.h"

#include "engine/core/Ref.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <stdexcept>
#include <typeindex>

namespace vorrowdun::engine {

namespace {

std::string Demangle(const char* name) {
    int         status = 0;
    char*       out    = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // Falls back to the raw name when demangling fails. The copy is made before the buffer is
    // freed.
    std::string text(status == 0 && out ? out : name);
    std::free(out);
    return text;
}

// Drops namespace qualifiers outside template arguments: "a::b::C<a::D>" -> "C<a::D>".
std::string StripNamespaces(const std::string& full) {
    int         depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // For the example above, start moves to 3 and then 6; the later colons are met at depth 1
        // and skipped.
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

} // namespace

std::string TypeNameOf(std::type_index type) {
    static std::map<std::type_index, std::string> cache;
    auto [it, added] = cache.try_emplace(type);
    // Each type is demangled once, when its entry is first added.
    if (added) it->second = StripNamespaces(Demangle(type.name()));
    return it->second;
}

std::string TypeNameOf(const std::type_info& type) {
    return TypeNameOf(std::type_index(type));
}

void ThrowNullRef(const std::type_info& type) {
    throw std::logic_error("reached through a null " + TypeNameOf(type) + " handle");
}

Object::Object() : control_(std::make_shared<ObjectControl>(ObjectControl{this, detail::currentEpoch})) {}

Object::~Object() {
    // Derived destructors have already run by now, so handles still reach the object while those
    // execute.
    control_->object = nullptr;
}

} // namespace vorrowdun::engine
