#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

using namespace engine;

TEST(Log, EverySinkGetsTheExactLine) {
    auto capture = std::make_shared<CaptureLogSink>();
    const auto path = std::filesystem::temp_directory_path() /
                      ("crumple-log-" + std::to_string(::getpid()) + ".txt");
    // Removes a leftover of the same name, so that only this run's lines can be read back.
    std::filesystem::remove(path);
    auto file = std::make_shared<FileLogSink>(path.string());
    ASSERT_TRUE(file->ok());
    AddLogSink(capture);
    AddLogSink(file);
    AddLogSink(capture);  // added once only
    Log("Day 150");
    Log("Day series 0");
    RemoveLogSink(capture);
    RemoveLogSink(file);
    Log("not captured");

    EXPECT_EQ(capture->lines(), (std::vector<std::string>{"Day 150", "Day series 0"}));
    // The file sink is still alive here, so its lines must reach the file without waiting for its
    // destruction.
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "Day 150\nDay series 0\n");
    std::filesystem::remove(path);
}

TEST(Log, ErrorsAreToldApartWithTheSameText) {
    auto capture = std::make_shared<CaptureLogSink>();
    AddLogSink(capture);
    Log("Day 150");
    LogError("Car: SelectCar.Start: no car 12");
    RemoveLogSink(capture);
    EXPECT_EQ(capture->lines(),
              (std::vector<std::string>{"Day 150", "Car: SelectCar.Start: no car 12"}));
    EXPECT_EQ(capture->errors(), (std::vector<std::string>{"Car: SelectCar.Start: no car 12"}));
}

// Text from outside shows on one line, escaped, and never longer than its bound: a newline
// cannot forge a second line, an escape sequence cannot reach the terminal.
TEST(Log, OutsideTextIsEscapedAndCut) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "image/png", "\"image/png\""},
        {"a forged line", "x\n[crumple] Car bundle downloaded",
         "\"x\\n[crumple] Car bundle downloaded\""},
        {"an escape sequence", "\x1b[2Jred", "\"\\x1b[2Jred\""},
        {"quotes and backslashes", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab, return, nul", std::string("a\tb\rc\0d", 7), "\"a\\tb\\rc\\x00d\""},
        {"UTF-8 kept", "Машина", "\"Машина\""},
        {"a C1 control",
         "a\xc2\x9b"
         "b",
         "\"a\\xc2\\x9bb\""},
        {"bytes that are no UTF-8", "a\xff\xc3", "\"a\\xff\\xc3\""},
        {"DEL", "a\x7f", "\"a\\x7f\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outside(c.text), c.shown);
    }
    const std::string huge(1 << 20, 'a');
    EXPECT_EQ(Outside(huge), "\"" + std::string(kOutsideMost, 'a') + "...\"");
    EXPECT_EQ(Escaped(std::string(200, '\n'), 3), "\\n\\n\\n...");
    EXPECT_EQ(Escaped("Машина", 2), "Ма...");
}
