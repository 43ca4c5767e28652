#pragma once
// A linked GLSL program with its uniforms looked up once by name. Throws
// std::runtime_error with the compiler's log when a shader does not build.
#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {

class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // -1 for a uniform the program does not have (setting it does nothing).
    GLint Location(std::string_view name);

    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Location(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vector4& v) {
        glUniform4f(Location(name), v.x, v.y, v.z, v.w);
    }
    void Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4x4& m) {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }

private:
    GLuint id_ = 0;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
