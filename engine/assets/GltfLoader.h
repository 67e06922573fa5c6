#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/ModelAsset.h"

namespace Engine
{

// Reads glTF 2.0 models (.gltf with its buffers and images, or .glb) into a ModelAsset in the
// engine's axes: the file's right-handed frame is mirrored along x (positions, normals, rotations,
// bind matrices and animation values alike) and triangle winding is reversed to match, so a model
// facing +z in the file faces +z in the scene.
//
// Files a model refers to (buffers, images) are read only from inside `allowedFolder`; a reference
// that leads anywhere else is an error. Anything malformed (indices past the vertices, accessors
// past their buffers, joints past the skin) fails the whole model with one reason.
class GltfLoader
{
public:
    static std::optional<ModelAsset> Load(const std::filesystem::path& file,
                                          const std::filesystem::path& allowedFolder, std::string& error);
    // The bytes of a .gltf (JSON) or .glb file; `baseFolder` is where its relative references lead.
    static std::optional<ModelAsset> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                    const std::filesystem::path& baseFolder,
                                                    const std::filesystem::path& allowedFolder,
                                                    std::string& error);
};

} // namespace Engine
