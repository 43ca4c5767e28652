#include "platform/window/Shaders.h"

namespace engine::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 oColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uGloss;
uniform bool uHasNormals;
uniform bool uTransparent;
uniform vec3 uCameraPosition;

uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;

const int kMaxLights = 8;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, range
uniform vec4 uLightDirection[kMaxLights];  // xyz, cosine of half the cone (-2: all round)
uniform vec3 uLightColor[kMaxLights];

uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;

uniform bool uReflects;
uniform sampler2D uReflectionTex;
uniform float uReflectivity;
uniform vec4 uViewport;  // the camera's pixels: x, y, width, height

vec3 Sky(vec3 d) {
    float t = d.y;
    if (t >= 0.0) return mix(uSkyHorizon, uSkyTop, sqrt(t));
    return mix(uSkyHorizon, uGround, clamp(-t * 4.0, 0.0, 1.0));
}

float Shadow(vec3 world, float bias) {
    vec4 s = uShadowMatrix * vec4(world, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2((i & 1) == 0 ? -0.5 : 0.5, (i & 2) == 0 ? -0.5 : 0.5) * 1.5 * uShadowTexel;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
    }
    return lit * 0.25;
}

void main() {
    vec3 n = uHasNormals ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec4 albedo = uColor * texture(uMainTex, vUv);
    vec3 v = normalize(uCameraPosition - vWorld);
    float gloss = clamp(uGloss, 0.0, 1.0);
    float shininess = exp2(4.0 + gloss * 7.0);
    float norm = (shininess + 8.0) / 25.0;

    vec3 toSun = -uSunDirection;
    float sunFacing = dot(n, toSun);
    float ndl = max(sunFacing, 0.0);
    float shadow = 1.0;
    if (uShadows && ndl > 0.0)
        shadow = Shadow(vWorld, 0.0015 + 0.003 * (1.0 - clamp(sunFacing, 0.0, 1.0)));

    vec3 ambient = mix(uGround * 0.6, uSkyTop, n.y * 0.5 + 0.5) * 0.55 + uSkyHorizon * 0.15;
    vec3 diffuse = ambient + uSunColor * ndl * shadow;
    vec3 h = normalize(toSun + v);
    vec3 specular = uSunColor * pow(max(dot(n, h), 0.0), shininess) * norm * ndl * shadow;

    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float fade = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
        fade *= fade;
        float cone = uLightDirection[i].w;
        if (cone > -1.5) fade *= smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, uLightDirection[i].xyz));
        float facing = max(dot(n, l), 0.0);
        diffuse += uLightColor[i] * facing * fade;
        specular += uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * norm *
                    facing * fade;
    }

    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 coat = Sky(reflect(-v, n)) * (0.04 + 0.96 * fresnel) * gloss;
    vec3 shine = specular * (0.1 + 0.9 * gloss) + coat;

    if (uTransparent) {
        // Premultiplied: a clear glass still shows its highlights and the sky in it.
        oColor = vec4(albedo.rgb * diffuse * albedo.a + shine, albedo.a);
        return;
    }
    vec3 color = albedo.rgb * diffuse + shine;
    if (uReflects) {
        vec2 screen = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
        color = mix(color, texture(uReflectionTex, screen).rgb, uReflectivity);
    }
    oColor = vec4(color, 1.0);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 oColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 c;
    if (d.y >= 0.0)
        c = mix(uSkyHorizon, uSkyTop, sqrt(d.y));
    else
        c = mix(uSkyHorizon, uGround, clamp(-d.y * 4.0, 0.0, 1.0));
    float sun = max(dot(d, -uSunDirection), 0.0);
    c += uSunColor * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
    oColor = vec4(c, 1.0);
}
)";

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

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uTex;
void main() { oColor = vColor * texture(uTex, vUv); }
)";

}  // namespace engine::shaders
