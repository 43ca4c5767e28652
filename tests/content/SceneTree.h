#pragma once
// A scene written out as text, one object a line in creation order: its path of names from
// its root, whether it is active, its tag, its local position, rotation (euler degrees) and
// scale, the kinds of its components, and for a UI element its rectangle and its text. Two scenes
// that print the same hold the same objects in the same places.
#include <cstdio>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace scene_tree {

inline std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(v));
    std::string s = text;
    return s == "-0.000" ? "0.000" : s;
}

inline std::string Triple(const engine::Vector3& v) {
    return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

inline std::string Pair(const engine::Vector2& v) {
    return Number(v.x) + " " + Number(v.y);
}

inline void Write(const engine::Transform& t, const std::string& parent, std::string& out) {
    const engine::SceneObject& o = t.sceneObject();
    const std::string path = parent.empty() ? o.name : parent + "/" + o.name;
    out += path + " | " + (o.activeSelf() ? "active" : "inactive") + " | " + o.tag.value() + " | " +
           Triple(t.localPosition()) + " | " + Triple(t.localEulerAngles()) + " | " +
           Triple(t.localScale()) + " |";
    for (const auto& c : o.components())
        out += " " + c->type().name;
    if (const auto r = o.GetComponent<engine::RectTransform>())
        out += " | " + Pair(r->anchorMin) + " " + Pair(r->anchorMax) + " " +
               Pair(r->anchoredPosition) + " " + Pair(r->sizeDelta) + " " + Pair(r->pivot);
    if (const auto text = o.GetComponent<engine::Text>()) out += " | \"" + text->text + "\"";
    out += "\n";
    for (int k = 0; k < t.childCount(); ++k)
        Write(t.GetChild(k), path, out);
}

// The active scene's root objects and everything under them.
inline std::string OfActiveScene() {
    std::string out;
    for (const auto& root : engine::SceneManager::GetActiveScene().GetRootObjects())
        Write(root->transform(), "", out);
    return out;
}

}  // namespace scene_tree
