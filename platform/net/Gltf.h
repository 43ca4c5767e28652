#pragma once
// tinygltf as the engine builds it: no file system, no image codecs of its own (bundles
// decode their embedded images themselves) and no external images. Every file that
// includes tiny_gltf.h does so through this header, so all of them see one library.
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
