// A loaded scene: the root objects built for one scene index.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    // The index of the scene that holds the objects kept across scene loads.
    static constexpr int PERSISTENT_INDEX = -2;
    // The index of the scene objects go to before any scene has been loaded.
    static constexpr int UNTITLED_INDEX = -1;

    explicit Scene(int index) : index_(index) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int index() const { return index_; }
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t index) const { return *roots_[index]; }

private:
    friend class SceneObject;
    friend class Engine;

    int index_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
