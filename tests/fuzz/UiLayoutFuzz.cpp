// The interface layout reader on any text: it never crashes, a refusal names the file and
// line, and every layout it accepts has each object after its parent, with sizes and places in
// range and text areas inside their pictures.
// fuzz-sources: src/data/UiLayout.cpp

#include "FuzzCheck.h"

#include "data/UiLayout.h"
#include "platform/core/ShownText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool InRange(float v) {
    return std::isfinite(v) && std::abs(v) <= mk::UiLayout::kMaxUnits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::Loaded<mk::UiLayout> result = mk::UiLayout::Read(text, "ui/Lobby");
    if (!result.Ok()) {
        MK_FUZZ_CHECK(result.error.rfind("ui/Lobby: line ", 0) == 0);
        // Whole letters only, so the loading screen and the scene dump can show it.
        MK_FUZZ_CHECK(mk::ShownText::Of(result.error, result.error.size() + 1) == result.error);
        return 0;
    }
    const mk::UiLayout& layout = result.value;
    for (const mk::UiLayout::Entry& e : layout.Entries()) {
        MK_FUZZ_CHECK(layout.Find(e.path) == &e);
        MK_FUZZ_CHECK(e.line >= 1);
        const std::size_t slash = e.path.rfind('/');
        if (slash != std::string_view::npos) {
            const mk::UiLayout::Entry* parent = layout.Find(e.path.substr(0, slash));
            MK_FUZZ_CHECK(parent != nullptr && parent < &e);
        }
        MK_FUZZ_CHECK(InRange(e.at.x) && InRange(e.at.y));
        MK_FUZZ_CHECK(InRange(e.size.x) && InRange(e.size.y) && e.size.x >= 0 && e.size.y >= 0);
        MK_FUZZ_CHECK(e.fontSize > 0 && e.button.fontSize > 0);
        if (e.kind == mk::UiLayout::Kind::Label || e.kind == mk::UiLayout::Kind::Button ||
            e.collider)
            MK_FUZZ_CHECK(e.size.x > 0 && e.size.y > 0);
        if (e.picture.size() > 0) {
            if (const auto* areas = layout.TextAreas(e.picture)) {
                for (const mk::UiLayout::Area& a : *areas)
                    MK_FUZZ_CHECK(a.left >= 0 && a.left < a.right && a.right <= 1 &&
                                  a.bottom >= 0 && a.bottom < a.top && a.top <= 1);
            }
        }
    }
    return 0;
}
