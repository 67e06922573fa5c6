#include "engine/events/Event.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace Engine::Detail
{

void ReportEventHandlerError(std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& exception)
    {
        Log::Error(fmt::format("Exception in an event handler: {}", exception.what()));
    }
    catch (...)
    {
        Log::Error("Exception in an event handler: unknown exception");
    }
}

} // namespace Engine::Detail
