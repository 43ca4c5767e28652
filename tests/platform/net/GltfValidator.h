#pragma once
// Khronos's glTF validator (installed into the build tree by tools/install-deps), run with
// node on one file: its report's issues, or nullopt when the validator is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bundletest {

inline std::optional<nlohmann::json> ValidatorIssues(const std::filesystem::path& file) {
    const std::filesystem::path validator = CRUMPLE_GLTF_VALIDATOR;
    if (!std::filesystem::exists(validator / "package.json") ||
        std::system("node -v >/dev/null 2>&1"))
        return std::nullopt;
    const std::string script =
        "const v = require('" + validator.string() +
        "'); const fs = require('fs');"
        "v.validateBytes(new Uint8Array(fs.readFileSync('" +
        file.string() +
        "')), {maxIssues: 0})"
        ".then(r => console.log(JSON.stringify(r.issues)), e => console.log(JSON.stringify("
        "{numErrors: -1, messages: [String(e)]})));";
    std::FILE* pipe = popen(("node -e \"" + script + "\"").c_str(), "r");
    if (!pipe) return nlohmann::json{{"numErrors", -1}, {"messages", {"node did not start"}}};
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    pclose(pipe);
    auto issues = nlohmann::json::parse(output, nullptr, false);
    if (issues.is_discarded()) return nlohmann::json{{"numErrors", -1}, {"messages", {output}}};
    return issues;
}

// Every message of a report, one a line, for a failure's text.
inline std::string Listed(const nlohmann::json& issues) {
    std::string out;
    for (const auto& m : issues["messages"])
        out += m.dump() + "\n";
    return out;
}

}  // namespace bundletest
