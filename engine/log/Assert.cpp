/*
 * Logs a failed assertion with its condition and place, then aborts the process if stop is set.
 */
#include "engine/log/Assert.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Engine::AssertDetail
{

void Fail(const char* condition, std::string_view message, const char* file, int line, bool stop)
{
    Log::Error(fmt::format("{} (failed: {}, at {}:{})", message, condition, file, line));
    if (stop)
        std::abort();
}

} // namespace Engine::AssertDetail
