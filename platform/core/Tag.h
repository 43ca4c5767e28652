#pragma once
// A scene object's tag: reads and compares as its text, and every assignment tells the
// engine's tag registry, so that finding objects by tag needs no look at the whole scene.
// A tag is assigned its text only; whose tag it is never changes.
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

class Tag {
public:
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag& other) { return *this = other.value_; }
    Tag& operator=(std::string value);
    Tag& operator=(const char* value) { return *this = std::string(value); }

    const std::string& value() const { return value_; }
    operator const std::string&() const { return value_; }

    friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

private:
    friend class SceneObject;
    explicit Tag(SceneObject& owner) : owner_(owner) {}

    std::string value_ = "Untagged";
    SceneObject& owner_;
};

}  // namespace engine
