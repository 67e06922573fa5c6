#pragma once

#include <memory>
#include <string>

#include "tests/loomwork/core/CoreTestSupport.h"
#include "tests/support/ContentFolder.h"

namespace Loomwork::Core::Testing
{

// A core fixture with a temporary content folder whose scenes load by name.
class CoreContentFixture : public CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        content = std::make_unique<Engine::Testing::ContentFolder>(GetWorld());
    }
    void TearDown() override
    {
        CoreFixture::TearDown();
        content.reset();
    }

    void Write(const std::string& relativePath, const std::string& text)
    {
        content->Write(relativePath, text);
    }
    // One scene named Demo with the given objects array.
    void WriteDemo(const std::string& objects)
    {
        Write("scenes.json", R"({"scenes": ["Demo"]})");
        Write("scenes/Demo.scene.json", R"({"objects": )" + objects + "}");
    }

    std::unique_ptr<Engine::Testing::ContentFolder> content;
};

} // namespace Loomwork::Core::Testing
