#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/artgen/MeshPart.h"
#include "tools/artgen/Quat.h"
#include "tools/artgen/Vec2.h"
#include "tools/artgen/Vec3.h"

namespace Artgen
{

// Builds low-poly, flat-shaded geometry out of simple solids. Each solid goes into the part of the
// current material and, for skinned models, is bound whole to the current bone. Faces are wound
// counter-clockwise seen from outside (glTF's front), whatever order the corners come in: each
// face is turned to face away from a point inside its solid.
class MeshBuilder
{
public:
    void SetMaterial(int material) { currentMaterial = material; }
    void SetJoint(int joint) { currentJoint = joint; }

    // A box of `size` centred on `center`, turned by `rotation` about its centre.
    void AddBox(const Vec3& center, const Vec3& size, const Quat& rotation = {});
    // A prism along its +y from `base`: `sides` corners, the radius narrowing from bottom to top
    // (a top radius of 0 is a cone), turned by `rotation` about the base.
    void AddPrism(const Vec3& base, float bottomRadius, float topRadius, float height, int sides,
                  const Quat& rotation = {});
    // A faceted ellipsoid; `jitter` (a share of the radius) pushes the corners in and out by a
    // fixed pattern of `seed`, for rocks.
    void AddSphere(const Vec3& center, const Vec3& radii, int segments, int rings, float jitter = 0.0F,
                   std::uint32_t seed = 0);
    // A convex outline in its own x-y plane extruded `depth` along z, centred on z = 0, then turned
    // by `rotation` and moved to `origin`.
    void AddExtrusion(std::span<const Vec2> outline, float depth, const Vec3& origin,
                      const Quat& rotation = {});
    // A ring about the y axis through `center`, turned by `rotation`.
    void AddTorus(const Vec3& center, float ringRadius, float tubeRadius, int segments, int sides,
                  const Quat& rotation = {});

    // A flat convex face; it is turned to face away from `inside`.
    void AddFace(std::span<const Vec3> corners, const Vec3& inside);

    const std::vector<MeshPart>& Parts() const { return parts; }

private:
    MeshPart& CurrentPart();

    std::vector<MeshPart> parts;
    int currentMaterial = 0;
    int currentJoint = 0;
};

} // namespace Artgen
