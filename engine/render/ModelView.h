// Showing a manifest model on a scene object: its mesh and its renderer, and one child object
// for each part that moves, so that the model's clips can turn them.
#pragma once

#include <string_view>

namespace vorrowdun::engine {

class GameObject;
class Renderer;

// Gives `object` a mesh filter and a renderer showing `model`, with a material of its own named
// after the model (white for a composed model, whose colours are in its mesh). A model with
// parts shows its body on `object` and each part on a child named after the part, placed at
// the part's pivot and hanging from its parent part; the parts draw with the material of
// `object`'s renderer. A model the manifest lacks shows nothing (an empty mesh name). Returns
// `object`'s renderer.
Renderer& ShowModel(GameObject& object, std::string_view model);

} // namespace vorrowdun::engine
