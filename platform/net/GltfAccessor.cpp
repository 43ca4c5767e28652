/*
 * Turns an accessor index into a pointer, a count and a stride that GltfAccessor::Read can use
 * without further checks on the element's position. Open follows the chain from accessor to buffer
 * view to buffer and tests each link before using it. `out` is filled only after the last test, so
 * a failure leaves it as it was. The pointer leads into the model's own buffer, so the model has
 * to outlive it unchanged.
 */
#include "platform/net/GltfAccessor.h"

#include <string>

#include "platform/net/Gltf.h"

namespace engine {
namespace {

int componentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        // 0 stands for an unknown type, which Open reports as damage.
        default:
            return 0;
    }
}

int componentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

BundleFailure GltfAccessor::Open(const tinygltf::Model& model, int index, int type,
                                 GltfAccessor& out) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || size_t(index) >= model.accessors.size()) return Damaged(name + " is missing");
    const tinygltf::Accessor& a = model.accessors[size_t(index)];
    if (a.sparse.isSparse) return {BundleError::Unsupported, name + " is sparse"};
    if (a.type != type) return Damaged(name + " has the wrong type");
    const int size = componentSize(a.componentType);
    if (size == 0) return Damaged(name + " has an unknown component type");
    if (a.count == 0) return Damaged(name + " is empty");
    if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size())
        return Damaged(name + " has no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
        return Damaged(name + "'s buffer view has no buffer");
    const std::vector<unsigned char>& buffer = model.buffers[size_t(view.buffer)].data;
    // Compared by subtraction, after the offset is known to fit, because the sum of offset and
    // length could overflow.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        return Damaged(name + "'s buffer view lies outside its buffer");
    const size_t elementSize = size_t(size) * size_t(componentCount(type));
    // A stride of 0 means that the elements are tightly packed.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize) return Damaged(name + "'s elements overlap");
    // The last element needs only its own size and not a full stride. With 12-byte elements, a
    // stride of 16 and 44 bytes available, (44 - 12) / 16 = 2, so up to 3 elements fit and the
    // third ends exactly at byte 44. The earlier conditions keep the subtractions from wrapping,
    // and count - 1 relies on the test for an empty accessor.
    if (a.byteOffset > view.byteLength || view.byteLength - a.byteOffset < elementSize ||
        (a.count - 1) > (view.byteLength - a.byteOffset - elementSize) / stride)
        return Damaged(name + " reads past its buffer view");
    out.data = buffer.data() + view.byteOffset + a.byteOffset;
    out.count = a.count;
    out.stride = stride;
    out.componentType = a.componentType;
    out.normalized = a.normalized;
    return {};
}

}  // namespace engine
