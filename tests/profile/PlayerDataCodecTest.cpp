#include "profile/PlayerDataCodec.h"

#include <gtest/gtest.h>

#include "PlayerDataTestSupport.h"

TEST(PlayerDataCodec, FirstStartIsTheDotNetFile) {
    std::vector<uint8_t> dotNet = DotNetFirstStartFile();
    ASSERT_EQ(dotNet.size(), 2119u);
    std::vector<uint8_t> ours = PlayerDataCodec::Encode(FirstStartPlayerData());
    ASSERT_EQ(ours.size(), dotNet.size());
    for (size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], dotNet[i]) << "byte " << i;
}

TEST(PlayerDataCodec, DotNetFileReadsAsFirstStart) {
    PlayerDataResult result = PlayerDataCodec::Decode(DotNetFirstStartFile());
    ASSERT_TRUE(result) << result.error;
    ExpectSameRecord(*result.record, FirstStartPlayerData());
}
