// The one place that includes OpenGL. Entry points come straight from libGL (3.3 core is all
// we use), so there is no loader.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace wf::gl {

// A linked program from vertex and fragment source; 0 with *error on a compile or link error.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error);

}  // namespace wf::gl
