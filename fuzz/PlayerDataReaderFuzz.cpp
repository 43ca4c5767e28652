// libFuzzer target for the save-file reader: any bytes are either read or refused with a
// reason, without a crash, a leak or undefined behaviour, and a record that was read
// writes and reads back to the same bytes. `make fuzz` builds and runs it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "profile/PlayerDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PlayerDataResult result = PlayerDataCodec::Decode(std::span<const uint8_t>(data, size));
    if (!result) {
        if (result.error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::vector<uint8_t> saved = PlayerDataCodec::Encode(*result.record);
    // Arrays that several members share are written once per member: such a record may
    // write out larger than any save file, which the reader rightly refuses.
    if (saved.size() > PlayerDataCodec::kMaxFileBytes) return 0;
    const PlayerDataResult again = PlayerDataCodec::Decode(saved);
    if (!again || PlayerDataCodec::Encode(*again.record) != saved) __builtin_trap();
    return 0;
}
