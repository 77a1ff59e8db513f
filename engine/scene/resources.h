// The app's resources: object templates and other assets, found by name.
//
// A template is an object tree that is never part of a scene: it is inactive
// in the hierarchy, so its components' hooks never run. Engine::instantiate
// copies it into a scene. Other assets (sprites, sounds, text assets) are
// kept as shared pointers under their type and name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Engine;
class SceneObject;

class Resources {
public:
    explicit Resources(Engine& engine) : engine_(&engine) {}
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Creates an empty template under the name (replacing one of that name) and returns its root.
    SceneObject& createTemplate(const std::string& name);
    // The template's root, or nullptr when there is none of that name.
    SceneObject* findTemplate(std::string_view name) const;

    // Files an asset under its type and name, replacing one of the same name.
    template <typename T>
    void add(const std::string& name, std::shared_ptr<T> asset) {
        assets_[Key{std::type_index(typeid(T)), name}] = std::move(asset);
    }
    // The asset of type T and that name, or nullptr.
    template <typename T>
    std::shared_ptr<T> find(const std::string& name) const {
        auto found = assets_.find(Key{std::type_index(typeid(T)), name});
        return found == assets_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    void clear();

private:
    struct Key {
        std::type_index type;
        std::string name;
        bool operator<(const Key& other) const { return type != other.type ? type < other.type : name < other.name; }
    };

    Engine* engine_;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates_;
    std::map<Key, std::shared_ptr<void>> assets_;
};

}  // namespace engine
