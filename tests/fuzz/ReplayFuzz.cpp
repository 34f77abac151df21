// The replay reader on any text: it never crashes; every fault names its line in a message
// that is valid UTF-8 without control bytes; every replay it accepts keeps the bounds the
// frame loop relies on (frames within a day, every position and frame length finite, events
// and frame lengths in frame order) and reads back from its own writing to the same text.
// fuzz-sources: src/app/Replay.cpp

#include "FuzzCheck.h"

#include "app/Replay.h"
#include "platform/core/ShownText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kSource = "fuzz.replay";

// Nothing in the message that ShownText would escape.
bool ShowsSafely(const std::string& message) {
    return mk::ShownText::Of(message, std::numeric_limits<size_t>::max()) == message;
}

void CheckBounds(const mk::Replay& r) {
    MK_FUZZ_CHECK(r.frames >= 0 && r.frames <= mk::Replay::kMaxFrames);
    MK_FUZZ_CHECK(std::isfinite(r.frameTime) && r.frameTime > 0 && r.frameTime <= 1);
    long long last = 0;
    for (const mk::Replay::Event& e : r.events) {
        MK_FUZZ_CHECK(e.frame >= last);
        MK_FUZZ_CHECK(std::isfinite(e.x) && std::isfinite(e.y));
        last = e.frame;
    }
    last = 0;
    for (const mk::Replay::FrameTime& t : r.frameTimes) {
        MK_FUZZ_CHECK(t.frame >= last);
        MK_FUZZ_CHECK(std::isfinite(t.seconds) && t.seconds >= 0);
        last = t.frame;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mk::Loaded<mk::Replay> read = mk::Replay::Read(text, kSource);
    if (!read.Ok()) {
        MK_FUZZ_CHECK(read.error.rfind(std::string(kSource) + ": line ", 0) == 0);
        MK_FUZZ_CHECK(ShowsSafely(read.error));
        return 0;
    }
    CheckBounds(read.value);
    const std::string written = read.value.Write();
    const mk::Loaded<mk::Replay> again = mk::Replay::Read(written, kSource);
    MK_FUZZ_CHECK(again.Ok());
    MK_FUZZ_CHECK(again.value.Write() == written);
    return 0;
}
