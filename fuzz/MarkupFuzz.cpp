// The text markup parser: one pass over any text, and the runs it gives are exactly the text
// without its recognised tags.
#include "engine/ui/TextMarkup.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::TextMarkup::Work work;
    Engine::TextMarkup::Parsed parsed = Engine::TextMarkup::ParseRuns(text, Engine::Color::White(), &work);
    if (work.bytesExamined > 2 * size + 1 || parsed.runs.size() != parsed.baseColored.size())
    {
        std::abort();
    }
    std::string shown;
    for (const Engine::TextRun& run : parsed.runs)
    {
        shown += run.text;
    }
    if (shown != Engine::TextMarkup::StripTags(text))
    {
        std::abort();
    }
    parsed.SetBaseColor(Engine::Color::Red());
    Engine::TextMarkup::ParseColor(text.substr(0, 16));
    return 0;
}
