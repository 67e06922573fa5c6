#pragma once

#include "engine/content/ContentRoot.h"

#include <optional>
#include <string>

namespace Quillmark
{

// Finds the content folder, in this order: the one given with --content; the working directory's
// content/ (when it holds a scenes.json); the one next to the executable (installed as
// ../share/quillmark/content, or the source tree's when the executable lives in
// build/<preset>/app); last, the source folder the program was built from.
class ContentLocator
{
public:
    // The root, or nothing with the reason in `error`. `source` says which of the places it was
    // ("given with --content", "the working directory's content/", "next to the executable").
    static std::optional<Engine::ContentRoot> Locate(const std::optional<std::string>& given,
                                                     std::string& error, std::string* source = nullptr);
};

} // namespace Quillmark
