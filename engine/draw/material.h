// A material: the shader a renderer draws with, by name, and its main colour.
// The drawing backend maps shader names to its own drawing modes; a name it
// does not know draws like its default.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {

struct Material {
    std::string shader;
    Color color = Color::white();

    // A new material of the named shader, coloured white.
    static Material fromShader(std::string shader) { return {std::move(shader), Color::white()}; }

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
