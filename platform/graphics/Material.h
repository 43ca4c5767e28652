#pragma once
// Surface settings shared by every renderer that uses the material: a main colour and
// named float, colour and texture properties. Writing a property shows at once on every
// renderer that shares the material.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {

class Texture;

class Material {
public:
    std::string name;
    std::string shader = "Standard";

    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}

    // The main colour, property "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;  // 0 when absent
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;  // white when absent
    void SetColor(std::string_view name, const Color& value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    // Declares a property without a value yet, as a shader would.
    void DeclareFloat(std::string_view name, float initial = 0) { SetFloat(name, initial); }

    uint64_t version() const { return version_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    uint64_t version_ = 0;
};

}  // namespace engine
