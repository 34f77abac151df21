/*
 * Finds the resources folder and reads text from it. LoadText first checks how a path is spelled,
 * then ReadInside checks where the file really lies on disk and how big it is, and ReadFile
 * fetches the bytes last. Both path checks are needed, since spelling cannot show where a symbolic
 * link leads. Failures come back as nullopt, and ReadInside also logs the files it refuses.
 */
#include "platform/Resources.h"

#include "platform/Log.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

namespace mk {

namespace {
constexpr std::array<std::string_view, 3> kTextExtensions = {".txt", ".csv", ".json"};

} // namespace

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A directory is turned away here because opening one as a stream can succeed on Linux.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: copying an empty file sets the fail bit on `text`, yet
    // must still return an empty string rather than nullopt.
    if (in.bad())
        return std::nullopt;
    return text.str();
}

namespace {

bool HasTextExtension(std::string_view path) {
    // Case counts, so "a.TXT" has no known extension. The size test keeps the subtraction from
    // wrapping on short paths.
    for (std::string_view ext : kTextExtensions)
        if (path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext)
            return true;
    return false;
}
} // namespace

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    // Windows reads backslashes as separators and colons as drive marks, and a NUL would cut the
    // name short in a system call.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes.
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::ReadInside(const std::filesystem::path& file) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    // Links inside the folder are fine (a shared stage text); one that leads out is not.
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    // With root /g/resources, a real path of /g/other/a.txt becomes ../other/a.txt, whose first
    // part gives it away.
    const std::filesystem::path inside = real.lexically_relative(realRoot);
    if (ec || inside.empty() || *inside.begin() == "..") {
        Log::Error("resources: " + file.string() + " leads outside the resources folder to " +
                   real.string() + "; refused");
        return std::nullopt;
    }
    // Measured before reading, so an oversized file never reaches memory.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxTextBytes) {
        Log::Error("resources: " + file.string() + " holds " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(kMaxTextBytes) +
                   " a text may have; refused");
        return std::nullopt;
    }
    return ReadFile(file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!IsSafePath(path))
        return std::nullopt;
    if (HasTextExtension(path))
        return ReadInside(root / std::filesystem::path(path));
    // The first extension that can be read wins; a missing or refused .txt still lets a .csv be
    // tried.
    for (std::string_view ext : kTextExtensions) {
        std::string withExt(path);
        withExt += ext;
        if (auto text = ReadInside(root / std::filesystem::path(withExt)))
            return text;
    }
    return std::nullopt;
}

std::filesystem::path Resources::FindDefaultRoot(const char* argv0) {
    std::error_code ec;
    // Linux only; elsewhere the call sets `ec` and argv0 is used instead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0)
        exe = std::filesystem::absolute(argv0, ec);
    if (!exe.empty()) {
        auto beside = exe.parent_path() / "resources";
        if (std::filesystem::is_directory(beside, ec))
            return beside;
    }
    // Returned without checking that it exists, so a missing folder shows up only as failed loads.
    return std::filesystem::current_path(ec) / "resources";
}

} // namespace mk
