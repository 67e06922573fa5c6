#include "engine/routines/AsyncOperation.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/Log.h"

namespace Engine
{

void AsyncOperation::Complete(bool success)
{
    if (done)
        return;
    done = true;
    succeeded = success;
    auto callbacks = std::move(onCompleted);
    onCompleted.clear();
    for (auto& callback : callbacks)
    {
        if (!callback)
            continue;
        try
        {
            callback(*this);
        }
        catch (const std::exception& exception)
        {
            Log::Error(fmt::format("Exception in an operation's completion callback: {}", exception.what()));
        }
        catch (...)
        {
            Log::Error("Exception in an operation's completion callback: unknown exception");
        }
    }
}

} // namespace Engine
