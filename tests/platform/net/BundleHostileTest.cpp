// A bundle is untrusted input: whatever a file says, loading it reads nothing outside its
// own bytes, opens no file, never reads out of bounds, and a file that cannot be used
// fails with its reason and makes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "BundleTestSupport.h"
#include "platform/net/AssetBundle.h"
#include "platform/net/GlbContainer.h"
#include "platform/net/GltfImport.h"
#include "platform/net/ImageCodec.h"
#include "platform/testing/TestWorld.h"

namespace {

using bundletest::Glb;
using engine::AssetBundle;
using engine::BundleError;
using nlohmann::json;

// Every value in the document, the document itself included.
uint64_t ValueCount(const json& j) {
    uint64_t n = 1;
    if (j.is_structured())
        for (const json& v : j)
            n += ValueCount(v);
    return n;
}

// Each test damages a copy of one good bundle, or builds a small file of its own, and loads it
// from memory. LoadFails holds the checks shared by the failures and hands back the failure, so
// that the test need only compare its kind.
class BundleHostileTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    std::vector<uint8_t> good = bundletest::WriteCar(bundletest::MakeCar());

    engine::BundleFailure LoadFails(const std::vector<uint8_t>& bytes) {
        // The count is taken before loading, so objects made and then left behind by a failed load
        // would show up as a difference.
        const size_t objects = world.engine().objects().size();
        engine::BundleFailure failure;
        auto bundle = AssetBundle::LoadFromMemory(bytes, &failure);
        EXPECT_FALSE(bundle);
        EXPECT_FALSE(failure.reason.empty());
        EXPECT_EQ(world.engine().objects().size(), objects);
        return failure;
    }

    // The byte offset in the binary chunk of element `element` of accessor `index`.
    static size_t Offset(const Glb& glb, int index, size_t element = 0, size_t elementSize = 0) {
        const json& a = glb.json["accessors"][size_t(index)];
        const json& v = glb.json["bufferViews"][a["bufferView"].get<size_t>()];
        // glTF lets both offsets be left out, meaning 0. With a view at 100, an accessor at 8,
        // element 4 and a size of 2, the result is 116. The sum assumes tightly packed elements
        // and ignores any byteStride.
        return v.value("byteOffset", size_t{0}) + a.value("byteOffset", size_t{0}) +
               element * elementSize;
    }
};

TEST_F(BundleHostileTest, FilesThatCannotBeUsedFailWithTheirReason) {
    struct Case {
        const char* what;
        BundleError kind;
        std::function<void(Glb&)> change;
    };
    auto position = [](Glb& g) -> json& {
        // Follows the first primitive to its POSITION accessor and returns a reference into
        // g.json, so that a change made through it lands in the file under test.
        return g.json["accessors"]
                     [g.json["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<size_t>()];
    };
    auto indices = [](Glb& g) {
        return g.json["meshes"][0]["primitives"][0]["indices"].get<int>();
    };
    auto imageView = [](Glb& g) -> json& {
        return g.json["bufferViews"][g.json["images"][0]["bufferView"].get<size_t>()];
    };
    // Each change breaks one rule and leaves the rest of the file as it was, so the expected kind
    // points at that rule. Unsupported goes with features the loader declines, Damaged with data
    // that contradicts itself.
    const Case cases[] = {
        // What lies outside the file is never reached for.
        {"buffer at a web address", BundleError::Unsupported,
         [](Glb& g) { g.json["buffers"][0]["uri"] = "https://example.com/car.bin"; }},
        {"buffer in a file", BundleError::Unsupported,
         [](Glb& g) { g.json["buffers"][0]["uri"] = "car.bin"; }},
        {"buffer as a data URI", BundleError::Unsupported,
         [](Glb& g) { g.json["buffers"][0]["uri"] = "data:application/octet-stream;base64,AAAA"; }},
        {"image in a file", BundleError::Unsupported,
         [](Glb& g) {
             // An image has either a view or a URI. The view is removed so that the URI is the
             // only source left to judge.
             g.json["images"][0].erase("bufferView");
             g.json["images"][0]["uri"] = "/etc/passwd";
         }},
        {"second buffer", BundleError::Damaged,
         [](Glb& g) {
             g.json["buffers"].push_back({{"byteLength", 4}});
         }},
        {"required extension", BundleError::Unsupported,
         [](Glb& g) { g.json["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }},
        // Lengths and indices that point past what they point into.
        {"buffer longer than the chunk", BundleError::Damaged,
         [](Glb& g) { g.json["buffers"][0]["byteLength"] = g.bin.size() + 4; }},
        {"image view past the buffer", BundleError::Damaged,
         [&](Glb& g) { imageView(g)["byteLength"] = g.bin.size(); }},
        {"image view that is not there", BundleError::Damaged,
         [](Glb& g) { g.json["images"][0]["bufferView"] = 999; }},
        {"view past the buffer", BundleError::Damaged,
         [&](Glb& g) {
             // An offset equal to the chunk's size starts just past the last byte, so the view
             // cannot hold even one element.
             g.json["bufferViews"][position(g)["bufferView"].get<size_t>()]["byteOffset"] =
                 g.bin.size();
         }},
        {"accessor longer than its view", BundleError::Damaged,
         [&](Glb& g) { position(g)["count"] = position(g)["count"].get<int>() + 1; }},
        {"accessor past its view", BundleError::Damaged,
         [&](Glb& g) { position(g)["byteOffset"] = 1 << 20; }},
        {"accessor without a view", BundleError::Damaged,
         [&](Glb& g) { position(g).erase("bufferView"); }},
        {"sparse accessor", BundleError::Unsupported,
         [&](Glb& g) {
             // The sparse block is given both its parts, so the refusal concerns the feature and
             // not a missing member.
             position(g)["sparse"] = {{"count", 1},
                                      {"indices", {{"bufferView", 0}, {"componentType", 5123}}},
                                      {"values", {{"bufferView", 0}}}};
         }},
        {"elements that overlap", BundleError::Damaged,
         [&](Glb& g) {
             // A position is three floats, 12 bytes. A stride of 4 would start each one inside the
             // one before.
             g.json["bufferViews"][position(g)["bufferView"].get<size_t>()]["byteStride"] = 4;
         }},
        {"positions as bytes", BundleError::Damaged,
         [&](Glb& g) { position(g)["componentType"] = 5121; }},
        {"positions as a scalar", BundleError::Damaged,
         [&](Glb& g) { position(g)["type"] = "SCALAR"; }},
        {"normals fewer than positions", BundleError::Damaged,
         [](Glb& g) {
             auto& a =
                 g.json["accessors"]
                       [g.json["meshes"][0]["primitives"][0]["attributes"]["NORMAL"].get<size_t>()];
             // One normal too few would leave the last vertex reading past the end of the normals.
             a["count"] = a["count"].get<int>() - 1;
         }},
        {"index past the vertices", BundleError::Damaged,
         [&](Glb& g) {
             // The value fits a 16-bit index but lies beyond the car's vertices. It overwrites the
             // fifth index, 8 bytes into the index data, so the JSON stays correct and only a look
             // at the values can find it.
             const uint16_t far = 60000;
             std::memcpy(&g.bin[Offset(g, indices(g), 4, 2)], &far, 2);
         }},
        {"partial triangle", BundleError::Damaged,
         [&](Glb& g) {
             auto& a = g.json["accessors"][size_t(indices(g))];
             // Taking one index away leaves a count that three does not divide. The accessor still
             // fits its view, so the range checks do not catch this.
             a["count"] = a["count"].get<int>() - 1;
         }},
        {"lines", BundleError::Unsupported,
         [](Glb& g) { g.json["meshes"][0]["primitives"][0]["mode"] = 1; }},
        {"missing material", BundleError::Damaged,
         [](Glb& g) { g.json["meshes"][0]["primitives"][0]["material"] = 99; }},
        {"missing mesh", BundleError::Damaged, [](Glb& g) { g.json["nodes"][1]["mesh"] = 99; }},
        {"missing texture", BundleError::Damaged,
         [](Glb& g) {
             for (auto& m : g.json["materials"])
                 if (m["pbrMetallicRoughness"].contains("baseColorTexture"))
                     m["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 7;
         }},
        {"short position", BundleError::Damaged,
         [](Glb& g) {
             g.json["nodes"][1]["translation"] = {1, 2};
         }},
        // Node links that do not form trees.
        {"child that is no node", BundleError::Damaged,
         [](Glb& g) { g.json["nodes"][0]["children"].push_back(99); }},
        {"child of two parents", BundleError::Damaged,
         [](Glb& g) {
             // Node 0 keeps this child and node 1 gains it as well, so the node can be reached by
             // two paths and the links are no longer a tree.
             g.json["nodes"][1]["children"].push_back(g.json["nodes"][0]["children"][1]);
         }},
        {"nodes in a loop", BundleError::Damaged,
         [](Glb& g) { g.json["nodes"][1]["children"].push_back(0); }},
        {"nodes too deep", BundleError::Unsupported,
         [](Glb& g) {
             // Builds a chain in which each new node names the next index. With 5 nodes and a
             // limit of 3, the loop adds nodes 5 to 8, and node 8 would name node 9.
             const size_t first = g.json["nodes"].size();
             g.json["nodes"][0]["children"].push_back(first);
             for (size_t i = 0; i <= size_t(engine::GltfImport::kMaxNodeDepth); ++i)
                 g.json["nodes"].push_back({{"name", "link"}, {"children", {first + i + 1}}});
             // The last link names a node that does not exist. Without this the file could fail as
             // Damaged for that link instead of for its depth.
             g.json["nodes"].back().erase("children");
         }},
        // Images.
        {"image that is not what it says", BundleError::Damaged,
         [&](Glb& g) { g.bin[imageView(g)["byteOffset"].get<size_t>() + 1] = 'X'; }},
        {"image of another type", BundleError::Unsupported,
         [](Glb& g) { g.json["images"][0]["mimeType"] = "image/webp"; }},
        // The JSON itself.
        {"JSON nested too deep", BundleError::Damaged,
         [](Glb& g) {
             // A hundred arrays, one inside the other, placed under extras, where glTF allows any
             // JSON. Only the depth of nesting is left to object to.
             json deep = 1;
             for (int i = 0; i < 100; ++i)
                 deep = json::array({deep});
             g.json["nodes"][0]["extras"] = deep;
         }},
    };
    const Glb base = Glb::Parse(good);
    ASSERT_TRUE(AssetBundle::LoadFromMemory(base.Bytes()));  // taking apart changes nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one change from carrying over into the next.
        Glb glb = base;
        c.change(glb);
        const auto failure = LoadFails(glb.Bytes());
        EXPECT_EQ(failure.kind, c.kind) << failure.reason;
    }
}

TEST_F(BundleHostileTest, TheFileItselfMustBeAWholeGlbOfVersion2) {
    // Overwrites four bytes of the good file. In a GLB, offset 4 holds the version, 8 the total
    // length, 12 the length of the JSON chunk and 16 its type; the JSON text begins at 20.
    auto with = [&](size_t at, uint32_t value) {
        auto bytes = good;
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    const std::string html = "<html><body>Not here</body></html>";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        BundleError kind;
    } cases[] = {
        {"nothing", {}, BundleError::NotGltf},
        {"a web page", {html.begin(), html.end()}, BundleError::NotGltf},
        {"version 1", with(4, 1), BundleError::NotGltf},
        {"a longer length", with(8, uint32_t(good.size() + 4)), BundleError::Damaged},
        {"a JSON chunk past the end", with(12, uint32_t(good.size())), BundleError::Damaged},
        {"a chunk that is not JSON", with(16, 0x12345678), BundleError::Damaged},
        {"JSON that is not JSON",
         [&] {
             auto b = good;
             // This replaces the opening brace of the JSON and leaves all the lengths right, so
             // only the parser can object.
             b[20] = '!';
             return b;
         }(),
         BundleError::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFails(c.bytes).kind, c.kind);
    }
}

TEST_F(BundleHostileTest, AMemberGivenTwiceCountsWithItsLastValue) {
    // tinygltf keeps the last of two members of one name, so the check must too.
    const Glb base = Glb::Parse(good);
    // Kept as text, because a json object holds one value for each name and could not carry the
    // repeated member.
    const std::string json = base.json.dump();
    struct Case {
        const char* again;
        BundleError kind;
    } cases[] = {
        {R"("images":[{"bufferView":999,"mimeType":"image/png"}])", BundleError::Damaged},
        {R"("buffers":[{"byteLength":8,"uri":"https://example.com/car.bin"}])",
         BundleError::Unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.again);
        // Drops the closing brace and appends the second member: {"a":1} becomes {"a":1,"a":2}.
        // The sound value comes first, so a check that looked only at that one would let the file
        // through.
        const std::string twice = json.substr(0, json.size() - 1) + "," + c.again + "}";
        EXPECT_EQ(LoadFails(Glb::Join(twice, base.bin)).kind, c.kind);
    }
}

// Under the address sanitizer these find any read past the file or past a buffer.
TEST_F(BundleHostileTest, TruncatedAndCorruptedFilesFailCleanly) {
    // Cut anywhere, with the header made to agree, or not.
    const Glb base = Glb::Parse(good);
    // The JSON starts at byte 20, after the 12-byte file header and the 8-byte chunk header, and
    // its length is stored at byte 12.
    const size_t jsonEnd = 20 + Glb::U32(&good[12]);
    // Every length is tried through the JSON and 64 bytes beyond it, which takes in the header of
    // the binary chunk. After that, steps of 7 keep the number of loads down.
    for (size_t length = 0; length < good.size(); length += (length < jsonEnd + 64 ? 1 : 7)) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(length));
        // The result is not checked: the header still gives the old length, and the point here is
        // that the load returns at all.
        AssetBundle::LoadFromMemory(cut);
        // Binary data begins 8 bytes after the JSON, so this lets through only cuts that leave
        // some of it. The test on 31 picks out a few of them.
        if (length > jsonEnd + 8 && length % 31 == 0) {
            Glb shorter = base;
            // Keeps as much binary data as the plain cut did, but Bytes writes the file anew. The
            // lengths agree then, and the load has to fail on JSON that describes more data than
            // there is.
            shorter.bin.resize(length - jsonEnd - 8);
            EXPECT_FALSE(AssetBundle::LoadFromMemory(shorter.Bytes())) << length;
        }
    }
    // Bytes changed at random, in the JSON and in the binary chunk.
    std::mt19937 random(11);
    int loaded = 0;
    for (int round = 0; round < 160; ++round) {
        auto bytes = good;
        // Even rounds change the JSON text. Odd rounds change what follows it, including the
        // header of the binary chunk.
        const size_t from = round % 2 ? jsonEnd : 20;
        const size_t to = round % 2 ? bytes.size() : jsonEnd;
        // One to four changes a round: one or three in the JSON, two or four after it. The same
        // byte may be picked twice.
        for (int k = 0; k < 1 + round % 4; ++k)
            bytes[from + random() % (to - from)] = uint8_t(random());
        if (AssetBundle::LoadFromMemory(bytes)) ++loaded;
    }
    EXPECT_LT(loaded, 160);  // some changes land in vertices and still load; that is fine
}

TEST_F(BundleHostileTest, ASmallFileCannotUnfoldIntoMoreMemoryThanTheBudget) {
    // One 1 MiB view of positions, read by many accessors of as many meshes: a 1 MiB
    // file that would decode to gigabytes.
    std::vector<uint8_t> bin(size_t{1} << 20, 0);
    json accessors = json::array(), meshes = json::array(), nodes = json::array();
    // 1,048,576 / 12 gives 87,381 positions, already a multiple of three, and taking off 3 leaves
    // 87,378. They fill 1,048,536 bytes, so even with the largest offset, 8, an accessor ends
    // inside the view and no range check refuses it first.
    const size_t count = bin.size() / 12 / 3 * 3 - 3;
    for (int i = 0; i < 300; ++i) {
        // The offsets 0, 4 and 8 keep the floats aligned to 4 bytes while the accessors go on
        // sharing nearly all of the same data.
        accessors.push_back({{"bufferView", 0},
                             {"byteOffset", 4 * (i % 3)},
                             {"componentType", 5126},
                             {"count", count},
                             {"type", "VEC3"}});
        // Without indices, every three positions form a triangle, which is why the count has to be
        // a multiple of three.
        meshes.push_back({{"primitives", {{{"attributes", {{"POSITION", i}}}}}}});
        nodes.push_back({{"mesh", i}});
    }
    Glb glb{{{"asset", {{"version", "2.0"}}},
             {"buffers", {{{"byteLength", bin.size()}}}},
             {"bufferViews", {{{"buffer", 0}, {"byteLength", bin.size()}}}},
             {"accessors", accessors},
             {"meshes", meshes},
             {"nodes", nodes}},
            bin};
    const auto failure = LoadFails(glb.Bytes());
    // Unsupported and not Damaged: each accessor is valid by itself, and the file is refused for
    // the total it would unfold into.
    EXPECT_EQ(failure.kind, BundleError::Unsupported) << failure.reason;
}

// A file with more of any kind of element than a car can use is refused, naming it, before
// anything is built: empty elements cost little in the file and a lot once read.
TEST_F(BundleHostileTest, AFileWithMoreOfAnElementThanACarCanUseIsRefused) {
    const Glb base = Glb::Parse(good);
    // Element kind `what` grown to n elements in the file.
    const auto grown = [&](std::string_view what, uint64_t n) {
        Glb g = base;
        json* list = nullptr;
        if (what == "primitives")
            list = &g.json["meshes"][0]["primitives"];
        else if (what == "extras values")
            list = &(g.json["nodes"][0]["extras"] = json::array());
        else if (what == "JSON values")
            list = &(g.json["asset"]["padding"] = json::array());
        else
            list = &g.json[std::string(what)];
        if (!list->is_array()) *list = json::array();
        // Counting values, the list holding them is one of them.
        uint64_t have = what == "extras values" ? 1
                        : what == "JSON values" ? ValueCount(g.json)
                                                : list->size();
        for (const json fill = what.ends_with("values") ? json(0) : json::object(); have < n;
             ++have)
            list->push_back(fill);
        return g;
    };
    for (const auto& bound : engine::GlbContainer::kBounds) {
        SCOPED_TRACE(bound.what);
        const auto failure = LoadFails(grown(bound.what, bound.most + 1).Bytes());
        EXPECT_EQ(failure.kind, BundleError::Unsupported);
        EXPECT_EQ(failure.reason,
                  "it has more than " + std::to_string(bound.most) + " " + std::string(bound.what));
    }
    // As many as a bound allows still load.
    for (const char* what : {"materials", "nodes"}) {
        SCOPED_TRACE(what);
        const auto most = std::find_if(std::begin(engine::GlbContainer::kBounds),
                                       std::end(engine::GlbContainer::kBounds),
                                       [&](const auto& b) { return b.what == std::string(what); });
        engine::BundleFailure failure;
        EXPECT_TRUE(AssetBundle::LoadFromMemory(grown(what, most->most).Bytes(), &failure))
            << failure.reason;
    }
}

// What the file names goes into a failure line escaped and cut: it cannot forge a second
// line, reach the terminal or make a line of a megabyte.
TEST_F(BundleHostileTest, NamesFromTheFileShowEscapedInTheFailureLine) {
    const std::string forged = "x\n[crumple] Car bundle downloaded\x1b[2J";
    const std::string shown = "x\\n[crumple] Car bundle downloaded\\x1b[2J";
    struct Case {
        const char* what;
        std::function<void(Glb&, const std::string&)> name;
    };
    const Case cases[] = {
        {"image type", [](Glb& g, const std::string& t) { g.json["images"][0]["mimeType"] = t; }},
        {"required extension",
         [](Glb& g, const std::string& t) { g.json["extensionsRequired"] = {t}; }},
    };
    const Glb base = Glb::Parse(good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& text : {forged, forged + std::string(1 << 20, 'a')}) {
            Glb glb = base;
            c.name(glb, text);
            const std::string reason = LoadFails(glb.Bytes()).reason;
            EXPECT_NE(reason.find(shown), std::string::npos) << reason;
            EXPECT_EQ(reason.find_first_of("\n\x1b"), std::string::npos) << reason;
            EXPECT_LT(reason.size(), 300u);
        }
    }
}

TEST(ImageCodec, RefusesImagesLargerThanItsLimitBeforeDecodingThem) {
    // A PNG header claiming 8000 x 8000 pixels, and nothing after it.
    std::vector<uint8_t> png = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,
                                13,   'I',  'H', 'D', 'R',  0,    0,    0x1F, 0x40, 0, 0,
                                0x1F, 0x40, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    engine::BundleFailure failure;
    EXPECT_FALSE(engine::ImageCodec::Decode(png, "image/png", &failure));
    // The pixel data is missing, so a decoder that went on to it would meet a damaged image.
    // Unsupported shows that the size was judged first.
    EXPECT_EQ(failure.kind, BundleError::Unsupported);
    // The reason has to quote the size, which shows that the header was read and was what caused
    // the refusal.
    EXPECT_NE(failure.reason.find("8000 x 8000"), std::string::npos) << failure.reason;
}

}  // namespace
