#pragma once
// The GLSL 3.30 sources of the window's programs.

namespace engine::shaders {

// Lit surfaces: material colour and texture, the metallic finish ("_Glossiness") as a
// clear-coat reflection of the sky and a highlight, the sun with its shadow map, point
// and spot lights, sky ambient, planar reflection ("_ReflectionTex") and transparency.
// Both sources follow a "#version" line, the #defines of their variant and kLightReach,
// the light falloff both stages use (the vertex stage for the lights past the per-pixel ones).
extern const char* const kLightReach;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only, for the sun's shadow map: every caster of one mesh in one instanced draw.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The procedural sky behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Unlit coloured geometry: lines, trails and particles.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
// The UI: 2D pixels, vertex colour times texture.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
