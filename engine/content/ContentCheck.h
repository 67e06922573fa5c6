#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentRoot.h"

#include <string>

namespace Engine
{

// Reads every scene listed in scenes.json, every object template and every data asset under the
// root, without running any game code (scene objects are built as templates), and lists every
// problem found. Scene files that scenes.json does not list are problems too: no name reaches them.
class ContentCheck
{
public:
    static ContentErrors Run(const ContentRoot& root);
    // Only the scene list and one listed scene, with the templates and data assets it uses.
    static ContentErrors RunScene(const ContentRoot& root, const std::string& sceneName);
};

} // namespace Engine
