/*
 * Checks that models and images load by a path without suffix and are shared between callers, and
 * that a failed load gives a placeholder and one error line instead of nothing. Each test writes
 * its files into a temporary folder that serves as the content root, loads them through the static
 * Assets functions and then reads the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/GltfBuilder.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

class AssetsTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The second argument is the name that stands for the folder in messages, which is why the
        // errors below read "content/...". The root is static, so TearDown has to reset it or it
        // would outlast the test.
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
    }
    void TearDown() override
    {
        Resources::SetContentRoot(ContentRoot());
        WorldFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& bytes)
    {
        // An output stream does not create missing folders, so they are made first. Binary mode
        // keeps the bytes of images unchanged on every platform.
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / path, std::ios::binary) << bytes;
    }

    TempDirectory folder;
};

TEST_F(AssetsTest, ModelsAndImagesAreFoundBySuffixAndShared)
{
    GltfBuilder builder;
    builder.AddNode("Box", builder.AddMesh(GltfBuilder::Cube()));
    builder.Write(folder / "Models/Box.gltf");
    const std::vector<std::uint8_t> png = GltfBuilder::SolidPng(3, 3, {0, 255, 0, 255});
    Write("UI/Dot.png", std::string(png.begin(), png.end()));

    std::shared_ptr<const ModelAsset> box = Assets::LoadModel("Models/Box");
    EXPECT_FALSE(box->placeholder);
    EXPECT_EQ(box->name, "Box");
    // Compares pointers, not contents: the second load must return the very same object.
    EXPECT_EQ(Assets::LoadModel("Models/Box"), box);
    EXPECT_FALSE(Assets::LoadModel("Models/Box.gltf")->placeholder);

    std::shared_ptr<const ImageData> dot = Assets::LoadImage("UI/Dot");
    EXPECT_EQ(dot->width, 3);
    EXPECT_EQ(dot->pixels[1], 255);
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

TEST_F(AssetsTest, MissingOrCorruptFilesGiveOneLineNamingTheFileAndThePlaceholder)
{
    Write("UI/Broken.png", "not a png at all");
    Write("Models/Broken.glb", "glTF but truncated");

    // The load sits in a function so that it runs only after the log is cleared. A file that was
    // found but is broken is named with its suffix; one that was not found is named as it was
    // asked for.
    struct Case
    {
        std::function<bool()> isPlaceholder;
        const char* named;
    };
    const std::vector<Case> cases = {
        {[] { return Assets::LoadModel("Models/Missing")->placeholder; }, "content/Models/Missing"},
        {[] { return Assets::LoadModel("Models/Broken")->placeholder; }, "content/Models/Broken.glb"},
        {[] { return Assets::LoadImage("UI/Broken").get() == Assets::PlaceholderImage().get(); },
         "content/UI/Broken.png"},
        {[] { return Assets::LoadImage("UI/Missing").get() == Assets::PlaceholderImage().get(); },
         "content/UI/Missing"},
        {[] { return Assets::LoadModel("../outside")->placeholder; }, "../outside"},
    };
    for (const Case& c : cases)
    {
        CapturedLog().Clear();
        EXPECT_TRUE(c.isPlaceholder()) << c.named;
        EXPECT_TRUE(c.isPlaceholder()) << c.named; // cached: no second line
        EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 1u) << c.named;
        EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, c.named)) << c.named;
    }
    const ImageData& checker = *Assets::PlaceholderImage();
    EXPECT_EQ(checker.pixels[0], 255); // magenta
    EXPECT_EQ(checker.pixels[1], 0);
    EXPECT_EQ(checker.pixels[2], 255);
}

} // namespace
} // namespace Engine::Testing
