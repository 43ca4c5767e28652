/*
 * Runs the two bundle subcommands and turns their outcome into an exit code: 0 for success, 1 for
 * work that failed, 2 for wrong arguments, which also prints the usage. Export builds a car
 * through the caller's CarExporter, packs it with BundleWriter and writes the file. Serve runs a
 * BundleServer until SIGINT or SIGTERM arrives.
 */
#include "app/BundleTool.h"

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <ostream>

#include "app/BundleServer.h"
#include "content/cars/CarLibrary.h"
#include "platform/core/Engine.h"
#include "platform/net/BundleWriter.h"
#include "platform/storage/AtomicFile.h"

namespace {

constexpr const char* kUsage =
    "usage: crumple bundle export <car index> FILE.glb|DIR\n"
    "       crumple bundle serve DIR [--port N]\n";

// The whole text must be a number, so "80x" fails because parsing stops before the end. A number
// outside low..high has already been stored in `out` when this returns false.
bool parseInt(const std::string& text, int low, int high, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

int exportCar(const std::vector<std::string>& args, const CarExporter& cars, std::ostream& out,
              std::ostream& err) {
    int index = 0;
    if (args.size() != 3 || !parseInt(args[1], 0, 1 << 20, index)) {
        err << kUsage;
        return 2;
    }
    // The exporter builds in the current engine, so one is created first; declared before `car`,
    // it is also destroyed after the Ref that `car` holds.
    engine::Engine engine;
    const std::optional<ExportableCar> car = cars(index);
    if (!car) {
        err << "crumple bundle export: there is no car " << index << "\n";
        return 1;
    }
    engine::BundleWriter writer;
    writer.templates = {{car->name, car->root}};
    writer.paint = car->paint;
    std::string error;
    const auto bytes = writer.Write(&error);
    // Into a folder, the file is named after the car, as the catalogue's URLs name it.
    std::error_code ec;
    std::filesystem::path file = args[2];
    if (std::filesystem::is_directory(file, ec)) file /= car->name + ".glb";
    // The short circuit keeps *bytes from being read when Write gave none, and leaves `error` with
    // the reason of the step that failed.
    if (!bytes || !engine::WriteFileAtomic(file, *bytes, &error)) {
        err << "crumple bundle export: " << error << "\n";
        return 1;
    }
    out << "wrote " << file.string() << " (" << bytes->size() << " bytes): " << car->name
        << ".prefab\n";
    return 0;
}

int serve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int port = 8080;
    // The condition itself stores the port, so the body is empty. "--port 70000" fails the range,
    // still has four words and so ends in the usage below.
    if (args.size() == 4 && args[2] == "--port" && parseInt(args[3], 0, 65535, port)) {
    } else if (args.size() != 2) {
        err << kUsage;
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(args[1], ec)) {
        err << "crumple bundle serve: " << args[1] << " is not a folder\n";
        return 1;
    }
    // Interrupts wait for the main thread, which stops the server; the server's threads,
    // started after this, never take them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    BundleServer server(args[1]);
    // Set before Start, which installs the logger only when there is one. std::endl flushes, so a
    // line shows while the server goes on running.
    server.log = [&out](const std::string& line) { out << line << std::endl; };
    std::string error;
    port = server.Start(port, &error);
    if (port < 0) {
        err << "crumple bundle serve: " << error << "\n";
        return 1;
    }
    out << "serving " << args[1] << " on http://127.0.0.1:" << port << "/ (interrupt to stop)"
        << std::endl;
    int signal = 0;
    // The signals are blocked, so one that arrived during the start is still pending and is taken
    // here at once.
    sigwait(&stop, &signal);
    server.Stop();
    return 0;
}

}  // namespace

std::optional<ExportableCar> BuiltInCar(int carIndex) {
    // The index is checked before BuildCar; export lets numbers up to 1048576 through and relies
    // on this nullopt for the rest.
    if (carIndex < 0 || carIndex >= content::CarLibrary::kCarCount) return std::nullopt;
    content::CarParts car =
        content::CarLibrary::Current().BuildCar(carIndex, nullptr, {.asTemplate = true});
    return ExportableCar{car.assets->name, car.root, car.assets->ColorAutoMat};
}

int RunBundleTool(const std::vector<std::string>& args, const CarExporter& cars, std::ostream& out,
                  std::ostream& err) {
    if (!args.empty() && args[0] == "export") return exportCar(args, cars, out, err);
    if (!args.empty() && args[0] == "serve") return serve(args, out, err);
    err << kUsage;
    return 2;
}
