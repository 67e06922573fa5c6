#pragma once

#include <cstddef>

namespace Engine
{

// Bounds on what one load of content (a scene, or a template read on its own) may build, so that
// hostile or mistaken files fail with a clear problem instead of exhausting the stack or memory:
// templates instancing templates in a long chain, or a few small files that each instance the one
// before twice (21 files of 88 KB would otherwise expand to millions of objects).
struct ContentLimits
{
    // Objects one load may create, counting every object of every template instance.
    std::size_t maxObjectsPerLoad = 100'000;
    // Templates instanced inside templates, counting the outermost.
    std::size_t maxTemplateDepth = 32;
    // Objects nested inside each other, through children and template instances alike.
    std::size_t maxObjectDepth = 256;
    // Data assets and whole templates loaded through the references of others ({"asset": ...}),
    // each while the one referring to it is being loaded.
    std::size_t maxResourceDepth = 32;
};

} // namespace Engine
