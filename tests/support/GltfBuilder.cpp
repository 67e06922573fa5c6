/*
 * Turns meshes, materials, nodes, skins and animations held in memory into one self-contained glTF
 * 2.0 text. The calls that add things only append to lists, and an index they return is the place
 * in that list; ToJson later walks the lists in the same order, so these indexes also hold in the
 * file. On the way, vertex, matrix and key data goes through a BufferWriter, which grows one byte
 * buffer together with its views and accessors. That buffer is encoded last, once its length is
 * final. The static helpers make ready meshes, morph targets and PNG bytes to feed in.
 */
#include "tests/support/GltfBuilder.h"

#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

namespace Engine::Testing
{

namespace
{

using Json = nlohmann::ordered_json;

// Encodes three bytes at a time as four characters of 6 bits each and pads a rest of one or two
// bytes with '=', so the length is a multiple of four. Empty input gives an empty string.
std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    // Written as i + 2 < size() because the size is unsigned: size() - 2 would wrap to a huge
    // number for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The first byte is the highest of the 24 bits: 'M', 'a', 'n' make 0x4D616E, whose groups
        // 19, 22, 5 and 46 give "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += alphabet[v & 63];
    }
    // One byte left: its 8 bits fill one character and the top 2 bits of the next, so a lone 0xFF
    // becomes "/w==".
    if (i + 1 == bytes.size())
    {
        const std::uint32_t v = bytes[i] << 16;
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += "==";
    }
    else if (i + 2 == bytes.size())
    {
        // Two bytes left: 16 bits need three characters, the last ending in two zero bits, so 'M',
        // 'a' becomes "TWE=".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += '=';
    }
    return text;
}

// Collects every array into one buffer, one buffer view and accessor each.
class BufferWriter
{
public:
    // Copies the values to the end of the buffer and returns the index of a new accessor over
    // them. `count` is in elements, not in T: 24 positions arrive as 72 floats with count 24 and
    // take 288 bytes.
    template <class T>
    int Add(const std::vector<T>& values, int componentType, const char* type, std::size_t count,
            Json& document, bool withMinMax = false)
    {
        // Starts the view on a multiple of 4, the alignment glTF needs for 4-byte components.
        // After 6 bytes two zeros follow and the offset is 8; the zeros belong to no view.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        const std::size_t offset = bytes.size();
        const std::size_t size = values.size() * sizeof(T);
        bytes.resize(offset + size);
        std::memcpy(bytes.data() + offset, values.data(), size);
        document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        // The view has to be pushed before this, since the accessor takes the last one as its own.
        Json accessor = {{"bufferView", document["bufferViews"].size() - 1},
                         {"componentType", componentType},
                         {"count", count},
                         {"type", type}};
        if (withMinMax)
        {
            // Reads three floats per element, so withMinMax is only for float VEC3 data. glTF
            // requires these bounds for POSITION.
            float min[3] = {1e30f, 1e30f, 1e30f}, max[3] = {-1e30f, -1e30f, -1e30f};
            const auto* floats = reinterpret_cast<const float*>(values.data());
            for (std::size_t i = 0; i < count; ++i)
            {
                for (int c = 0; c < 3; ++c)
                {
                    min[c] = std::min(min[c], floats[i * 3 + c]);
                    max[c] = std::max(max[c], floats[i * 3 + c]);
                }
            }
            accessor["min"] = {min[0], min[1], min[2]};
            accessor["max"] = {max[0], max[1], max[2]};
        }
        document["accessors"].push_back(accessor);
        return static_cast<int>(document["accessors"].size() - 1);
    }

    // Only a buffer view of the values (for the parts of a sparse accessor).
    template <class T> int AddView(const std::vector<T>& values, Json& document)
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        const std::size_t offset = bytes.size();
        const std::size_t size = values.size() * sizeof(T);
        bytes.resize(offset + size);
        std::memcpy(bytes.data() + offset, values.data(), size);
        document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        // A view index, unlike the accessor index from Add: the sparse part of an accessor refers
        // to views directly.
        return static_cast<int>(document["bufferViews"].size() - 1);
    }

    // The file's one buffer, index 0 in each view. Offsets already written point into it, so bytes
    // may only be appended.
    std::vector<std::uint8_t> bytes;
};

// A sparse VEC3 float accessor of `values`: no buffer view of its own (all zeros) and the
// elements that are not zero listed by index.
int AddSparse(BufferWriter& buffer, const std::vector<std::array<float, 3>>& values, Json& document)
{
    // Walking upwards makes the indices strictly increasing, as glTF requires here. Deltas
    // {0,0,0}, {0,1,0}, {0,0,0}, {1,0,0} give indices 1 and 3 and six floats in `replaced`.
    std::vector<std::uint32_t> indices;
    std::vector<float> replaced;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (values[i] == std::array<float, 3>{0, 0, 0})
            continue;
        indices.push_back(static_cast<std::uint32_t>(i));
        replaced.insert(replaced.end(), values[i].begin(), values[i].end());
    }
    // This is the full count, zeros included; the count inside `sparse` is that of the listed
    // elements.
    Json accessor = {{"componentType", 5126}, {"count", values.size()}, {"type", "VEC3"}};
    accessor["sparse"] = {
        {"count", indices.size()},
        {"indices", {{"bufferView", buffer.AddView(indices, document)}, {"componentType", 5125}}},
        {"values", {{"bufferView", buffer.AddView(replaced, document)}}}};
    document["accessors"].push_back(accessor);
    return static_cast<int>(document["accessors"].size() - 1);
}

// Component type codes of glTF. Each has to go with the element type handed to Add (float,
// std::uint16_t, std::uint32_t), because the bytes are copied as they lie in memory and no check
// ties the two together.
constexpr int FLOAT = 5126;
constexpr int UNSIGNED_SHORT = 5123;
constexpr int UNSIGNED_INT = 5125;

// Lays {{1, 2, 3}, {4, 5, 6}} out as 1, 2, 3, 4, 5, 6, the tight packing of a view without a
// stride. Callers pass the size of the list before flattening as the count.
template <class T, std::size_t N> std::vector<T> Flatten(const std::vector<std::array<T, N>>& values)
{
    std::vector<T> flat;
    for (const auto& value : values)
        flat.insert(flat.end(), value.begin(), value.end());
    return flat;
}

} // namespace

// The result is what Node::mesh takes. It stays valid because the builder never removes or
// reorders entries.
int GltfBuilder::AddMesh(Mesh mesh)
{
    meshes.push_back(std::move(mesh));
    return static_cast<int>(meshes.size() - 1);
}

// The result goes into Mesh::material. With an empty texturePng the material gets its base color
// alone.
int GltfBuilder::AddMaterial(std::array<float, 4> baseColor, std::vector<std::uint8_t> texturePng, bool unlit,
                             std::string alphaMode)
{
    materials.push_back(Material{baseColor, std::move(texturePng), unlit, std::move(alphaMode)});
    return static_cast<int>(materials.size() - 1);
}

// Child indexes are not checked here, so a parent may be added before the nodes it names.
int GltfBuilder::AddNode(Node node)
{
    nodes.push_back(std::move(node));
    return static_cast<int>(nodes.size() - 1);
}

// Shorthand for a node without rotation or scaling: both keep the defaults of Node.
int GltfBuilder::AddNode(std::string name, int mesh, std::array<float, 3> translation,
                         std::vector<int> children, int skin)
{
    Node node;
    node.name = std::move(name);
    node.mesh = mesh;
    node.translation = translation;
    node.children = std::move(children);
    node.skin = skin;
    return AddNode(std::move(node));
}

// Joints are node indexes, and the result goes into Node::skin. With no matrices ToJson leaves the
// key out, which glTF reads as identity for each joint.
int GltfBuilder::AddSkin(std::vector<int> joints, std::vector<std::array<float, 16>> inverseBindMatrices)
{
    skins.push_back(Skin{std::move(joints), std::move(inverseBindMatrices)});
    return static_cast<int>(skins.size() - 1);
}

// Returns no index, as nothing else in the document refers to an animation.
void GltfBuilder::AddAnimation(std::string name, std::vector<Channel> channels)
{
    animations.push_back(Animation{std::move(name), std::move(channels)});
}

// Builds the document anew on each call and leaves the builder unchanged, so more can be added and
// the text made again. Any section that adds binary data has to come before `buffers`.
std::string GltfBuilder::ToJson() const
{
    Json document;
    document["asset"] = {{"version", "2.0"}};
    // These two exist even when empty. Sections such as `meshes` or `skins` appear only when a
    // first push_back turns the missing value into an array.
    document["bufferViews"] = Json::array();
    document["accessors"] = Json::array();
    BufferWriter buffer;
    for (const Mesh& mesh : meshes)
    {
        Json attributes;
        attributes["POSITION"] =
            buffer.Add(Flatten(mesh.positions), FLOAT, "VEC3", mesh.positions.size(), document, true);
        if (!mesh.normals.empty())
            attributes["NORMAL"] =
                buffer.Add(Flatten(mesh.normals), FLOAT, "VEC3", mesh.normals.size(), document);
        if (!mesh.uvs.empty())
            attributes["TEXCOORD_0"] =
                buffer.Add(Flatten(mesh.uvs), FLOAT, "VEC2", mesh.uvs.size(), document);
        if (!mesh.joints.empty())
        {
            // Joints alone decide about both attributes, so a mesh with joints needs as many
            // weights.
            attributes["JOINTS_0"] =
                buffer.Add(Flatten(mesh.joints), UNSIGNED_SHORT, "VEC4", mesh.joints.size(), document);
            attributes["WEIGHTS_0"] =
                buffer.Add(Flatten(mesh.weights), FLOAT, "VEC4", mesh.weights.size(), document);
        }
        Json primitive = {{"attributes", attributes}};
        // Without indices the key is left out and the vertices form triangles in order, three at a
        // time.
        if (!mesh.indices.empty())
            primitive["indices"] =
                buffer.Add(mesh.indices, UNSIGNED_INT, "SCALAR", mesh.indices.size(), document);
        if (mesh.material >= 0)
            primitive["material"] = mesh.material;
        Json names = Json::array();
        for (const Target& target : mesh.targets)
        {
            Json entry;
            entry["POSITION"] = target.sparse ? AddSparse(buffer, target.positions, document)
                                              : buffer.Add(Flatten(target.positions), FLOAT, "VEC3",
                                                           target.positions.size(), document, true);
            if (!target.normals.empty())
                entry["NORMAL"] =
                    buffer.Add(Flatten(target.normals), FLOAT, "VEC3", target.normals.size(), document);
            primitive["targets"].push_back(entry);
            // Pushed for each target, even with an empty name, so that name k keeps belonging to
            // target k.
            names.push_back(target.name);
        }
        Json entry = {{"name", mesh.name}, {"primitives", Json::array({primitive})}};
        if (!mesh.targets.empty())
            entry["extras"] = {{"targetNames", names}};
        if (!mesh.targetWeights.empty())
            entry["weights"] = mesh.targetWeights;
        document["meshes"].push_back(entry);
    }
    for (const Material& material : materials)
    {
        Json entry = {{"pbrMetallicRoughness", {{"baseColorFactor", material.baseColor}}},
                      {"alphaMode", material.alphaMode}};
        if (!material.png.empty())
        {
            // Images and textures are counted apart from materials: if only material 1 has a PNG,
            // it uses texture 0. Hence the index comes from the array just extended.
            document["images"].push_back({{"uri", "data:image/png;base64," + Base64(material.png)}});
            document["textures"].push_back({{"source", document["images"].size() - 1}});
            entry["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", document["textures"].size() - 1}};
        }
        if (material.unlit)
            entry["extensions"] = {{"KHR_materials_unlit", Json::object()}};
        document["materials"].push_back(entry);
    }
    // Read only after the loop below has finished, because a child may stand before its parent in
    // the list.
    std::vector<bool> hasParent(nodes.size(), false);
    for (const Node& node : nodes)
    {
        Json entry = {{"name", node.name},
                      {"translation", node.translation},
                      {"rotation", node.rotation},
                      {"scale", node.scale}};
        if (!node.children.empty())
            entry["children"] = node.children;
        for (int child : node.children)
        {
            // A child outside the list is still written as given; the check only keeps hasParent
            // from being indexed out of bounds.
            if (child >= 0 && static_cast<std::size_t>(child) < nodes.size())
                hasParent[child] = true;
        }
        if (node.mesh >= 0)
            entry["mesh"] = node.mesh;
        if (node.skin >= 0)
            entry["skin"] = node.skin;
        document["nodes"].push_back(entry);
    }
    for (const Skin& skin : skins)
    {
        Json entry = {{"joints", skin.joints}};
        if (!skin.inverseBindMatrices.empty())
            entry["inverseBindMatrices"] = buffer.Add(Flatten(skin.inverseBindMatrices), FLOAT, "MAT4",
                                                      skin.inverseBindMatrices.size(), document);
        document["skins"].push_back(entry);
    }
    for (const Animation& animation : animations)
    {
        Json channels = Json::array(), samplers = Json::array();
        for (const Channel& channel : animation.channels)
        {
            // Morph weights are single numbers: one per target per key (three with cubic splines).
            const bool weights = channel.path == "weights";
            const char* type = weights ? "SCALAR" : channel.path == "rotation" ? "VEC4" : "VEC3";
            // Floats per element, to turn values into the accessor's count. Two linear rotation
            // keys are 8 floats and count 2; three keys for two morph targets are 6 floats and
            // count 6.
            const std::size_t size = weights ? 1 : channel.path == "rotation" ? 4 : 3;
            const int input = buffer.Add(channel.times, FLOAT, "SCALAR", channel.times.size(), document);
            const int output =
                buffer.Add(channel.values, FLOAT, type, channel.values.size() / size, document);
            // Each channel gets its own sampler, pushed first so that size() - 1 below is its
            // index.
            samplers.push_back(
                {{"input", input}, {"output", output}, {"interpolation", channel.interpolation}});
            channels.push_back({{"sampler", samplers.size() - 1},
                                {"target", {{"node", channel.node}, {"path", channel.path}}}});
        }
        document["animations"].push_back(
            {{"name", animation.name}, {"channels", channels}, {"samplers", samplers}});
    }
    std::vector<int> roots = sceneRoots;
    // Roots that were set win. Otherwise, with node 0 the parent of node 1 and node 2 alone, the
    // roots are 0 and 2.
    if (roots.empty())
    {
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            if (!hasParent[i])
                roots.push_back(static_cast<int>(i));
        }
    }
    document["scenes"] = Json::array({{{"nodes", roots}}});
    document["scene"] = 0;
    // Has to stay behind the last Add: both the length and the encoded bytes are taken here.
    document["buffers"] =
        Json::array({{{"byteLength", buffer.bytes.size()},
                      {"uri", "data:application/octet-stream;base64," + Base64(buffer.bytes)}}});
    return document.dump(1);
}

void GltfBuilder::Write(const std::filesystem::path& file) const
{
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so its content is flushed before
    // the method returns.
    std::ofstream(file, std::ios::binary) << ToJson();
}

// Gives each of the six faces its own four vertices, 24 in all with 36 indices, because a corner
// shared between faces could not carry three different normals.
GltfBuilder::Mesh GltfBuilder::Cube(int material)
{
    Mesh mesh;
    mesh.name = "Cube";
    mesh.material = material;
    // Counter-clockwise seen from outside, as the file format has its fronts.
    const float h = 0.5f;
    const std::array<std::array<float, 3>, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float sign : {1.0f, -1.0f})
        {
            std::array<float, 3> n{0, 0, 0};
            n[axis] = sign;
            // Taking the next two axes in cyclic order makes u x v point along the positive axis;
            // the winding below depends on it.
            const auto& u = axes[(axis + 1) % 3];
            const auto& v = axes[(axis + 2) % 3];
            // Taken before the face's vertices are pushed, so it is the index of the first of
            // them.
            const auto base = static_cast<std::uint32_t>(mesh.positions.size());
            // Goes round the square, so base and base + 2 are opposite corners and both triangles
            // share that diagonal. For +x the first corner is (0.5, -0.5, -0.5) with uv (0, 0).
            for (auto [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            {
                std::array<float, 3> p{};
                for (int c = 0; c < 3; ++c)
                    p[c] = n[c] * h + (u[c] * a + v[c] * b) * h;
                mesh.positions.push_back(p);
                mesh.normals.push_back(n);
                mesh.uvs.push_back({(a + 1) * 0.5f, (b + 1) * 0.5f});
            }
            // u x v = n for the positive side: counter-clockwise; the negative side turns the other way.
            if (sign > 0)
                mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    return mesh;
}

GltfBuilder::Mesh GltfBuilder::Face()
{
    Mesh face = Cube();
    face.name = "Face";
    // Blink has to stay first, since the single weight below belongs to target 0.
    face.targets = {LiftTop(face, "Blink", {0, 1, 0}), LiftTop(face, "Smile", {1, 0, 0})};
    face.targetWeights = {0.25f};
    return face;
}

// Holds one offset per vertex, not a moved position: a top vertex at y = 0.5 with delta {0, 1, 0}
// and weight 0.25 ends at 0.75. In a cube 12 of the 24 vertices qualify, each upper corner
// existing three times. No normals are set, so none are written.
GltfBuilder::Target GltfBuilder::LiftTop(const Mesh& mesh, std::string name, std::array<float, 3> delta)
{
    Target target;
    target.name = std::move(name);
    for (const auto& p : mesh.positions)
        target.positions.push_back(p[1] > 0.4f ? delta : std::array<float, 3>{0, 0, 0});
    return target;
}

std::vector<std::uint8_t> GltfBuilder::SolidPng(int width, int height, std::array<std::uint8_t, 4> rgba)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    std::vector<std::uint8_t> png;
    // The callback has to be a plain function pointer, so the lambda captures nothing and receives
    // `png` through the context pointer. The last argument is the length of a row in bytes, four
    // per pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size)
        {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

} // namespace Engine::Testing
