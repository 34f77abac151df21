/*
 * Loads text resources from a root folder while keeping lookups inside it. A lookup by name passes
 * a check on its spelling, is turned into one or more candidate file names, and each candidate is
 * resolved on disk to catch links that lead out before its bytes are read under a size cap.
 * Failures travel back as error text, which the optional-returning lookup reduces to nothing,
 * logging only refusals. The default root is sought beside the executable first.
 */
#include "platform/resources/Resources.h"

#include "platform/core/Log.h"

#include <array>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace mk {

namespace {
constexpr std::array<std::string_view, 3> kTextExtensions = {".txt", ".csv", ".json"};

} // namespace

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path,
                                               std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    // Checking the size first turns away a large file before any of it is read; the loop checks
    // again because the file can grow in the meantime.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read in blocks, not through a string stream: that goes byte by byte in the browser's
    // library and took a quarter of a second for the font alone.
    std::string text;
    std::vector<char> block(64 * 1024);
    // The last, short block makes read() fail but still leaves gcount() above zero, so it is kept.
    // A 150000-byte file arrives as 65536, 65536 and 18928 bytes, then a read of 0 ends the loop.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        text.append(block.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return text;
}

namespace {

// The match is case-sensitive: "a.TXT" has no text extension here, so Load tries "a.TXT.txt" and
// so on. The length test keeps the subtraction from wrapping on short paths.
bool HasTextExtension(std::string_view path) {
    for (std::string_view ext : kTextExtensions)
        if (path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext)
            return true;
    return false;
}
} // namespace

// Judges the spelling alone and never touches the disk; links are left to ReadUnder. Only a whole
// part equal to ".." is refused, so "a/../b" fails while "a..b" passes.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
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

Loaded<std::optional<std::string>> Resources::ReadUnder(const std::filesystem::path& folder,
                                                        std::string_view name,
                                                        std::uintmax_t maxBytes) {
    using Result = Loaded<std::optional<std::string>>;
    const std::filesystem::path file = folder / std::filesystem::path(name);
    if (!IsSafePath(name))
        return Result::Fail(file.string(), "is not a path inside " + folder.string() + "; refused");
    std::error_code ec;
    // A missing file is not a Fail: the result carries no text, which lets Load go on to the next
    // extension.
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    // Links inside the folder are fine (a shared stage text); one that leads out is not.
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, ec);
    const std::filesystem::path inside = real.lexically_relative(realFolder);
    // For a folder /r, /r/a.txt gives "a.txt" and passes, while /x/a.txt gives "../x/a.txt" and is
    // refused. An empty result means no relative path exists.
    if (ec || inside.empty() || *inside.begin() == "..") {
        return Result::Fail(file.string(), "leads outside the folder " + folder.string() + " to " +
                                               real.string() + "; refused");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) {
        return Result::Fail(file.string(), "holds " + std::to_string(size) +
                                               " bytes, more than the " + std::to_string(maxBytes) +
                                               " a text may have; refused");
    }
    std::optional<std::string> text = ReadFile(file, maxBytes);
    if (!text) {
        return Result::Fail(file.string(), "cannot be read");
    }
    return Result::Of(std::move(text));
}

Loaded<std::string> Resources::Load(std::string_view path) const {
    using Result = Loaded<std::string>;
    if (!IsSafePath(path))
        return Result::Fail(path, "not a path inside the resources folder");
    std::vector<std::string> candidates;
    if (HasTextExtension(path)) {
        candidates.emplace_back(path);
    } else {
        // The order of the extensions decides which file wins: "a" finds a.txt before a.csv.
        for (std::string_view ext : kTextExtensions)
            candidates.push_back(std::string(path) + std::string(ext));
    }
    for (const std::string& candidate : candidates) {
        Loaded<std::optional<std::string>> read = ReadUnder(root, candidate, kMaxTextBytes);
        // A refused or unreadable candidate ends the search instead of falling through to a later
        // extension.
        if (!read.Ok())
            return Result::Fail(path, read.error);
        if (read.value)
            return Result::Of(std::move(*read.value));
    }
    return Result::Fail(path, "no such resource");
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    Loaded<std::string> text = Load(path);
    if (text.Ok())
        return std::move(text.value);
    // A missing text is the caller's to report; a refused one is logged here, as nobody
    // else learns why.
    if (text.error.find("; refused") != std::string::npos)
        Log::Error("resources: " + text.error);
    return std::nullopt;
}

std::filesystem::path Resources::FindDefaultRoot(const char* argv0) {
    std::error_code ec;
    // This link exists on Linux; elsewhere the read fails and argv0 is used, made absolute against
    // the current directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0)
        exe = std::filesystem::absolute(argv0, ec);
    if (!exe.empty()) {
        auto beside = exe.parent_path() / "resources";
        if (std::filesystem::is_directory(beside, ec))
            return beside;
    }
    // This fallback is returned without checking that the folder exists.
    return std::filesystem::current_path(ec) / "resources";
}

} // namespace mk
