#pragma once

#include <string>
#include <string_view>

namespace Engine
{

// A linked GLSL program. Compile and link problems go to the log with the program's name; a
// program that failed is not valid and draws nothing.
class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    bool IsValid() const { return program != 0; }
    unsigned Id() const { return program; }
    int Uniform(const char* uniformName) const;
    void Use() const;

private:
    unsigned program = 0;
};

} // namespace Engine
