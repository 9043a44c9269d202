#pragma once
// The graphics API the front end draws with: OpenGL 3.3 core on the desktop, used so that the same calls
// and shaders also run on OpenGL ES 3.0 (phones, later). The desktop's GL library exports every entry
// point, so functions are linked directly instead of loaded at run time.
#if defined(GRIM_GLES)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace grim::gl {

// The first lines of every shader: the language version (and, on ES, the default precision).
const char* shaderPreamble();

} // namespace grim::gl
