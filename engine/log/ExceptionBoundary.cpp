/*
 * Turns the exception currently being handled into text and logs it.
 */
#include "engine/log/ExceptionBoundary.h"

#include <fmt/format.h>

#include <exception>

namespace Engine
{

std::string DescribeCurrentException()
{
    try
    {
        // Rethrows the exception being handled to learn its type; with none active, this
        // terminates.
        throw;
    }
    catch (const std::exception& exception)
    {
        return exception.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

void ReportCurrentException(std::string_view what, LogContext context)
{
    Log::Error(fmt::format("Exception in {}: {}", what, DescribeCurrentException()), context);
}

} // namespace Engine
