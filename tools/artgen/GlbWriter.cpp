/*
 * Turns a model description into the bytes of a binary glTF file. Write walks the model and hands
 * every array of numbers to a BufferPacker, which appends it to one shared byte buffer and returns
 * the accessor index that the JSON then refers to. The packer's accessor and view lists are copied
 * into the JSON only at the end, so all numeric data must be added before that. Last come the
 * header and two chunks, JSON first and then the buffer, each padded to a multiple of four bytes
 * as the format demands.
 */
#include "tools/artgen/GlbWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

namespace Artgen
{

namespace
{

using Json = nlohmann::json;

// These are the numeric codes that glTF takes over from OpenGL, so their values are fixed by the
// format.
constexpr int FLOAT = 5126;
constexpr int UNSIGNED_SHORT = 5123;
constexpr int UNSIGNED_INT = 5125;
constexpr int ARRAY_BUFFER = 34962;
constexpr int ELEMENT_ARRAY_BUFFER = 34963;

// 1/8192 m is far below what a phone screen shows, and exact in binary, so values computed with
// slightly different rounding on another machine still land on the same number.
float Snap(float value)
{
    // The error is at most half a step, 1/16384. For example 0.1 * 8192 = 819.2 rounds to 819 and
    // gives about 0.09998.
    const float snapped = std::round(value * 8192.0F) / 8192.0F;
    // Negative zero compares equal to zero but has other bytes and prints with a sign, so a tiny
    // negative input would otherwise change the output.
    return snapped == 0.0F ? 0.0F : snapped; // no negative zero
}

// Collects binary data with the accessors and views that describe it. Entries are only ever
// appended, so an index once returned stays valid.
class BufferPacker
{
public:
    Json accessors = Json::array();
    Json views = Json::array();
    std::vector<std::uint8_t> bytes;

    // The number of values must be a multiple of components, and type must be the glTF name for
    // that many. Bounds are requested for positions and key times, where glTF requires min and
    // max. A target of 0 marks data that is not vertex or index data.
    int AddFloats(const std::vector<float>& values, int components, const char* type, bool bounds,
                  int target = ARRAY_BUFFER)
    {
        std::vector<float> snapped(values.size());
        // Rounding comes before the lookup and the bounds, so nearly equal arrays are shared and
        // min and max match the stored numbers exactly.
        std::transform(values.begin(), values.end(), snapped.begin(), Snap);
        // Clips repeat key times and held poses many times over; each is stored once.
        const auto key = std::make_tuple(snapped, components, bounds, target);
        // The type is not part of the key, which works while each component count goes with one
        // type name: 1, 3, 4 and 16 with SCALAR, VEC3, VEC4 and MAT4. A second type of four
        // components would need it added.
        if (const auto known = shared.find(key); known != shared.end())
            return known->second;
        const int view = AddView(snapped.data(), snapped.size() * sizeof(float), target);
        Json accessor = {{"bufferView", view},
                         {"componentType", FLOAT},
                         {"count", snapped.size() / static_cast<std::size_t>(components)},
                         {"type", type}};
        if (bounds)
        {
            // The high bound starts from lowest(), the most negative float; min() is the smallest
            // positive one and would be wrong for all-negative values.
            std::vector<float> low(static_cast<std::size_t>(components), std::numeric_limits<float>::max());
            std::vector<float> high(static_cast<std::size_t>(components),
                                    std::numeric_limits<float>::lowest());
            for (std::size_t i = 0; i < snapped.size(); ++i)
            {
                // Values are interleaved, so the remainder picks the axis: index 7 of a VEC3 array
                // is the y of element 2.
                const std::size_t c = i % static_cast<std::size_t>(components);
                low[c] = std::min(low[c], snapped[i]);
                high[c] = std::max(high[c], snapped[i]);
            }
            accessor["min"] = low;
            accessor["max"] = high;
        }
        accessors.push_back(accessor);
        shared[key] = static_cast<int>(accessors.size()) - 1;
        return shared[key];
    }

    // glTF wants four joints per vertex. The one real joint goes first and the three fillers have
    // weight 0 in WEIGHTS_0, so joint 5 becomes 5, 0, 0, 0.
    int AddJoints(const std::vector<std::uint16_t>& joints)
    {
        std::vector<std::uint16_t> four;
        for (const std::uint16_t joint : joints)
            four.insert(four.end(), {joint, 0, 0, 0});
        const int view = AddView(four.data(), four.size() * sizeof(std::uint16_t), ARRAY_BUFFER);
        accessors.push_back({{"bufferView", view},
                             {"componentType", UNSIGNED_SHORT},
                             {"count", joints.size()},
                             {"type", "VEC4"}});
        return static_cast<int>(accessors.size()) - 1;
    }

    int AddIndices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount)
    {
        int view = 0;
        int componentType = UNSIGNED_INT;
        // With 65535 vertices the highest index is 65534, which still fits and keeps clear of
        // 65535, a value glTF forbids as a 16-bit index.
        if (vertexCount <= 65535)
        {
            std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
            view = AddView(narrow.data(), narrow.size() * sizeof(std::uint16_t), ELEMENT_ARRAY_BUFFER);
            componentType = UNSIGNED_SHORT;
        }
        else
        {
            view = AddView(indices.data(), indices.size() * sizeof(std::uint32_t), ELEMENT_ARRAY_BUFFER);
        }
        accessors.push_back({{"bufferView", view},
                             {"componentType", componentType},
                             {"count", indices.size()},
                             {"type", "SCALAR"}});
        return static_cast<int>(accessors.size()) - 1;
    }

private:
    // Maps array contents and layout to the accessor that already holds them. Only AddFloats uses
    // it; joints and indices are stored anew each time.
    std::map<std::tuple<std::vector<float>, int, bool, int>, int> shared;

    int AddView(const void* data, std::size_t size, int target)
    {
        // Views start on a multiple of four because floats and 32-bit indices must be aligned.
        // Five triangles of 16-bit indices take 30 bytes, so the next view is preceded by two
        // zeros that belong to no view.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        Json view = {{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}};
        if (target != 0)
            view["target"] = target;
        const auto* from = static_cast<const std::uint8_t*>(data);
        // Bytes are copied in the machine's own order. glTF is little-endian, so this relies on a
        // little-endian host.
        bytes.insert(bytes.end(), from, from + size);
        views.push_back(view);
        return static_cast<int>(views.size()) - 1;
    }
};

std::vector<float> Flatten(const std::vector<Vec3>& points)
{
    std::vector<float> flat;
    flat.reserve(points.size() * 3);
    for (const Vec3& p : points)
        flat.insert(flat.end(), {p.x, p.y, p.z});
    return flat;
}

Json MaterialJson(const MaterialColor& material)
{
    // Both factors are written out because glTF takes a missing metallicFactor as 1, fully
    // metallic.
    Json json = {
        {"name", material.name},
        {"pbrMetallicRoughness",
         {{"baseColorFactor", {Snap(material.r), Snap(material.g), Snap(material.b), Snap(material.a)}},
          {"metallicFactor", 0.0},
          {"roughnessFactor", 1.0}}}};
    if (material.unlit)
        json["extensions"] = {{"KHR_materials_unlit", Json::object()}};
    if (material.transparent)
    {
        json["alphaMode"] = "BLEND";
        json["doubleSided"] = true;
    }
    return json;
}

// A shape's moves of one part's vertices and the turns of their normals: each vertex takes the
// normal of the first moved triangle it is a corner of (a flat-shaded face has vertices of its
// own, so that is its face's normal).
void ShapeDeltas(const MeshPart& part, const BlendShapeDescription& shape, std::vector<Vec3>& moves,
                 std::vector<Vec3>& turns)
{
    // All vertices are moved before any normal is computed, since a triangle needs its three
    // corners in their new places.
    std::vector<Vec3> moved(part.positions.size());
    moves.assign(part.positions.size(), Vec3{});
    for (std::size_t i = 0; i < part.positions.size(); ++i)
    {
        moved[i] = shape.move(part.positions[i], part.material);
        moves[i] = moved[i] - part.positions[i];
    }
    std::vector<bool> done(part.positions.size(), false);
    turns.assign(part.positions.size(), Vec3{});
    // Testing t + 2 skips an incomplete last triangle and, unlike size() - 2, cannot wrap around
    // when there are no indices.
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3)
    {
        const std::uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
        const Vec3 normal = (moved[b] - moved[a]).Cross(moved[c] - moved[a]).Normalized();
        for (const std::uint32_t corner : {a, b, c})
        {
            if (!done[corner])
            {
                // Morph targets hold differences, so at weight 1 the rest normal plus this turn
                // gives the moved face's normal. A vertex in no triangle keeps a turn of zero.
                turns[corner] = normal - part.normals[corner];
                done[corner] = true;
            }
        }
    }
}

// Writes length, type and data. The length is taken as it is, so the caller must have padded the
// data already.
void AppendChunk(std::vector<std::uint8_t>& out, std::uint32_t type, const std::vector<std::uint8_t>& data)
{
    auto put32 = [&](std::uint32_t value)
    {
        // Lowest byte first: 300, or 0x12C, is written as 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    put32(type);
    out.insert(out.end(), data.begin(), data.end());
}

} // namespace

std::vector<std::uint8_t> GlbWriter::Write(const ModelDescription& model)
{
    BufferPacker buffer;
    const bool skinned = !model.bones.empty();

    Json primitives = Json::array();
    for (const MeshPart& part : model.mesh.Parts())
    {
        Json attributes = {{"POSITION", buffer.AddFloats(Flatten(part.positions), 3, "VEC3", true)},
                           {"NORMAL", buffer.AddFloats(Flatten(part.normals), 3, "VEC3", false)}};
        if (skinned)
        {
            attributes["JOINTS_0"] = buffer.AddJoints(part.joints);
            // Each vertex follows its one bone completely. The list depends only on the vertex
            // count, so parts of equal size share one accessor.
            std::vector<float> weights;
            for (std::size_t i = 0; i < part.joints.size(); ++i)
                weights.insert(weights.end(), {1.0F, 0.0F, 0.0F, 0.0F});
            attributes["WEIGHTS_0"] = buffer.AddFloats(weights, 4, "VEC4", false);
        }
        Json primitive = {{"attributes", attributes},
                          {"indices", buffer.AddIndices(part.indices, part.positions.size())},
                          {"material", part.material}};
        if (!model.blendShapes.empty())
        {
            Json targets = Json::array();
            // Every part lists every shape in model order, even one that leaves it still, because
            // glTF wants the same number of targets in all primitives and a weight is matched to
            // its target by position.
            for (const BlendShapeDescription& shape : model.blendShapes)
            {
                std::vector<Vec3> moves, turns;
                ShapeDeltas(part, shape, moves, turns);
                targets.push_back({{"POSITION", buffer.AddFloats(Flatten(moves), 3, "VEC3", true)},
                                   {"NORMAL", buffer.AddFloats(Flatten(turns), 3, "VEC3", false)}});
            }
            primitive["targets"] = targets;
        }
        primitives.push_back(primitive);
    }
    Json mesh = {{"name", model.name}, {"primitives", primitives}};
    if (!model.blendShapes.empty())
    {
        Json names = Json::array();
        for (const BlendShapeDescription& shape : model.blendShapes)
            names.push_back(shape.name);
        // glTF has no field of its own for target names; targetNames under extras is the common
        // convention that importers read.
        mesh["extras"] = {{"targetNames", names}};
        mesh["weights"] = std::vector<float>(model.blendShapes.size(), 0.0F);
    }

    Json materials = Json::array();
    for (const MaterialColor& material : model.materials)
        materials.push_back(MaterialJson(material));

    // Node 0 is the model, node 1 its mesh, then the bones in order.
    constexpr int MESH_NODE = 1;
    constexpr int FIRST_BONE = 2;
    Json nodes = Json::array();
    Json rootChildren = {1};
    Json meshNode = {{"name", model.name + "Mesh"}, {"mesh", 0}};
    if (skinned)
        meshNode["skin"] = 0;
    nodes.push_back({{"name", model.name}});
    nodes.push_back(meshNode);
    for (std::size_t i = 0; i < model.bones.size(); ++i)
    {
        const Bone& bone = model.bones[i];
        Json node = {{"name", bone.name}};
        const Vec3& p = bone.position;
        if (p.x != 0.0F || p.y != 0.0F || p.z != 0.0F)
            node["translation"] = {Snap(p.x), Snap(p.y), Snap(p.z)};
        Json children = Json::array();
        // Bones store their parent but glTF nodes list their children, so the link is inverted
        // here. In the beetle, Body is node 2 and lists nodes 3 to 9.
        for (std::size_t j = 0; j < model.bones.size(); ++j)
        {
            if (model.bones[j].parent == static_cast<int>(i))
                children.push_back(static_cast<int>(j) + FIRST_BONE);
        }
        if (!children.empty())
            node["children"] = children;
        if (bone.parent < 0)
            rootChildren.push_back(static_cast<int>(i) + FIRST_BONE);
        nodes.push_back(node);
    }
    // Set only now because the loop above had to find all parentless bones first.
    nodes[0]["children"] = rootChildren;

    // In the JSON library a brace list made up of name and value pairs becomes an object, anything
    // else an array. The extra braces around the scene and Json::array around the mesh keep these
    // as lists of one.
    Json gltf = {{"asset", {{"version", "2.0"}, {"generator", "Quillmark artgen"}}},
                 {"scene", 0},
                 {"scenes", {{{"nodes", {0}}}}},
                 {"materials", materials},
                 {"meshes", Json::array({mesh})}};

    if (skinned)
    {
        // Rest poses only translate, so each inverse bind matrix moves the bone's origin back.
        std::vector<float> inverseBinds;
        // JOINTS_0 values are positions in this list, not node numbers, so it must keep the order
        // of the bones.
        Json joints = Json::array();
        for (std::size_t i = 0; i < model.bones.size(); ++i)
        {
            const Vec3 origin = model.BoneOrigin(static_cast<int>(i));
            // The matrix is stored column by column, which puts the translation in the last four
            // numbers: an origin at (0, 0.4, 0) ends in 0, -0.4, 0, 1.
            inverseBinds.insert(inverseBinds.end(),
                                {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -origin.x, -origin.y, -origin.z, 1});
            joints.push_back(static_cast<int>(i) + FIRST_BONE);
        }
        // The skeleton node must be an ancestor of all joints or their root itself, so the first
        // bone has to be the root of the others.
        gltf["skins"] = {{{"name", model.name + "Skeleton"},
                          {"joints", joints},
                          {"skeleton", FIRST_BONE},
                          {"inverseBindMatrices", buffer.AddFloats(inverseBinds, 16, "MAT4", false, 0)}}};
    }

    // The key is left out when there are no clips, as glTF does not allow an empty animations
    // array.
    if (!model.clips.empty())
    {
        Json animations = Json::array();
        for (const Clip& clip : model.clips)
        {
            Json channels = Json::array();
            Json samplers = Json::array();
            for (const BoneTrack& track : clip.tracks)
            {
                const bool rotation = track.property == BoneTrack::Property::Rotation;
                const int input = buffer.AddFloats(track.times, 1, "SCALAR", true, 0);
                const int output =
                    buffer.AddFloats(track.values, rotation ? 4 : 3, rotation ? "VEC4" : "VEC3", false, 0);
                const char* path = rotation                                             ? "rotation"
                                   : track.property == BoneTrack::Property::Translation ? "translation"
                                                                                        : "scale";
                // The channel reads samplers.size() before its sampler is pushed, so the number is
                // the index that sampler is about to get. Swapping the two pushes would shift
                // every link by one.
                channels.push_back({{"sampler", samplers.size()},
                                    {"target", {{"node", track.bone + FIRST_BONE}, {"path", path}}}});
                samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            }
            if (!clip.weights.times.empty())
            {
                // Morph weights: single numbers, one per target for every key, on the mesh's node.
                const int input = buffer.AddFloats(clip.weights.times, 1, "SCALAR", true, 0);
                // The value count must be keys times shapes: 4 keys and 2 shapes need 8 numbers,
                // both weights of the first key coming first.
                const int output = buffer.AddFloats(clip.weights.values, 1, "SCALAR", false, 0);
                channels.push_back(
                    {{"sampler", samplers.size()}, {"target", {{"node", MESH_NODE}, {"path", "weights"}}}});
                samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            }
            animations.push_back({{"name", clip.name}, {"channels", channels}, {"samplers", samplers}});
        }
        gltf["animations"] = animations;
    }

    // The packer's lists are copied here, so anything added to it later would be missing from the
    // JSON.
    gltf["nodes"] = nodes;
    gltf["accessors"] = buffer.accessors;
    gltf["bufferViews"] = buffer.views;
    // Padding comes before byteLength is written, so the buffer's stated length equals that of the
    // binary chunk.
    while (buffer.bytes.size() % 4 != 0)
        buffer.bytes.push_back(0);
    gltf["buffers"] = {{{"byteLength", buffer.bytes.size()}}};
    // glTF requires each extension in use to be declared at the top level as well as on the
    // material.
    if (std::any_of(model.materials.begin(), model.materials.end(),
                    [](const MaterialColor& m) { return m.unlit; }))
        gltf["extensionsUsed"] = {"KHR_materials_unlit"};

    const std::string text = gltf.dump();
    std::vector<std::uint8_t> json(text.begin(), text.end());
    // The padding is spaces, which JSON ignores at the end; zero bytes would not be valid there.
    while (json.size() % 4 != 0)
        json.push_back(' ');

    std::vector<std::uint8_t> out;
    // Counts the 12-byte file header and 8 bytes of length and type per chunk, so 1000 bytes of
    // JSON and 4000 of data give 5028.
    const std::uint32_t total = 12 + 8 + static_cast<std::uint32_t>(json.size()) + 8 +
                                static_cast<std::uint32_t>(buffer.bytes.size());
    for (const std::uint32_t word : {0x46546C67U, 2U, total})
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
    AppendChunk(out, 0x4E4F534AU, json);         // "JSON"
    AppendChunk(out, 0x004E4942U, buffer.bytes); // "BIN\0"
    return out;
}

} // namespace Artgen
