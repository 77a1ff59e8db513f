/*
 * Changes to local values travel down the tree as stale flags, and world values are pulled from
 * the root when something reads them. The setters store a local value and flag the cache; the
 * getters and point mappings go through world(), which first has the parent bring its own cache up
 * to date and then combines the two. This depends on each change to a local value being followed
 * by markWorldStale.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene_object.h"

namespace engine {

void Transform::setLocalPosition(Vec3 position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    markWorldStale();
}

void Transform::setLocalRotation(Vec3 degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    markWorldStale();
}

void Transform::setLocalScale(Vec3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    markWorldStale();
}

Vec3 Transform::position() const {
    const Affine& m = world();
    return {m.tx, m.ty, m.z0};
}

void Transform::setPosition(Vec3 position) {
    const Affine* parent = parentWorld();
    // The local position is relative to the parent, so the world target goes through the parent's
    // inverse. With an unscaled parent at (10, 0) turned by 90 degrees, the target (10, 2) becomes
    // local (2, 0).
    setLocalPosition(parent == nullptr ? position : owner_->parent()->transform().inverseTransformPoint(position));
}

Vec3 Transform::rotation() const { return {localRotation_.x, localRotation_.y, normalizeDegrees(world().rotationZ)}; }

void Transform::setRotation(Vec3 degrees) {
    const Affine* parent = parentWorld();
    float parentZ = parent == nullptr ? 0 : parent->rotationZ;
    // Angles add along the chain, so the parent's is taken off: to face 30 under a parent at 90,
    // the local angle becomes -60.
    setLocalRotation({degrees.x, degrees.y, degrees.z - parentZ});
}

Vec3 Transform::lossyScale() const { return world().scale; }

Vec3 Transform::transformPoint(Vec3 local) const {
    const Affine& m = world();
    return {m.a * local.x + m.b * local.y + m.tx, m.c * local.x + m.d * local.y + m.ty, m.z0 + m.zScale * local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 point) const {
    const Affine& m = world();
    float det = m.a * m.d - m.b * m.c;
    float dx = point.x - m.tx;
    float dy = point.y - m.ty;
    // A zero scale collapses the plane; there is no inverse, so keep the offset.
    if (det == 0) return {dx, dy, point.z - m.z0};
    // A zero depth scale maps all local depths to one world depth, so 0 is returned instead of
    // dividing by zero.
    float z = m.zScale == 0 ? 0 : (point.z - m.z0) / m.zScale;
    return {(m.d * dx - m.b * dy) / det, (-m.c * dx + m.a * dy) / det, z};
}

void Transform::markWorldStale() {
    // A stale transform always has stale descendants, so the walk can stop early.
    if (worldStale_) return;
    worldStale_ = true;
    for (std::size_t i = 0; i < owner_->childCount(); ++i) owner_->child(i).transform().markWorldStale();
}

const Transform::Affine* Transform::parentWorld() const {
    SceneObject* parent = owner_->parent();
    return parent == nullptr ? nullptr : &parent->transform().world();
}

const Transform::Affine& Transform::world() const {
    if (!worldStale_) return world_;
    float radians = localRotation_.z * DEG_TO_RAD;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    Affine local;
    local.a = cosine * localScale_.x;
    local.b = -sine * localScale_.y;
    local.c = sine * localScale_.x;
    local.d = cosine * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.z0 = localPosition_.z;
    local.zScale = localScale_.z;
    local.rotationZ = localRotation_.z;
    local.scale = localScale_;

    // This refreshes stale ancestors before the flag here is cleared. A fresh transform therefore
    // has fresh ancestors, which is what lets markWorldStale stop at the first stale one.
    const Affine* parent = parentWorld();
    if (parent == nullptr) {
        world_ = local;
    } else {
        const Affine& p = *parent;
        world_.a = p.a * local.a + p.b * local.c;
        world_.b = p.a * local.b + p.b * local.d;
        world_.c = p.c * local.a + p.d * local.c;
        world_.d = p.c * local.b + p.d * local.d;
        world_.tx = p.a * local.tx + p.b * local.ty + p.tx;
        world_.ty = p.c * local.tx + p.d * local.ty + p.ty;
        world_.z0 = p.z0 + p.zScale * local.z0;
        world_.zScale = p.zScale * local.zScale;
        world_.rotationZ = p.rotationZ + local.rotationZ;
        world_.scale = Vec3::scale(p.scale, local.scale);
    }
    worldStale_ = false;
    return world_;
}

}  // namespace engine
