/*
 * Holds the GLSL text of the renderer's programs as vertex and fragment pairs; each fragment input
 * needs a matching vertex output, so WATER has to be defined for both mesh bodies together.
 * Attribute locations are fixed in the text and must agree with the vertex layouts set up for
 * drawing. The sky takes no attributes and finds its corners from gl_VertexID: on a grid 4 cells
 * wide, vertex 31 is corner 1 of cell 5, so column 2, row 1. SkyGrid::ray_height repeats the sky's
 * ray maths on the CPU to leave rows out, so the two must change together.
 */
#include "engine/render/shader_sources.h"

namespace eng::shader_sources {

// The sky is a coarse grid over the screen whose colour is worked out per vertex by the height
// of the view ray: on a software rasteriser per-pixel maths is what a frame pays for.
const char* const SKY_VERTEX = R"(
uniform mat4 u_inverse_view_projection;
uniform vec3 u_eye;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform ivec2 u_grid;
uniform vec2 u_fade;
out vec3 v_color;
void main() {
    int quad = gl_VertexID / 6;
    int corner = gl_VertexID - quad * 6;
    // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 cell = vec2(float(quad - (quad / u_grid.x) * u_grid.x + cx), float(quad / u_grid.x + cy));
    vec2 ndc = cell / vec2(u_grid) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_projection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - u_eye);
    v_color = mix(u_sky_horizon, u_sky_top, smoothstep(u_fade.x, u_fade.y, dir.y));
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// The colour is blended between grid corners, so the gradient is only as fine as the grid. The
// vertices sit at NDC depth 0, the middle of the depth range and not its far end: sky that wrote
// depth would hide meshes beyond that.
const char* const SKY_FRAGMENT = R"(
in vec3 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color, 1.0);
}
)";

// Light and fog are worked out per vertex; the low-poly meshes are faceted, so a face's light
// is the same either way. The fragment keeps only the fog clamp (large faces cross the fog's
// near edge) and, on water, two travelling ripples.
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
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 v_color;
out float v_fog;
#ifdef WATER
out vec2 v_surface;
#endif
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
#ifdef WATER
    // A gentle swell in world units, so a scaled plane keeps the same waves; its slope tilts
    // the normal so the light rolls over the crests.
    float a = world.x * 0.45 + world.z * 0.1885 + u_time * 1.4;
    world.y += 0.08 * sin(a);
    vec2 slope = vec2(0.45, 0.1885) * (0.08 * cos(a)) * 4.0;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 to_eye = normalize(u_eye - world.xyz);
    float lambert = max(dot(n, -u_light_direction), 0.0);
    // Deep colour near the boat, paler and more reflective towards the horizon.
    float fresnel = pow(1.0 - clamp(dot(n, to_eye), 0.0, 1.0), 3.0);
    vec3 deep = i_color.rgb * 0.85;
    vec3 shallow = mix(i_color.rgb, vec3(0.75, 0.95, 1.0), 0.45);
    vec3 lit = mix(deep, shallow, clamp(lambert * 1.2 - 0.1, 0.0, 1.0));
    lit *= u_ambient + u_light_color * 0.55;
    lit = mix(lit, u_fog_color, fresnel * 0.6);
    vec3 h = normalize(to_eye - u_light_direction);
    lit += u_light_color * pow(max(dot(n, h), 0.0), 24.0) * 0.35;
    v_surface = world.xz;
#else
    vec3 normal = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
    vec3 lit = i_color.rgb * (u_ambient + u_light_color * max(dot(normal, -u_light_direction), 0.0));
#endif
    v_color = vec4(lit, i_color.a);
    v_fog = (length(world.xyz - u_eye) - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001);
    gl_Position = u_view_projection * world;
}
)";

// v_fog arrives unclamped, below 0 before the fog starts, because clamping at the vertices would
// bend the blend: between -0.2 and 1.0, a quarter of the way along is 0.1, but from a clamped 0 it
// would be 0.25. In wave(), 0.159 is 1 / (2 pi), so p = pi / 2 gives u = 0.5 and the peak, 1. Over
// 200 units of z the roller turns 35 times and the chop 10; a new wavenumber has to keep such
// whole counts. Fog is mixed in after ripples and foam, so both fade out with distance.
const char* const MESH_FRAGMENT = R"(
in vec4 v_color;
in float v_fog;
#ifdef WATER
in vec2 v_surface;
uniform float u_time;
#endif
uniform vec3 u_fog_color;
out vec4 o_color;
#ifdef WATER
// sin(p) as a pair of parabolas, within 0.06 of it: it runs for every water pixel, and on a
// software rasteriser a true sine there costs a tenth of the frame.
float wave(float p) {
    float u = fract(p * 0.15915494 + 0.5) * 2.0 - 1.0;
    return 4.0 * u * (1.0 - abs(u));
}
#endif
void main() {
    vec3 lit = v_color.rgb;
#ifdef WATER
    // Rollers against the course, crossed by a slow chop, so the water streams past a moving
    // boat. Their wavenumbers along z are whole multiples of 2 pi / 200, so the course shifting
    // back by a piece does not make them jump.
    float roller = wave(v_surface.y * 1.0996 + u_time * 2.6);
    float chop = wave(v_surface.x * 0.5 + v_surface.y * 0.3142 - u_time * 0.8);
    lit *= 0.95 + 0.08 * roller;
    // Foam caps where both crest together.
    lit = mix(lit, vec3(0.95, 0.99, 1.0), smoothstep(0.82, 0.98, roller * chop) * 0.45);
#endif
    o_color = vec4(mix(lit, u_fog_color, clamp(v_fog, 0.0, 1.0)), v_color.a);
}
)";

// Positions are already in world space, with no model matrix, so particles of one system can share
// a draw. a_corner only carries the place within the quad to the fragment.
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

// Cuts a soft disc out of the quad: full alpha up to 0.55 from the centre, half at 0.775, nothing
// from 1.0 outwards. Discarding the rest keeps the quad's corners out of the depth buffer as well
// as the colour. The colour is not multiplied by alpha, so it suits ordinary source-alpha
// blending.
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

// Text quads also come in world space, and each vertex has its own colour, so labels of different
// colours can share a draw.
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

// Coverage is read from alpha, so the texture has to deliver it there; a plain one-channel texture
// reads alpha as 1 and would fill whole quads. With 8-bit coverage the cut drops values up to 2
// (0.008) and keeps 3 (0.012), so empty texels touch neither colour nor depth.
const char* const GLYPH_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
    float coverage = texture(u_font, v_uv).a;
    if (coverage <= 0.01) discard;
    o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

// World-space end points with a colour each; light and fog play no part.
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

// Alpha passes through, so whether lines look translucent depends on the blend state.
const char* const LINE_FRAGMENT = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Maps positions with the origin at the top left and y downwards to NDC: on an 800 by 600 screen
// (400, 150) becomes (0, 0.5). u_screen_size must be in the units of a_position and not zero.
// Everything lands at depth 0, so draw order decides what is on top. a_textured should be the same
// at all corners of a quad, 0 or 1, or the texture would fade across it.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_textured;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
out float v_textured;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_textured = a_textured;
    vec2 ndc = vec2(a_position.x / u_screen_size.x * 2.0 - 1.0,
                    1.0 - a_position.y / u_screen_size.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// One lookup for sprites and text alike (the glyph atlas reads as white with coverage alpha);
// untextured quads in a batch blend the lookup away.
const char* const UI_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_textured;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = mix(vec4(1.0), texture(u_texture, v_uv), v_textured) * v_color;
}
)";

}  // namespace eng::shader_sources
