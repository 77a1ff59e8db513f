// The transform of a scene object: local position, rotation and scale, and the
// world values derived from them through the parent chain.
//
// The engine is 2D: rotation turns about the z axis (x and y angles are kept
// but do not take part in the maths); z is a depth that adds up along the
// chain. World values are cached and recomputed only after something moved.
#pragma once

#include "engine/base/math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position);
    // Euler angles in degrees; only z turns the object.
    Vec3 localRotation() const { return localRotation_; }
    void setLocalRotation(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);

    Vec3 position() const;
    void setPosition(Vec3 position);
    // World rotation in degrees; z lies in [0, 360).
    Vec3 rotation() const;
    void setRotation(Vec3 degrees);
    // The world scale, the product of the local scales along the chain.
    Vec3 lossyScale() const;

    // Maps a point given relative to this transform into world space.
    Vec3 transformPoint(Vec3 local) const;
    // Maps a world point into this transform's local space.
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Marks the cached world values of this transform and its descendants stale.
    void markWorldStale();

private:
    struct Affine {
        // x' = a x + b y + tx, y' = c x + d y + ty; z' = z0 + zScale z.
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        float z0 = 0, zScale = 1;
        float rotationZ = 0;
        Vec3 scale{1, 1, 1};
    };

    const Affine& world() const;
    const Affine* parentWorld() const;

    SceneObject* owner_;
    Vec3 localPosition_;
    Vec3 localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool worldStale_ = true;
};

}  // namespace engine
