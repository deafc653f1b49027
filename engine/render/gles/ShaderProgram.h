// A linked GLES 3.0 program from `#version 300 es` vertex and fragment sources. Needs a current context for
// its whole life. Fragment shaders work in highp: every GLES 3 GPU has it, and Mesa's software rasteriser
// emulates mediump's 16-bit floats, which made a level's frame there about 40 % dearer.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace Norix {

class ShaderProgram {
public:
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; null, with `error` holding the driver's log, when either step fails.
    static std::unique_ptr<ShaderProgram> Build(const char* name, const char* vertexSource,
                                                const char* fragmentSource, std::string* error);

    void Use() const { glUseProgram(program_); }
    // The location of a uniform, or -1 when the program has none by that name.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    explicit ShaderProgram(GLuint program) : program_(program) {}
    GLuint program_;
};

}  // namespace Norix
