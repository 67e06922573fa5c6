#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Engine::Testing
{

// What the generator tests compare: a file's bytes, and the committed content folder.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path CommittedContent()
{
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

} // namespace Engine::Testing
