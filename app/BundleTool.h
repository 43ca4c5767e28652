#pragma once
// "crumple bundle ...": writing built-in cars as bundles and serving a folder of bundles.
//   export <car index> FILE.glb   writes built-in car <car index> as a bundle (into a
//                                 folder: as <car name>.glb there)
//   serve DIR [--port N]          serves DIR on http://127.0.0.1:N/ (default 8080) until
//                                 interrupted
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/graphics/Material.h"

namespace engine {
class SceneObject;
}

// A built-in car as a bundle holds it: its name there (the template is "<name>.prefab"),
// its template tree and its body paint (written as "ColorAuto").
struct ExportableCar {
    std::string name;
    engine::Ref<engine::SceneObject> root;
    std::shared_ptr<engine::Material> paint;
};

// Builds car `carIndex` as a template in the current engine; nullopt when there is no such
// car.
using CarExporter = std::function<std::optional<ExportableCar>(int carIndex)>;

// The game's own cars (content::CarLibrary), each a template named as the catalogue names
// it, with its body paint.
std::optional<ExportableCar> BuiltInCar(int carIndex);

// args: the words after "bundle"; `cars` gives the cars export can write (BuiltInCar in the
// game). Output on out, one line per error on err; the exit code.
int RunBundleTool(const std::vector<std::string>& args, const CarExporter& cars, std::ostream& out,
                  std::ostream& err);
