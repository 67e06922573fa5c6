#include "engine/animation/BlendTree.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void BlendTree::ComputeWeights(float x, float y, float* weights) const
{
    const std::size_t count = children.size();
    std::fill(weights, weights + count, 0.0F);
    // A parameter that is not a number (a division by zero upstream) would spread NaN into every
    // bone; it counts as 0.
    x = std::isfinite(x) ? x : 0.0F;
    y = std::isfinite(y) ? y : 0.0F;
    if (count == 0)
        return;
    if (count == 1)
    {
        weights[0] = 1.0F;
        return;
    }
    if (type == BlendTreeType::Simple1D)
    {
        // The nearest child at or below x and the nearest above it.
        std::size_t below = count;
        std::size_t above = count;
        for (std::size_t i = 0; i < count; ++i)
        {
            const float t = children[i].threshold;
            if (t <= x && (below == count || t > children[below].threshold))
                below = i;
            if (t > x && (above == count || t < children[above].threshold))
                above = i;
        }
        if (below == count)
            weights[above] = 1.0F;
        else if (above == count)
            weights[below] = 1.0F;
        else
        {
            const float low = children[below].threshold;
            const float high = children[above].threshold;
            const float u = (x - low) / (high - low);
            weights[below] = 1.0F - u;
            weights[above] += u;
        }
        return;
    }
    // Gradient band interpolation: child i's influence is the smallest, over every other child j,
    // of 1 − (p − pi)·(pj − pi) / |pj − pi|², clamped at 0.
    const Vector2 p{x, y};
    float total = 0.0F;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector2 pi = children[i].position;
        float influence = 1.0F;
        for (std::size_t j = 0; j < count && influence > 0.0F; ++j)
        {
            if (j == i)
                continue;
            const Vector2 band = children[j].position - pi;
            const float length = band.SqrMagnitude();
            if (length <= 0.0F)
                continue;
            influence = std::min(influence, 1.0F - Vector2::Dot(p - pi, band) / length);
        }
        weights[i] = std::max(influence, 0.0F);
        total += weights[i];
    }
    if (total > 0.0F)
    {
        for (std::size_t i = 0; i < count; ++i)
            weights[i] /= total;
        return;
    }
    // Outside every band (cannot happen within the children's hull): the nearest child.
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < count; ++i)
    {
        if ((children[i].position - p).SqrMagnitude() < (children[nearest].position - p).SqrMagnitude())
            nearest = i;
    }
    weights[nearest] = 1.0F;
}

} // namespace Engine
