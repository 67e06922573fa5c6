#pragma once

#include "engine/content/ContentRoot.h"

#include <optional>
#include <string>

namespace Quillmark
{

// Finds the content folder: the one given with --content, else the installed one beside the
// executable (../share/quillmark/content), else the source tree's (the executable lives in
// build/<preset>/app), else the source folder the program was built from.
class ContentLocator
{
public:
    // The root, or nothing with the reason in `error`.
    static std::optional<Engine::ContentRoot> Locate(const std::optional<std::string>& given,
                                                     std::string& error);
};

} // namespace Quillmark
