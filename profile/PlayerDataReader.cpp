#include "profile/PlayerDataReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/core/Log.h"
#include "profile/Nrbf.h"
#include "profile/PlayerDataCodec.h"
#include "profile/PlayerDataMembers.h"

namespace {

// Text copied out of the stream into the record; repeated references to one long string
// cannot make more of it than this.
constexpr size_t kMaxRecordText = PlayerDataCodec::kMaxFileBytes;
// Items an array may have. Runs of nulls let a few bytes stand for many items, so this is
// not bound by the bytes that remain; it is fixed rather than the stream's own size so that
// whatever was read can be written and read again.
constexpr size_t kMaxArrayItems = PlayerDataCodec::kMaxFileBytes;
// The most dimensions an array of the format can have.
constexpr int32_t kMaxRank = 32;
// The layout of a record id that two records have.
constexpr uint32_t kAmbiguous = UINT32_MAX;
// A save member the record's layout does not have.
constexpr size_t kAbsent = SIZE_MAX;

// The save record's members: each one's place in saved order and what it holds.
struct KnownMember {
    // Views the string literal made by the member macro, so it stays valid for the whole run.
    std::string_view name;
    size_t place = 0;
    PlayerDataKind kind = PlayerDataKind::Int32;
};

// Built once, on the first call, from a default record of which only the names and types matter.
// v.size() is read before the entry is added, so places run 0, 1, 2 and so on. The vector does not
// change afterwards, which lets FindKnown hand out pointers into it.
const std::vector<KnownMember>& KnownInOrder() {
    static const std::vector<KnownMember> known = [] {
        std::vector<KnownMember> v;
        PlayerData_Storage r;
        VisitPlayerDataMembers(r, [&](std::string_view name, auto& member) {
            v.push_back({name, v.size(), PlayerDataKindOf<std::decay_t<decltype(member)>>()});
        });
        return v;
    }();
    return known;
}

// The save record's member of this name, or null. A member at the place the game writes
// it is found without a search.
const KnownMember* FindKnown(std::string_view name, size_t place) {
    static const std::map<std::string_view, const KnownMember*> byName = [] {
        std::map<std::string_view, const KnownMember*> m;
        for (const KnownMember& k : KnownInOrder())
            m.emplace(k.name, &k);
        return m;
    }();
    const auto& inOrder = KnownInOrder();
    // For example, openCars at layout index 3 matches at once, because three members are saved
    // before it. At any other index it is still found, through the map.
    if (place < inOrder.size() && inOrder[place].name == name) return &inOrder[place];
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// The member type a member of this kind must be declared with.
void DeclaredType(PlayerDataKind kind, uint8_t& binary, uint8_t& primitive) {
    // Kinds without a primitive type leave 0 here. ClassRecord also starts each member's primitive
    // at 0, so CheckLayout can compare both numbers for every kind.
    binary = nrbf::kObject;
    primitive = 0;
    switch (kind) {
        case PlayerDataKind::Int32:
            binary = nrbf::kPrimitive, primitive = nrbf::kInt32;
            break;
        case PlayerDataKind::Boolean:
            binary = nrbf::kPrimitive, primitive = nrbf::kBoolean;
            break;
        case PlayerDataKind::String:
            binary = nrbf::kString;
            break;
        case PlayerDataKind::StringArray:
            binary = nrbf::kStringArray;
            break;
        case PlayerDataKind::BoolArray:
            binary = nrbf::kPrimitiveArray, primitive = nrbf::kBoolean;
            break;
        case PlayerDataKind::Int32Array:
            binary = nrbf::kPrimitiveArray, primitive = nrbf::kInt32;
            break;
        case PlayerDataKind::FloatArray:
            binary = nrbf::kPrimitiveArray, primitive = nrbf::kSingle;
            break;
    }
}

// Bytes per item of a primitive type; 0 for the variable-size ones (Char, Decimal) and
// -1 for a number that is no primitive type.
int PrimitiveSize(uint8_t type) {
    // Callers treat the three outcomes differently: a positive size lets them jump over values, 0
    // makes them walk the values one by one, and -1 is refused as an error.
    switch (type) {
        case nrbf::kBoolean:
        case nrbf::kByte:
        case nrbf::kSByte:
            return 1;
        case nrbf::kInt16:
        case nrbf::kUInt16:
            return 2;
        case nrbf::kInt32:
        case nrbf::kUInt32:
        case nrbf::kSingle:
            return 4;
        case nrbf::kDouble:
        case nrbf::kInt64:
        case nrbf::kUInt64:
        case nrbf::kTimeSpan:
        case nrbf::kDateTime:
            return 8;
        case nrbf::kChar:
        case nrbf::kDecimal:
            return 0;
        default:
            return -1;
    }
}

// The text as UTF-8, each malformed sequence (its longest valid beginning, or a single
// byte) replaced by U+FFFD, as the game's own reader decodes it.
void AppendUtf8(std::string_view s, std::string& out) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    // Past the end this gives 0, which is not a continuation byte, so a sequence cut off by the
    // end of the text stops by itself without a separate bounds check.
    auto at = [&](size_t k) { return k < s.size() ? static_cast<uint8_t>(s[k]) : 0; };
    size_t i = 0;
    while (i < s.size()) {
        uint8_t b = at(i);
        // The number of bytes that must follow the first one. Stray continuation bytes (80 to BF),
        // C0, C1 and F5 upwards get 4, the mark for a byte that cannot start a character.
        size_t need = b < 0x80                 ? 0
                      : b >= 0xC2 && b <= 0xDF ? 1
                      : b >= 0xE0 && b <= 0xEF ? 2
                      : b >= 0xF0 && b <= 0xF4 ? 3
                                               : 4;
        if (need == 4) {  // never starts a character
            out += kReplacement;
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and code points
        // beyond U+10FFFF.
        uint8_t low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        uint8_t high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        size_t j = i + 1;
        for (size_t k = 0; k < need; ++k, ++j) {
            uint8_t c = at(j);
            if (k == 0 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) break;
        }
        // True only if every expected byte fitted. For E2 82 41, the 41 stops the loop at j = i +
        // 2, so E2 82 becomes one U+FFFD and 41 is read next as "A". For ED A0 80, A0 is already
        // above the limit 9F, so each of the three bytes gets its own U+FFFD.
        if (j == i + 1 + need) {
            out.append(s.substr(i, j - i));
        } else {
            out += kReplacement;
        }
        i = j;
    }
}

}  // namespace

const char* PlayerDataReader::KindName(const Object& object) {
    switch (object.kind) {
        case Object::String:
            return "a string";
        case Object::Array:
            return "an array";
        case Object::Class:
            return "a record";
    }
    return "an object";
}

// Keeps the first error, since later ones are usually its consequences, and returns false so that
// callers can write "return Fail(...)". The byte position is where reading had got to, and it is
// added only while reading_ is set, because pos_ says nothing about errors found in the second
// phase.
bool PlayerDataReader::Fail(std::string what) {
    if (!error_.empty()) return false;
    error_ = std::move(what);
    if (reading_) error_ += " (at byte " + std::to_string(pos_) + ")";
    return false;
}

bool PlayerDataReader::U8(uint8_t& v) {
    if (Left() < 1) return Fail("the stream ends inside a record");
    v = in_[pos_++];
    return true;
}

bool PlayerDataReader::I32(int32_t& v) {
    // All four bytes are checked before any is taken, so a failure leaves both v and pos_
    // unchanged.
    if (Left() < 4) return Fail("the stream ends inside a record");
    uint32_t u = 0;
    // Little-endian, put together by shifts so that the host's byte order does not matter: 2C 01
    // 00 00 gives 300.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
    v = static_cast<int32_t>(u);
    pos_ += 4;
    return true;
}

// Reads a length in groups of seven bits, lowest first, where the top bit of a byte says that
// another follows, and then that many bytes. AC 02 is 0x2C + (2 << 7) = 300. The result is a view
// into the input, not a copy, so it is valid only as long as the input buffer.
bool PlayerDataReader::Text(std::string_view& s) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        // The fifth byte has room for three bits only, 28 + 3 = 31, so the length fits a
        // non-negative int32_t. A continuation bit here also exceeds 0x07, so the loop ends at
        // this byte at the latest.
        if (shift == 28 && b > 0x07) return Fail("a string length beyond the format's range");
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (length > Left())
        return Fail("a string of " + std::to_string(length) + " bytes where " +
                    std::to_string(Left()) + " remain");
    s = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool PlayerDataReader::Skip(size_t n) {
    // Compares with what is left instead of adding to pos_, so a huge n cannot wrap around.
    if (n > Left()) return Fail("the stream ends inside a record");
    pos_ += n;
    return true;
}

PlayerDataResult PlayerDataReader::Read() {
    PlayerDataResult result;
    if (in_.size() > PlayerDataCodec::kMaxFileBytes) {
        result.error = "the file is " + std::to_string(in_.size()) +
                       " bytes, more than any save file (" +
                       std::to_string(PlayerDataCodec::kMaxFileBytes) + ")";
        return result;
    }
    // Each step reads at least one byte or closes a container, so the loop ends: with the end
    // record, or with a failure when the bytes run out first.
    bool ok = Header();
    for (bool ended = false; ok && !ended;)
        ok = Step(ended);
    // Whatever follows the end of the stream is not part of it.
    reading_ = false;
    if (!ok) {
        result.error = error_;
        return result;
    }
    // Pairs of id and index, sorted so that Find can search by id and see duplicates side by side.
    // This has to wait until the walk is over: from here on objects_ no longer grows, so pointers
    // into it stay valid through Fill.
    byId_.reserve(objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i)
        byId_.emplace_back(objects_[i].id, static_cast<uint32_t>(i));
    std::sort(byId_.begin(), byId_.end());
    return Fill();
}

// The additional type information that follows a binary type: a primitive type for
// primitives, a class name (and library) for classes; nothing for the rest.
bool PlayerDataReader::AdditionalInfo(uint8_t binaryType, uint8_t& primitive) {
    // The class name and library are read only to get past them; nothing here depends on their
    // values.
    std::string_view className;
    int32_t library = 0;
    switch (binaryType) {
        case nrbf::kPrimitive:
        case nrbf::kPrimitiveArray:
            if (!U8(primitive)) return false;
            // Refusing unknown numbers here means that a member's declared primitive type has a
            // known way to be read when its values arrive.
            if (PrimitiveSize(primitive) < 0)
                return Fail("primitive type " + std::to_string(primitive) + " out of range");
            return true;
        case nrbf::kSystemClass:
            return Text(className);
        case nrbf::kClass:
            return Text(className) && I32(library);
        default:
            return true;
    }
}

bool PlayerDataReader::Header() {
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != nrbf::kSerializationHeader) return Fail("not a serialized object stream");
    int32_t headerId = 0, major = 0, minor = 0;
    // The order of the reads is the order in the stream. Of the two ids only the root's is kept,
    // as the starting point for Fill.
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0)
        return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                    ", not 1.0");
    return true;
}

// One record at the top level, or one value of the innermost record or array still open.
bool PlayerDataReader::Step(bool& ended) {
    // While a container is open, its next value comes before any top-level record. The end record
    // is therefore accepted only when nothing is open, and every container has all its values by
    // the time Fill runs.
    if (!open_.empty()) return NextValue();
    uint8_t type = 0;
    if (!U8(type)) return false;
    switch (type) {
        case nrbf::kMessageEnd:
            ended = true;
            return true;
        case nrbf::kBinaryLibrary:
            return Library();
        case nrbf::kMethodCall:
        case nrbf::kMethodReturn:
            return Fail("a remote call, not a saved object");
        default:
            return ObjectRecord(type);
    }
}

bool PlayerDataReader::NextValue() {
    // The entry is copied, and later addressed by index, because reading a value may push onto
    // open_ and move its storage. Pushes go above this index, so it keeps naming the same
    // container.
    const size_t at = open_.size() - 1;
    const Open open = open_[at];
    // A finished container is closed on a later step, not right after its last value. That value
    // may itself have opened a container, which is then on top of the stack and must be filled and
    // popped first.
    if (open.left == 0) {
        open_.pop_back();
        return true;
    }
    // A value may be a record of its own, which grows objects_ and classes_: no reference
    // into them is kept across reading it.
    Slot slot;
    const Object& container = objects_[open.object];
    if (container.kind == Object::Class) {
        const Member& member = classes_[container.classInfo].members[open.member];
        // A member declared primitive is stored as bare bytes with no record type in front, so the
        // layout alone decides how to read it. Any other member starts with a record type.
        if (member.binaryType == nrbf::kPrimitive) {
            if (!PrimitiveValue(member.primitive, slot)) return false;
        } else if (!ValueRecord(Place::Member, open.left, slot)) {
            return false;
        }
    } else if (!ValueRecord(
                   container.items == Object::StringItems ? Place::StringItem : Place::ObjectItem,
                   open.left, slot)) {
        return false;
    }
    // A run of nulls takes one slot but several places. With 5 values left, a run of 3 adds one
    // slot holding 3, leaves 2 and moves the member index on by 3.
    const int32_t covers = slot.kind == Slot::Null ? slot.value : 1;  // at most open.left
    Object& filled = objects_[open.object];
    // Nulls cannot stand for bare primitive values. If the next primitive is member 4, a run of 3
    // starting at member 1 covers 1 to 3 and passes, while a run of 4 gives 4 < 5 and fails. A run
    // of one needs no check, as the current member is already known not to be primitive.
    if (covers > 1 && filled.kind == Object::Class &&
        classes_[filled.classInfo].nextPrimitive[open.member] <
            open.member + static_cast<uint32_t>(covers))
        return Fail("a run of nulls over a member that holds a plain value");
    filled.slots.push_back(slot);
    open_[at].left -= covers;
    open_[at].member += static_cast<uint32_t>(covers);
    return true;
}

// The name is read only to move past it. The id is remembered because ClassRecord accepts a
// library only if it was declared earlier in the stream.
bool PlayerDataReader::Library() {
    int32_t id = 0;
    std::string_view name;
    if (!I32(id) || !Text(name)) return false;
    if (!libraries_.insert(id).second)
        return Fail("two libraries with the id " + std::to_string(id));
    return true;
}

// Each branch must add exactly one object to objects_ or fail. ValueRecord depends on this: it
// notes the index of the new object before calling here.
bool PlayerDataReader::ObjectRecord(uint8_t type) {
    switch (type) {
        case nrbf::kClassWithId:
        case nrbf::kSystemClassWithMembers:
        case nrbf::kClassWithMembers:
        case nrbf::kSystemClassWithMembersAndTypes:
        case nrbf::kClassWithMembersAndTypes:
            return ClassRecord(type);
        case nrbf::kBinaryObjectString:
            return StringRecord();
        case nrbf::kArraySinglePrimitive:
            return ArraySinglePrimitive();
        case nrbf::kArraySingleObject:
        case nrbf::kArraySingleString:
            return ArraySingle(type);
        case nrbf::kBinaryArray:
            return BinaryArray();
        default:
            return Fail("a record of type " + std::to_string(type) + " out of place");
    }
}

bool PlayerDataReader::ClassRecord(uint8_t type) {
    Object object;
    object.kind = Object::Class;
    if (type == nrbf::kClassWithId) {
        int32_t metadataId = 0;
        if (!I32(object.id) || !I32(metadataId)) return false;
        // The layout has to appear earlier in the stream than the record that reuses it, since the
        // number and types of its members decide how the following bytes are read.
        auto it = classById_.find(metadataId);
        if (it == classById_.end())
            return Fail("a record that reuses the layout of object " + std::to_string(metadataId) +
                        ", which has not appeared before it");
        if (it->second == kAmbiguous)
            return Fail("a record that reuses the layout of object " + std::to_string(metadataId) +
                        ", an id two records have");
        object.classInfo = it->second;
    } else {
        ClassInfo info;
        int32_t count = 0;
        if (!I32(object.id) || !Text(info.name) || !I32(count)) return false;
        if (count < 0 || static_cast<size_t>(count) > Left())
            return Fail("a record of " + std::to_string(count) + " members where " +
                        std::to_string(Left()) + " bytes remain");
        info.members.reserve(static_cast<size_t>(count));  // each takes a byte at least
        for (int32_t i = 0; i < count; ++i) {
            std::string_view name;
            if (!Text(name)) return false;
            info.members.push_back({name, 0, 0});
        }
        // The form of the record decides which parts follow the names: types for the two typed
        // forms, then a library id for the two forms that are not system classes. They have to be
        // read in that order.
        const bool typed = type == nrbf::kClassWithMembersAndTypes ||
                           type == nrbf::kSystemClassWithMembersAndTypes;
        if (!MemberTypes(info, typed)) return false;
        if (type == nrbf::kClassWithMembers || type == nrbf::kClassWithMembersAndTypes) {
            int32_t library = 0;
            if (!I32(library)) return false;
            if (!libraries_.contains(library))
                return Fail("a record from library " + std::to_string(library) +
                            ", which has not appeared before it");
        }
        // For each member, the index of the first primitive member at or after it, or the member
        // count if there is none; NextValue tests runs of nulls against it. Filling from the back
        // needs one pass: with only member 1 of 3 primitive, the result is 1, 1, 3.
        info.nextPrimitive.resize(info.members.size());
        auto next = static_cast<uint32_t>(info.members.size());
        for (size_t k = info.members.size(); k-- > 0;) {
            if (info.members[k].binaryType == nrbf::kPrimitive) next = static_cast<uint32_t>(k);
            info.nextPrimitive[k] = next;
        }
        object.classInfo = static_cast<uint32_t>(classes_.size());
        classes_.push_back(std::move(info));
    }
    // Records that reuse a layout are entered too, so a later record may name any of them. A
    // repeated id is not an error in itself; it is marked, and fails only if a later record asks
    // for the layout under that id.
    auto [it, added] = classById_.emplace(object.id, object.classInfo);
    if (!added) it->second = kAmbiguous;
    // Taken before the object is moved away. With no members, AddObject does not open the record
    // at all.
    const auto members = static_cast<int32_t>(classes_[object.classInfo].members.size());
    return AddObject(std::move(object), members);
}

bool PlayerDataReader::MemberTypes(ClassInfo& info, bool typed) {
    if (!typed) {
        // Without types in the stream, the save record's own members have the types this
        // game gives them; any other value must be a record that says what it is.
        const bool ours = info.name == nrbf::kPlayerDataClass;
        for (size_t k = 0; k < info.members.size(); ++k) {
            Member& m = info.members[k];
            if (const KnownMember* known = ours ? FindKnown(m.name, k) : nullptr)
                DeclaredType(known->kind, m.binaryType, m.primitive);
            else
                m.binaryType = nrbf::kObject;
        }
        return true;
    }
    // The stream holds the type bytes of all members first and then the additional information of
    // all members, so this takes two loops. Merging them would read the wrong bytes.
    for (auto& m : info.members) {
        if (!U8(m.binaryType)) return false;
        if (m.binaryType > nrbf::kPrimitiveArray)
            return Fail("member type " + std::to_string(m.binaryType) + " out of range");
    }
    for (auto& m : info.members)
        if (!AdditionalInfo(m.binaryType, m.primitive)) return false;
    return true;
}

// Keeps the value of an Int32 or a Boolean only, the two primitive kinds a save member can have.
// Values of other types are passed over so that reading stays in step, and the slot keeps its
// default.
bool PlayerDataReader::PrimitiveValue(uint8_t type, Slot& slot) {
    slot = Slot{};
    if (type == nrbf::kInt32) return I32(slot.value);
    if (type == nrbf::kBoolean) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        slot.value = b != 0;
        return true;
    }
    int size = PrimitiveSize(type);
    if (size > 0) return Skip(static_cast<size_t>(size));
    // A Decimal is stored as text with a length in front, so reading it as a string moves past it.
    if (type == nrbf::kDecimal) {
        std::string_view text;
        return Text(text);
    }
    if (type == nrbf::kChar) {  // one character in UTF-8
        uint8_t lead = 0;
        if (!U8(lead)) return false;
        // The first byte tells how many follow: 41 has none, E2 has two. 9 marks a lone
        // continuation byte, 80 to BF, which cannot begin a character.
        size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 9;
        if (more == 9) return Fail("a malformed character");
        return Skip(more);
    }
    return Fail("primitive type " + std::to_string(type) + " out of range");
}

// Keeps only a view of the undecoded bytes. TakeString decodes them if the save record turns out
// to use this string.
bool PlayerDataReader::StringRecord() {
    Object object;
    object.kind = Object::String;
    std::string_view text;
    if (!I32(object.id) || !Text(text)) return false;
    object.raw = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return AddObject(std::move(object), 0);
}

// Reads one value that starts with its record type. Library declarations may come before it, and
// they are the only case that goes round the loop again. A "break" inside the switch means the
// record type is not allowed here and leads to the failure below the switch. itemsLeft limits how
// many places a run of nulls may take.
bool PlayerDataReader::ValueRecord(Place place, int32_t itemsLeft, Slot& slot) {
    slot = Slot{};
    const bool strings = place == Place::StringItem;  // a string, a reference or nulls
    for (;;) {
        uint8_t type = 0;
        if (!U8(type)) return false;
        switch (type) {
            case nrbf::kBinaryLibrary:
                if (strings) break;
                if (!Library()) return false;
                continue;
            case nrbf::kMemberPrimitiveTyped: {
                if (strings) break;
                uint8_t primitive = 0;
                if (!U8(primitive) || !PrimitiveValue(primitive, slot)) return false;
                // Marks a primitive stored where an object is expected. It is accepted while
                // reading, but FillMember refuses it for the save record's own members.
                slot.kind = Slot::Boxed;
                return true;
            }
            case nrbf::kMemberReference:
                // Only the id is stored. The object may come later in the stream, so it is looked
                // up in Resolve after the walk.
                slot.kind = Slot::Ref;
                return I32(slot.value);
            case nrbf::kObjectNull:
                slot.kind = Slot::Null;
                // A single null counts as a run of one, so NextValue and Fill need no special case
                // for it.
                slot.value = 1;
                return true;
            case nrbf::kObjectNullMultiple256:
            case nrbf::kObjectNullMultiple: {
                int32_t count = 0;
                if (type == nrbf::kObjectNullMultiple) {
                    if (!I32(count)) return false;
                } else {
                    uint8_t b = 0;
                    if (!U8(b)) return false;
                    count = b;
                }
                // Keeps the count within what the container still expects, so that its "left"
                // cannot go below zero. A count of zero is refused as well, since it would fill no
                // place.
                if (count < 1 || count > itemsLeft)
                    return Fail("a run of " + std::to_string(count) + " nulls where " +
                                std::to_string(itemsLeft) +
                                (place == Place::Member ? " members" : " items") + " remain");
                slot.kind = Slot::Null;
                slot.value = count;
                return true;
            }
            case nrbf::kSerializationHeader:
            case nrbf::kMessageEnd:
            case nrbf::kMethodCall:
            case nrbf::kMethodReturn:
                break;
            default:
                // A string, array or record written where it is used.
                if (strings && type != nrbf::kBinaryObjectString) break;
                slot.kind = Slot::Inline;
                // The index the new object is about to get, taken before the call because a
                // container's own values come later. Resolve uses it directly, without a search by
                // id.
                slot.value = static_cast<int32_t>(objects_.size());
                return ObjectRecord(type);
        }
        return Fail("a record of type " + std::to_string(type) + " out of place");
    }
}

// Expects a length that is not negative, which both callers ensure. The items are not decoded
// here: raw keeps their bytes for FillMember, and the array is never put on open_.
bool PlayerDataReader::PrimitiveItems(Object& array) {
    int size = PrimitiveSize(array.primitive);
    if (size < 0)
        return Fail("primitive type " + std::to_string(array.primitive) + " out of range");
    auto length = static_cast<size_t>(array.length);
    size_t start = pos_;
    if (size > 0) {
        // Dividing what is left avoids an overflow in length times size. With 10 bytes left and 4
        // per item, 10 / 4 = 2, so a length of 3 is refused.
        if (length > Left() / static_cast<size_t>(size))
            return Fail("an array of " + std::to_string(length) + " items where " +
                        std::to_string(Left()) + " bytes remain");
        pos_ += length * static_cast<size_t>(size);
    } else {
        // Items of varying size take at least one byte each, so a length beyond the bytes left
        // cannot be right. The loop then reads each item just to find where the array ends.
        if (length > Left())
            return Fail("an array of " + std::to_string(length) + " items where " +
                        std::to_string(Left()) + " bytes remain");
        Slot ignored;
        for (size_t i = 0; i < length; ++i)
            if (!PrimitiveValue(array.primitive, ignored)) return false;
    }
    array.raw = in_.subspan(start, pos_ - start);
    return AddObject(std::move(array), 0);
}

bool PlayerDataReader::ArrayOfRecords(Object& array) {
    if (static_cast<size_t>(array.length) > kMaxArrayItems)
        return Fail("an array of " + std::to_string(array.length) +
                    " items, more than any save file holds");
    // Copied first because the array is moved away in the call below. The items themselves are
    // read by later steps, one value at a time.
    const int32_t items = array.length;
    return AddObject(std::move(array), items);
}

bool PlayerDataReader::ArraySinglePrimitive() {
    Object array;
    array.kind = Object::Array;
    array.items = Object::PrimitiveItems;
    // This record form has one dimension starting at 0, which is what plain stands for and what
    // ResolveArray requires.
    array.plain = true;
    if (!I32(array.id) || !I32(array.length) || !U8(array.primitive)) return false;
    if (array.length < 0) return Fail("an array of negative length");
    return PrimitiveItems(array);
}

bool PlayerDataReader::ArraySingle(uint8_t type) {
    Object array;
    array.kind = Object::Array;
    array.items = type == nrbf::kArraySingleString ? Object::StringItems : Object::ObjectItems;
    array.plain = true;
    if (!I32(array.id) || !I32(array.length)) return false;
    if (array.length < 0) return Fail("an array of negative length");
    return ArrayOfRecords(array);
}

bool PlayerDataReader::BinaryArray() {
    Object array;
    array.kind = Object::Array;
    uint8_t shape = 0, itemType = 0;
    int32_t rank = 0;
    if (!I32(array.id) || !U8(shape) || !I32(rank)) return false;
    if (shape > nrbf::kShapeRectangularOffset) return Fail("array shape " + std::to_string(shape));
    if (rank < 1 || rank > kMaxRank) return Fail("an array of rank " + std::to_string(rank));
    // The number of items over all dimensions: lengths 3 and 4 give 12, and a length of 0 gives
    // none. The limit is tested after each factor, so the product is stopped early instead of
    // growing through all the dimensions.
    uint64_t total = 1;
    for (int32_t d = 0; d < rank; ++d) {
        int32_t length = 0;
        if (!I32(length)) return false;
        if (length < 0) return Fail("an array of negative length");
        total *= static_cast<uint64_t>(length);
        if (total > kMaxArrayItems) return Fail("an array of more items than any save file holds");
    }
    bool offset = shape == nrbf::kShapeSingleOffset || shape == nrbf::kShapeJaggedOffset ||
                  shape == nrbf::kShapeRectangularOffset;
    // These shapes carry a lower bound of four bytes for each dimension. The bounds are passed
    // over, and the array does not count as plain.
    if (offset && !Skip(4 * static_cast<size_t>(rank))) return false;
    array.length = static_cast<int32_t>(total);
    // Arrays of other shapes are still read to the end, because the stream goes on after them.
    // They are refused only if a save member refers to one.
    array.plain = shape == nrbf::kShapeSingle && rank == 1;
    if (!U8(itemType)) return false;
    if (itemType > nrbf::kPrimitiveArray)
        return Fail("item type " + std::to_string(itemType) + " out of range");
    if (!AdditionalInfo(itemType, array.primitive)) return false;
    // Primitive items lie packed without record types, so they are taken in one go. Items of any
    // other type are records and are read step by step.
    if (itemType == nrbf::kPrimitive) {
        array.items = Object::PrimitiveItems;
        return PrimitiveItems(array);
    }
    array.items = itemType == nrbf::kString ? Object::StringItems : Object::ObjectItems;
    return ArrayOfRecords(array);
}

// Files a finished object, or a container whose values are still to come; "values" is the number
// of places left to fill. An empty container is not opened, as there is nothing to wait for. The
// index is taken after the push, so it names the object just added.
bool PlayerDataReader::AddObject(Object&& object, int32_t values) {
    if (object.id == 0) return Fail("an object with the id 0");
    objects_.push_back(std::move(object));
    if (values > 0) open_.push_back({static_cast<uint32_t>(objects_.size() - 1), values, 0});
    return true;
}

PlayerDataResult PlayerDataReader::Fill() {
    PlayerDataResult result;
    const std::string root = "the stream's root object " + std::to_string(rootId_);
    bool twice = false;
    const Object* o = Find(rootId_, twice);
    if (!o || twice) {
        result.error = twice ? "two objects with the id " + std::to_string(rootId_)
                             : root + " is not in the stream";
        return result;
    }
    if (o->kind != Object::Class || classes_[o->classInfo].name != nrbf::kPlayerDataClass) {
        result.error =
            root + " is " +
            (o->kind == Object::Class
                 ? "a record of class '" + engine::Escaped(classes_[o->classInfo].name, 64) + "'"
                 : std::string(KindName(*o))) +
            ", not a " + std::string(nrbf::kPlayerDataClass) + " record";
        return result;
    }
    const ClassInfo& info = classes_[o->classInfo];
    std::array<size_t, kPlayerDataMemberCount> where{};
    if (!CheckLayout(info, where)) {
        result.error = error_;
        return result;
    }
    // One value per member: runs of nulls spread out.
    std::vector<Slot> values;
    values.reserve(info.members.size());
    for (const Slot& slot : o->slots)
        values.insert(values.end(), slot.kind == Slot::Null ? static_cast<size_t>(slot.value) : 1,
                      slot.kind == Slot::Null ? Slot{Slot::Null, 1} : slot);

    PlayerData_Storage record;
    bool ok = true;
    size_t place = 0;
    VisitPlayerDataMembers(record, [&](std::string_view name, auto& member) {
        const size_t at = where[place++];
        if (ok && at != kAbsent) ok = FillMember(name, values[at], member);
    });
    if (!ok) {
        result.error = error_;
        return result;
    }
    result.record = std::move(record);
    return result;
}

// The save record's own members, each once and with the type the game gives it; other
// members are skipped. where[k] is the index in the layout of the member saved k-th.
bool PlayerDataReader::CheckLayout(const ClassInfo& info,
                                   std::array<size_t, kPlayerDataMemberCount>& where) {
    where.fill(kAbsent);
    for (size_t k = 0; k < info.members.size(); ++k) {
        const Member& m = info.members[k];
        const KnownMember* known = FindKnown(m.name, k);
        // Skipping an unfamiliar member is possible because its value has already been read and
        // has its own index in the layout.
        if (!known) continue;
        if (where[known->place] != kAbsent)
            return Fail("the member '" + std::string(m.name) + "' twice in one record");
        where[known->place] = k;
        uint8_t binary = 0, primitive = 0;
        DeclaredType(known->kind, binary, primitive);
        // FillMember relies on this check: a member declared Int32 or Boolean was read as a bare
        // value, so its slot holds the number itself and not a reference or a null.
        if (m.binaryType != binary || m.primitive != primitive)
            return Fail("the member '" + std::string(m.name) + "' declared with another type");
    }
    return true;
}

const PlayerDataReader::Object* PlayerDataReader::Find(int32_t id, bool& twice) const {
    // The comparison looks at the id alone, so the 0 in the search pair plays no part. Needs byId_
    // to be sorted already. With duplicates the first object is returned and "twice" is set, and
    // callers must check it before using the object.
    auto [first, last] =
        std::equal_range(byId_.begin(), byId_.end(), std::pair<int32_t, uint32_t>(id, 0),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    twice = last - first > 1;
    return first == last ? nullptr : &objects_[first->second];
}

std::string PlayerDataReader::Where(std::string_view member, size_t entry) {
    const std::string quoted = "'" + std::string(member) + "'";
    return entry == kNoEntry ? "the member " + quoted
                             : "entry " + std::to_string(entry) + " of " + quoted;
}

bool PlayerDataReader::Resolve(std::string_view member, size_t entry, const Slot& slot,
                               const Object*& object) {
    // An inline slot holds an index into objects_, any other slot an id to search for. Callers
    // must deal with null and boxed slots first, because their value is neither.
    if (slot.kind == Slot::Inline) {
        object = &objects_[static_cast<size_t>(slot.value)];
        return true;
    }
    bool twice = false;
    object = Find(slot.value, twice);
    if (!object)
        return Fail(Where(member, entry) + " refers to object " + std::to_string(slot.value) +
                    ", which is not in the stream");
    if (twice) return Fail("two objects with the id " + std::to_string(slot.value));
    return true;
}

bool PlayerDataReader::TakeString(const Object& object, std::string& out) {
    // stringBytes_ counts over the whole record and does not pass the limit, so the subtraction
    // cannot wrap. A string that many entries refer to is counted each time, because each entry
    // gets its own copy. The bytes are counted as stored, before decoding.
    if (object.raw.size() > kMaxRecordText - stringBytes_)
        return Fail("more text in the record than any save file holds");
    stringBytes_ += object.raw.size();
    AppendUtf8(
        std::string_view(reinterpret_cast<const char*>(object.raw.data()), object.raw.size()), out);
    return true;
}

// On success the caller may rely on the layout of the array: string items have slots that cover
// exactly "length" entries, and primitive items have "length" values of the given type in raw.
bool PlayerDataReader::ResolveArray(std::string_view name, const Slot& slot, Object::Items items,
                                    uint8_t primitive, const Object*& array) {
    const Object* o = nullptr;
    if (!Resolve(name, kNoEntry, slot, o)) return false;
    if (o->kind != Object::Array || o->items != items || !o->plain ||
        (items == Object::PrimitiveItems && o->primitive != primitive))
        return Fail(
            "the member '" + std::string(name) + "' refers to " +
            (o->kind == Object::Array ? std::string("an array of another type") : KindName(*o)));
    array = o;
    return true;
}

template <class T>
bool PlayerDataReader::FillMember(std::string_view name, const Slot& slot, T& member) {
    using Kind = PlayerDataKind;
    // Chosen at compile time from the member's C++ type, so each instance contains only the branch
    // that fits its member.
    constexpr Kind kind = PlayerDataKindOf<T>();
    if constexpr (kind == Kind::Int32 || kind == Kind::Boolean) {
        // Declared primitive, so the value is always there.
        if constexpr (kind == Kind::Int32)
            member = slot.value;
        else
            member = slot.value != 0;
        return true;
    } else {
        // Tested before any look-up, since a null slot holds a count and not an id. The member is
        // left empty, which is distinct from an empty string or array.
        if (slot.kind == Slot::Null) {
            member.reset();
            return true;
        }
        if (slot.kind == Slot::Boxed)
            return Fail("the member '" + std::string(name) + "' holds a boxed value");
        if constexpr (kind == Kind::String) {
            const Object* o = nullptr;
            if (!Resolve(name, kNoEntry, slot, o)) return false;
            if (o->kind != Object::String)
                return Fail("the member '" + std::string(name) + "' refers to " + KindName(*o));
            std::string text;
            if (!TakeString(*o, text)) return false;
            member = std::move(text);
            return true;
        } else if constexpr (kind == Kind::StringArray) {
            const Object* array = nullptr;
            if (!ResolveArray(name, slot, Object::StringItems, 0, array)) return false;
            typename T::value_type items;
            items.reserve(static_cast<size_t>(array->length));
            for (const Slot& item : array->slots) {
                if (item.kind == Slot::Null) {
                    // Adds that many empty entries, which stand for null. It also keeps
                    // items.size() equal to the index of the next entry, as the messages below use
                    // it: after a run of 2 nulls the next string is entry 2.
                    items.resize(items.size() + static_cast<size_t>(item.value));
                    continue;
                }
                const Object* o = nullptr;
                if (!Resolve(name, items.size(), item, o)) return false;
                if (o->kind != Object::String)
                    return Fail(Where(name, items.size()) + " refers to " + KindName(*o));
                std::string text;
                if (!TakeString(*o, text)) return false;
                items.emplace_back(std::move(text));
            }
            member = std::move(items);
            return true;
        } else {
            using Item = typename T::value_type::value_type;
            uint8_t primitive = kind == Kind::BoolArray    ? nrbf::kBoolean
                                : kind == Kind::Int32Array ? nrbf::kInt32
                                                           : nrbf::kSingle;
            const Object* array = nullptr;
            if (!ResolveArray(name, slot, Object::PrimitiveItems, primitive, array)) return false;
            // Sized from the stream's length. ResolveArray has matched the item type, so raw holds
            // one byte per Boolean and four per number, and the loop stays inside it.
            typename T::value_type items(static_cast<size_t>(array->length));
            const uint8_t* p = array->raw.data();
            for (size_t i = 0; i < items.size(); ++i) {
                if constexpr (std::is_same_v<Item, bool>) {
                    items[i] = p[i] != 0;
                } else {
                    uint32_t u = 0;
                    for (int b = 0; b < 4; ++b)
                        u |= static_cast<uint32_t>(p[4 * i + b]) << (8 * b);
                    // The bits are taken over unchanged, with no numeric conversion. For a float,
                    // 00 00 80 3F gives 0x3F800000, which is 1.0; for an int32_t the same step
                    // restores the sign.
                    items[i] = std::bit_cast<Item>(u);
                }
            }
            member = std::move(items);
            return true;
        }
    }
}
