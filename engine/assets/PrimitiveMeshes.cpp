/*
 * Generates unit-sized shapes centred on the origin, with normals, texture coordinates and
 * clockwise front faces. The cube and plane are built from separate quads, the sphere from a
 * latitude and longitude grid. Each shape fills its vertices and indices first and is then sealed,
 * which needs the final index count.
 */
#include "engine/assets/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>

namespace Engine
{

namespace
{

// Adds a quad seen from its front as a, b, c, d going clockwise.
void AddQuad(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& normal)
{
    // Taken before the insert, so the indices below refer to this quad's own four vertices.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    // v is 1 at a and d because it counts down from the image's top row.
    mesh.uvs.insert(mesh.uvs.end(), {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Covers the whole index list with one section using the default material. The shapes here already
// supply one normal per position, so Finish only computes their bounds.
void Seal(MeshData& mesh)
{
    mesh.sections = {MeshSection{0, static_cast<std::uint32_t>(mesh.indices.size()), -1}};
    mesh.Finish();
}

} // namespace

MeshData PrimitiveMeshes::Cube()
{
    MeshData mesh;
    mesh.name = "Cube";
    const float h = 0.5f;
    // For each face: its normal and two axes along it (right and up seen from outside).
    struct Face
    {
        Vector3 normal, right, up;
    };
    const Face faces[] = {
        {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},  // front (towards -z)
        {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},  // back
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},   // right
        {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)}, // left
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},   // top
        {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)}, // bottom
    };
    // Faces share no vertices, which keeps the edges hard: 6 faces of 4 give 24 vertices and 36
    // indices.
    for (const Face& face : faces)
    {
        const Vector3 centre = face.normal * h;
        const Vector3 r = face.right * h, u = face.up * h;
        // Seen from outside, clockwise: bottom-left, top-left, top-right, bottom-right.
        AddQuad(mesh, centre - r - u, centre - r + u, centre + r + u, centre + r - u, face.normal);
    }
    Seal(mesh);
    return mesh;
}

MeshData PrimitiveMeshes::Plane()
{
    MeshData mesh;
    mesh.name = "Plane";
    const float h = 0.5f;
    AddQuad(mesh, Vector3(-h, 0, -h), Vector3(-h, 0, h), Vector3(h, 0, h), Vector3(h, 0, -h), Vector3::Up());
    Seal(mesh);
    return mesh;
}

MeshData PrimitiveMeshes::Sphere(int segments, int rings)
{
    MeshData mesh;
    mesh.name = "Sphere";
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * pi;
        // Runs to segments inclusive: the last column repeats the first one's place but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float azimuth = u * 2.0f * pi;
            const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            mesh.positions.push_back(normal * 0.5f);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(u, v);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
    {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment)
        {
            // a and d lie on this ring, b and c below them on the next. With 8 segments the stride
            // is 9, so ring 1, segment 2 gives a = 11, b = 20, c = 21, d = 12. At the poles one
            // triangle of each pair collapses to practically no area.
            const std::uint32_t a = ring * stride + segment, b = a + stride, c = b + 1, d = a + 1;
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
        }
    }
    Seal(mesh);
    return mesh;
}

} // namespace Engine
