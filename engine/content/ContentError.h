#pragma once

#include <string>
#include <vector>

namespace Engine
{

// One problem in a content file: `content/scenes/Demo.scene.json: /objects/2/components/0/waitTime:
// expected a number`. The path is a JSON pointer into the file; "/" stands for the whole file.
struct ContentError
{
    std::string file;
    std::string path;
    std::string reason;

    std::string ToString() const { return file + ": " + path + ": " + reason; }
    bool operator==(const ContentError&) const = default;
};

using ContentErrors = std::vector<ContentError>;

} // namespace Engine
