/*
 * Floats, colours and textures live in separate maps, so one name can hold a value of each kind,
 * and every write raises the version, even when the value is unchanged.
 */
#include "platform/graphics/Material.h"

namespace engine {

bool Material::HasProperty(std::string_view n) const {
    // A texture set to null still counts, since its key stays in the map.
    return floats_.count(n) || colors_.count(n) || textures_.count(n);
}

float Material::GetFloat(std::string_view n) const {
    // The map's transparent comparator finds the view without building a string.
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view n, float value) {
    floats_.insert_or_assign(std::string(n), value);
    ++version_;
}

Color Material::GetColor(std::string_view n) const {
    auto it = colors_.find(n);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetColor(std::string_view n, const Color& value) {
    colors_.insert_or_assign(std::string(n), value);
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> value) {
    textures_.insert_or_assign(std::string(n), std::move(value));
    ++version_;
}

}  // namespace engine
