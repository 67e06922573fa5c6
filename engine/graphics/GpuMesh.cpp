/*
 * Packs mesh data into GPU buffers and draws ranges of it with instancing. The constructor from
 * MeshData interleaves the vertices and records their layout in a vertex array; the reshaped copy
 * records a second vertex array that reads positions and normals from its own buffer and the rest
 * from the shared mesh. PointAtSharedAttributes sets up the part of the layout both kinds have in
 * common. For each batch, Bind must come before Draw, since it selects the vertex array and points
 * attributes 6 to 13 at the batch's instances.
 */
#include "engine/graphics/GpuMesh.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/assets/MeshData.h"

namespace Engine
{

namespace
{

// Interleaved: position 3, normal 3, uv 2, colour 4 floats, joints 4 uint16, weights 4 floats.
struct Vertex
{
    // Byte offsets are position 0, normal 12, uv 24, color 32, joints 48 and weights 56, 72 bytes
    // in all. The attribute pointers take them from offsetof, but component counts and types are
    // written by hand there and must follow any change here.
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
    std::uint16_t joints[4];
    float weights[4];
};

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

GpuMesh::GpuMesh(const MeshData& mesh)
{
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        Vertex& v = vertices[i];
        v.position[0] = mesh.positions[i].x;
        v.position[1] = mesh.positions[i].y;
        v.position[2] = mesh.positions[i].z;
        // Each optional array may be shorter than positions; vertices past its end get a default,
        // so the shader inputs are always filled.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2::Zero();
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        for (int k = 0; k < 4; ++k)
            v.joints[k] = i < mesh.joints.size() ? mesh.joints[i][k] : 0;
        // Without weights the whole influence goes to joint slot 0, so the weights still add up to
        // 1.
        const Vector4 w = i < mesh.weights.size() ? mesh.weights[i] : Vector4(1, 0, 0, 0);
        v.weights[0] = w.x;
        v.weights[1] = w.y;
        v.weights[2] = w.z;
        v.weights[3] = w.w;
    }
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
    PointAtSharedAttributes(vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The index buffer binding is stored in the bound vertex array, so this must happen before the
    // vertex array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GpuMesh::GpuMesh(const GpuMesh& shared, std::size_t vertexCount) : shapeVertices(vertexCount)
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &shapeBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, shapeBuffer);
    // Bytes of one block: 100 vertices give 1200, so positions fill bytes 0 to 1199 and normals
    // start at 1200 in a 2400-byte buffer.
    const std::size_t half = vertexCount * 3 * sizeof(float);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(half * 2), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), Offset(half));
    PointAtSharedAttributes(shared.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared.indexBuffer);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh()
{
    // A reshaped copy has only its shape buffer of its own (the others stay 0).
    glDeleteBuffers(1, &shapeBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void GpuMesh::PointAtSharedAttributes(unsigned buffer)
{
    // Works on whichever vertex array is bound. Each pointer call remembers the buffer bound at
    // that moment, so the bind has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    // The integer variant keeps joint indices as integers; the plain one would convert them to
    // floats.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, Offset(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, weights)));
    // Attributes 6 to 13 advance once per instance instead of once per vertex. Their pointers are
    // left to Bind, because they change with the batch.
    for (GLuint attribute = 6; attribute <= 13; ++attribute)
    {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
}

void GpuMesh::SetShape(std::span<const Vector3> positions, std::span<const Vector3> normals)
{
    // Ignored on a mesh that is not a reshaped copy, or when either span does not match the vertex
    // count, so the uploads below stay inside the buffer.
    if (shapeBuffer == 0 || positions.size() != shapeVertices || normals.size() != shapeVertices)
        return;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    const auto half = static_cast<GLsizeiptr>(shapeVertices * sizeof(Vector3));
    glBindBuffer(GL_ARRAY_BUFFER, shapeBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, half, positions.data());
    glBufferSubData(GL_ARRAY_BUFFER, half, half, normals.data());
}

void GpuMesh::Bind(unsigned instanceBuffer, std::size_t firstInstance) const
{
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // An Instance is 96 bytes, so column 2 of the matrix of instance 3 starts at 3 * 96 + 32 =
    // 320.
    const std::size_t base = firstInstance * sizeof(Instance);
    const GLsizei stride = sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
    {
        glVertexAttribPointer(6 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, tint)));
    glVertexAttribIPointer(11, 4, GL_UNSIGNED_BYTE, stride, Offset(base + offsetof(Instance, lights)));
    glVertexAttribIPointer(12, 4, GL_UNSIGNED_BYTE, stride, Offset(base + offsetof(Instance, lights) + 4));
    glVertexAttribIPointer(13, 2, GL_INT, stride, Offset(base + offsetof(Instance, jointOffset)));
}

void GpuMesh::Draw(std::uint32_t firstIndex, std::uint32_t indexCount, int instances) const
{
    // The offset is in bytes: firstIndex 36 becomes 144. The index buffer comes from the vertex
    // array that Bind left bound.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            Offset(firstIndex * sizeof(std::uint32_t)), instances);
}

} // namespace Engine
