// The UTF-8 helpers text fields rely on: any bytes sanitise to valid text that stays as it is,
// and walking, counting and cutting it agree.
#include "engine/ui/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string clean = Engine::Utf8::Sanitize(raw);
    if (Engine::Utf8::Sanitize(clean) != clean)
    {
        std::abort();
    }
    std::size_t count = 0;
    std::string rebuilt;
    for (std::size_t i = 0; i < clean.size();)
    {
        const std::size_t before = i;
        const char32_t c = Engine::Utf8::Next(clean, i);
        if (i <= before)
        {
            std::abort(); // no progress
        }
        Engine::Utf8::IsWide(c);
        Engine::Utf8::Append(rebuilt, c);
        ++count;
    }
    if (rebuilt != clean || count != Engine::Utf8::CodePointCount(clean))
    {
        std::abort();
    }
    if (Engine::Utf8::Prefix(clean, count / 2).size() > clean.size())
    {
        std::abort();
    }
    std::string shortened = clean;
    if (!shortened.empty())
    {
        Engine::Utf8::PopBack(shortened);
        if (Engine::Utf8::Sanitize(shortened) != shortened)
        {
            std::abort();
        }
    }
    // The raw bytes too: the walkers must stay inside any input.
    for (std::size_t i = 0; i < raw.size();)
    {
        Engine::Utf8::Next(raw, i);
    }
    Engine::Utf8::CodePointCount(raw);
    return 0;
}
