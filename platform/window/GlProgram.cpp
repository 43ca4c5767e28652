/*
 * Builds a GL program from vertex and fragment source and answers uniform lookups from a cache.
 * Both stages go through Compile, are linked, and are then released; a failed step throws with the
 * driver's log after giving back what was made so far. The GL context must be current from
 * construction to destruction.
 */
#include "platform/window/GlProgram.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// The driver's log of a shader or a program, read through the matching pair of calls.
template <typename GetInt, typename GetLog>
std::string InfoLog(GLuint id, GetInt getInt, GetLog getLog) {
    GLint n = 0;
    getInt(id, GL_INFO_LOG_LENGTH, &n);
    // The length counts the closing zero and is 0 without a log, so one zeroed char keeps the
    // returned string valid and empty.
    std::vector<char> log(size_t(std::max(n, 1)));
    getLog(id, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(std::string_view program, GLenum kind, std::string_view source) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.data();
    const GLint length = GLint(source.size());
    // The length is passed because a string_view need not end in a zero.
    glShaderSource(s, 1, &text, &length);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        throw std::runtime_error(std::string(program) +
                                 (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is deleted
        // here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are merely flagged by this and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id_);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

GLint GlProgram::Location(std::string_view name) {
    // Misses are kept too, so the driver is asked about an unknown name once.
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const std::string key(name);
    const GLint loc = glGetUniformLocation(id_, key.c_str());
    locations_.emplace(key, loc);
    return loc;
}

}  // namespace engine
