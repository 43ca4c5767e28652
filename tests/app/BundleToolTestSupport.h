#pragma once
// The game's cars as the bundle tool sees them in tests (car 4 is "Van", no other car
// exists), and the tool run with its output kept.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BundleTool.h"
#include "tests/platform/net/BundleTestSupport.h"

inline void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

inline std::optional<ExportableCar> TestCars(int index) {
    if (index != 4) return std::nullopt;
    auto car = bundletest::MakeCar("Van");
    return ExportableCar{"Van", car.root, car.paint};
}

struct Tool {
    std::ostringstream out, err;
    int Run(std::vector<std::string> args, const CarExporter& cars = TestCars) {
        return RunBundleTool(args, cars, out, err);
    }
};
