#include "engine/ui/ExecuteEvents.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace Engine::Detail
{

void ReportUIHandlerError(std::exception_ptr error, const GameObject& target, const char* eventName)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        Log::Error(fmt::format("Exception in {} handler: {}", eventName, e.what()), &target);
    }
    catch (...)
    {
        Log::Error(fmt::format("Exception in {} handler", eventName), &target);
    }
}

} // namespace Engine::Detail
