#pragma once
// Reads one save record out of a stream in the .NET binary object format, trusting
// nothing in it: every length and count is checked against the bytes that remain, no
// object but the save record and the strings and arrays it needs is accepted, and memory
// stays within a small multiple of the stream's size.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/PlayerDataResult.h"

class PlayerDataReader {
public:
    explicit PlayerDataReader(std::span<const uint8_t> bytes) : in_(bytes) {}

    // One use per reader.
    PlayerDataResult Read();

private:
    // One value where a member or an array item goes.
    struct Slot {
        enum Kind : uint8_t { Value, Null, Ref, Other } kind = Other;
        int32_t value = 0;  // Value: the integer or bool; Null: how many; Ref: the object id
    };
    struct Member {
        std::string_view name;
        uint8_t binaryType = 0;
        uint8_t primitive = 0;  // for primitive members and primitive arrays
    };
    struct ClassInfo {
        std::vector<Member> members;
        std::map<std::string_view, size_t> byName;
    };
    struct Object {
        enum Kind : uint8_t { String, Array, Class } kind = String;
        enum Items : uint8_t { PrimitiveItems, StringItems, ObjectItems } items = PrimitiveItems;
        uint8_t primitive = 0;  // type of primitive items
        bool plain = false;     // one dimension, counted from 0: what a game array is
        int32_t id = 0;
        int32_t length = 0;
        size_t classInfo = 0;
        std::span<const uint8_t> raw;  // string bytes, or the packed primitive items
        std::vector<Slot> slots;       // items of other arrays, or a record's member values
    };
    enum class Place { Member, ObjectItem, StringItem };

    static const char* KindName(Object::Kind kind);
    bool Fail(std::string what);
    size_t Left() const { return in_.size() - pos_; }
    bool U8(uint8_t& v);
    bool I32(int32_t& v);
    bool Text(std::string_view& s);
    bool Skip(size_t n);
    bool AdditionalInfo(uint8_t binaryType, uint8_t& primitive);

    bool Header();
    bool TopLevel(bool& ended);
    bool Library();
    bool ClassRecord(uint8_t type);
    bool MemberTypes(ClassInfo& info, bool typed);
    bool Values(const ClassInfo& info, std::vector<Slot>& values);
    bool ValueRecord(Place place, int32_t itemsLeft, Slot& slot);
    bool StringRecord(int32_t& id);
    bool PrimitiveValue(uint8_t type, Slot& slot);
    bool PrimitiveItems(Object& array);
    bool RecordItems(Object& array, Place place);
    bool ArraySinglePrimitive();
    bool ArraySingle(uint8_t type);
    bool BinaryArray();
    bool AddObject(Object&& object);
    bool ReferenceTarget(int32_t id);

    PlayerDataResult Fill();
    const Object* Find(int32_t id) const;
    template <class T>
    bool FillMember(std::string_view name, const Slot& slot, T& member);
    bool TakeString(const Object& object, std::string& out);
    bool ResolveArray(std::string_view name, const Slot& slot, Object::Items items,
                      uint8_t primitive, const Object*& array);

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    std::string error_;
    bool reading_ = true;  // errors while reading the bytes name the place
    int32_t rootId_ = 0;
    std::set<int32_t> libraries_;
    std::vector<ClassInfo> classes_;
    std::map<int32_t, size_t> classById_;  // record ids whose member layout a later record reuses
    std::vector<Object> objects_;          // sorted by id once the stream has been read
    std::vector<int32_t> references_;
    size_t stringBytes_ = 0;  // text copied into the record so far
};
