/*
 * Turns a save record into bytes in memory and hands the opposite direction to PlayerDataReader.
 * Encode walks the members five times through VisitPlayerDataMembers: names, type bytes, extra
 * type bytes, values, then array contents. The passes have to agree on the member order, since
 * only position ties a value to its name. RecordWriter carries the array ids from the values pass
 * to the arrays pass, and ByteWriter holds the growing output they share.
 */
#include "profile/PlayerDataCodec.h"

#include <bit>
#include <string_view>
#include <unordered_map>

#include "profile/Nrbf.h"
#include "profile/PlayerDataMembers.h"
#include "profile/PlayerDataReader.h"

namespace {

class ByteWriter {
public:
    std::vector<uint8_t> out;

    void U8(uint8_t v) { out.push_back(v); }
    void I32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void F32(float v) { I32(std::bit_cast<int32_t>(v)); }
    // Length-prefixed UTF-8: the byte count in 7-bit groups, low group first.
    void Text(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // The high bit says another group follows: a length of 200 goes out as C8 01, while
        // anything below 128 takes one byte.
        while (n >= 0x80) {
            out.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), s.begin(), s.end());
    }
    // run must be at least 1. One null costs one byte, 2 to 255 cost two, since the count has to
    // fit a byte, and longer runs cost five.
    void Nulls(size_t run) {
        if (run == 1) {
            U8(nrbf::kObjectNull);
        } else if (run < 256) {
            U8(nrbf::kObjectNullMultiple256);
            U8(static_cast<uint8_t>(run));
        } else {
            U8(nrbf::kObjectNullMultiple);
            I32(static_cast<int32_t>(run));
        }
    }
};

struct MemberType {
    uint8_t binary;
    int extra;  // primitive type after the binary type, or -1 for none
};

MemberType TypeOf(PlayerDataKind kind) {
    switch (kind) {
        case PlayerDataKind::Int32:
            return {nrbf::kPrimitive, nrbf::kInt32};
        case PlayerDataKind::Boolean:
            return {nrbf::kPrimitive, nrbf::kBoolean};
        case PlayerDataKind::String:
            return {nrbf::kString, -1};
        case PlayerDataKind::StringArray:
            return {nrbf::kStringArray, -1};
        case PlayerDataKind::BoolArray:
            return {nrbf::kPrimitiveArray, nrbf::kBoolean};
        case PlayerDataKind::Int32Array:
            return {nrbf::kPrimitiveArray, nrbf::kInt32};
        case PlayerDataKind::FloatArray:
            return {nrbf::kPrimitiveArray, nrbf::kSingle};
    }
    return {nrbf::kObject, -1};
}

// Writes the record's values and then its arrays, numbering objects as they are met.
class RecordWriter {
public:
    explicit RecordWriter(ByteWriter& w) : w_(w) {}

    void Value(int32_t v) { w_.I32(v); }
    void Value(bool v) { w_.U8(v ? 1 : 0); }
    void Value(const std::optional<std::string>& s) {
        if (!s) return w_.U8(nrbf::kObjectNull);
        StringItem(*s);
    }
    template <class T>
    void Value(const std::optional<std::vector<T>>& array) {
        // A null array takes no id, and Array skips it too, so the two passes stay in step: array,
        // null, array starting at id 3 gives 3 and 4.
        if (!array) return w_.U8(nrbf::kObjectNull);
        w_.U8(nrbf::kMemberReference);
        w_.I32(nextId_);
        arrayIds_.push_back(nextId_++);
    }

    void Array(const std::optional<std::vector<bool>>& a) {
        if (!a) return;
        PrimitiveHeader(a->size(), nrbf::kBoolean);
        for (bool v : *a)
            w_.U8(v ? 1 : 0);
    }
    void Array(const std::optional<std::vector<int32_t>>& a) {
        if (!a) return;
        PrimitiveHeader(a->size(), nrbf::kInt32);
        for (int32_t v : *a)
            w_.I32(v);
    }
    void Array(const std::optional<std::vector<float>>& a) {
        if (!a) return;
        PrimitiveHeader(a->size(), nrbf::kSingle);
        for (float v : *a)
            w_.F32(v);
    }
    void Array(const std::optional<std::vector<std::optional<std::string>>>& a) {
        if (!a) return;
        w_.U8(nrbf::kArraySingleString);
        w_.I32(arrayIds_[nextArray_++]);
        w_.I32(static_cast<int32_t>(a->size()));
        // When "0" is new, the list "0", null, null, "0" gives a string, one packed run of 2 and a
        // reference.
        for (size_t i = 0; i < a->size();) {
            if ((*a)[i]) {
                StringItem(*(*a)[i]);
                ++i;
                continue;
            }
            size_t run = 1;
            while (i + run < a->size() && !(*a)[i + run])
                ++run;
            w_.Nulls(run);
            i += run;
        }
    }
    // Takes numbers, flags and single strings, already complete after Value. A new array type
    // needs its own overload above, or its reference would point at nothing.
    template <class T>
    void Array(const T&) {}  // not an array member

private:
    void PrimitiveHeader(size_t length, uint8_t type) {
        w_.U8(nrbf::kArraySinglePrimitive);
        w_.I32(arrayIds_[nextArray_++]);
        w_.I32(static_cast<int32_t>(length));
        w_.U8(type);
    }
    // The same text twice is one string object: the second time a reference.
    void StringItem(const std::string& s) {
        // The id is only offered here; nextId_ moves on below when the text is new, so a repeat
        // uses up no number.
        auto [it, added] = strings_.try_emplace(s, nextId_);
        if (!added) {
            w_.U8(nrbf::kMemberReference);
            w_.I32(it->second);
            return;
        }
        w_.U8(nrbf::kBinaryObjectString);
        w_.I32(nextId_++);
        w_.Text(s);
    }

    ByteWriter& w_;
    int32_t nextId_ = 3;  // 1 is the record, 2 the library
    std::vector<int32_t> arrayIds_;
    size_t nextArray_ = 0;
    // Keys view the record's own strings, which must stay unchanged while this writer lives.
    std::unordered_map<std::string_view, int32_t> strings_;
};

}  // namespace

std::vector<uint8_t> PlayerDataCodec::Encode(const PlayerData_Storage& record) {
    ByteWriter w;
    w.out.reserve(2560);

    w.U8(nrbf::kSerializationHeader);
    w.I32(1);   // root object
    w.I32(-1);  // header id
    w.I32(1);   // major version
    w.I32(0);   // minor version

    w.U8(nrbf::kBinaryLibrary);
    w.I32(2);
    w.Text(nrbf::kGameLibrary);

    w.U8(nrbf::kClassWithMembersAndTypes);
    w.I32(1);
    w.Text(nrbf::kPlayerDataClass);
    w.I32(kPlayerDataMemberCount);
    VisitPlayerDataMembers(record, [&](std::string_view name, const auto&) { w.Text(name); });
    VisitPlayerDataMembers(record, [&](std::string_view, const auto& member) {
        w.U8(TypeOf(PlayerDataKindOf<std::decay_t<decltype(member)>>()).binary);
    });
    // Only primitives and primitive arrays have an extra byte; the format gathers these after all
    // the type bytes instead of pairing them.
    VisitPlayerDataMembers(record, [&](std::string_view, const auto& member) {
        int extra = TypeOf(PlayerDataKindOf<std::decay_t<decltype(member)>>()).extra;
        if (extra >= 0) w.U8(static_cast<uint8_t>(extra));
    });
    w.I32(2);  // library

    RecordWriter values(w);
    VisitPlayerDataMembers(record,
                           [&](std::string_view, const auto& member) { values.Value(member); });
    VisitPlayerDataMembers(record,
                           [&](std::string_view, const auto& member) { values.Array(member); });

    w.U8(nrbf::kMessageEnd);
    // out is a member of a local, so without the move it would be copied.
    return std::move(w.out);
}

PlayerDataResult PlayerDataCodec::Decode(std::span<const uint8_t> bytes) {
    return PlayerDataReader(bytes).Read();
}
