// The base of scene objects and components: it holds the control block that handles (Ref) share,
// cleared when the object is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace vorrowdun::engine {

class Object;

// Shared by an object and every handle to it. `object` is cleared at destruction; `epoch` names
// the engine that made the object.
struct ObjectControl {
    Object*       object = nullptr;
    std::uint64_t epoch  = 0;
};

namespace detail {
// The epoch of the engine now running; 0 when there is none.
inline std::uint64_t currentEpoch = 0;
} // namespace detail

// A type's name for logs and traces: demangled, without namespaces ("Inventory").
[[nodiscard]] std::string TypeNameOf(const std::type_info& type);
[[nodiscard]] std::string TypeNameOf(std::type_index type);

class Object {
public:
    Object(const Object&)            = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] const std::shared_ptr<ObjectControl>& HandleControl() const { return control_; }

protected:
    Object();
    virtual ~Object();

private:
    std::shared_ptr<ObjectControl> control_;
};

} // namespace vorrowdun::engine
