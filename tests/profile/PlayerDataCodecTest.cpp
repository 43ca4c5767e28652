/*
 * Exercises the save-file codec through raw bytes: records are encoded and compared with literal
 * bytes, encoded and read back, and hand-built or damaged streams are decoded. Streams that must
 * be readable mostly go through Decoded(), which reports a refusal as a test failure, while
 * streams that must be refused call Decode directly and look at its error line. Several cases
 * search or patch the .NET first-start file by byte pattern, so they depend on the ids in it: 1 is
 * the save record, 4 a bool array, 9 the plate array and 31 the first plate string. A change in
 * the order in which ids are handed out breaks those patterns.
 */
#include "profile/PlayerDataCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PlayerDataTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Gives the four bytes of an integer as the stream holds them, lowest byte first: Le(263) is 07 01
// 00 00.
Bytes Le(int32_t v) {
    return StreamWriter().I32(v).bytes;
}
// Takes braced byte lists and Le() results side by side, so an expected stretch of stream can be
// written down record by record.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The bytes with the first occurrence of `from` replaced by `to`.
Bytes Replace(Bytes bytes, const Bytes& from, const Bytes& to) {
    // The first match alone is changed, so a pattern must be long enough to hit the intended spot;
    // that is why callers put the record type byte in front of an id.
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(it, bytes.end()) << "pattern not in the stream";
    // EXPECT_NE records the failure but does not stop the function, and erasing from end() would
    // be undefined behaviour, so the bytes go back unchanged.
    if (it == bytes.end()) return bytes;
    // Erasing invalidates the old iterator; the one it returns marks where the new bytes go. The
    // two patterns may differ in length, so everything behind them can shift.
    it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(it, to.begin(), to.end());
    return bytes;
}

// Returns the offset of the first match, or bytes.size() when there is none, which is why callers
// test for "found" with EXPECT_LT against the size.
size_t Find(const Bytes& bytes, const Bytes& pattern) {
    return static_cast<size_t>(
        std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) - bytes.begin());
}

PlayerData_Storage Decoded(const Bytes& bytes) {
    // ASSERT_ macros need a function returning void, so a refusal is noted with EXPECT_TRUE and a
    // default record is handed back. The caller's comparison then still runs and may report
    // further differences.
    PlayerDataResult result = PlayerDataCodec::Decode(bytes);
    EXPECT_TRUE(result) << result.error;
    return result ? *result.record : PlayerData_Storage{};
}

// A profile after some play: every kind of value the file must carry.
PlayerData_Storage Played() {
    PlayerData_Storage r = FirstStartPlayerData();
    r.money = 123456;
    r.currentCar = 3;
    // The largest and smallest 32-bit values and a negative one show that all four bytes and the
    // sign survive.
    r.TotalScore = std::numeric_limits<int32_t>::max();
    r.nCars = -7;
    r.recordDrift1 = std::numeric_limits<int32_t>::min();
    r.record = 42;
    r.Money = 9;
    r.lvl = 20;
    r.first = true;
    // 150 bytes of multi-byte text: the length prefix takes two bytes.
    std::string name;
    // Each round adds 6 bytes (2 + 1 + 2 + 1), so 25 rounds reach exactly 150. The emoji adds 4
    // more, and 154 is past 127, the most a one-byte length prefix can state.
    while (name.size() < 150)
        name += "Ünï ";
    r.newPlayerName = name + "🚗";
    (*r.openCars)[5] = true;
    (*r.openLevels)[20] = true;
    (*r.OrderCars)[0] = 11;
    (*r.ColorAutoR)[0] = 0.1f;
    (*r.ColorAutoR)[1] = -0.0f;
    (*r.ColorAutoR)[2] = 1e-39f;  // subnormal
    (*r.ColorAutoR)[3] = std::numeric_limits<float>::infinity();
    (*r.ColorAutoR)[4] = std::bit_cast<float>(0x7fc01234u);  // a NaN with a payload
    (*r.Tonirovka)[11] = 0.75f;

    // Plates: repeats, single and double nulls, a run of 300, runs at the 255/256 border.
    std::vector<std::optional<std::string>> plates(1000);
    // Entries not set here stay null. Entries 6 to 305 are the run of 300, 307 to 561 the run of
    // 255 and 563 to 818 the run of 256; a count of 255 still fits in one byte, 256 does not.
    // Entry 999 leaves a single null at the very end of the array.
    plates[0] = "AB-123";
    plates[2] = "AB-123";
    plates[5] = "Ω-7";
    plates[306] = "0";
    plates[562] = "0";  // 255 nulls before it
    plates[819] = "x";  // 256 nulls before it
    plates[998] = "AB-123";
    r.numbers = plates;
    return r;
}

// Together with AllEmpty() this keeps null and empty apart: a codec that wrote an absent array as
// one of length 0 would pass one of the two cases and fail the other.
PlayerData_Storage AllNull() {
    PlayerData_Storage r;  // every array and the name null
    r.money = 5000;
    return r;
}

PlayerData_Storage AllEmpty() {
    PlayerData_Storage r;
    VisitPlayerDataMembers(r, [](std::string_view, auto& m) {
        using T = std::decay_t<decltype(m)>;
        // Integers and bools have no emplace(), so if constexpr must drop the call for them at
        // compile time. For the other members emplace() makes a value that is present but empty.
        if constexpr (!std::is_same_v<T, int32_t> && !std::is_same_v<T, bool>) m.emplace();
    });
    return r;
}

// Also mixes one null array with set ones. The 20000-character plate needs a three-byte prefix
// because two bytes of seven bits each end at 16383.
PlayerData_Storage NameLikeAPlate() {
    PlayerData_Storage r = FirstStartPlayerData();
    r.newPlayerName = "0";
    r.openLevels.reset();
    (*r.numbers)[99] = std::string(20000, 'z');  // three-byte length prefix
    return r;
}

// A plate array far longer than the file it is written to: runs of nulls take 5 bytes.
PlayerData_Storage ManyEmptyPlates() {
    PlayerData_Storage r = FirstStartPlayerData();
    // The added entries are null, and setting the last one puts a long run of nulls in front of a
    // real string. A reader that refused string arrays with more entries than bytes left in the
    // file would wrongly refuse this one.
    r.numbers->resize(50000);
    r.numbers->back() = "last";
    return r;
}

}  // namespace

TEST(PlayerDataCodec, FirstStartIsTheDotNetFile) {
    Bytes dotNet = DotNetFirstStartFile();
    ASSERT_EQ(dotNet.size(), 2119u);
    Bytes ours = PlayerDataCodec::Encode(FirstStartPlayerData());
    // Equal sizes are required before the loop, which indexes both arrays with one counter; the
    // loop then stops at the first differing byte and names its offset.
    ASSERT_EQ(ours.size(), dotNet.size());
    for (size_t i = 0; i < ours.size(); ++i)
        ASSERT_EQ(ours[i], dotNet[i]) << "byte " << i;
}

// The reading half of the test above: it starts from the .NET bytes and not from Encode's output,
// so a mistake made alike in writing and reading cannot cancel out.
TEST(PlayerDataCodec, DotNetFileReadsAsFirstStart) {
    ExpectSameRecord(Decoded(DotNetFirstStartFile()), FirstStartPlayerData());
}

TEST(PlayerDataCodec, EverySavedValueReadsBackTheSame) {
    struct Case {
        const char* name;
        PlayerData_Storage record;
    };
    const Case cases[] = {
        {"after some play", Played()},
        {"all arrays and the name null", AllNull()},
        {"all arrays empty", AllEmpty()},
        {"name equal to a plate", NameLikeAPlate()},
        {"more plates than the file has bytes", ManyEmptyPlates()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = PlayerDataCodec::Encode(c.record);
        // Played() holds a NaN, which is unequal even to itself under ==, so comparing the float
        // arrays with plain == would fail on a record that came back unchanged.
        ExpectSameRecord(Decoded(bytes), c.record);
    }
}

TEST(PlayerDataCodec, PlatesArePackedAsTheGameWritesThem) {
    PlayerData_Storage r = FirstStartPlayerData();
    // Entries 6 to 261 are left null, which makes 256 of them, one more than a one-byte count can
    // hold. That forces record type 14 with a four-byte count in place of type 13.
    std::vector<std::optional<std::string>> plates(263);
    plates[0] = "A";
    plates[2] = "A";
    plates[5] = "B";
    plates[262] = "Ü";
    r.numbers = plates;
    Bytes bytes = PlayerDataCodec::Encode(r);

    // Arrays take ids 4..30, so the plate strings start at 31.
    Bytes expected = Cat({{17},    Le(9),   Le(263),          // plate array 9, 263 entries
                          {6},     Le(31),  {1, 'A'},         // "A", a new string
                          {10},                               // one null
                          {9},     Le(31),                    // "A" again: a reference
                          {13, 2},                            // two nulls
                          {6},     Le(32),  {1, 'B'},         //
                          {14},    Le(256),                   // 256 nulls: the long form
                          {6},     Le(33),  {2, 0xC3, 0x9C},  // "Ü" in UTF-8
                          {15},    Le(10)});                  // the next array follows
    // String ids are given at first use: "A" is 31, "B" 32 and "Ü" 33, while nulls and the
    // repeated "A" use up none. The expected bytes run on into the header of array 10, so a stray
    // byte written after the last plate would also break the match.
    EXPECT_LT(Find(bytes, expected), bytes.size());
}

TEST(PlayerDataCodec, NullMembersTakeNoIdAndLongNamesTakeLongerPrefixes) {
    PlayerData_Storage r = FirstStartPlayerData();
    r.newPlayerName.reset();
    r.openLevels.reset();
    // The record is object 1 and the library 2. With the name null, id 3 goes to openCars, which
    // shows as a reference to 3; giving an id to either null would push that number up.
    Bytes bytes = PlayerDataCodec::Encode(r);
    // money, then two nulls, then openCars as the first object after the library.
    EXPECT_LT(Find(bytes, Cat({Le(0), {10, 10, 9}, Le(3), {0, 0, 0, 0}})), bytes.size());

    // The name now takes id 3 itself. Its length is written seven bits at a time, lowest first:
    // 200 is 72 + 1 * 128, so the bytes are 72 with the top bit set (0xC8) and then 0x01.
    r.newPlayerName = std::string(200, 'n');
    bytes = PlayerDataCodec::Encode(r);
    EXPECT_LT(Find(bytes, Cat({{6}, Le(3), {0xC8, 0x01, 'n'}})), bytes.size());
}

TEST(PlayerDataCodec, EveryCutOffFileIsRefused) {
    Bytes file = DotNetFirstStartFile();
    // Runs from no bytes at all up to one byte short of the whole file, so a stream that lacks
    // nothing but its last byte must be refused as well.
    for (size_t n = 0; n < file.size(); ++n) {
        // The span views the start of the file without copying it, so file must outlive the call
        // and stay unchanged.
        PlayerDataResult result = PlayerDataCodec::Decode(std::span<const uint8_t>(file.data(), n));
        ASSERT_FALSE(result) << "accepted the first " << n << " bytes";
        ASSERT_FALSE(result.error.empty());
    }
}

TEST(PlayerDataCodec, DamagedOrForeignStreamsAreRefused) {
    const Bytes file = DotNetFirstStartFile();
    // Works on a copy, so the cases do not see each other's damage. Offset 0 is the type of the
    // first record, and offset 9 is the low byte of the major version, after the type byte and two
    // four-byte ids.
    auto withByte = [&](size_t at, uint8_t v) {
        Bytes b = file;
        b[at] = v;
        return b;
    };
    // Starts a save record with id 1 and one member of the given type, and stops right before that
    // member's value. Each case appends its own value, usually one that does not fit the declared
    // type.
    auto typedRecord = [](std::string_view member, uint8_t type) {
        return StreamWriter()
            .Header(1)
            .Library(2)
            .U8(5)
            .I32(1)
            .Text("PlayerData_Storage")
            .I32(1)
            .Text(member)
            .U8(type)
            .I32(2);
    };
    Bytes tooBig = file;
    // This is a valid file padded with zeros. Bytes after the end of a stream are accepted
    // elsewhere in these tests, so the size limit is what has to refuse it.
    tooBig.resize(PlayerDataCodec::kMaxFileBytes + 1);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;  // part of the error line
    };
    // The cases that change lengths claim far more than the stream holds and expect a refusal from
    // comparing the claim with what is left. The prefix FF FF FF 7F stands for 268435455
    // characters; FF FF FF FF 0F stands for 4294967295, which does not fit in a signed 32-bit
    // length. The null run of 89 is one more than the 88 entries still open in the plate array.
    const Case cases[] = {
        {"empty", {}, "ends"},
        {"not a header first", withByte(0, 12), "not a serialized object stream"},
        {"another format version", withByte(9, 2), "version 2.0"},
        {"root of another class",
         Replace(file, {'_', 'S', 't', 'o', 'r', 'a', 'g', 'e'},
                 {'_', 'S', 't', 'o', 'r', 'a', 'g', 'f'}),
         "class 'PlayerData_Storagf'"},
        {"root is an array", Replace(file, Cat({{0}, Le(1)}), Cat({{0}, Le(4)})),
         "root object 4 is an array"},
        {"root is missing", Replace(file, Cat({{0}, Le(1)}), Cat({{0}, Le(77)})),
         "root object 77 is not in the stream"},
        {"root is another class's record, with a save record beside it",
         StreamWriter()
             .Header(5)
             .Library(2)
             .Record(5, "Garage.Note", {{"text", 1}})
             .String(6, "x")
             .Record(1, "PlayerData_Storage", {{"money", 0, 8}})
             .I32(4242)
             .End()
             .bytes,
         "root object 5 is a record of class 'Garage.Note'"},
        {"over 1 MiB", tooBig, "more than any save file"},
        {"huge string length", Replace(file, {0x46, 'A', 's'}, {0xFF, 0xFF, 0xFF, 0x7F, 'A', 's'}),
         "bytes where"},
        {"string length past 32 bits",
         Replace(file, {0x46, 'A', 's'}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         "beyond the format's range"},
        {"huge member count", Replace(file, Le(39), Le(0x7FFFFFFF)), "members where"},
        {"huge array length",
         Replace(file, Cat({{15}, Le(4), Le(21)}), Cat({{15}, Le(4), Le(0x7FFFFFFF)})),
         "items where"},
        {"negative array length",
         Replace(file, Cat({{15}, Le(4), Le(21)}), Cat({{15}, Le(4), Le(-1)})), "negative length"},
        {"reference to a missing id", Replace(file, Cat({{9}, Le(4)}), Cat({{9}, Le(99)})),
         "object 99, which is not in the stream"},
        {"reference to id 0", Replace(file, Cat({{9}, Le(4)}), Cat({{9}, Le(0)})), "object 0,"},
        {"two objects with one id", Replace(file, Cat({{15}, Le(7)}), Cat({{15}, Le(4)})),
         "two objects with the id 4"},
        {"plates refer to the record itself", Replace(file, Cat({{9}, Le(9)}), Cat({{9}, Le(1)})),
         "'numbers' refers to a record"},
        {"plates refer to a bool array", Replace(file, Cat({{9}, Le(9)}), Cat({{9}, Le(4)})),
         "array of another type"},
        {"a plate refers to its own array", Replace(file, Cat({{9}, Le(31)}), Cat({{9}, Le(9)})),
         "entry 1 of 'numbers' refers to an array"},
        {"a member declared with another type",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, "PlayerData_Storage", {{"money", 1}})
             .String(3, "5")
             .End()
             .bytes,
         "'money' declared with"},
        {"a save member twice",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, "PlayerData_Storage", {{"lvl", 0, 8}, {"lvl", 0, 8}})
             .I32(1)
             .I32(2)
             .End()
             .bytes,
         "'lvl' twice"},
        {"null run past the array's end", Replace(file, {13, 88}, {13, 89}),
         "nulls where 88 items"},
        {"a remote call", StreamWriter().Header(1).U8(21).bytes, "remote call"},
        {"an unknown record", StreamWriter().Header(1).U8(30).bytes, "type 30 out of place"},
        {"only an object of another class",
         StreamWriter()
             .Header(1)
             .U8(4)
             .I32(1)
             .Text("System.Collections.Generic.List")
             .I32(0)
             .End()
             .bytes,
         "class 'System.Collections.Generic.List'"},
        {"the end inside a record", typedRecord("newPlayerName", 1).End().bytes,
         "type 11 out of place"},
        {"an array where a plate goes",
         typedRecord("numbers", 6).U8(17).I32(3).I32(1).Ints(4, {1}).End().bytes,
         "type 15 out of place"},
        {"an untyped member of another class written bare",
         StreamWriter()
             .Header(1)
             .Library(2)
             .U8(3)
             .I32(1)
             .Text("Garage.Note")
             .I32(1)
             .Text("size")
             .I32(2)
             .I32(200)
             .End()
             .bytes,
         "type 200 out of place"},
        {"a null run past the last member",
         typedRecord("newPlayerName", 1).U8(13).U8(2).End().bytes, "2 nulls where 1 members"},
        {"a null run over a plain member",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, "PlayerData_Storage", {{"newPlayerName", 1}, {"money", 0, 8}})
             .U8(13)
             .U8(2)
             .End()
             .bytes,
         "over a member that holds a plain value"},
        {"a string's layout reused as a record",
         StreamWriter().Header(1).String(3, "s").U8(1).I32(1).I32(3).End().bytes,
         "has not appeared"},
        {"a record from an unknown library",
         StreamWriter().Header(1).U8(5).I32(1).Text("PlayerData_Storage").I32(0).I32(7).End().bytes,
         "library 7"},
        {"plates: a null run standing for 2^31 entries",
         typedRecord("numbers", 6)
             .Ref(3)
             .U8(17)
             .I32(3)
             .I32(0x7FFFFFFF)
             .U8(14)
             .I32(0x7FFFFFFF)
             .End()
             .bytes,
         "items, more than any save file holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataResult result = PlayerDataCodec::Decode(c.bytes);
        // Has to be fatal: the checks below read the error, which tells something only when
        // decoding failed.
        ASSERT_FALSE(result);
        bool mentioned = false;
        std::string_view says = c.says;
        // Splits the expected text at each '|' and accepts the error if it contains one of the
        // pieces. Without a bar, find() gives npos and min() cuts it to the length: for "ends" the
        // piece is characters 0 to 3, start becomes 5 and the loop ends.
        for (size_t start = 0; start <= says.size();) {
            size_t bar = std::min(says.find('|', start), says.size());
            mentioned = mentioned ||
                        result.error.find(says.substr(start, bar - start)) != std::string::npos;
            start = bar + 1;
        }
        EXPECT_TRUE(mentioned) << result.error;
        // The error must stay on one line, even where it quotes names taken from the stream.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(PlayerDataCodec, RepeatedReferencesCannotMultiplyText) {
    // 300 plates referring to one 4000-byte string: 1.2 MB of text out of 6 KB.
    StreamWriter w;
    w.Header(1)
        .Library(2)
        .U8(5)
        .I32(1)
        .Text("PlayerData_Storage")
        .I32(1)
        .Text("numbers")
        .U8(6)
        .I32(2)
        .Ref(3);
    // One string and 299 references fill the 300 entries exactly, so the stream is well formed and
    // small. The refusal must come from counting the text again at each reference, 300 * 4000 =
    // 1200000 bytes.
    w.U8(17).I32(3).I32(300).String(4, std::string(4000, 'p'));
    for (int i = 1; i < 300; ++i)
        w.Ref(4);
    w.End();
    PlayerDataResult result = PlayerDataCodec::Decode(w.bytes);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("more text"), std::string::npos) << result.error;
}

// Streams that another writer could produce: objects in other places and other records.
TEST(PlayerDataCodec, ReadsOtherLegalShapes) {
    {
        SCOPED_TRACE("arrays before the record, strings after it, extra members");
        StreamWriter w;
        // Array 10 comes before the record that refers to it, so objects must be kept by id even
        // when nothing has asked for them yet.
        w.Header(1).Library(2).Ints(10, {0, 1, 2});
        w.U8(5).I32(1).Text("PlayerData_Storage").I32(7);
        for (auto name : {"lvl", "OrderCars", "numbers", "newPlayerName", "extraLong", "extraText",
                          "extraBoxed"})
            w.Text(name);
        // One type byte per member, in the order of the names: 0 is a plain value, 7 an array of
        // plain values, 6 a string array, 1 a string and 2 an object.
        w.U8(0).U8(7).U8(6).U8(1).U8(0).U8(1).U8(2);  // member types
        // Only types 0 and 7 are followed by a second byte naming the plain type, so the seven
        // members need three of these bytes.
        w.U8(8).U8(8).U8(9);                          // lvl Int32, OrderCars Int32, extraLong Int64
        w.I32(2);                                     // library
        w.I32(5).Ref(10).Ref(11).Ref(20);             // the name refers forward
        // The values of the three extra members: two halves of an Int64, string 21, and a tagged
        // double of eight zero bytes. The reader must step over each by its exact size or misread
        // what follows.
        w.I32(1).I32(2).String(21, "x").U8(8).U8(6).I32(0).I32(0);  // a boxed double
        // The third plate refers to string 21, which belongs to a member the save record does not
        // know. Strings in skipped members must therefore still be remembered by id.
        w.U8(17).I32(11).I32(5).Ref(20).Null().Ref(21).String(22, "Z").Ref(22);
        // String 20 arrives after both places that refer to it, so references can be resolved only
        // once the later objects have been read.
        w.String(20, "Ünï").End();

        PlayerData_Storage r = Decoded(w.bytes);
        PlayerData_Storage expected;  // what the stream lacks stays default
        expected.lvl = 5;
        expected.OrderCars = std::vector<int32_t>{0, 1, 2};
        expected.newPlayerName = "Ünï";
        expected.numbers =
            std::vector<std::optional<std::string>>{"Ünï", std::nullopt, "x", "Z", "Z"};
        ExpectSameRecord(r, expected);
    }
    {
        SCOPED_TRACE("general arrays and a record reusing an earlier layout as the root");
        StreamWriter w;
        // The header names object 5 as the root. Two records of the save class follow, so picking
        // the first one by class name would give money 1 and not 77.
        w.Header(5).Library(2);
        w.U8(5)
            .I32(-1)
            .Text("PlayerData_Storage")
            .I32(3)
            .Text("money")
            .Text("openCars")
            .Text("numbers")
            .U8(0)
            .U8(7)
            .U8(6)
            .U8(8)
            .U8(1)
            .I32(2);
        w.I32(1).Null().Null();                        // not the root
        // Record type 1 carries no names or types, just its own id and the id of the record whose
        // layout it borrows. That id is negative here, so a reader must not take ids below zero
        // for errors.
        w.U8(1).I32(5).I32(-1).I32(77).Ref(6).Ref(7);  // the root, laid out like -1
        // A general array states its kind (0), number of dimensions (1), length and item type
        // before the items. The closing 1, 0, 1 are the three bools.
        w.U8(7).I32(6).U8(0).I32(1).I32(3).U8(0).U8(1).U8(1).U8(0).U8(1);      // bool[3]
        // The null run of 3 and the one string add up to the stated length of 4.
        w.U8(7).I32(7).U8(0).I32(1).I32(4).U8(1).U8(13).U8(3).String(8, "Q");  // string[4]
        w.End();

        PlayerData_Storage r = Decoded(w.bytes);
        EXPECT_EQ(r.money, 77);
        EXPECT_EQ(r.openCars, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(r.numbers, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt,
                                                                      std::nullopt, "Q"}));
    }
    {
        SCOPED_TRACE("members without types, as a writer that leaves them out sends them");
        StreamWriter w;
        w.Header(1)
            .Library(2)
            .U8(3)
            .I32(1)
            .Text("PlayerData_Storage")
            .I32(4)
            .Text("ColorAutoR")
            .Text("first")
            .Text("newPlayerName")
            .Text("money")
            .I32(2);
        // With no types in the stream, the reader has to know from the member's name how wide a
        // value is: one byte for first, four for money.
        w.Ref(3).U8(1).String(4, "Ann").I32(-5);
        // Array 3 is two items of plain type 11, a 32-bit float; bit_cast lets the integer writer
        // put down their exact bit patterns.
        w.U8(15)
            .I32(3)
            .I32(2)
            .U8(11)
            .I32(std::bit_cast<int32_t>(0.5f))
            .I32(std::bit_cast<int32_t>(-2.0f));
        w.End();

        PlayerData_Storage r = Decoded(w.bytes);
        EXPECT_EQ(r.money, -5);
        EXPECT_TRUE(r.first);
        EXPECT_EQ(r.newPlayerName, "Ann");
        EXPECT_EQ(r.ColorAutoR, (std::vector<float>{0.5f, -2.0f}));
    }
}

// Records written where they are used, records of other classes, anything after the end:
// the save record is read out of all of them.
TEST(PlayerDataCodec, ReadsInlineRecordsOtherClassesAndTrailingBytes) {
    constexpr std::string_view kSave = "PlayerData_Storage";
    // Builds the expected record from defaults plus money, then lets the callback set the other
    // members the stream carries. Whatever a stream leaves out must come back as the default.
    auto withMoney = [](int32_t money, auto&& more) {
        PlayerData_Storage r;
        r.money = money;
        more(r);
        return r;
    };
    auto nothingMore = [](PlayerData_Storage&) {};

    // 100000 object arrays, each the only item of the one around it.
    StreamWriter deep;
    deep.Header(1).Library(2).Record(1, kSave, {{"money", 0, 8}, {"extra", 2}}).I32(9);
    // Each level costs 9 bytes, about 900000 in all, which stays below the 1 MiB limit, so size
    // cannot be the reason for a refusal. A reader that called itself once per level would need
    // 100000 nested calls here.
    for (int32_t id = 10; id < 100010; ++id)
        deep.U8(16).I32(id).I32(1);
    deep.Null().End();

    struct Case {
        const char* name;
        Bytes bytes;
        PlayerData_Storage expected;
    };
    const Case cases[] = {
        {"an array written as a member's value",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, kSave, {{"money", 0, 8}, {"OrderCars", 7, 8}, {"lvl", 0, 8}})
             .I32(4242)
             .Ints(3, {0, 1, 2})
             .I32(3)
             .End()
             .bytes,
         withMoney(4242,
                   [](auto& r) {
                       // lvl is stored right behind the array, so reading 3 shows that the reader
                       // returned to the record at the correct byte after the inline value.
                       r.OrderCars = std::vector<int32_t>{0, 1, 2};
                       r.lvl = 3;
                   })},
        {"plates written in place, one referring to a later member's string",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, kSave, {{"numbers", 6}, {"newPlayerName", 1}})
             .U8(17)
             .I32(3)
             .I32(3)
             .String(4, "AB")
             .Null()
             .Ref(5)
             .String(5, "Ann")
             .End()
             .bytes,
         withMoney(
             0,
             [](auto& r) {
                 // "Ann" is string 5, which appears after the plates as the value of
                 // newPlayerName; the third plate and the name share that one object.
                 r.numbers = std::vector<std::optional<std::string>>{"AB", std::nullopt, "Ann"};
                 r.newPlayerName = "Ann";
             })},
        {"a record of another class written in place, with records inside it",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, kSave, {{"money", 0, 8}, {"garage", 4, -1, "Garage.Note"}, {"lvl", 0, 8}})
             .I32(7)
             .Library(3)  // just before the record from that library
             .Record(5, "Garage.Note", {{"tags", 5}, {"size", 0, 11}, {"inner", 2}}, 3)
             .U8(16)  // tags: an object array of a string, a boxed integer and a null
             .I32(6)
             .I32(3)
             .String(7, "t")
             .U8(8)
             .U8(8)
             .I32(9)
             .Null()
             .I32(std::bit_cast<int32_t>(1.5f))
             .U8(1)  // inner: a record laid out like record 5
             .I32(8)
             .I32(5)
             .Null()
             .I32(0)
             .Null()
             .I32(20)  // the save record's lvl
             .End()
             .bytes,
         withMoney(7, [](auto& r) { r.lvl = 20; })},
        {"records of other classes before and after it, one holding its name and plates",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(5, "Garage.Note", {{"text", 1}, {"plates", 6}})
             .String(6, "hello")
             .U8(17)
             .I32(7)
             .I32(2)
             .String(8, "Z")
             .Null()
             .Record(1, kSave, {{"newPlayerName", 1}, {"numbers", 6}, {"money", 0, 8}})
             .Ref(6)
             .Ref(7)
             .I32(11)
             .U8(1)  // another note, laid out like the first
             .I32(9)
             .I32(5)
             .Null()
             .Null()
             .U8(4)  // a system record
             .I32(10)
             .Text("System.Version")
             .I32(1)
             .Text("_Major")
             .U8(0)
             .U8(8)
             .I32(4)
             .End()
             .bytes,
         withMoney(11,
                   [](auto& r) {
                       // Both values live inside the Garage.Note record written earlier, and the
                       // save record merely refers to 6 and 7, so objects inside records of other
                       // classes must be kept too.
                       r.newPlayerName = "hello";
                       r.numbers = std::vector<std::optional<std::string>>{"Z", std::nullopt};
                   })},
        {"untyped records: another class's values say what they are",
         StreamWriter()
             .Header(1)
             .Library(2)
             .U8(3)
             .I32(5)
             .Text("Garage.Note")
             .I32(2)
             .Text("text")
             .Text("size")
             .I32(2)
             .String(6, "x")
             .U8(8)
             .U8(11)
             .I32(0)
             .U8(3)
             .I32(1)
             .Text(kSave)
             .I32(2)
             .Text("money")
             .Text("note")
             .I32(2)
             .I32(3)
             .Ref(5)
             .End()
             .bytes,
         withMoney(3, nothingMore)},
        {"one run of nulls for several members",
         StreamWriter()
             .Header(1)
             .Library(2)
             .Record(1, kSave,
                     {{"money", 0, 8},
                      {"newPlayerName", 1},
                      {"numbers", 6},
                      {"OrderCars", 7, 8},
                      {"lvl", 0, 8}})
             .I32(1)
             .U8(13)
             .U8(3)
             .I32(5)
             .End()
             .bytes,
         withMoney(1, [](auto& r) { r.lvl = 5; })},
        {"records nested 100000 deep", deep.bytes, withMoney(9, nothingMore)},
        {"bytes after the end of the stream",
         Cat({PlayerDataCodec::Encode(Played()), {0, 0xFF, 11}}), Played()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE above adds the case name to failures raised inside the two helpers, which
        // would otherwise not say which stream was being read.
        ExpectSameRecord(Decoded(c.bytes), c.expected);
    }
}

TEST(PlayerDataCodec, AProfileInOtherShapesReadsAsTheGameWroteIt) {
    const PlayerData_Storage played = Decoded(TestDataFile("playerInfo-played.dat"));
    // Pins two values by hand, so the comparison below cannot be satisfied by two records that
    // both lost them.
    EXPECT_EQ(played.money, 4242);
    EXPECT_EQ(played.newPlayerName, "Гонщик 7");
    ExpectSameRecord(Decoded(TestDataFile("playerInfo-other-shapes.dat")), played);
}

TEST(PlayerDataCodec, MalformedTextReadsWithReplacementCharacters) {
    PlayerData_Storage r = FirstStartPlayerData();
    // The literal is split after \x80 because a hex escape takes in all hex digits that follow,
    // and the C would become part of it. The length of 11 counts A, C3, (, B, three surrogate
    // bytes, C and three bytes of a four-byte character.
    r.newPlayerName = std::string(
        "A\xC3(B\xED\xA0\x80"
        "C\xF0\x9F\x9A",
        11);  // bad, surrogate, cut off
    PlayerData_Storage back = Decoded(PlayerDataCodec::Encode(r));
    // One replacement per malformed byte, or per cut-off character.
    EXPECT_EQ(back.newPlayerName,
              "A\uFFFD(B\uFFFD\uFFFD\uFFFD"
              "C\uFFFD");
}
