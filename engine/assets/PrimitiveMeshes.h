#pragma once

#include "engine/assets/MeshData.h"

namespace Engine
{

// Meshes built in code: the placeholder's cube and simple shapes scenes can use before art exists.
// All are centred on the origin with their base (the plane) in the x-z plane, one unit across.
class PrimitiveMeshes
{
public:
    static MeshData Cube();
    // Faces up (+y).
    static MeshData Plane();
    static MeshData Sphere(int segments = 16, int rings = 12);
};

} // namespace Engine
