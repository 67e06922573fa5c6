#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// One problem in a content file, printed the way editors and CI jump to it:
// `content/scenes/Demo.scene.json:14:11: /objects/2(hero)/components/0/waitTime: expected a number`.
// The path is a JSON pointer into the file ("/" is the whole file); the printed form adds the id of
// every object on the way. Warnings name what the engine accepts but a designer most likely did not
// mean; they never stop a file from loading.
struct ContentError
{
    ContentError() = default;
    ContentError(std::string file, std::string path, std::string reason, bool warning = false)
        : file(std::move(file)), path(std::move(path)), reason(std::move(reason)), warning(warning)
    {
    }

    std::string file;
    std::string path;
    std::string reason;
    bool warning = false;
    // Where the path lands in the file (1-based; 0 when the file's text was not at hand).
    size_t line = 0;
    size_t column = 0;
    std::string labelledPath; // the path with ids; empty when it is the plain path

    // The full line: file:line:column: [warning: ]path: reason.
    std::string ToString() const;
    // Without position and ids: file: [warning: ]path: reason.
    std::string Brief() const;
    // Fills line, column and the labelled path from the file's text.
    void Locate(std::string_view text);

    bool operator==(const ContentError& other) const
    {
        return file == other.file && path == other.path && reason == other.reason && warning == other.warning;
    }
};

using ContentErrors = std::vector<ContentError>;

// Counts of each kind, for summaries.
size_t CountErrors(const ContentErrors& problems);
size_t CountWarnings(const ContentErrors& problems);

} // namespace Engine
