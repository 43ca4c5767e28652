#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

using namespace engine;

TEST(Log, EverySinkGetsTheExactLine) {
    auto capture = std::make_shared<CaptureLogSink>();
    const auto path = std::filesystem::temp_directory_path() /
                      ("crumple-log-" + std::to_string(::getpid()) + ".txt");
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
