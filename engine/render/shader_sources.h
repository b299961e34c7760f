// GLSL bodies of the renderer's programs (after ShaderProgram::prefix). Kept to the common
// subset of GLSL 330 core and GLSL ES 300: explicit attribute locations, no uniform blocks.
#pragma once

namespace eng::shader_sources {

extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
// Lit meshes, instanced; "#define WATER" moves the surface in waves.
extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
// 3D text: world positions, glyph atlas coverage.
extern const char* const GLYPH_VERTEX;
extern const char* const GLYPH_FRAGMENT;
extern const char* const LINE_VERTEX;
extern const char* const LINE_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace eng::shader_sources
