/*
 * Turns a glTF 2.0 file, binary or text, into a ModelAsset in the engine's mirrored frame. Load
 * reads the bytes and LoadFromMemory lets tinygltf parse them, with file and image access routed
 * through the callbacks here, which keep reads inside an allowed folder. Reader then converts the
 * parsed model step by step: images, materials, meshes, nodes, skins, a check of skinned meshes,
 * and animations. Later steps check indices against what earlier ones stored, so the order
 * matters. The first failure is kept as the error and stops the conversion, and no partly built
 * model reaches the caller.
 */
#include "engine/assets/GltfLoader.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/assets/ImageLoader.h"

namespace Engine
{

namespace
{

// Compares whole path components, not characters: with the folder /data/content, the file
// /data/content/a.bin is inside, while /data/content2/a.bin is not, because "content2" differs
// from "content". Canonical paths come first so that ".." parts and symbolic links are resolved
// before comparing.
bool InsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, ignored);
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ignored);
    // If the mismatch consumed the whole folder path, each of its components leads the file's path
    // too.
    auto [rootEnd, targetIt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end();
}

// The user data tinygltf passes back to the file callbacks as a void pointer. LoadFromMemory owns
// it on its stack, so it has to outlive the parsing call.
struct FileAccess
{
    std::filesystem::path allowedFolder;
};

// A file outside the folder is reported as absent, just like one that does not exist. A directory
// does not count as a file either.
bool FileExistsInside(const std::string& file, void* user)
{
    const auto* access = static_cast<const FileAccess*>(user);
    std::error_code ignored;
    return InsideFolder(file, access->allowedFolder) && std::filesystem::is_regular_file(file, ignored);
}

// The path expansion hook. Returning the path untouched means no home folder or environment
// variable in a model's reference is expanded.
std::string KeepPath(const std::string& path, void*)
{
    return path;
}

// Checks the folder itself instead of relying on FileExistsInside having been asked first.
// Messages are appended with a newline at the end; LoadFromMemory later folds them into one line.
bool ReadFileInside(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user)
{
    const auto* access = static_cast<const FileAccess*>(user);
    if (!InsideFolder(file, access->allowedFolder))
    {
        if (err != nullptr)
            *err += "refers to " + file + ", outside the content folder\n";
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        if (err != nullptr)
            *err += "cannot read " + file + "\n";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return true;
}

// Fills the write slot of the callback set; loading needs no writes.
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*)
{
    if (err != nullptr)
        *err += "models are never written\n";
    return false;
}

// Replaces tinygltf's own image decoding, which the defines above switch off. The unnamed
// parameters, among them the requested width and height, play no part: the size comes from the
// decoded picture.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*)
{
    std::string reason;
    std::optional<ImageData> decoded =
        ImageLoader::Decode(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size)), reason);
    if (!decoded)
    {
        if (err != nullptr)
            *err += "image " + std::to_string(index) + ": " + reason + "\n";
        return false;
    }
    image->width = decoded->width;
    image->height = decoded->height;
    // Declares the pixels as four channels of eight bits. ReadImages accepts an image just when
    // component is 4 and the byte count equals width x height x 4.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded->pixels);
    return true;
}

// The file's frame mirrored along x.
Vector3 MirrorPoint(float x, float y, float z)
{
    return Vector3(-x, y, z);
}

// A mirror along x keeps turns about x and reverses those about y and z, hence the sign changes. A
// quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). Normalising absorbs
// rounding in the file's numbers.
Quaternion MirrorRotation(double x, double y, double z, double w)
{
    return Quaternion(static_cast<float>(x), static_cast<float>(-y), static_cast<float>(-z),
                      static_cast<float>(w))
        .Normalized();
}

// S M S with S = diag(-1, 1, 1, 1): the entries with exactly one index on the x axis change sign.
Matrix4x4 MirrorMatrix(Matrix4x4 m)
{
    // Starts at 1 because m(0, 0) has both indices on x, so its sign flips twice and stays. A
    // translation of 5 along x, held in m(0, 3), becomes -5.
    for (int i = 1; i < 4; ++i)
    {
        m(0, i) = -m(0, i);
        m(i, 0) = -m(i, 0);
    }
    return m;
}

// glTF matrices are column-major.
Matrix4x4 FromColumnMajor(const double* values)
{
    Matrix4x4 m;
    for (int column = 0; column < 4; ++column)
    {
        // Element 4 * column + row: values 12, 13 and 14 end up as the translation in column 3.
        for (int row = 0; row < 4; ++row)
            m(row, column) = static_cast<float>(values[column * 4 + row]);
    }
    return m;
}

// Standard matrix to quaternion conversion in four cases. Each computes the component it can get
// from a comfortably large square root and divides the others by it, so that s does not come near
// zero. `columns[c]` holds column c, so columns[1].z is m(2, 1).
Quaternion RotationOf(const Matrix4x4& m)
{
    // Columns normalised first so scale does not leak into the rotation.
    Vector3 columns[3];
    for (int c = 0; c < 3; ++c)
    {
        columns[c] = Vector3(m(0, c), m(1, c), m(2, c)).Normalized();
    }
    const float m00 = columns[0].x, m11 = columns[1].y, m22 = columns[2].z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // For the identity the trace is 3, so s = sqrt(4) * 2 = 4 and w = 0.25 * 4 = 1, while the
    // other three are 0 / 4.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quaternion((columns[1].z - columns[2].y) / s, (columns[2].x - columns[0].z) / s,
                       (columns[0].y - columns[1].x) / s, 0.25f * s);
    }
    else if (m00 > m11 && m00 > m22)
    {
        // Half a turn about x has the diagonal (1, -1, -1) and trace -1, so it comes here: s =
        // sqrt(1 + 1 + 1 + 1) * 2 = 4, giving x = 1 and w = 0.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = Quaternion(0.25f * s, (columns[1].x + columns[0].y) / s, (columns[2].x + columns[0].z) / s,
                       (columns[1].z - columns[2].y) / s);
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = Quaternion((columns[1].x + columns[0].y) / s, 0.25f * s, (columns[2].y + columns[1].z) / s,
                       (columns[2].x - columns[0].z) / s);
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = Quaternion((columns[2].x + columns[0].z) / s, (columns[2].y + columns[1].z) / s, 0.25f * s,
                       (columns[0].y - columns[1].x) / s);
    }
    return q.Normalized();
}

// Converts one parsed model. Methods report problems through Fail and return early, so a caller
// has to test Failed() after each call that can fail before using its result. It keeps a reference
// to the parsed model, which must outlive the reader.
class Reader
{
public:
    explicit Reader(const tinygltf::Model& model) : model(model) {}

    // Call once, then test Failed(): after a failure the returned asset is partly filled and not
    // meant for use.
    ModelAsset Read()
    {
        ModelAsset asset;
        // Images come before materials because a material stores an image index only if
        // asset.images has that entry. Neither step calls Fail.
        ReadImages(asset);
        ReadMaterials(asset);
        // Each step stops at the first problem; the later ones then see Failed() and skip.
        if (!Failed())
            ReadMeshes(asset);
        if (!Failed())
            ReadNodes(asset);
        if (!Failed())
            ReadSkins(asset);
        if (!Failed())
            CheckSkinnedMeshes(asset);
        if (!Failed())
            ReadAnimations(asset);
        return asset;
    }

    bool Failed() const { return !failure.empty(); }
    // Why the model cannot be used: the first problem found.
    const std::string& Failure() const { return failure; }

private:
    // Later reasons are dropped, so the message names the first cause and not its consequences. An
    // empty reason gets a text of its own, because Failed() recognises a failure by the string not
    // being empty.
    void Fail(std::string reason)
    {
        if (failure.empty())
            failure = reason.empty() ? "is malformed" : std::move(reason);
    }

    // Every element of an accessor as `components` floats (normalised integers scaled to 0..1). A
    // sparse accessor (as exporters write morph targets) is its buffer view's elements, or zeros
    // without one, with the listed elements replaced.
    std::vector<float> ReadFloats(int accessorIndex, int components, const std::string& what)
    {
        // Sparse accessors are allowed here, unlike in ReadIntegers.
        const tinygltf::Accessor* found = GetAccessor(accessorIndex, what, true);
        if (found == nullptr)
            return {};
        const tinygltf::Accessor& accessor = *found;
        const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (have != components)
        {
            {
                Fail(what + " has " + std::to_string(have) + " components, expected " +
                     std::to_string(components));
                return {};
            }
        }
        // Value-initialised to zero, which is the base a sparse accessor without a buffer view
        // starts from.
        std::vector<float> values(accessor.count * static_cast<std::size_t>(components));
        // Writes one element at position `at`. The source accessor is a parameter because
        // ReadSparse stores through a second accessor that describes the replacement values.
        const auto store = [&](const tinygltf::Accessor& from, std::size_t at, const unsigned char* element)
        {
            for (int c = 0; c < components; ++c)
                values[at * components + c] =
                    ComponentAsFloat(element, from.componentType, c, from.normalized);
        };
        const bool dense = !accessor.sparse.isSparse || accessor.bufferView >= 0;
        // Dense elements have to be written before the sparse ones, which overwrite some of them.
        if (dense && !ForEachElement(accessor, what,
                                     [&](const unsigned char* element, std::size_t index)
                                     { store(accessor, index, element); }))
            return {};
        if (accessor.sparse.isSparse && !ReadSparse(accessor, what, store))
            return {};
        return values;
    }

    // The replaced elements of a sparse accessor, each handed to `store` with its index.
    template <class Store>
    bool ReadSparse(const tinygltf::Accessor& accessor, const std::string& what, Store&& store)
    {
        const auto& sparse = accessor.sparse;
        // The negative test comes first because the cast would turn -1 into a huge count.
        if (sparse.count < 0 || static_cast<std::size_t>(sparse.count) > accessor.count)
        {
            Fail(what + " replaces more elements than it has");
            return false;
        }
        const int indexType = sparse.indices.componentType;
        if (indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            indexType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        {
            Fail(what + " has sparse indices that are not unsigned integers");
            return false;
        }
        // A temporary accessor describes the index list, so that ForEachElement applies the same
        // buffer range checks to it as to ordinary data.
        tinygltf::Accessor indices;
        indices.bufferView = sparse.indices.bufferView;
        indices.byteOffset = static_cast<std::size_t>(std::max(sparse.indices.byteOffset, 0));
        indices.componentType = indexType;
        indices.type = TINYGLTF_TYPE_SCALAR;
        indices.count = static_cast<std::size_t>(sparse.count);
        std::vector<std::size_t> targets;
        // The visitor cannot stop the walk, so it records whether each index stayed in range and
        // the result is tested afterwards, before any value is stored.
        bool inRange = true;
        if (!ForEachElement(indices, what + " sparse indices",
                            [&](const unsigned char* element, std::size_t)
                            {
                                const std::size_t index = UnsignedAt(
                                    element,
                                    tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(indexType)));
                                inRange = inRange && index < accessor.count;
                                targets.push_back(index);
                            }))
            return false;
        if (!inRange)
        {
            Fail(what + " has a sparse index past its " + std::to_string(accessor.count) + " elements");
            return false;
        }
        // Copying the accessor keeps its type, component type and normalised flag, since
        // replacement values have the same format as the elements they replace. View, offset and
        // count then point to the packed replacements: the i-th of them goes to element
        // targets[i].
        tinygltf::Accessor replaced = accessor;
        replaced.bufferView = sparse.values.bufferView;
        replaced.byteOffset = static_cast<std::size_t>(std::max(sparse.values.byteOffset, 0));
        replaced.count = static_cast<std::size_t>(sparse.count);
        replaced.sparse.isSparse = false;
        return ForEachElement(replaced, what + " sparse values",
                              [&](const unsigned char* element, std::size_t i)
                              { store(replaced, targets[i], element); });
    }

    // Every element of an integer accessor (indices, joints).
    std::vector<std::uint32_t> ReadIntegers(int accessorIndex, int components, const std::string& what)
    {
        const tinygltf::Accessor* found = GetAccessor(accessorIndex, what);
        if (found == nullptr)
            return {};
        const tinygltf::Accessor& accessor = *found;
        const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (have != components)
        {
            {
                Fail(what + " has " + std::to_string(have) + " components, expected " +
                     std::to_string(components));
                return {};
            }
        }
        const int type = accessor.componentType;
        // Signed and float types are turned away, because UnsignedAt would read their bits as
        // plain unsigned numbers.
        if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        {
            {
                Fail(what + " is not of unsigned integers");
                return {};
            }
        }
        std::vector<std::uint32_t> values(accessor.count * static_cast<std::size_t>(components));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(type));
        const bool read = ForEachElement(accessor, what,
                                         [&](const unsigned char* element, std::size_t index)
                                         {
                                             // Values are laid out flat: component c of element i
                                             // is at i * components + c, so joint 2 of vertex 5 is
                                             // values[22].
                                             for (int c = 0; c < components; ++c)
                                                 values[index * components + c] =
                                                     UnsignedAt(element + c * size, size);
                                         });
        // An empty result may also come from an accessor with no elements, so callers test
        // Failed() and not the size.
        return read ? values : std::vector<std::uint32_t>{};
    }

    // Returns a pointer into the model, or nullptr after calling Fail. `what` names the data in
    // the message.
    const tinygltf::Accessor* GetAccessor(int index, const std::string& what, bool sparseAllowed = false)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
        {
            {
                Fail(what + " names accessor " + std::to_string(index) + ", which does not exist");
                return nullptr;
            }
        }
        const tinygltf::Accessor& accessor = model.accessors[index];
        // The integer readers do not apply sparse replacements, so they leave sparseAllowed off
        // and get an error here instead of unreplaced data.
        if (accessor.sparse.isSparse && !sparseAllowed)
        {
            {
                Fail(what + " uses a sparse accessor, which is not supported");
                return nullptr;
            }
        }
        return &accessor;
    }

    // Calls `visit` with a pointer to each element's bytes and its index, after checking that the
    // full range fits both the buffer view and the buffer. Returns false once Fail has been
    // called. The pointer may be unaligned for the component type, so multi-byte values are copied
    // or assembled from bytes instead of being read through a cast.
    template <class Visit>
    bool ForEachElement(const tinygltf::Accessor& accessor, const std::string& what, Visit&& visit)
    {
        // An empty accessor succeeds without needing a buffer view. It also keeps `count - 1`
        // below from wrapping around.
        if (accessor.count == 0)
            return true;
        if (accessor.bufferView < 0 ||
            static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
        {
            {
                Fail(what + " has no buffer view");
                return false;
            }
        }
        const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
        {
            {
                Fail(what + " has no buffer");
                return false;
            }
        }
        const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        // tinygltf gives -1 for types it does not know, which would become a huge size in the
        // multiplication below.
        if (componentSize <= 0 || components <= 0)
        {
            {
                Fail(what + " has an unknown component type");
                return false;
            }
        }
        const std::size_t elementSize = static_cast<std::size_t>(componentSize) * components;
        // A stride of 0 means the elements are tightly packed. Otherwise it is the distance
        // between element starts, as with interleaved vertex data.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes but no padding after it. Ten elements of 12 bytes
        // with a stride of 16 starting at 0 end at 16 * 9 + 12 = 156, not 160.
        const std::size_t end = start + stride * (accessor.count - 1) + elementSize;
        if (stride < elementSize || end > view.byteOffset + view.byteLength || end > data.size() ||
            end < start)
        {
            {
                Fail(what + " reaches past the end of its buffer");
                return false;
            }
        }
        for (std::size_t i = 0; i < accessor.count; ++i)
        {
            visit(data.data() + start + i * stride, i);
        }
        return true;
    }

    // An unsigned integer of `size` bytes (1, 2 or 4), little-endian as glTF stores it.
    static std::uint32_t UnsignedAt(const unsigned char* p, int size)
    {
        std::uint32_t value = 0;
        if (size == 1)
            value = *p;
        else if (size == 2)
            value = static_cast<std::uint32_t>(p[0] | (p[1] << 8));
        else
            std::memcpy(&value, p, 4);
        return value;
    }

    // `component` counts components, not bytes, so each case scales it by its own width.
    // Normalised unsigned types map to 0..1 and signed ones to -1..1.
    static float ComponentAsFloat(const unsigned char* element, int type, int component, bool normalized)
    {
        switch (type)
        {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
        {
            float value;
            std::memcpy(&value, element + component * 4, 4);
            // Infinities and NaN become 0, so they cannot spread into bounds, normals or poses.
            return std::isfinite(value) ? value : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        {
            const float value = element[component];
            return normalized ? value / 255.0f : value;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        {
            const float value = static_cast<signed char>(element[component]);
            // Clamped because the signed range is lopsided: -128 / 127 is about -1.008.
            return normalized ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        {
            std::uint16_t raw;
            std::memcpy(&raw, element + component * 2, 2);
            return normalized ? raw / 65535.0f : static_cast<float>(raw);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        {
            std::int16_t raw;
            std::memcpy(&raw, element + component * 2, 2);
            return normalized ? std::max(raw / 32767.0f, -1.0f) : static_cast<float>(raw);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        {
            std::uint32_t raw;
            std::memcpy(&raw, element + component * 4, 4);
            return static_cast<float>(raw);
        }
        default:
            return 0.0f; // unknown component types are refused before any element is read
        }
    }

    // Appends one entry for each source image, usable or not, because materials refer to images by
    // position. An image without complete RGBA pixels becomes the checker picture instead of
    // failing the model.
    void ReadImages(ModelAsset& asset)
    {
        for (const tinygltf::Image& image : model.images)
        {
            ImageData data;
            if (image.width > 0 && image.height > 0 && image.component == 4 &&
                image.image.size() == static_cast<std::size_t>(image.width) * image.height * 4)
            {
                data.width = image.width;
                data.height = image.height;
                data.pixels = image.image;
            }
            else
            {
                data = ImageData::Checker();
            }
            asset.images.push_back(std::move(data));
        }
    }

    void ReadMaterials(ModelAsset& asset)
    {
        for (const tinygltf::Material& source : model.materials)
        {
            MaterialData material;
            material.name = source.name;
            const std::vector<double>& factor = source.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4)
            {
                material.baseColor = Color(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                           static_cast<float>(factor[2]), static_cast<float>(factor[3]));
            }
            // A material names a texture, and the texture names the image. A broken link at either
            // step leaves baseColorTexture at its default, so the model still loads.
            const int texture = source.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0 && static_cast<std::size_t>(texture) < model.textures.size())
            {
                const int image = model.textures[texture].source;
                if (image >= 0 && static_cast<std::size_t>(image) < asset.images.size())
                    material.baseColorTexture = image;
            }
            material.unlit = source.extensions.count("KHR_materials_unlit") > 0;
            // Other modes, including "OPAQUE", leave the default blend of MaterialData.
            if (source.alphaMode == "BLEND")
                material.blend = MaterialData::Blend::Transparent;
            else if (source.alphaMode == "MASK")
                material.blend = MaterialData::Blend::Cutout;
            material.alphaCutoff = static_cast<float>(source.alphaCutoff);
            material.doubleSided = source.doubleSided;
            asset.materials.push_back(std::move(material));
        }
    }

    // Triangle lists from the primitive's mode; points and lines are not drawn.
    static bool Triangulate(int mode, std::vector<std::uint32_t>& indices)
    {
        // tinygltf uses -1 for a mode that was not set, and glTF defines the default as triangles.
        if (mode == TINYGLTF_MODE_TRIANGLES || mode == -1)
            return true;
        std::vector<std::uint32_t> list;
        if (mode == TINYGLTF_MODE_TRIANGLE_STRIP)
        {
            for (std::size_t i = 2; i < indices.size(); ++i)
            {
                // Each odd triangle of a strip runs the other way round, so its first two corners
                // are swapped to keep one winding. Strip a, b, c, d gives (a, b, c) and (c, b, d).
                if (i % 2 == 0)
                    list.insert(list.end(), {indices[i - 2], indices[i - 1], indices[i]});
                else
                    list.insert(list.end(), {indices[i - 1], indices[i - 2], indices[i]});
            }
        }
        else if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
        {
            // All triangles share the first corner: a, b, c, d gives (a, b, c) and (a, c, d).
            for (std::size_t i = 2; i < indices.size(); ++i)
                list.insert(list.end(), {indices[0], indices[i - 1], indices[i]});
        }
        else
        {
            return false;
        }
        indices = std::move(list);
        return true;
    }

    // Merges the primitives of each mesh into one MeshData with a section per drawn primitive. One
    // entry is added per source mesh, even an empty one, so a node's mesh index also works for
    // asset.meshes.
    void ReadMeshes(ModelAsset& asset)
    {
        for (std::size_t m = 0; m < model.meshes.size(); ++m)
        {
            const tinygltf::Mesh& source = model.meshes[m];
            MeshData mesh;
            mesh.name = source.name.empty() ? "Mesh" + std::to_string(m) : source.name;
            for (std::size_t p = 0; p < source.primitives.size(); ++p)
            {
                ReadPrimitive(source.primitives[p], mesh, asset,
                              "mesh '" + mesh.name + "' primitive " + std::to_string(p));
                if (Failed())
                    return;
            }
            // A single primitive without normals discards those of the whole mesh, including ones
            // the file supplied, since the array is either complete or empty. Until then zero
            // entries hold the places, so that later primitives append at the right position.
            if (missingNormals)
                mesh.normals.clear(); // recomputed from the faces for the whole mesh
            // Both flags describe one mesh and are reset before the next.
            missingNormals = false;
            targetsSeen = false;
            // Runs after the primitives, because ReadTargets is what creates the blend shapes to
            // be named.
            NameBlendShapes(source, mesh);
            mesh.Finish();
            asset.meshes.push_back(std::move(mesh));
        }
    }

    // Names from the common `extras.targetNames` list (entries that are no text stay unnamed) and
    // default weights from the mesh's `weights` (clamped to 0..1; a missing one is 0).
    static void NameBlendShapes(const tinygltf::Mesh& source, MeshData& mesh)
    {
        const tinygltf::Value* names = nullptr;
        if (source.extras.IsObject() && source.extras.Has("targetNames") &&
            source.extras.Get("targetNames").IsArray())
            names = &source.extras.Get("targetNames");
        for (std::size_t t = 0; t < mesh.blendShapes.size(); ++t)
        {
            BlendShape& shape = mesh.blendShapes[t];
            if (names != nullptr && t < names->ArrayLen() && names->Get(static_cast<int>(t)).IsString())
                shape.name = names->Get(static_cast<int>(t)).Get<std::string>();
            const double weight = t < source.weights.size() ? source.weights[t] : 0.0;
            // NaN is tested separately because std::clamp passes it through unchanged.
            shape.defaultWeight =
                std::isfinite(weight) ? static_cast<float>(std::clamp(weight, 0.0, 1.0)) : 0.0f;
        }
    }

    // Each morph target's position and normal deltas for this primitive's vertices, appended to the
    // mesh's shapes (every primitive of a mesh has the same targets).
    void ReadTargets(const tinygltf::Primitive& primitive, MeshData& mesh, std::size_t base,
                     std::size_t count, const std::string& where)
    {
        // A separate flag is needed because a first primitive with no targets is a valid count of
        // zero, which an empty blendShapes alone could not tell from "not seen yet".
        if (!targetsSeen)
        {
            targetsSeen = true;
            mesh.blendShapes.resize(primitive.targets.size());
        }
        else if (primitive.targets.size() != mesh.blendShapes.size())
        {
            Fail(where + " has " + std::to_string(primitive.targets.size()) +
                 " morph targets, unlike the mesh's first primitive with " +
                 std::to_string(mesh.blendShapes.size()));
            return;
        }
        for (std::size_t t = 0; t < primitive.targets.size(); ++t)
        {
            const auto& target = primitive.targets[t];
            BlendShape& shape = mesh.blendShapes[t];
            const std::string what = where + " morph target " + std::to_string(t);
            for (const char* attributeName : {"POSITION", "NORMAL"})
            {
                const bool isPosition = attributeName[0] == 'P';
                std::vector<Vector3>& deltas = isPosition ? shape.positionDeltas : shape.normalDeltas;
                auto found = target.find(attributeName);
                if (found == target.end())
                {
                    // Missing position deltas are filled with zeros. Missing normal deltas are
                    // filled only if an earlier primitive had some; otherwise the array stays
                    // empty.
                    if (isPosition || !deltas.empty())
                        deltas.resize(base + count, Vector3::Zero());
                    continue;
                }
                const std::vector<float> values =
                    ReadFloats(found->second, 3, what + (isPosition ? " positions" : " normals"));
                if (Failed())
                    return;
                if (values.size() != count * 3)
                {
                    Fail(what + " has " + std::to_string(values.size() / 3) + " deltas for " +
                         std::to_string(count) + " vertices");
                    return;
                }
                // Pads the vertices of earlier primitives that had no such deltas. If normals
                // first appear in a primitive with base 100 and count 50, this adds 100 zeros and
                // the loop adds the remaining 50.
                deltas.resize(base, Vector3::Zero());
                // Deltas are directions, and the mirror has no offset, so they are mirrored just
                // like positions.
                for (std::size_t i = 0; i < count; ++i)
                    deltas.push_back(MirrorPoint(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]));
            }
        }
    }

    // Appends one primitive to the mesh. Each vertex array in use has to grow by exactly `count`
    // entries, so that index `base + i` means the same vertex in all of them. Optional arrays such
    // as colours and joints start when a primitive first has them, with neutral values filled in
    // for the earlier vertices.
    void ReadPrimitive(const tinygltf::Primitive& primitive, MeshData& mesh, const ModelAsset& asset,
                       const std::string& where)
    {
        auto attribute = [&](const char* name) -> int
        {
            auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        const int positionAccessor = attribute("POSITION");
        if (positionAccessor < 0)
        {
            {
                Fail(where + " has no positions");
                return;
            }
        }
        const std::vector<float> positions = ReadFloats(positionAccessor, 3, where + " positions");
        if (Failed())
            return;
        const std::size_t count = positions.size() / 3;
        // The number of vertices from earlier primitives. It is added to the file's indices, which
        // count from 0 within each primitive.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        // Keeps the total vertex count within the signed 32-bit range. Subtracting base from the
        // limit avoids the overflow that adding it to count could cause.
        if (count > 0x7FFFFFFFu - base)
        {
            {
                Fail(where + " has too many vertices");
                return;
            }
        }

        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0)
        {
            indices = ReadIntegers(primitive.indices, 1, where + " indices");
            if (Failed())
                return;
        }
        else
        {
            // A primitive without indices uses its vertices in order: 0, 1, 2 and so on.
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                indices[i] = static_cast<std::uint32_t>(i);
        }
        // Points and lines are left out without an error. This has to happen before anything is
        // added to the mesh, or their vertices would remain without a section.
        if (!Triangulate(primitive.mode, indices))
        {
            return;
        }
        for (std::uint32_t index : indices)
        {
            // Checked against this primitive's own count, before base is added; afterwards a wrong
            // index could land on another primitive's vertex and go unnoticed.
            if (index >= count)
            {
                Fail(where + " has index " + std::to_string(index) + " past its " + std::to_string(count) +
                     " vertices");
                return;
            }
        }

        // The primitives share the mesh's vertex arrays, so an attribute one primitive lacks is filled
        // with neutral values for its vertices.
        for (std::size_t i = 0; i < count; ++i)
            mesh.positions.push_back(
                MirrorPoint(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));

        const int normalAccessor = attribute("NORMAL");
        if (normalAccessor >= 0)
        {
            const std::vector<float> normals = ReadFloats(normalAccessor, 3, where + " normals");
            if (Failed())
                return;
            // Both arrays hold three floats per vertex, so comparing sizes compares vertex counts.
            if (normals.size() != positions.size())
            {
                Fail(where + " has " + std::to_string(normals.size() / 3) + " normals for " +
                     std::to_string(count) + " vertices");
                return;
            }
            for (std::size_t i = 0; i < count; ++i)
            {
                const Vector3 normal = MirrorPoint(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
                // A zero-length normal has no direction to normalise, so it is replaced by
                // straight up.
                mesh.normals.push_back(normal.SqrMagnitude() > 0.0f ? normal.Normalized() : Vector3::Up());
            }
        }
        else
        {
            mesh.normals.resize(base + count, Vector3::Zero());
            missingNormals = true;
        }

        // Comes after the positions were added, so `base` is passed along instead of being taken
        // from the mesh's current size.
        ReadTargets(primitive, mesh, base, count, where);
        if (Failed())
            return;

        const int uvAccessor = attribute("TEXCOORD_0");
        mesh.uvs.resize(base, Vector2::Zero());
        if (uvAccessor >= 0)
        {
            const std::vector<float> uvs = ReadFloats(uvAccessor, 2, where + " texture coordinates");
            if (Failed())
                return;
            if (uvs.size() / 2 != count)
            {
                Fail(where + " has a texture coordinate count unlike its vertex count");
                return;
            }
            for (std::size_t i = 0; i < count; ++i)
                mesh.uvs.emplace_back(uvs[i * 2], uvs[i * 2 + 1]);
        }
        else
        {
            mesh.uvs.resize(base + count, Vector2::Zero());
        }

        const int colorAccessor = attribute("COLOR_0");
        // Also entered when an earlier primitive had colours, since this one's vertices then need
        // entries as well. A mesh in which no primitive has colours keeps the array empty.
        if (colorAccessor >= 0 || !mesh.colors.empty())
        {
            mesh.colors.resize(base, Color::White());
            if (colorAccessor >= 0)
            {
                // Looked up before reading, because colours may have three or four components. Any
                // other number is passed on as 4 and fails in ReadFloats.
                const tinygltf::Accessor* colorSource = GetAccessor(colorAccessor, where + " colours", true);
                if (colorSource == nullptr)
                    return;
                const tinygltf::Accessor& accessor = *colorSource;
                const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
                const std::vector<float> colors =
                    ReadFloats(colorAccessor, components == 3 ? 3 : 4, where + " colours");
                if (Failed())
                    return;
                const std::size_t size = components == 3 ? 3 : 4;
                if (colors.size() / size != count)
                {
                    Fail(where + " has a colour count unlike its vertex count");
                    return;
                }
                // Three-component colours get an alpha of 1.
                for (std::size_t i = 0; i < count; ++i)
                    mesh.colors.emplace_back(colors[i * size], colors[i * size + 1], colors[i * size + 2],
                                             size == 4 ? colors[i * size + 3] : 1.0f);
            }
            else
            {
                mesh.colors.resize(base + count, Color::White());
            }
        }

        const int jointAccessor = attribute("JOINTS_0");
        const int weightAccessor = attribute("WEIGHTS_0");
        // True when exactly one of the two is present; neither is of use without the other.
        if ((jointAccessor >= 0) != (weightAccessor >= 0))
        {
            {
                Fail(where + " has joints without weights or weights without joints");
                return;
            }
        }
        if (jointAccessor >= 0 || !mesh.joints.empty())
        {
            // Vertices without skin data are tied fully to joint 0: weight 1 on the first slot, 0
            // on the rest.
            mesh.joints.resize(base, {0, 0, 0, 0});
            mesh.weights.resize(base, Vector4(1, 0, 0, 0));
            if (jointAccessor >= 0)
            {
                const std::vector<std::uint32_t> joints = ReadIntegers(jointAccessor, 4, where + " joints");
                const std::vector<float> weights = ReadFloats(weightAccessor, 4, where + " weights");
                if (Failed())
                    return;
                if (joints.size() / 4 != count || weights.size() / 4 != count)
                {
                    Fail(where + " has a joint or weight count unlike its vertex count");
                    return;
                }
                for (std::size_t i = 0; i < count; ++i)
                {
                    std::array<std::uint16_t, 4> set{};
                    for (int c = 0; c < 4; ++c)
                    {
                        // Indices are read as 32 bits but stored in 16, so larger ones would be
                        // cut to a different joint. Whether a joint exists in the skin is checked
                        // later by CheckSkinnedMeshes, as the skin is not known here.
                        if (joints[i * 4 + c] > 0xFFFF)
                        {
                            Fail(where + " names joint " + std::to_string(joints[i * 4 + c]));
                            return;
                        }
                        set[c] = static_cast<std::uint16_t>(joints[i * 4 + c]);
                    }
                    Vector4 weight(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2],
                                   weights[i * 4 + 3]);
                    const float sum = weight.x + weight.y + weight.z + weight.w;
                    // Scales the weights to a sum of 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25,
                    // 0). If the sum is not positive, dividing is no option and the first joint
                    // takes everything.
                    weight = sum > 0.0f
                                 ? Vector4(weight.x / sum, weight.y / sum, weight.z / sum, weight.w / sum)
                                 : Vector4(1, 0, 0, 0);
                    mesh.joints.push_back(set);
                    mesh.weights.push_back(weight);
                }
            }
            else
            {
                mesh.joints.resize(base + count, {0, 0, 0, 0});
                mesh.weights.resize(base + count, Vector4(1, 0, 0, 0));
            }
        }

        MeshSection section;
        // Taken before the indices are added, so it marks where this section starts.
        section.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
        // Rounds down to whole triangles, matching the loop below: 7 indices give a count of 6,
        // and the loop adds two triangles and leaves the seventh.
        section.indexCount = static_cast<std::uint32_t>(indices.size() / 3 * 3);
        // A missing or unknown material becomes -1 instead of an error.
        section.materialIndex =
            primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < asset.materials.size()
                ? primitive.material
                : -1;
        // The mirror turns the file's counter-clockwise fronts clockwise, as the engine has them.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            mesh.indices.insert(mesh.indices.end(),
                                {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
        }
        mesh.sections.push_back(section);
    }

    void ReadNodes(ModelAsset& asset)
    {
        const std::size_t count = model.nodes.size();
        // All nodes exist before any link is made, because a child may have a higher index than
        // its parent and gets its parent set early. It also keeps the `node` reference below
        // valid.
        asset.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            const tinygltf::Node& source = model.nodes[i];
            ModelNode& node = asset.nodes[i];
            node.name = source.name.empty() ? "Node" + std::to_string(i) : source.name;
            // A node gives either a matrix or separate translation, rotation and scale. The matrix
            // is mirrored first and then split: position from the last column, scale from the
            // lengths of the first three, rotation from their directions.
            if (source.matrix.size() == 16)
            {
                const Matrix4x4 m = MirrorMatrix(FromColumnMajor(source.matrix.data()));
                node.localPosition = m.GetPosition();
                node.localScale = Vector3(Vector3(m(0, 0), m(1, 0), m(2, 0)).Magnitude(),
                                          Vector3(m(0, 1), m(1, 1), m(2, 1)).Magnitude(),
                                          Vector3(m(0, 2), m(1, 2), m(2, 2)).Magnitude());
                node.localRotation = RotationOf(m);
            }
            else
            {
                if (source.translation.size() == 3)
                    node.localPosition = MirrorPoint(static_cast<float>(source.translation[0]),
                                                     static_cast<float>(source.translation[1]),
                                                     static_cast<float>(source.translation[2]));
                if (source.rotation.size() == 4)
                    node.localRotation = MirrorRotation(source.rotation[0], source.rotation[1],
                                                        source.rotation[2], source.rotation[3]);
                // Scale needs no mirroring, since it acts along each axis and both signs cancel.
                if (source.scale.size() == 3)
                    node.localScale =
                        Vector3(static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                                static_cast<float>(source.scale[2]));
            }
            // A mesh index of -1 means none and passes. Meshes are compared with the converted
            // list, but skins with the source list, because ReadSkins has not run yet.
            if (source.mesh >= 0 && static_cast<std::size_t>(source.mesh) >= asset.meshes.size())
            {
                Fail("node '" + node.name + "' names mesh " + std::to_string(source.mesh) +
                     ", which does not exist");
                return;
            }
            node.mesh = source.mesh;
            if (source.skin >= 0 && static_cast<std::size_t>(source.skin) >= model.skins.size())
            {
                Fail("node '" + node.name + "' names skin " + std::to_string(source.skin) +
                     ", which does not exist");
                return;
            }
            node.skin = source.skin;
            for (double weight : source.weights)
                node.weights.push_back(
                    std::isfinite(weight) ? static_cast<float>(std::clamp(weight, 0.0, 1.0)) : 0.0f);
            for (int child : source.children)
            {
                if (child < 0 || static_cast<std::size_t>(child) >= count || child == static_cast<int>(i))
                {
                    Fail("node '" + node.name + "' has child " + std::to_string(child) +
                         ", which does not exist");
                    return;
                }
                // Each node may have one parent. A child listed twice by the same node is caught
                // here too, because the first mention has already set its parent.
                if (asset.nodes[child].parent >= 0)
                {
                    Fail("node " + std::to_string(child) + " has two parents");
                    return;
                }
                asset.nodes[child].parent = static_cast<int>(i);
                node.children.push_back(child);
            }
        }
        // A parent chain that loops has no root: it would hang anything walking up.
        for (std::size_t i = 0; i < count; ++i)
        {
            std::size_t steps = 0;
            // Walks up from each node. A chain without a loop visits at most `count` nodes, so
            // taking more steps than that proves a cycle.
            for (int at = static_cast<int>(i); at >= 0; at = asset.nodes[at].parent)
            {
                if (++steps > count)
                {
                    Fail("the node hierarchy has a cycle");
                    return;
                }
            }
        }
        // Without a default scene the first one is used; if that does not exist either, all nodes
        // without a parent become roots.
        const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (static_cast<std::size_t>(sceneIndex) < model.scenes.size())
        {
            for (int root : model.scenes[sceneIndex].nodes)
            {
                // Scene entries that do not exist or that have a parent are passed over; as a
                // root, such a child would appear twice.
                if (root >= 0 && static_cast<std::size_t>(root) < count && asset.nodes[root].parent < 0)
                    asset.roots.push_back(root);
            }
        }
        else
        {
            for (std::size_t i = 0; i < count; ++i)
            {
                if (asset.nodes[i].parent < 0)
                    asset.roots.push_back(static_cast<int>(i));
            }
        }
    }

    // Joints and bind matrices run in parallel: matrix j belongs to joint j. The mesh's joint
    // numbers index this list, not the node list.
    void ReadSkins(ModelAsset& asset)
    {
        for (std::size_t s = 0; s < model.skins.size(); ++s)
        {
            const tinygltf::Skin& source = model.skins[s];
            SkinData skin;
            skin.name = source.name.empty() ? "Skin" + std::to_string(s) : source.name;
            for (int joint : source.joints)
            {
                if (joint < 0 || static_cast<std::size_t>(joint) >= asset.nodes.size())
                {
                    Fail("skin '" + skin.name + "' names node " + std::to_string(joint) +
                         ", which does not exist");
                    return;
                }
                skin.joints.push_back(joint);
            }
            // The skeleton node is optional, so an invalid index is ignored instead of failing the
            // model.
            if (source.skeleton >= 0 && static_cast<std::size_t>(source.skeleton) < asset.nodes.size())
                skin.skeletonRoot = source.skeleton;
            if (source.inverseBindMatrices >= 0)
            {
                const std::vector<float> values =
                    ReadFloats(source.inverseBindMatrices, 16, "skin '" + skin.name + "' bind matrices");
                if (Failed())
                    return;
                // More matrices than joints are accepted and the surplus is ignored.
                if (values.size() / 16 < skin.joints.size())
                {
                    Fail("skin '" + skin.name + "' has fewer bind matrices than joints");
                    return;
                }
                for (std::size_t j = 0; j < skin.joints.size(); ++j)
                {
                    double column[16];
                    // Widened to double because FromColumnMajor takes the type in which tinygltf
                    // stores node matrices.
                    for (int k = 0; k < 16; ++k)
                        column[k] = values[j * 16 + k];
                    // Bind matrices are mirrored like the nodes and vertices, or the skinned mesh
                    // would not fit its bones.
                    skin.inverseBindMatrices.push_back(MirrorMatrix(FromColumnMajor(column)));
                }
            }
            else
            {
                // glTF defines missing bind matrices as identity.
                skin.inverseBindMatrices.assign(skin.joints.size(), Matrix4x4::Identity());
            }
            asset.skins.push_back(std::move(skin));
        }
    }

    // Joint numbers can be checked only once a node pairs a mesh with a skin, so this runs after
    // both were read. The same mesh is checked again for each node that uses it, since the skins
    // may differ in size.
    void CheckSkinnedMeshes(const ModelAsset& asset)
    {
        for (const ModelNode& node : asset.nodes)
        {
            // A skin has no effect on a node without a mesh, and a mesh without a skin does not
            // use its joints.
            if (node.mesh < 0 || node.skin < 0)
                continue;
            const MeshData& mesh = asset.meshes[node.mesh];
            const std::size_t jointCount = asset.skins[node.skin].joints.size();
            for (const auto& set : mesh.joints)
            {
                for (std::uint16_t joint : set)
                {
                    if (joint >= jointCount)
                    {
                        Fail("mesh '" + mesh.name + "' uses joint " + std::to_string(joint) +
                             " of a skin with " + std::to_string(jointCount) + " joints");
                        return;
                    }
                }
            }
        }
    }

    // Builds one AnimationData per source animation, even if it ends up without channels. Needs
    // the nodes and meshes already converted: nodes for the names, meshes for the number of morph
    // targets.
    void ReadAnimations(ModelAsset& asset)
    {
        for (std::size_t a = 0; a < model.animations.size(); ++a)
        {
            const tinygltf::Animation& source = model.animations[a];
            AnimationData animation;
            animation.name = source.name.empty() ? "Animation" + std::to_string(a) : source.name;
            for (std::size_t c = 0; c < source.channels.size(); ++c)
            {
                const tinygltf::AnimationChannel& channelSource = source.channels[c];
                const std::string where = "animation '" + animation.name + "' channel " + std::to_string(c);
                AnimationChannel channel;
                if (channelSource.target_node < 0 ||
                    static_cast<std::size_t>(channelSource.target_node) >= asset.nodes.size())
                    continue; // glTF allows channels without a node (extensions); nothing to animate
                channel.node = channelSource.target_node;
                channel.nodeName = asset.nodes[channel.node].name;
                const std::string& path = channelSource.target_path;
                if (path == "translation")
                    channel.property = AnimationChannel::Property::Position;
                else if (path == "rotation")
                    channel.property = AnimationChannel::Property::Rotation;
                else if (path == "scale")
                    channel.property = AnimationChannel::Property::Scale;
                else if (path == "weights")
                    channel.property = AnimationChannel::Property::Weights;
                else
                {
                    Fail(where + " animates '" + path + "'");
                    return;
                }
                if (channelSource.sampler < 0 ||
                    static_cast<std::size_t>(channelSource.sampler) >= source.samplers.size())
                {
                    Fail(where + " has no sampler");
                    return;
                }
                // Several channels may share a sampler; each gets its own copy of the keys, which
                // MirrorValues can then change without affecting the others.
                const tinygltf::AnimationSampler& sampler = source.samplers[channelSource.sampler];
                // Anything else, including "LINEAR", keeps the channel's default, linear.
                if (sampler.interpolation == "STEP")
                    channel.interpolation = AnimationChannel::Interpolation::Step;
                else if (sampler.interpolation == "CUBICSPLINE")
                    channel.interpolation = AnimationChannel::Interpolation::CubicSpline;
                channel.times = ReadFloats(sampler.input, 1, where + " times");
                if (Failed())
                    return;
                for (std::size_t k = 1; k < channel.times.size(); ++k)
                {
                    // Equal neighbouring times pass; only a step backwards is refused.
                    if (channel.times[k] < channel.times[k - 1])
                    {
                        Fail(where + " has key times out of order");
                        return;
                    }
                }
                const tinygltf::Accessor* found = GetAccessor(sampler.output, where + " values", true);
                if (found == nullptr)
                    return;
                const tinygltf::Accessor& output = *found;
                // Read from the accessor so that a wrong element type ends in the message below
                // with the channel's counts, instead of one from ReadFloats.
                const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(output.type));
                channel.values = ReadFloats(sampler.output, components, where + " values");
                if (Failed())
                    return;
                // A cubic key holds two tangents besides its value.
                const std::size_t perKey =
                    channel.interpolation == AnimationChannel::Interpolation::CubicSpline ? 3 : 1;
                const bool weights = channel.property == AnimationChannel::Property::Weights;
                // Morph weights are single numbers, one per target of the node's mesh each key.
                std::size_t expected = channel.property == AnimationChannel::Property::Rotation ? 4 : 3;
                if (weights)
                {
                    const int mesh = asset.nodes[channel.node].mesh;
                    expected =
                        mesh >= 0 ? asset.meshes[static_cast<std::size_t>(mesh)].blendShapes.size() : 0;
                    // Refusing zero here also matters to MirrorValues, whose loop advances by this
                    // size and would not end with 0.
                    if (expected == 0)
                    {
                        Fail(where + " animates the weights of node '" + channel.nodeName +
                             "', whose mesh has no morph targets");
                        return;
                    }
                }
                // Weights must come as single numbers, other properties as whole vectors. Three
                // cubic rotation keys need 3 * 3 * 4 = 36 floats; two linear keys for five morph
                // targets need 2 * 1 * 5 = 10.
                if (static_cast<std::size_t>(components) != (weights ? 1 : expected) ||
                    channel.values.size() != channel.times.size() * perKey * expected)
                {
                    Fail(where + " has " + std::to_string(channel.values.size()) + " values for " +
                         std::to_string(channel.times.size()) + " keys" +
                         (weights ? " of " + std::to_string(expected) + " morph weights" : std::string()));
                    return;
                }
                MirrorValues(channel, expected);
                // Times are in ascending order, so the last one is the channel's end. The
                // animation lasts as long as its longest channel.
                if (!channel.times.empty())
                    animation.duration = std::max(animation.duration, channel.times.back());
                animation.channels.push_back(std::move(channel));
            }
            asset.animations.push_back(std::move(animation));
        }
    }

    // Applies the same sign changes as MirrorPoint and MirrorRotation. It steps through all
    // values, so the tangents of cubic keys are mirrored along with them: two cubic position keys
    // are six triples. Scale and weights do not change in a mirror.
    static void MirrorValues(AnimationChannel& channel, std::size_t size)
    {
        for (std::size_t i = 0; i + size <= channel.values.size(); i += size)
        {
            float* value = &channel.values[i];
            if (channel.property == AnimationChannel::Property::Position)
            {
                value[0] = -value[0];
            }
            else if (channel.property == AnimationChannel::Property::Rotation)
            {
                value[1] = -value[1];
                value[2] = -value[2];
            }
        }
    }

    const tinygltf::Model& model;
    // Set when a primitive of the current mesh lacks normals; ReadMeshes uses and resets it.
    bool missingNormals = false;
    // Whether a primitive has already fixed the number of morph targets for the current mesh.
    bool targetsSeen = false;
    // Empty while all is well; the first problem otherwise.
    std::string failure;
};

// Binary glTF files start with these four letters. Going by content means the file's extension
// does not matter.
bool IsBinary(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && bytes[0] == 'g' && bytes[1] == 'l' && bytes[2] == 'T' && bytes[3] == 'F';
}

} // namespace

// References inside the file are resolved against its own folder, while allowedFolder sets how far
// they may reach.
std::optional<ModelAsset> GltfLoader::Load(const std::filesystem::path& file,
                                           const std::filesystem::path& allowedFolder, std::string& error)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        error = "cannot be read";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    std::optional<ModelAsset> model = LoadFromMemory(bytes, file.parent_path(), allowedFolder, error);
    if (model)
    {
        // The file name without its extension: Hero.glb gives "Hero". Models loaded from memory do
        // not get a name this way.
        model->name = file.stem().string();
    }
    return model;
}

std::optional<ModelAsset> GltfLoader::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                     const std::filesystem::path& baseFolder,
                                                     const std::filesystem::path& allowedFolder,
                                                     std::string& error)
{
    if (bytes.empty())
    {
        error = "the file is empty";
        return std::nullopt;
    }
    // tinygltf takes the length as an unsigned int, so a larger size would be cut off in the cast
    // below.
    if (bytes.size() > 0xFFFFFFFFu)
    {
        error = "the file is too large";
        return std::nullopt;
    }
    FileAccess access{allowedFolder};
    tinygltf::TinyGLTF context;
    // Both hooks have to be set before loading. `access` is handed over by address and stays alive
    // until this function returns.
    context.SetFsCallbacks(
        tinygltf::FsCallbacks{&FileExistsInside, &KeepPath, &ReadFileInside, &RefuseWrite, &access});
    context.SetImageLoader(&DecodeImage, nullptr);
    tinygltf::Model source;
    std::string err, warn;
    const std::string base = baseFolder.string();
    const auto length = static_cast<unsigned int>(bytes.size());
    bool loaded = false;
    // Exceptions raised while parsing become an ordinary error here, so a broken file does not
    // unwind through the caller.
    try
    {
        loaded = IsBinary(bytes)
                     ? context.LoadBinaryFromMemory(&source, &err, &warn, bytes.data(), length, base)
                     : context.LoadASCIIFromString(&source, &err, &warn,
                                                   reinterpret_cast<const char*>(bytes.data()), length, base);
    }
    catch (const std::exception& thrown)
    {
        err = thrown.what();
        loaded = false;
    }
    if (!loaded)
    {
        // Messages arrive as lines ending in newlines. The trailing ones are removed and the inner
        // ones turned into spaces, so the reason fits on a single log line. Warnings in `warn` are
        // not passed on.
        while (!err.empty() && (err.back() == '\n' || err.back() == '\r'))
            err.pop_back();
        std::replace(err.begin(), err.end(), '\n', ' ');
        error = err.empty() ? "is not a glTF 2.0 model" : "is not a readable glTF 2.0 model: " + err;
        return std::nullopt;
    }
    Reader reader(source);
    ModelAsset asset = reader.Read();
    // Has to be tested before the asset is returned, since Read hands back whatever it had built
    // when it stopped.
    if (reader.Failed())
    {
        error = reader.Failure();
        return std::nullopt;
    }
    return asset;
}

} // namespace Engine
