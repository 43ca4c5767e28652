#pragma once
// One accessor of a glTF model, opened for reading: its elements, every one of them checked
// to lie inside its buffer view and buffer before anything reads them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/net/BundleError.h"

namespace tinygltf {
class Model;
}

namespace engine {

struct GltfAccessor {
    const uint8_t* data = nullptr;  // the first element
    size_t count = 0;
    size_t stride = 0;
    int componentType = 0;
    bool normalized = false;

    // Accessor `index` of the model, of glTF type `type` (TINYGLTF_TYPE_VEC3 ...); a
    // failure (Damaged, or Unsupported for a sparse one) when it cannot be read safely.
    static BundleFailure Open(const tinygltf::Model& model, int index, int type, GltfAccessor& out);

    // Component `component` of element i.
    template <class T>
    T Read(size_t i, int component = 0) const {
        T v;
        std::memcpy(&v, data + i * stride + size_t(component) * sizeof(T), sizeof(T));
        return v;
    }
};

}  // namespace engine
