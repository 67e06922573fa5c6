/*
 * Compiles a vertex and a fragment shader, links them and keeps the program id for Use and
 * Uniform. A failed compile or link is logged with the driver's message, and the GL objects made
 * so far are deleted. Id 0 means no object, both in the result of Compile and in the program
 * field. A current OpenGL context is needed, also when a built program is destroyed.
 */
#include "engine/graphics/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"

namespace Engine
{

namespace
{

GLuint Compile(std::string_view name, GLenum stage, std::string_view source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The explicit length is needed because a string_view need not end in a null character.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram()
{
    if (program != 0)
        glDeleteProgram(program);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
{
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one Build logs the errors of both.
    // glDeleteShader ignores 0.
    if (vertex == 0 || fragment == 0)
    {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        char info[2048] = {};
        glGetProgramInfoLog(linked, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string(name) + " shader program does not link: " + info);
        glDeleteProgram(linked);
        return false;
    }
    program = linked;
    return true;
}

// Also gives -1 for a name the linked program does not use; glUniform calls ignore that location.
int GlProgram::Uniform(const char* uniformName) const
{
    return program != 0 ? glGetUniformLocation(program, uniformName) : -1;
}

void GlProgram::Use() const
{
    glUseProgram(program);
}

} // namespace Engine
