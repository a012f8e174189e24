#pragma once
// OpenGL 3.3 core through GLEW: the one place the renderer includes it from.
#include <GL/glew.h>
