/*
 * Looks up profile values by name and compares them with values written in a script. Read converts
 * the profile to JSON and picks a member or an array entry, Parse turns script text into JSON, and
 * Same compares two such values with a tolerance for float storage.
 */
#include "app/ProfileField.h"

#include <charconv>
#include <string>

#include "app/ScriptArgs.h"
#include "app/ScriptError.h"
#include "profile/PlayerDataJson.h"

using nlohmann::ordered_json;

ordered_json ProfileField::Read(const PlayerData_Storage& profile, std::string_view field) {
    std::string_view name = field;
    std::optional<size_t> index;
    if (const size_t open = field.find('['); open != std::string_view::npos) {
        name = field.substr(0, open);
        // For "openCars[3]", open is 8 and the size 11, which leaves 1 digit. For "money[" the
        // length wraps around, substr clips it to the end, and the empty result is refused below.
        const std::string_view digits = field.substr(open + 1, field.size() - open - 2);
        size_t n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (field.back() != ']' || digits.empty() || ec != std::errc() ||
            end != digits.data() + digits.size())
            throw ScriptUsageError("FIELD[INDEX] takes a whole number from 0 as its index, not " +
                                   ScriptArgs::Quote(field));
        index = n;
    }
    const ordered_json all = PlayerDataJson::ToJson(profile);
    const auto member = all.find(std::string(name));
    if (member == all.end())
        throw ScriptError("the profile has no field " + ScriptArgs::Quote(name));
    if (!index) return *member;
    // A null member may be an array that is not there, so an index on it is an unmet expectation
    // and not a script error.
    if (member->is_null()) throw ScriptFailure("found null");
    if (!member->is_array())
        throw ScriptError(ScriptArgs::Quote(name) + " is not an array: it holds " + member->dump());
    if (*index >= member->size())
        throw ScriptFailure("found no entry " + std::to_string(*index) + ": " + std::string(name) +
                            " holds " + std::to_string(member->size()));
    return (*member)[*index];
}

ordered_json ProfileField::Parse(std::string_view text) {
    ordered_json value = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Hello! is not JSON and becomes a string, while 1000 becomes a number; "1000" in quotes stays
    // a string.
    if (value.is_discarded()) return std::string(text);
    return value;
}

bool ProfileField::Same(const ordered_json& a, const ordered_json& b) {
    if (a.is_number() && b.is_number()) {
        // A float 0.1 widened to double differs from the 0.1 parsed from text; narrowing both to
        // float makes them equal. Two whole numbers skip this and are compared exactly.
        if (a.is_number_float() || b.is_number_float())
            return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
        return a == b;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}
