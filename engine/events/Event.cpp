/*
 * Rethrows a captured exception and catches it at once, making it current for
 * ReportCurrentException to report.
 */
#include "engine/events/Event.h"

#include "engine/log/ExceptionBoundary.h"
#include "engine/log/Log.h"

namespace Engine::Detail
{

void ReportEventHandlerError(std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (...)
    {
        ReportCurrentException("an event handler");
    }
}

} // namespace Engine::Detail
