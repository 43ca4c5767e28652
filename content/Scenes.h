#pragma once
// The built-in game: registers a builder for every scene by build index.

namespace content {

void RegisterScenes();

}  // namespace content
