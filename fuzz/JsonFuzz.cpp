// The JSON reader every content file and save record goes through: any bytes give a document or
// one located failure, and what it accepts the library reads the same.
#include "engine/reflection/JsonParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Json document;
    Engine::JsonParser::Failure failure;
    if (!Engine::JsonParser::Parse(text, document, failure))
    {
        if (failure.message.empty() || failure.line == 0 || failure.column == 0)
        {
            std::abort();
        }
        return 0;
    }
    // Written out and read again, a document is unchanged.
    Engine::Json again;
    std::string error;
    if (!Engine::JsonParser::Parse(document.dump(), again, error) || again != document)
    {
        std::abort();
    }
    return 0;
}
