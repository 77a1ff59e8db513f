#include "engine/backend/sdl/world_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/polyline_geometry.h"
#include "engine/base/log.h"
#include "engine/draw/animator.h"
#include "engine/draw/line_renderer.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"

namespace engine::sdl {
namespace {

// The point size of a text mesh whose fontSize is 0.
constexpr int DEFAULT_POINT_SIZE = 16;
// The alpha is replaced for each particle by its remaining life.
constexpr SDL_Color SPARK_COLOR{255, 240, 190, 255};

// Takes the magnitude because a negative scale means mirroring, which drawSprite reads from the
// sign separately. -99.6 gives 100, and 0.4 gives 0.
int toPixels(float size) { return static_cast<int>(std::lround(std::fabs(size))); }

}  // namespace

void WorldDrawer::collect(Engine& engine, const Letterbox& box, Vec2 canvas) {
    box_ = &box;
    canvas_ = canvas;
    time_ = engine.time().time;
    deltaTime_ = engine.time().deltaTime;
    frame_ = engine.time().frameCount;
    engine.findAll(found_);
    sort();
}

void WorldDrawer::draw(Engine& engine, const Letterbox& box, Vec2 canvas) {
    collect(engine, box, canvas);
    for (const Item& item : items_) drawItem(*item.renderer);
}

void WorldDrawer::drawBackdrop(Engine& engine, const Letterbox& box, Vec2 canvas, const std::string& layer) {
    collect(engine, box, canvas);
    const int id = layerOf(layer);
    for (const Item& item : items_) {
        auto* sprite = dynamic_cast<SpriteRenderer*>(item.renderer);
        if (item.layer != id || sprite == nullptr) continue;
        drawSprite(*sprite);
        return;
    }
}

void WorldDrawer::prune() {
    particles_.prune();
    pulses_.prune();
}

float WorldDrawer::depthOf(const Renderer& renderer) {
    // A line lies where its points do, which need not be where its object is.
    if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer); line != nullptr && line->positionCount() > 0) {
        // The first point stands for the whole line, even when the line runs through several
        // depths.
        return line->worldPosition(0).z;
    }
    // A line without points also ends up here and takes the depth of its object.
    return renderer.transform().position().z;
}

void WorldDrawer::sort() {
    items_.clear();
    for (Renderer* renderer : found_) {
        // The keys are worked out once here, so comparisons need no layer search or cast. The size
        // before the push is the renderer's place in found_, starting at 0.
        items_.push_back({renderer, layerOf(renderer->sortingLayerName), renderer->sortingOrder, depthOf(*renderer),
                          static_cast<int>(items_.size())});
    }
    // std::sort does not keep equal items in order; the final comparison by sceneIndex does, so
    // overlapping renderers with equal keys cannot swap from frame to frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Reversed on purpose: z 5 is drawn before z 1, which then covers it.
        if (a.z != b.z) return a.z > b.z;
        return a.sceneIndex < b.sceneIndex;
    });
}

int WorldDrawer::layerOf(const std::string& name) {
    for (const auto& [known, id] : layerIds_) {
        if (known == name) return id;
    }
    // Looked up once per name: an unknown one is logged once and drawn in "Default".
    int id = layers_.idOrDefault(name);
    // The id stays for the drawer's lifetime, as nothing here refreshes the list.
    layerIds_.emplace_back(name, id);
    return id;
}

// Tries the kinds in turn; a renderer of none of these kinds draws nothing.
void WorldDrawer::drawItem(Renderer& renderer) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) return drawSprite(*sprite);
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) return drawLine(*line);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer)) return drawTextMesh(*mesh);
    if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer)) return drawParticles(*particles);
}

float WorldDrawer::pixelsPerUnit() const { return PIXELS_PER_UNIT * box_->scale; }

SDL_FPoint WorldDrawer::toOutput(Vec3 world) const {
    return {box_->offsetX + (canvas_.x / 2 + world.x * PIXELS_PER_UNIT) * box_->scale,
            box_->offsetY + (canvas_.y / 2 - world.y * PIXELS_PER_UNIT) * box_->scale};
}

void WorldDrawer::drawSprite(const SpriteRenderer& renderer) {
    if (renderer.sprite == nullptr) return;
    const Sprite& sprite = *renderer.sprite;
    const Transform& transform = renderer.transform();
    Vec3 scale = transform.lossyScale();
    Vec2 size = sprite.worldSize();
    // The texture is made at the size without the pulse, so a pulse rasterises nothing.
    int width = toPixels(size.x * scale.x * pixelsPerUnit());
    int height = toPixels(size.y * scale.y * pixelsPerUnit());
    SpriteTexture texture = tools_.sprites.get(renderer.sprite, width, height);
    if (texture.texture == nullptr) return;
    float pulse = pulseScale(renderer);
    bool mirrorX = renderer.flipX != (scale.x < 0);
    bool mirrorY = renderer.flipY != (scale.y < 0);
    // Mirroring turns the picture about its pivot: the pivot's place in the rectangle mirrors with it.
    float fromLeft = mirrorX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float fromTop = mirrorY ? sprite.pivot.y : 1 - sprite.pivot.y;
    float destWidth = static_cast<float>(width) * pulse;
    float destHeight = static_cast<float>(height) * pulse;
    SDL_FPoint at = toOutput(transform.position());
    SDL_FRect dest{at.x - fromLeft * destWidth, at.y - fromTop * destHeight, destWidth, destHeight};
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    float degrees = transform.rotation().z;
    // Turned counter-clockwise on screen: SDL turns clockwise.
    copyTinted(tools_.list, pictureOf(texture), dest, renderer.color, texture.opaque && degrees == 0, -degrees,
               {fromLeft * destWidth, fromTop * destHeight}, static_cast<SDL_RendererFlip>(flip));
}

// Compares the trigger's count with the last one seen. Several firings between two frames start
// one pulse, and a firing during a pulse restarts it from the current time.
float WorldDrawer::pulseScale(const SpriteRenderer& renderer) {
    const Animator* animator = renderer.getComponent<Animator>();
    if (animator == nullptr) return 1;
    int count = animator->triggerCount(PULSE_TRIGGER);
    // Most symbols never pulse: they get no state until they do.
    Pulse* pulse = pulses_.find(*animator);
    if (pulse == nullptr && count == 0) return 1;
    // New state has seen 0 and the count is above 0 here, so the pulse starts in this same call.
    if (pulse == nullptr) pulse = &pulses_.of(*animator);
    if (count != pulse->seen) {
        pulse->seen = count;
        pulse->start = time_;
    }
    double elapsed = time_ - pulse->start;
    // A negative elapsed time, from a clock that was set back, counts as no pulse.
    if (elapsed < 0 || elapsed >= PULSE_SECONDS) return 1;
    // Half a sine wave: the scale is 1 at both ends and peaks at 1.15 after 0.3 of the 0.6
    // seconds.
    return 1 + PULSE_GROWTH * static_cast<float>(std::sin(3.14159265358979 * elapsed / PULSE_SECONDS));
}

void WorldDrawer::drawLine(const LineRenderer& line) {
    std::size_t count = line.positionCount();
    if (count < 2) return;
    points_.clear();
    for (std::size_t i = 0; i < count; ++i) points_.push_back(toOutput(line.worldPosition(i)));
    Color tintColor = line.material ? line.material->color : Color::white();
    auto tinted = [&tintColor](Color color) {
        return toSdl({color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a});
    };
    PolylineLook look{line.startWidth * pixelsPerUnit(), line.endWidth * pixelsPerUnit(), tinted(line.startColor),
                      tinted(line.endColor)};
    buildPolyline(points_, look, tools_.vertices, tools_.indices);
    tools_.list.geometry(tools_.vertices, tools_.indices);
}

void WorldDrawer::drawTextMesh(const MeshRenderer& mesh) {
    const TextMesh* text = mesh.getComponent<TextMesh>();
    if (text == nullptr || !text->enabled()) return;
    const Transform& transform = mesh.transform();
    float points = static_cast<float>(text->fontSize > 0 ? text->fontSize : DEFAULT_POINT_SIZE);
    int pixelSize = toPixels(points * text->characterSize * transform.lossyScale().y * pixelsPerUnit());
    TextPicture picture = tools_.texts.get(*text, text->text, text->font, pixelSize, text->alignment);
    if (picture.texture == nullptr) return;
    SDL_FPoint anchor = anchorFractions(text->anchor);
    auto width = static_cast<float>(picture.width);
    auto height = static_cast<float>(picture.height);
    SDL_FPoint at = toOutput(transform.position());
    SDL_FRect dest{at.x - anchor.x * width, at.y - anchor.y * height, width, height};
    copyTinted(tools_.list, pictureOf(picture), dest, text->color, false, -transform.rotation().z,
               {anchor.x * width, anchor.y * height});
}

void WorldDrawer::drawParticles(ParticleSystem& system) {
    particles_.step(system, frame_, deltaTime_);
    tools_.vertices.clear();
    tools_.indices.clear();
    for (const Particle& particle : particles_.particles(system)) {
        float remaining = particle.remaining();
        // Shrinks to half its size and fades out over its life.
        float half = particle.size * (0.5F + 0.5F * remaining) * pixelsPerUnit() / 2;
        SDL_Color color = SPARK_COLOR;
        color.a = toByte(remaining);
        SDL_FPoint at = toOutput({particle.x, particle.y, 0});
        int first = static_cast<int>(tools_.vertices.size());
        // A four-pointed diamond: a spark.
        tools_.vertices.push_back({{at.x, at.y - half}, color, {0, 0}});
        tools_.vertices.push_back({{at.x + half, at.y}, color, {0, 0}});
        tools_.vertices.push_back({{at.x, at.y + half}, color, {0, 0}});
        tools_.vertices.push_back({{at.x - half, at.y}, color, {0, 0}});
        tools_.indices.insert(tools_.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    tools_.list.geometry(tools_.vertices, tools_.indices);
}

}  // namespace engine::sdl
