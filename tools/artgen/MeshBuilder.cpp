/*
 * Turns simple solids into flat-shaded triangles grouped by material. Each solid works out its
 * corners, picks a point inside itself and hands its faces to AddFace, which settles their
 * direction and appends vertices, normals, joints and indices to the current material's part.
 * Material and joint stay set from one solid to the next, so both must be chosen before the solid
 * they apply to. Faces never share vertices, which keeps the edges hard.
 */
#include "tools/artgen/MeshBuilder.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Artgen
{

namespace
{

constexpr float TAU = 2.0F * std::numbers::pi_v<float>;

// A fixed pseudo-random number in [-1, 1] for (seed, index): the same rock every run.
float Wobble(std::uint32_t seed, std::uint32_t index)
{
    std::uint32_t h = seed * 0x9E3779B1U ^ (index + 0x7F4A7C15U) * 0x85EBCA77U;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    h ^= h >> 12;
    h *= 0x297A2D39U;
    h ^= h >> 15;
    // The remainder runs from 0 to 20000, so 0 becomes -1, 10000 becomes 0 and 20000 becomes 1.
    return static_cast<float>(h % 20001U) / 10000.0F - 1.0F;
}

} // namespace

// Searches by material and adds a part on first use, so parts stand in the order their materials
// were first drawn with. The reference holds only until another part is added, as that may move
// the vector's contents.
MeshPart& MeshBuilder::CurrentPart()
{
    for (MeshPart& part : parts)
    {
        if (part.material == currentMaterial)
            return part;
    }
    parts.push_back(MeshPart{currentMaterial, {}, {}, {}, {}});
    return parts.back();
}

// The corners must run round the edge of the polygon, in either direction. Both early returns come
// before CurrentPart, so a face that is dropped leaves no empty part behind.
void MeshBuilder::AddFace(std::span<const Vec3> corners, const Vec3& inside)
{
    if (corners.size() < 3)
        return;
    // Newell's normal holds for any planar polygon, whatever its first corners are.
    Vec3 normal;
    Vec3 centre;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        normal =
            normal + Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        centre = centre + a;
    }
    // Newell's sum is twice the face's area long (a 1 by 1 square gives 2), so a tiny length means
    // there is no usable direction.
    if (normal.Length() < 1e-9F)
        return; // a degenerate face (a cone's tip) draws nothing
    centre = centre * (1.0F / static_cast<float>(corners.size()));
    // A negative dot product means the normal points back towards `inside`. Normal and corner
    // order must flip together, or lighting and winding would disagree: corners 0, 1, 2, 3 are
    // then stored as 3, 2, 1, 0.
    const bool reversed = normal.Dot(centre - inside) < 0.0F;
    normal = (reversed ? normal * -1.0F : normal).Normalized();

    MeshPart& part = CurrentPart();
    const auto first = static_cast<std::uint32_t>(part.positions.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        part.positions.push_back(corners[reversed ? corners.size() - 1 - i : i]);
        part.normals.push_back(normal);
        part.joints.push_back(static_cast<std::uint16_t>(currentJoint));
    }
    // A fan from the first corner: four corners give 0, 1, 2 and 0, 2, 3. Adding `first` skips the
    // vertices of earlier faces in this part. The fan is why the outline must be convex.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        part.indices.insert(part.indices.end(), {first, first + i, first + i + 1});
}

void MeshBuilder::AddBox(const Vec3& center, const Vec3& size, const Quat& rotation)
{
    const Vec3 h = size * 0.5F;
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i)
    {
        // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner 5 (binary 101) is +x,
        // -y, +z.
        const Vec3 local{(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z};
        c[static_cast<std::size_t>(i)] = center + rotation.Rotate(local);
    }
    // Neighbours in a row differ in one bit, so each row walks along the box's edges and never
    // crosses the face. The rows are -z, +z, -y, +y, -x, +x.
    constexpr std::array<std::array<int, 4>, 6> FACES = {
        {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}};
    for (const auto& face : FACES)
    {
        const std::array<Vec3, 4> corners = {c[face[0]], c[face[1]], c[face[2]], c[face[3]]};
        AddFace(corners, center);
    }
}

void MeshBuilder::AddPrism(const Vec3& base, float bottomRadius, float topRadius, float height, int sides,
                           const Quat& rotation)
{
    std::vector<Vec3> bottom;
    std::vector<Vec3> top;
    for (int i = 0; i < sides; ++i)
    {
        const float angle = TAU * static_cast<float>(i) / static_cast<float>(sides);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        bottom.push_back(base + rotation.Rotate({c * bottomRadius, 0.0F, s * bottomRadius}));
        top.push_back(base + rotation.Rotate({c * topRadius, height, s * topRadius}));
    }
    // A point on the axis, off both end faces. On the base itself the bottom's dot product would
    // be about 0 and could not tell which way is out.
    const Vec3 inside = base + rotation.Rotate({0.0F, height * 0.3F, 0.0F});
    AddFace(bottom, inside);
    if (topRadius > 0.0F)
        AddFace(top, inside);
    for (int i = 0; i < sides; ++i)
    {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>((i + 1) % sides);
        // For a cone every entry of `top` is the same apex, so each side is a triangle and there
        // is no top face.
        if (topRadius > 0.0F)
        {
            const std::array<Vec3, 4> side = {bottom[a], bottom[b], top[b], top[a]};
            AddFace(side, inside);
        }
        else
        {
            const std::array<Vec3, 3> side = {bottom[a], bottom[b], top[a]};
            AddFace(side, inside);
        }
    }
}

void MeshBuilder::AddSphere(const Vec3& center, const Vec3& radii, int segments, int rings, float jitter,
                            std::uint32_t seed)
{
    // Corners ring by ring from the bottom pole to the top one; each pole is one shared corner so
    // the jitter keeps the surface closed.
    std::vector<Vec3> corners;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const int count = (ring == 0 || ring == rings) ? 1 : segments;
        for (int i = 0; i < count; ++i)
        {
            const float angle = TAU * static_cast<float>(i) / static_cast<float>(segments);
            // The corner's position in the list is its jitter index, so each corner moves by its
            // own amount. A jitter of 0.2 scales it by 0.8 to 1.2; staying below 1 keeps it on its
            // own side of the centre.
            const float scale = 1.0F + jitter * Wobble(seed, static_cast<std::uint32_t>(corners.size()));
            const Vec3 unit{std::sin(polar) * std::cos(angle), -std::cos(polar),
                            std::sin(polar) * std::sin(angle)};
            corners.push_back(center + unit.Scaled(radii) * scale);
        }
    }
    // Maps ring and segment to the flat list, with one entry for the bottom pole first. With 7
    // segments, ring 2 starts at 1 + 7 = 8, and segment 7 wraps to 0 to close the ring.
    auto at = [&](int ring, int i) -> const Vec3&
    {
        if (ring == 0)
            return corners.front();
        if (ring == rings)
            return corners.back();
        return corners[static_cast<std::size_t>(1 + (ring - 1) * segments + (i % segments))];
    };
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int i = 0; i < segments; ++i)
        {
            // Triangles rather than quads: jittered corners are not planar.
            const Vec3& a = at(ring, i);
            const Vec3& b = at(ring, i + 1);
            const Vec3& c = at(ring + 1, i);
            const Vec3& d = at(ring + 1, i + 1);
            // In the first band a and b are both the bottom pole, and in the last c and d are both
            // the top one, so each of those bands needs one triangle per segment instead of two.
            if (ring > 0)
            {
                const std::array<Vec3, 3> lower = {a, b, d};
                AddFace(lower, center);
            }
            if (ring + 1 < rings)
            {
                const std::array<Vec3, 3> upper = {a, d, c};
                AddFace(upper, center);
            }
        }
    }
}

void MeshBuilder::AddExtrusion(std::span<const Vec2> outline, float depth, const Vec3& origin,
                               const Quat& rotation)
{
    std::vector<Vec3> front;
    std::vector<Vec3> back;
    Vec3 inside;
    for (const Vec2& point : outline)
    {
        front.push_back(origin + rotation.Rotate({point.x, point.y, depth * 0.5F}));
        back.push_back(origin + rotation.Rotate({point.x, point.y, -depth * 0.5F}));
        // The origin is added once per point, so dividing by the count below gives the origin plus
        // the outline's average, halfway through the depth.
        inside = inside + origin + rotation.Rotate({point.x, point.y, 0.0F});
    }
    inside = inside * (1.0F / static_cast<float>(outline.size()));
    AddFace(front, inside);
    AddFace(back, inside);
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const std::size_t j = (i + 1) % outline.size();
        const std::array<Vec3, 4> side = {front[i], front[j], back[j], back[i]};
        AddFace(side, inside);
    }
}

void MeshBuilder::AddTorus(const Vec3& center, float ringRadius, float tubeRadius, int segments, int sides,
                           const Quat& rotation)
{
    auto point = [&](int segment, int side)
    {
        const float around = TAU * static_cast<float>(segment) / static_cast<float>(segments);
        const float tube = TAU * static_cast<float>(side) / static_cast<float>(sides);
        const float radius = ringRadius + tubeRadius * std::cos(tube);
        return center + rotation.Rotate({radius * std::cos(around), tubeRadius * std::sin(tube),
                                         radius * std::sin(around)});
    };
    for (int segment = 0; segment < segments; ++segment)
    {
        // The torus's own centre lies outside the tube and would turn the faces round the hole the
        // wrong way. The middle of this stretch of tube serves instead.
        const float middle = TAU * (static_cast<float>(segment) + 0.5F) / static_cast<float>(segments);
        const Vec3 tubeCentre =
            center + rotation.Rotate({ringRadius * std::cos(middle), 0.0F, ringRadius * std::sin(middle)});
        for (int side = 0; side < sides; ++side)
        {
            // The two edges that run along the ring are parallel, so the four corners are planar
            // and can go in as one quad.
            const std::array<Vec3, 4> quad = {point(segment, side), point(segment + 1, side),
                                              point(segment + 1, side + 1), point(segment, side + 1)};
            AddFace(quad, tubeCentre);
        }
    }
}

} // namespace Artgen
