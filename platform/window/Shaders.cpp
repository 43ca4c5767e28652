#include "platform/window/Shaders.h"

namespace engine::shaders {

// Before both stages of the lit program: they both light (the vertex stage the weaker lights).
const char* const kLightReach = R"(
// How much of a point or spot light (position: xyz, range; direction: xyz, the cosine of
// half the cone, -2 all round) reaches a point, and the way to the light from there.
float Reach(vec4 position, vec4 direction, vec3 world, out vec3 l) {
    vec3 d = position.xyz - world;
    float dist = length(d);
    l = d / max(dist, 1e-4);
    // Bright near the light and falling off quickly, as a lamp's light does; the window
    // takes it to nothing at the range, so past it a surface is exactly as it is unlit.
    float x = dist / position.w;
    float window = clamp(1.0 - x * x, 0.0, 1.0);
    float fade = window * window / (1.0 + 25.0 * x * x);
    float cone = direction.w;
    if (cone > -1.5) fade *= smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, direction.xyz));
    return fade;
}
)";

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef INSTANCED
// One per instance: the objects that share a mesh and a material go in one draw.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
#define uModel aModel
#define uNormalMatrix aNormalMatrix
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
#ifdef TEXTURE
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;  // in the shadow map (its projection is flat: exact between vertices)
#endif
#ifdef VERTEX_LIGHTS
// The lights past the per-pixel ones: their diffuse light at the vertices, smooth between.
const int kMaxVertexLights = 4;
uniform int uVertexLightCount;
uniform vec4 uVertexLightPosition[kMaxVertexLights];
uniform vec4 uVertexLightDirection[kMaxVertexLights];
uniform vec3 uVertexLightColor[kMaxVertexLights];
out vec3 vVertexLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#ifdef TEXTURE
    vUv = aUv;
#endif
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef VERTEX_LIGHTS
    vec3 n = normalize(vNormal);
    vVertexLight = vec3(0.0);
    for (int i = 0; i < uVertexLightCount; ++i) {
        vec3 l;
        float fade = Reach(uVertexLightPosition[i], uVertexLightDirection[i], vWorld, l);
        vVertexLight += uVertexLightColor[i] * (max(dot(n, l), 0.0) * fade);
    }
#endif
    gl_Position = uViewProjection * world;
}
)";

// Built once per variant with some of SHADOWS (and SOFT_SHADOWS), LIGHTS (with LIGHT_COUNT),
// VERTEX_LIGHTS, CONTACT_SHADOWS, REFLECTION, TRANSPARENT, FLAT_NORMALS, TEXTURE, GLOSS and
// INSTANCED defined (after the version line, in both stages): what a variant lacks costs nothing,
// which matters on software renderers, where a branch runs both ways.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
#ifdef TEXTURE
in vec2 vUv;
#endif
out vec4 oColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uGloss;
uniform float uClearCoat;  // lacquer over the surface: it shines even where the finish is flat
uniform vec3 uEmission;    // the light a lamp's glass gives off itself
uniform vec3 uCameraPosition;

uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;

#ifdef LIGHTS
// LIGHT_COUNT of them, defined with the variant: a loop of a fixed count unrolls.
uniform vec4 uLightPosition[LIGHT_COUNT];   // xyz, range
uniform vec4 uLightDirection[LIGHT_COUNT];  // xyz, cosine of half the cone (-2: all round)
uniform vec3 uLightColor[LIGHT_COUNT];
#endif

#ifdef VERTEX_LIGHTS
in vec3 vVertexLight;
#endif

#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;

float Shadow(float bias) {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    float o = 0.75 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z - bias));
    return lit * 0.25;
#else
    return texture(uShadowMap, vec3(p.xy, p.z - bias));  // filtered over 2 x 2 texels
#endif
}
#endif

#ifdef CONTACT_SHADOWS
// The soft shade under a body standing on the ground: its underside's middle (xyz) and the
// depth below it where the shade has gone (w); its footprint's half length (xy, the x and z
// of it) and half width (zw).
const int kMaxContacts = 4;
uniform int uContactCount;
uniform vec4 uContactCenter[kMaxContacts];
uniform vec4 uContactAxes[kMaxContacts];

// How much of the sky and the sun the bodies above leave to a surface facing up.
float Contact(vec3 p, vec3 n) {
    float open = 1.0;
    for (int i = 0; i < uContactCount; ++i) {
        vec2 d = p.xz - uContactCenter[i].xz;
        vec2 a = uContactAxes[i].xy, b = uContactAxes[i].zw;
        vec2 uv = vec2(dot(d, a) / max(dot(a, a), 1e-6), dot(d, b) / max(dot(b, b), 1e-6));
        float edge = length(max(abs(uv) - 0.55, 0.0)) / 0.65;
        float below = uContactCenter[i].y - p.y;
        float near = clamp(1.0 - below / uContactCenter[i].w, 0.0, 1.0) * step(-0.02, below);
        open *= 1.0 - 0.75 * (1.0 - smoothstep(0.0, 1.0, edge)) * near * clamp(n.y, 0.0, 1.0);
    }
    return open;
}
#endif

#ifdef REFLECTION
uniform sampler2D uReflectionTex;
uniform float uReflectivity;
uniform vec4 uViewport;  // the camera's pixels: x, y, width, height
#endif

vec3 Sky(vec3 d) {
    float t = d.y;
    if (t >= 0.0) return mix(uSkyHorizon, uSkyTop, sqrt(t));
    return mix(uSkyHorizon, uGround, clamp(-t * 4.0, 0.0, 1.0));
}

void main() {
    vec3 v = normalize(uCameraPosition - vWorld);
#ifdef FLAT_NORMALS
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, v) < 0.0) n = -n;  // the face's side that is seen
#else
    vec3 n = normalize(vNormal);
#endif
#ifdef TEXTURE
    vec4 albedo = uColor * texture(uMainTex, vUv);
#else
    vec4 albedo = uColor;
#endif
#ifdef GLOSS
    float gloss = clamp(max(uGloss, uClearCoat), 0.0, 1.0);
    float shininess = exp2(4.0 + gloss * 7.0);
    float norm = (shininess + 8.0) / 25.0;
#endif

    vec3 toSun = -uSunDirection;
    float sunFacing = dot(n, toSun);
    float ndl = max(sunFacing, 0.0);
    float shadow = 1.0;
#ifdef SHADOWS
    shadow = Shadow(0.0015 + 0.003 * (1.0 - clamp(sunFacing, 0.0, 1.0)));
#endif

    vec3 ambient = mix(uGround * 0.6, uSkyTop, n.y * 0.5 + 0.5) * 0.55 + uSkyHorizon * 0.15;
#ifdef CONTACT_SHADOWS
    float contact = Contact(vWorld, n);
    ambient *= contact;
#ifndef SHADOWS
    shadow = min(shadow, contact);  // without a shadow map the shade stands in for the sun's
#endif
#endif
    vec3 diffuse = ambient + uSunColor * (ndl * shadow);
#ifdef VERTEX_LIGHTS
    diffuse += vVertexLight;
#endif
#ifdef GLOSS
    vec3 h = normalize(toSun + v);
    vec3 specular = uSunColor * (pow(max(dot(n, h), 0.0), shininess) * norm * ndl * shadow);
#else
    vec3 specular = vec3(0.0);  // a matte surface has no highlight
#endif

#ifdef LIGHTS
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 l;
        float fade = Reach(uLightPosition[i], uLightDirection[i], vWorld, l);
        float facing = max(dot(n, l), 0.0);
        diffuse += uLightColor[i] * facing * fade;
#ifdef GLOSS
        specular += uLightColor[i] * (pow(max(dot(n, normalize(l + v)), 0.0), shininess) * norm *
                                      facing * fade);
#endif
    }
#endif

#ifdef GLOSS
    // Paint's lacquer and glass mirror a twenty-fifth of what faces them and more at a slant;
    // the sun and the lamps are mirrored by that share as the sky is, else a window would
    // show the sun as a white blob where it shows the sky faintly.
    float rim = 1.0 - max(dot(n, v), 0.0);
    float rim2 = rim * rim;
    float reflectance = 0.04 + 0.96 * rim2 * rim2 * rim;
    vec3 coat = Sky(reflect(-v, n)) * gloss;
    vec3 shine = (specular * (0.1 + 0.9 * gloss) + coat) * reflectance;
#else
    vec3 shine = specular;
#endif

#ifdef TRANSPARENT
    // Premultiplied: a clear glass still shows its highlights and the sky in it.
    oColor = vec4(albedo.rgb * diffuse * albedo.a + shine + uEmission, albedo.a);
#else
    vec3 color = albedo.rgb * diffuse + shine + uEmission;
#ifdef REFLECTION
    vec2 screen = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    color = mix(color, texture(uReflectionTex, screen).rgb, uReflectivity);
#endif
    oColor = vec4(color, 1.0);
#endif
}
)";

// Expects the sun's view-projection already multiplied by each object's model matrix. Position
// stays at location 0 and the matrix fills locations 3 to 6, the same slots as in the instanced
// lit vertex stage.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModelViewProjection;  // one per instance: each caster of a mesh
void main() { gl_Position = aModelViewProjection * vec4(aPosition, 1.0); }
)";

// Writes no colour because the shadow map's framebuffer has no colour buffer; the rasterizer
// stores the depth by itself.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Makes one triangle from gl_VertexID alone: vertices 0, 1 and 2 land at (-1, -1), (3, -1) and
// (-1, 3), which covers the whole screen without a seam. It needs a draw of three vertices but no
// vertex buffer. With z equal to w the depth comes out as exactly 1, so a strict less-than depth
// test against a buffer cleared to 1 would reject the sky.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
// The points of the far and near planes behind the corner, homogeneous: they vary
// linearly over the screen, so each pixel finds its own exactly after the divide.
out vec4 vFar;
out vec4 vNear;
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

// The direction runs from the pixel's near point to its far point, so it needs no camera position
// and works for perspective and orthographic views alike. The square root makes the colour change
// fastest at the horizon: at d.y = 0.25 it is already halfway to the top colour, while below, at
// -0.25, it is fully the ground's. The sun's disc fades in between cosines 0.9993 and 0.9997,
// about 2.1 to 1.4 degrees from its centre, and the twelfth power of the cosine adds a wide faint
// glow.
const char* const kSkyFragment = R"(#version 330 core
in vec4 vFar;
in vec4 vNear;
out vec4 oColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
void main() {
    vec3 d = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    vec3 c;
    if (d.y >= 0.0)
        c = mix(uSkyHorizon, uSkyTop, sqrt(d.y));
    else
        c = mix(uSkyHorizon, uGround, clamp(-d.y * 4.0, 0.0, 1.0));
    float sun = max(dot(d, -uSunDirection), 0.0);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
    c += uSunColor * (smoothstep(0.9993, 0.9997, sun) * 4.0 + s8 * s4 * 0.15);
    oColor = vec4(c, 1.0);
}
)";

// Takes positions already in world space, since there is no model matrix. Colour is at location 1
// and texture coordinates at 2, the reverse of the UI's layout, so the two vertex formats can't be
// exchanged.
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kEffectFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTex;
uniform bool uRound;  // a soft round sprite where there is no texture
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    if (uRound) c.a *= 1.0 - smoothstep(0.35, 1.0, length(vUv * 2.0 - 1.0));
    oColor = vec4(c.rgb * c.a, c.a);
}
)";

// The attribute locations follow the pointers set in the UiRenderer constructor, and uProjection
// comes from UiRenderer::Render, which puts y = 0 at the top. A change of layout has to be made in
// both places.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The result is not premultiplied, unlike the effect shader's; UiRenderer::Render multiplies by
// alpha in its blend function instead.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTex;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

}  // namespace engine::shaders
