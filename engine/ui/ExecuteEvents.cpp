/*
 * Rethrows an exception captured by the event templates so that the shared exception boundary can
 * log it with the event name and target object.
 */
#include "engine/ui/ExecuteEvents.h"

#include <fmt/format.h>

#include "engine/log/ExceptionBoundary.h"
#include "engine/log/Log.h"

namespace Engine::Detail
{

void ReportUIHandlerError(std::exception_ptr error, const GameObject& target, const char* eventName)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (...)
    {
        ReportCurrentException(fmt::format("{} handler", eventName), &target);
    }
}

} // namespace Engine::Detail
