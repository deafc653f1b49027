// Shader compilation with the driver's log on failure.
#include "engine/render/gles/ShaderProgram.h"

#include <vector>

namespace Norix {

namespace {

// Turns two GLSL sources into a linked program, or into null and a message naming the stage that
// failed. Build compiles the vertex stage, then the fragment stage, then links, and on each
// failure deletes the GL objects made so far. InfoLog serves both shaders and programs, which GL
// queries through separate calls.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so the text returned below is terminated even when the driver
    // reports an empty log.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // The log has to be read before the shader is deleted. The 0 returned afterwards can't be
    // mistaken for a shader, as GL never uses that name for one.
    log = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const char* name, const char* vertexSource,
                                                    const char* fragmentSource, std::string* error) {
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertex) {
        if (error)
            *error = std::string(name) + " vertex shader: " + log;
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        glDeleteShader(vertex);
        if (error)
            *error = std::string(name) + " fragment shader: " + log;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them for deletion and frees them with the
    // program. Doing this before the link check covers both outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Stages that compile separately can still fail to link, for example when a fragment input has
    // no matching vertex output.
    if (linked != GL_TRUE) {
        if (error)
            *error = std::string(name) + " program: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    // From here the returned object owns the program and deletes it in its destructor.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

}  // namespace Norix
