/*
 * Formats, locates and counts content problems; Locate has to run before ToString for a position
 * to be printed.
 */
#include "engine/content/ContentError.h"

#include "engine/reflection/JsonLocator.h"

#include <algorithm>

namespace Engine
{

std::string ContentError::ToString() const
{
    std::string text = file;
    // Lines count from 1, so 0 means no position is known and the file name stands alone.
    if (line > 0)
    {
        text += ':' + std::to_string(line) + ':' + std::to_string(column);
    }
    text += warning ? ": warning: " : ": ";
    text += labelledPath.empty() ? path : labelledPath;
    return text + ": " + reason;
}

std::string ContentError::Brief() const
{
    return file + (warning ? ": warning: " : ": ") + path + ": " + reason;
}

void ContentError::Locate(std::string_view text)
{
    JsonLocation location = JsonLocator::Locate(text, path);
    line = location.line;
    column = location.column;
    // Left empty when no ids were added, which makes ToString fall back to the plain path.
    labelledPath = location.labelledPath == path ? std::string() : location.labelledPath;
}

size_t CountErrors(const ContentErrors& problems)
{
    return static_cast<size_t>(std::count_if(problems.begin(), problems.end(),
                                             [](const ContentError& problem) { return !problem.warning; }));
}

size_t CountWarnings(const ContentErrors& problems)
{
    // Each problem is either an error or a warning, so the rest are warnings.
    return problems.size() - CountErrors(problems);
}

} // namespace Engine
