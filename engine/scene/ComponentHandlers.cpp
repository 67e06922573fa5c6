/*
 * Turns whatever a handler threw into a single error line.
 */
#include "engine/scene/ComponentHandlers.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace Engine
{

void ReportHandlerException(const char* what, const Object* context)
{
    std::string reason = "unknown exception";
    try
    {
        // With no exception being handled, a bare throw calls std::terminate.
        throw;
    }
    catch (const std::exception& e)
    {
        reason = e.what();
    }
    catch (...)
    {
    }
    Log::Error(fmt::format("Exception in {}: {}", what, reason), context);
}

} // namespace Engine
