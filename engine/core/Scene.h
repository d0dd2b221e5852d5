// Scenes: the game registers a builder per build index; loading one (alone, or added to those
// loaded) takes effect at the frame's scene-load step. Several requested in one frame load
// together: every object of all of them exists before any creation hook, and every creation
// hook runs before any start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorrowdun::engine {

class GameObject;

class Scene {
public:
    Scene(const Scene&)            = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // -1 for the kept-across-loads set and for the untitled scene an engine starts with.
    [[nodiscard]] int                             BuildIndex() const { return buildIndex_; }
    [[nodiscard]] const std::string&              Name() const { return name_; }
    [[nodiscard]] const std::vector<GameObject*>& RootObjects() const { return roots_; }

private:
    friend class Engine;
    friend class Transform;
    Scene(int buildIndex, std::string name);

    void                        Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void                        RemoveRoot(GameObject& object);

    int                                      buildIndex_;
    std::string                              name_;
    std::vector<std::unique_ptr<GameObject>> owned_; // every object of the scene, any order
    std::vector<GameObject*>                 roots_; // in the order they became roots
};

// `build` creates the scene's objects with CreateObject / Instantiate; no hook runs inside it.
void               RegisterScene(int buildIndex, std::string name, std::function<void()> build);
[[nodiscard]] bool HasScene(int buildIndex);
// Drops every object not kept across loads (without hooks), then builds the scene.
void LoadScene(int buildIndex);
void LoadSceneAdditive(int buildIndex);
// For tests and the program's start: loads at once, outside any frame.
void LoadSceneNow(int buildIndex, bool additive = false);
// The build index of the scene last loaded alone (-1 before any).
[[nodiscard]] int              ActiveSceneIndex();
[[nodiscard]] std::vector<int> LoadedSceneIndices();

} // namespace vorrowdun::engine
