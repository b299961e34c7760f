// What the last frame cost the renderer, for the debug overlay and benchmarks.
#pragma once

namespace eng {

struct RenderStats {
    int draw_calls = 0;
    int mesh_instances = 0;    // opaque and transparent objects drawn
    int culled_instances = 0;  // left out as outside the view
    int triangles = 0;         // of the meshes drawn
    int particles = 0;
    int ui_vertices = 0;
};

}  // namespace eng
