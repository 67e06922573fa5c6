#include <gtest/gtest.h>

#include "tests/engine/content/TempDirectory.h"
#include "tests/tools/GeneratedContent.h"
#include "tools/videogen/VideoGenerator.h"

namespace Engine::Testing
{
namespace
{

// The committed clips are what the generator writes, byte for byte, and a second run writes the
// same bytes; nothing else lies in content/Video.
TEST(VideoGeneratorTest, CommittedClipsAreWhatTheGeneratorWrites)
{
    TempDirectory folder;
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(Videogen::VideoGenerator::WriteAll(folder.Path(), written, error)) << error;
    ASSERT_FALSE(written.empty());
    ExpectCommittedAsGenerated(folder.Path(), written, "Video");
    TempDirectory again;
    std::vector<std::string> writtenAgain;
    ASSERT_TRUE(Videogen::VideoGenerator::WriteAll(again.Path(), writtenAgain, error)) << error;
    ASSERT_EQ(written, writtenAgain);
    for (const std::string& file : written)
        EXPECT_TRUE(ReadBytes(folder.Path() / file) == ReadBytes(again.Path() / file)) << file;
}

} // namespace
} // namespace Engine::Testing
