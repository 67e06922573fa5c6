#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/ModelDescription.h"

namespace Artgen
{

// Writes a model as one binary glTF 2.0 file (.glb). The bytes depend only on the description:
// numbers are rounded to a fixed grid and the JSON keys are sorted, so the same model gives the
// same file on every run.
class GlbWriter
{
public:
    static std::vector<std::uint8_t> Write(const ModelDescription& model);
};

} // namespace Artgen
