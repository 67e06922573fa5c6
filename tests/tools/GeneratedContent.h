#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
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

// A generator's fresh run (the files it wrote into `fresh`, relative paths in `written`) against
// the committed content: each file is there byte for byte, and every committed file of its
// folder (`owned`, below content/) is one the generator still writes.
inline void ExpectCommittedAsGenerated(const std::filesystem::path& fresh,
                                       const std::vector<std::string>& written, const std::string& owned)
{
    for (const std::string& file : written)
    {
        const std::vector<std::uint8_t> bytes = ReadBytes(fresh / file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(bytes == ReadBytes(CommittedContent() / file))
            << "content/" << file << " is stale or missing: run scripts/assets";
    }
    const std::set<std::string> made(written.begin(), written.end());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CommittedContent() / owned))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string relative =
            std::filesystem::relative(entry.path(), CommittedContent()).generic_string();
        EXPECT_TRUE(made.count(relative) == 1) << "content/" << relative << " is no longer generated";
    }
}

} // namespace Engine::Testing
