// A sound asset: where its samples are and how long it plays. The headless
// engine never reads the samples; the audio backend loads them from the path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    std::filesystem::path path;
    // Seconds; 0 when unknown, and then a clip plays until it is stopped.
    float duration = 0;

    // A clip of the file, named after the file's stem.
    static std::shared_ptr<AudioClip> fromFile(std::filesystem::path path, float duration = 0) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = path.stem().string();
        clip->path = std::move(path);
        clip->duration = duration;
        return clip;
    }
};

}  // namespace engine
