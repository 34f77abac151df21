// The art template expander on any templates and values: it never crashes and always ends
// within the picture's limits; a picture it makes is at most kMaxSvgBytes, a fault is an
// error with nothing made.
//
// The input is cut at every byte 0x01: the first piece is the text to expand, each further
// piece "KEY=VALUE" a value, or ">PATH=TEXT" a template.
// fuzz-sources: src/media/ArtBook.cpp

#include "FuzzCheck.h"

#include "media/ArtBook.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t cut = text.find('\x01', start);
        pieces.push_back(text.substr(start, cut - start));
        if (cut == std::string_view::npos)
            return pieces;
        start = cut + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> pieces =
        Pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    mk::ArtBook::Values vars;
    std::map<std::string, mk::Loaded<std::string>, std::less<>> templates;
    for (size_t i = 1; i < pieces.size(); ++i) {
        const size_t eq = pieces[i].find('=');
        const std::string_view key = pieces[i].substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pieces[i].substr(eq + 1);
        if (key.starts_with('>'))
            templates[std::string(key.substr(1))] = mk::Loaded<std::string>::Of(std::string(value));
        else
            vars[std::string(key)] = std::string(value);
    }
    mk::Loaded<std::string> missing;
    missing.error = "missing template";
    const mk::Loaded<std::string> out = mk::ArtBook::Expand(
        pieces[0], vars, [&](std::string_view path) -> const mk::Loaded<std::string>& {
            auto it = templates.find(path);
            return it == templates.end() ? missing : it->second;
        });
    if (out.Ok())
        MK_FUZZ_CHECK(out.value.size() <= mk::ArtBook::kMaxSvgBytes);
    else
        MK_FUZZ_CHECK(!out.error.empty() && out.value.empty());
    return 0;
}
