#pragma once
// Shared by the profile tests: the .NET-written first-start file, a member-by-member
// comparison that tells floats apart by their bits, and a writer for hand-made streams.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "profile/PlayerDataMembers.h"
#include "profile/PlayerData_Storage.h"

// A save file of the tests' data: "playerInfo-first-start.dat" as .NET wrote it for a new
// player; "playerInfo-played.dat", a profile after some play as the game writes it; and
// "playerInfo-other-shapes.dat", the same profile as another writer could put it: members
// in another order and two more, arrays and plates written in place or as general arrays
// before and after the record, records of other classes around and inside it, bytes after
// the end.
inline std::vector<uint8_t> TestDataFile(const std::string& name) {
    std::ifstream file(CRUMPLE_TESTDATA_DIR "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> DotNetFirstStartFile() {
    return TestDataFile("playerInfo-first-start.dat");
}

namespace profile_test {

inline std::string Show(int32_t v) {
    return std::to_string(v);
}
inline std::string Show(bool v) {
    return v ? "true" : "false";
}
inline std::string Show(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return std::string(text) + " (bits " + std::to_string(std::bit_cast<uint32_t>(v)) + ")";
}
inline std::string Show(const std::optional<std::string>& v) {
    return v ? "\"" + *v + "\"" : "null";
}

inline bool Same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

template <class T>
void ExpectSameMember(std::string_view name, const T& a, const T& b) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::optional<std::string>>) {
        EXPECT_TRUE(Same(a, b)) << name << ": " << Show(a) << " vs " << Show(b);
    } else {
        ASSERT_EQ(a.has_value(), b.has_value()) << name << " null on one side only";
        if (!a) return;
        ASSERT_EQ(a->size(), b->size()) << name << " lengths differ";
        for (size_t i = 0; i < a->size(); ++i) {
            using Item = std::decay_t<decltype((*a)[i])>;
            Item x = (*a)[i], y = (*b)[i];
            EXPECT_TRUE(Same(x, y)) << name << "[" << i << "]: " << Show(x) << " vs " << Show(y);
        }
    }
}

}  // namespace profile_test

// Every member equal; floats equal bit for bit (so -0 differs from 0 and a NaN matches
// itself).
inline void ExpectSameRecord(const PlayerData_Storage& a, const PlayerData_Storage& b) {
    VisitPlayerDataMembers(a, b, [](std::string_view name, const auto& x, const auto& y) {
        profile_test::ExpectSameMember(name, x, y);
    });
}

// A member of a hand-made record: its name, its member type (0 primitive, 1 string,
// 2 object, 4 class, 5 object array, 6 string array, 7 primitive array) and what the type
// needs after it: the primitive type, or the class name (of library 2).
struct MemberDecl {
    std::string_view name;
    uint8_t type = 0;
    int primitive = -1;
    std::string_view className = {};
};

// Bytes of a hand-made stream in the .NET binary object format.
class StreamWriter {
public:
    std::vector<uint8_t> bytes;

    StreamWriter& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamWriter& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamWriter& Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        for (; n >= 0x80; n >>= 7)
            bytes.push_back(static_cast<uint8_t>(n | 0x80));
        bytes.push_back(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamWriter& Raw(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    StreamWriter& Header(int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamWriter& Library(int32_t id) { return U8(12).I32(id).Text("Assembly-CSharp"); }
    StreamWriter& String(int32_t id, std::string_view s) { return U8(6).I32(id).Text(s); }
    StreamWriter& Ref(int32_t id) { return U8(9).I32(id); }
    StreamWriter& Null() { return U8(10); }
    StreamWriter& End() { return U8(11); }
    // A record with its member types; its values follow.
    StreamWriter& Record(int32_t id, std::string_view className,
                         std::initializer_list<MemberDecl> members, int32_t library = 2) {
        U8(5).I32(id).Text(className).I32(static_cast<int32_t>(members.size()));
        for (const MemberDecl& m : members)
            Text(m.name);
        for (const MemberDecl& m : members)
            U8(m.type);
        for (const MemberDecl& m : members) {
            if (m.primitive >= 0) U8(static_cast<uint8_t>(m.primitive));
            if (m.type == 4) Text(m.className).I32(2);
        }
        return I32(library);
    }
    StreamWriter& Ints(int32_t id, const std::vector<int32_t>& items) {
        U8(15).I32(id).I32(static_cast<int32_t>(items.size())).U8(8);
        for (int32_t v : items)
            I32(v);
        return *this;
    }
};
