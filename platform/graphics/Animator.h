#pragma once
// Drives an object's animations through named parameters (a robot's "dead", "idle").
// The parameters an animator has are declared by its content; reading or writing one it
// does not have (or as another kind) changes nothing, reads false / 0 and is logged once.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    float speed = 1;

    void DeclareBool(std::string name, bool initial = false);
    void DeclareFloat(std::string name, float initial = 0);
    bool HasParameter(std::string_view name) const { return params_.contains(name); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

private:
    struct Param {
        bool isBool;
        float value;
    };
    Param* Find(std::string_view name, bool isBool) const;

    mutable std::map<std::string, Param, std::less<>> params_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
