#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// Writes compact JSON text straight into a string. Floats and doubles go out in their shortest
// round-trip form (0.1f is written "0.1", not the 17 digits of its double), and values that JSON
// cannot hold as numbers are written as the strings "NaN", "Infinity" and "-Infinity", which every
// reader of the engine turns back into the same value.
class JsonWriter
{
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    const std::string& Text() const { return text; }
    std::string Take() { return std::move(text); }
    // Starts a new text, keeping the memory of the last: a writer reused for many records
    // allocates only while its texts grow.
    void Clear()
    {
        text.clear();
        hasElement.clear();
        afterKey = false;
    }

    static void AppendEscaped(std::string& out, std::string_view value);

private:
    void BeforeValue();

    std::string text;
    // One entry per open object or array: whether it already holds an element.
    std::vector<bool> hasElement;
    bool afterKey = false;
};

} // namespace Engine
