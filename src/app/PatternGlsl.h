// The procedural texture patterns, shared by the scene and UI shaders: a texture asset is a
// colour, or a pattern of two colours repeated `scale` times per metre of a surface in the world
// (and across the shorter side of a sprite).
#pragma once

#include <string>
#include <string_view>

namespace wf {

inline constexpr int kPatternCount = 5;

// The shader's pattern codes.
inline int PatternCode(std::string_view pattern) {
    if (pattern == "stripes") return 1;
    if (pattern == "checks") return 2;
    if (pattern == "dots") return 3;
    if (pattern == "gradient") return 4;
    return 0;  // solid, and anything unknown
}

// GLSL: vec4 Pattern(vec4 c1, vec4 c2, float scale, vec2 squareUv, vec2 faceUv), for the
// pattern the PATTERN macro names. Each pattern is its own program: a software renderer pays
// for every branch a shader has, taken or not.
// squareUv is in metres (or sprite short sides), so cells stay square on a stretched face;
// faceUv is 0..1 across the face (for gradients). Edges are smoothed by the screen footprint,
// so far surfaces blend instead of shimmering.
inline constexpr const char* kPatternGlsl = R"(
float SquareWave(float x) {
    float w = clamp(fwidth(x) * 1.5, 1e-4, 1.0);
    float tri = abs(fract(x) - 0.5) * 2.0;
    return mix(smoothstep(0.5 - w, 0.5 + w, tri), 0.5, clamp(w * 2.0 - 1.0, 0.0, 1.0));
}
vec4 Pattern(vec4 c1, vec4 c2, float scale, vec2 squareUv, vec2 faceUv) {
    vec2 p = squareUv * scale;
#if PATTERN == 1
    return mix(c1, c2, SquareWave(p.x));
#elif PATTERN == 2
    float a = SquareWave(p.x), b = SquareWave(p.y);
    return mix(c1, c2, a * b + (1.0 - a) * (1.0 - b));
#elif PATTERN == 3
    float w = clamp(length(fwidth(p)), 1e-4, 1.0);
    float d = length(fract(p) - 0.5);
    float dot = 1.0 - smoothstep(0.3 - w, 0.3 + w, d);
    return mix(c1, c2, mix(dot, 0.28, clamp(w * 2.0 - 1.0, 0.0, 1.0)));
#elif PATTERN == 4
    return mix(c1, c2, clamp(faceUv.y, 0.0, 1.0));
#else
    return c1;
#endif
}
)";

// "#version 330 core" and the macros a variant is built with, to start a shader source.
inline std::string ShaderHeader(std::initializer_list<std::pair<const char*, int>> defines) {
    std::string s = "#version 330 core\n";
    for (const auto& [name, value] : defines)
        s += "#define " + std::string(name) + " " + std::to_string(value) + "\n";
    return s;
}

}  // namespace wf
