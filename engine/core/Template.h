// Templates: named builders of objects (what an editor would store as a ready-made object),
// made into scene objects with Instantiate.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class GameObject;
class Transform;

// `build` creates the template's objects and returns the root; no hook runs inside it. A root
// left inactive is instantiated inactive.
void               RegisterTemplate(std::string name, std::function<GameObject&()> build);
[[nodiscard]] bool HasTemplate(std::string_view name);
// Every registered name, sorted.
[[nodiscard]] std::vector<std::string> TemplateNames();

// Makes the template at a world position and rotation, under `parent` if given. Creation and
// enable hooks run inside the call (for an inactive root: at its first activation); start runs
// before its first frame. nullptr (logged) for an unknown name.
GameObject* Instantiate(std::string_view name, Vector3 position = {}, Quaternion rotation = {},
                        Transform* parent = nullptr);
// Makes the template under `parent`, keeping the template's own local placement.
GameObject* Instantiate(std::string_view name, Transform* parent);

} // namespace vorrowdun::engine
