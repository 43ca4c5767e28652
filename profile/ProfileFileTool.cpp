/*
 * Turns the words of one command into a show, write or new action and an exit code. Showing goes
 * from file bytes through PlayerDataCodec to JSON; writing goes the other way, from JSON text or a
 * first-start record into Save, the one place that touches the disk. Failures inside an action end
 * in Refuse, so they share one message form and code 1.
 */
#include "profile/ProfileFileTool.h"

#include <filesystem>
#include <istream>
#include <iterator>
#include <ostream>

#include "platform/storage/AtomicFile.h"
#include "profile/PlayerDataCodec.h"
#include "profile/PlayerDataJson.h"

namespace {

constexpr const char* kUsage = "usage: crumple profile show [FILE] | write FILE | new FILE";

int Refuse(std::ostream& err, const std::string& command, const std::string& file,
           const std::string& why) {
    err << "crumple profile " << command << ": " << file << ": " << why << "\n";
    return 1;
}

int Save(const PlayerData_Storage& record, const std::string& command, const std::string& file,
         std::ostream& err) {
    // The encoded bytes are decoded again before the file is opened, so a record that encodes but
    // would be refused on loading leaves an existing file as it was.
    std::vector<uint8_t> bytes = PlayerDataCodec::Encode(record);
    // Only a file that the game will read back is written.
    PlayerDataResult check = PlayerDataCodec::Decode(bytes);
    if (!check)
        return Refuse(err, command, file, "the game could not read it back: " + check.error);
    std::string why;
    if (!engine::WriteFileAtomic(file, bytes, &why)) return Refuse(err, command, file, why);
    return 0;
}

int Show(const std::string& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // The size is checked first so that an oversized file is never loaded into memory. When the
    // size cannot be had, ReadFile is left to fail and give the reason.
    if (!ec && size > PlayerDataCodec::kMaxFileBytes)
        return Refuse(err, "show", file,
                      "the file is " + std::to_string(size) + " bytes, more than any save file");
    std::string why;
    auto bytes = engine::ReadFile(file, &why);
    if (!bytes) return Refuse(err, "show", file, why);
    PlayerDataResult result = PlayerDataCodec::Decode(*bytes);
    if (!result) return Refuse(err, "show", file, result.error);
    out << PlayerDataJson::ToText(*result.record);
    return 0;
}

int Write(const std::string& file, std::istream& in, std::ostream& err) {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PlayerDataResult result = PlayerDataJson::FromText(text);
    if (!result) return Refuse(err, "write", file, result.error);
    return Save(*result.record, "write", file, err);
}

}  // namespace

int ProfileFileTool::Run(const std::vector<std::string>& args, const std::string& defaultFile,
                         std::istream& in, std::ostream& out, std::ostream& err) {
    // Word counts must match exactly: "show a b" or a bare "write" matches no line and falls
    // through to the usage text with code 2.
    if (args.size() == 1 && args[0] == "show") return Show(defaultFile, out, err);
    if (args.size() == 2 && args[0] == "show") return Show(args[1], out, err);
    if (args.size() == 2 && args[0] == "write") return Write(args[1], in, err);
    if (args.size() == 2 && args[0] == "new")
        return Save(FirstStartPlayerData(), "new", args[1], err);
    err << kUsage << "\n";
    return 2;
}
