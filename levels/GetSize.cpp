#include "levels/GetSize.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void GetSize::Report() const {
    const engine::Vector3 size = GetComponent<engine::Collider>()->bounds().size();
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", size.x, size.y, size.z);
    engine::Log(text);
}
