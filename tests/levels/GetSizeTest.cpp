#include "levels/GetSize.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/testing/TestWorld.h"

TEST(GetSize, LogsItsCollidersSizeBeforeTheFirstFrameAndEveryFrame) {
    engine::TestWorld world;
    auto object = world.Create("Box");
    object->transform().SetLocalScale({2, 1, 1});
    object->AddComponent<engine::BoxCollider>()->size = engine::Vector3{1, 3, 4.5f};
    object->AddComponent<GetSize>();
    world.log().Clear();
    world.Frames(2);
    std::vector<std::string> sizes;
    for (const auto& line : world.log().lines())
        if (line == "(2.00, 3.00, 4.50)") sizes.push_back(line);
    EXPECT_EQ(sizes.size(), 3u);  // the start and two frames
}
