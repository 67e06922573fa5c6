#pragma once

#include "engine/math/Matrix4x4.h"

namespace Engine
{

// Our matrices are indexed (row, column); OpenGL reads sixteen floats column by column.
inline void ToColumnMajor(const Matrix4x4& m, float* out)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            out[column * 4 + row] = m(row, column);
}

} // namespace Engine
