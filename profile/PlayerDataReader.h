#pragma once
// Reads one save record out of a stream in the .NET binary object format. Every record
// kind the format allows is taken where it may stand: objects and arrays written inline
// as values or on their own, records of other classes (read and ignored unless the save
// record points at them), libraries before any record, anything after the end marker.
// Nothing in the stream is trusted: every length and count is checked against the bytes
// that remain, nested records are read from an explicit stack (never by recursion), and
// memory stays within a small multiple of the stream's size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/PlayerDataMembers.h"
#include "profile/PlayerDataResult.h"

class PlayerDataReader {
public:
    explicit PlayerDataReader(std::span<const uint8_t> bytes) : in_(bytes) {}

    // One use per reader.
    PlayerDataResult Read();

private:
    // One value where a member or an array item goes.
    struct Slot {
        enum Kind : uint8_t { Value, Boxed, Null, Ref, Inline } kind = Value;
        // Value: the integer or bool of a primitive member; Null: how many nulls; Ref: the
        // object id referred to; Inline: the index in objects_ of the record written here.
        int32_t value = 0;
    };
    struct Member {
        std::string_view name;
        uint8_t binaryType = 0;
        uint8_t primitive = 0;  // for primitive members and primitive arrays
    };
    struct ClassInfo {
        std::string_view name;
        std::vector<Member> members;
        // For every member, the first member at or after it whose value is written bare
        // (a primitive), so that a run of nulls can be checked in one step.
        std::vector<uint32_t> nextPrimitive;
    };
    struct Object {
        enum Kind : uint8_t { String, Array, Class } kind = String;
        enum Items : uint8_t { PrimitiveItems, StringItems, ObjectItems } items = PrimitiveItems;
        uint8_t primitive = 0;  // type of primitive items
        bool plain = false;     // one dimension, counted from 0: what a game array is
        int32_t id = 0;
        int32_t length = 0;            // items of an array
        uint32_t classInfo = 0;        // layout of a record
        std::span<const uint8_t> raw;  // string bytes, or the packed primitive items
        std::vector<Slot> slots;       // items of other arrays, or a record's member values
    };
    // A record or array whose values are still being read.
    struct Open {
        uint32_t object = 0;  // index in objects_
        int32_t left = 0;     // values still to come
        uint32_t member = 0;  // records: the member the next value belongs to
    };
    enum class Place { Member, ObjectItem, StringItem };

    static const char* KindName(const Object& object);
    bool Fail(std::string what);
    size_t Left() const { return in_.size() - pos_; }
    bool U8(uint8_t& v);
    bool I32(int32_t& v);
    bool Text(std::string_view& s);
    bool Skip(size_t n);
    bool AdditionalInfo(uint8_t binaryType, uint8_t& primitive);

    bool Header();
    bool Step(bool& ended);
    bool NextValue();
    bool Library();
    bool ObjectRecord(uint8_t type);
    bool ClassRecord(uint8_t type);
    bool MemberTypes(ClassInfo& info, bool typed);
    bool ValueRecord(Place place, int32_t itemsLeft, Slot& slot);
    bool StringRecord();
    bool PrimitiveValue(uint8_t type, Slot& slot);
    bool PrimitiveItems(Object& array);
    bool ArrayOfRecords(Object& array);
    bool ArraySinglePrimitive();
    bool ArraySingle(uint8_t type);
    bool BinaryArray();
    bool AddObject(Object&& object, int32_t values);

    PlayerDataResult Fill();
    const Object* Find(int32_t id, bool& twice) const;
    // What a value of a member (or of one entry of an array member) holds or refers to.
    static constexpr size_t kNoEntry = SIZE_MAX;
    static std::string Where(std::string_view member, size_t entry);
    bool Resolve(std::string_view member, size_t entry, const Slot& slot, const Object*& object);
    bool CheckLayout(const ClassInfo& info, std::array<size_t, kPlayerDataMemberCount>& where);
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
    // Record ids whose layout a later record may reuse; kAmbiguous where two records share one.
    std::map<int32_t, uint32_t> classById_;
    std::vector<Object> objects_;                     // in stream order
    std::vector<Open> open_;                          // innermost last
    std::vector<std::pair<int32_t, uint32_t>> byId_;  // (id, index in objects_), sorted
    size_t stringBytes_ = 0;                          // text copied into the record so far
};
