#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Engine
{

// Inside a catch block: the exception's own text, or "unknown exception".
std::string DescribeCurrentException();
// Inside a catch block: logs "Exception in <what>: <reason>" as an error.
void ReportCurrentException(std::string_view what, LogContext context = {});

// Where an exception thrown by game code stops: the dispatcher of a callback (a component
// callback, a system hook, an event handler, a completion callback) runs each call inside one
// boundary, which logs "Exception in <what>: <reason>" with the context and goes on with the next
// call. Nothing else in the engine catches exceptions of game code.
//
// context is a pointer to the object the call was made on (or nullptr); it is read only when
// something was thrown, so a call that renames its object is named as it is afterwards.
template <class Context, class Call>
bool ContainExceptions(std::string_view what, Context context, Call&& call)
{
    try
    {
        call();
        return true;
    }
    catch (...)
    {
        ReportCurrentException(what, LogContext(context));
        return false;
    }
}

} // namespace Engine
