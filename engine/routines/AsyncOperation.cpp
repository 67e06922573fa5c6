/*
 * Finishes an operation once and runs its waiting callbacks in the order they were added.
 */
#include "engine/routines/AsyncOperation.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/ExceptionBoundary.h"
#include "engine/log/Log.h"

namespace Engine
{

void AsyncOperation::Complete(bool success)
{
    if (done)
        return;
    done = true;
    succeeded = success;
    // Taken out after done is set, so a callback added meanwhile runs at once and cannot disturb
    // this loop.
    auto callbacks = std::move(onCompleted);
    onCompleted.clear();
    for (auto& callback : callbacks)
    {
        if (callback)
            ContainExceptions("an operation's completion callback", nullptr, [&] { callback(*this); });
    }
}

} // namespace Engine
