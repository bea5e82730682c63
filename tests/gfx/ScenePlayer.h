// Plays a canvas test scene (JSON, as under tests/data/scenes/) onto a canvas.
#pragma once

#include <memory>
#include <string>

#include "gfx/Forward.h"

namespace ScenePlayer {

struct Scene {
    int width = 0;
    int height = 0;
    std::string kind;
    std::string json; // the whole document, played by Play
};

// Throws std::runtime_error for a malformed scene.
Scene Load(const std::string& path);
void Play(const Scene& scene, gfx::SKCanvas& canvas);
// Renders on a fresh surface; the result as an image.
std::shared_ptr<const gfx::SKImage> Render(const Scene& scene);

} // namespace ScenePlayer
