#include "engine/render/shader_sources.h"

namespace eng::shader_sources {

// A full-screen triangle; each pixel looks up the sky by the height of its view ray.
const char* const SKY_VERTEX = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec3 u_eye;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
out vec4 o_color;
void main() {
    vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - u_eye);
    float t = smoothstep(-0.05, 0.6, dir.y);
    o_color = vec4(mix(u_sky_horizon, u_sky_top, t), 1.0);
}
)";

const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform float u_time;
out vec3 v_normal;
out vec4 v_color;
out float v_distance;
#ifdef WATER
out vec3 v_world;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
#ifdef WATER
    // A gentle swell in world units, so a scaled plane keeps the same waves; the ripples
    // that read as motion are shaded per pixel below.
    float a = world.x * 0.45 + world.z * 0.1885 + u_time * 1.4;
    world.y += 0.08 * sin(a);
    v_world = world.xyz;
#endif
    v_normal = normal;
    v_color = i_color;
    v_distance = length(world.xyz - u_eye);
    gl_Position = u_view_projection * world;
}
)";

const char* const MESH_FRAGMENT = R"(
in vec3 v_normal;
in vec4 v_color;
in float v_distance;
#ifdef WATER
in vec3 v_world;
uniform float u_time;
uniform vec3 u_eye;
#endif
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;
#ifdef WATER
// Slope of one travelling ripple: direction, wavelength factor, speed, height.
vec2 ripple(vec2 p, vec2 dir, float k, float speed, float h) {
    float phase = dot(p, dir) * k + u_time * speed;
    return dir * (h * k * cos(phase));
}
#endif
void main() {
#ifdef WATER
    // Ripples travel against the course so the water streams past a moving boat. Their
    // wavelengths along z divide 200 units, so the course shifting back does not jump them.
    vec2 p = v_world.xz;
    vec2 slope = ripple(p, vec2(0.0, 1.0), 1.0996, 2.6, 0.10)
               + ripple(p, normalize(vec2(0.7, 0.7)), 1.6883, 3.1, 0.06)
               + ripple(p, normalize(vec2(-0.8, 0.6)), 2.3038, 3.7, 0.05)
               + ripple(p, normalize(vec2(0.2, -1.0)), 0.6085, 1.2, 0.12);
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 to_eye = normalize(u_eye - v_world);
    float lambert = max(dot(n, -u_light_direction), 0.0);
    // Deep colour near the boat, paler and more reflective towards the horizon.
    float facing = clamp(dot(n, to_eye), 0.0, 1.0);
    float fresnel = pow(1.0 - facing, 3.0);
    vec3 deep = v_color.rgb * 0.85;
    vec3 shallow = mix(v_color.rgb, vec3(0.75, 0.95, 1.0), 0.45);
    vec3 base = mix(deep, shallow, clamp(lambert * 1.2 - 0.1, 0.0, 1.0));
    vec3 lit = base * (u_ambient + u_light_color * 0.55);
    lit = mix(lit, u_fog_color, fresnel * 0.6);
    vec3 h = normalize(to_eye - u_light_direction);
    lit += u_light_color * pow(max(dot(n, h), 0.0), 60.0) * 0.8;
    // Foam caps on the ridges of the biggest ripples.
    float crest = sin(p.y * 1.0996 + u_time * 2.6) * sin(p.x * 0.5 + p.y * 0.3142 - u_time * 0.8);
    lit = mix(lit, vec3(0.95, 0.99, 1.0), smoothstep(0.82, 0.98, crest) * 0.45);
#else
    vec3 n = normalize(v_normal);
    float lambert = max(dot(n, -u_light_direction), 0.0);
    vec3 lit = v_color.rgb * (u_ambient + u_light_color * lambert);
#endif
    float fog = clamp((v_distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001),
                      0.0, 1.0);
    o_color = vec4(mix(lit, u_fog_color, fog), v_color.a);
}
)";

const char* const PARTICLE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const PARTICLE_FRAGMENT = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float edge = 1.0 - smoothstep(0.55, 1.0, length(v_corner));
    if (edge <= 0.0) discard;
    o_color = vec4(v_color.rgb, v_color.a * edge);
}
)";

const char* const GLYPH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const GLYPH_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
    float coverage = texture(u_font, v_uv).r;
    if (coverage <= 0.01) discard;
    o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

const char* const LINE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* const LINE_FRAGMENT = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
out float v_mode;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_mode = a_mode;
    vec2 ndc = vec2(a_position.x / u_screen_size.x * 2.0 - 1.0,
                    1.0 - a_position.y / u_screen_size.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Mode 0 samples the sprite, 1 the glyph atlas's coverage, 2 is colour alone.
const char* const UI_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_mode;
uniform sampler2D u_sprite;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
    if (v_mode < 0.5) {
        o_color = texture(u_sprite, v_uv) * v_color;
    } else if (v_mode < 1.5) {
        o_color = vec4(v_color.rgb, v_color.a * texture(u_font, v_uv).r);
    } else {
        o_color = v_color;
    }
}
)";

}  // namespace eng::shader_sources
