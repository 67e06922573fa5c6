#pragma once

#include "app/Application.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Quillmark::Testing
{

// No display for the run (whatever the machine running the tests has).
class NoDisplay
{
public:
    NoDisplay()
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay()
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Runs the quillmark program in-process, each test in a temporary folder of its own (removed
// afterwards) with the console log quiet; what the program prints is kept in `out` and `err`.
class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        consoleWasEnabled = Engine::Log::IsConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-program-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(directory);
        Engine::Log::SetConsoleEnabled(consoleWasEnabled);
    }

    void Write(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories((directory / relative).parent_path());
        std::ofstream(directory / relative) << text;
    }
    std::string Path(const std::string& name) const { return (directory / name).string(); }

    int Run(const std::vector<std::string>& arguments)
    {
        out.str("");
        err.str("");
        return RunApplication(arguments, out, err);
    }
    // The hash the last run ended with ("state hash <16 hex digits>"), empty when there is none.
    std::string Hash() const
    {
        const std::string text = out.str();
        const std::string label = "state hash ";
        const size_t at = text.rfind(label);
        EXPECT_NE(at, std::string::npos) << text;
        return at == std::string::npos ? std::string() : text.substr(at + label.size(), 16);
    }

    std::filesystem::path directory;
    std::ostringstream out;
    std::ostringstream err;

private:
    bool consoleWasEnabled = true;
};

} // namespace Quillmark::Testing
