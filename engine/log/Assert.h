#pragma once

#include <string_view>

#include "engine/log/Log.h"

// The engine's error policy in two tools (see docs/architecture.md, "Errors"):
//
// Require: a precondition of an API that callers can get wrong in play (a null or destroyed
// argument, a Transform destroyed on its own). When it fails, the message goes to the log as an
// error with its context and the caller returns false or nothing; this holds in every build, as
// failures in play are not exceptions.
//     if (!Require(parent != nullptr, "A parent is needed", this))
//         return false;
//
// ENGINE_ASSERT: something the engine itself keeps true. When it fails, debug builds log the
// condition with its place and stop there, where the fault is; release builds log and go on.

namespace Engine
{

inline bool Require(bool condition, std::string_view message, LogContext context = {})
{
    if (condition) [[likely]]
        return true;
    Log::Error(message, context);
    return false;
}

namespace AssertDetail
{
void Fail(const char* condition, std::string_view message, const char* file, int line, bool stop);
} // namespace AssertDetail

} // namespace Engine

#ifdef NDEBUG
#define ENGINE_ASSERT_STOPS false
#else
#define ENGINE_ASSERT_STOPS true
#endif

#define ENGINE_ASSERT(condition, message)                                                                    \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition)) [[unlikely]]                                                                       \
            ::Engine::AssertDetail::Fail(#condition, (message), __FILE__, __LINE__, ENGINE_ASSERT_STOPS);    \
    } while (false)
