// The web build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose entry points emscripten
// links directly, so the renderer's GL calls compile unchanged.
#pragma once

#include <GLES3/gl3.h>
