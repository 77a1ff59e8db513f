#include "engine/ui/input_capture.h"

#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace engine {

void InputCapture::remapReferences(const CopyMap& copies) { dismiss = copies.map(dismiss); }

InputCapture* inputCaptor(const Engine& engine) { return engine.findFirst<InputCapture>(); }

bool inputReaches(const Engine& engine, const SceneObject& object) {
    const InputCapture* captor = inputCaptor(engine);
    if (captor == nullptr) return true;
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &captor->object()) return true;
    }
    return false;
}

}  // namespace engine
