// The one compiled copy of tinygltf. Its file writers are compiled in (they need
// <fstream>) but never called: bundles are written to memory and read from memory.
#include <fstream>
#define TINYGLTF_IMPLEMENTATION
#include "platform/net/Gltf.h"
