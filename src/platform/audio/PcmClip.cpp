#include "platform/audio/PcmClip.h"

namespace mk {

std::vector<uint8_t> PcmClip::ToWav() const {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    auto put16 = [&out](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xff));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    };
    auto put32 = [&put16](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    // Byte by byte: a range insert here sets off a false overflow warning in g++ 12.
    auto tag = [&out](const char(&t)[5]) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);       // format chunk size
    put16(1);        // PCM
    put16(1);        // mono
    put32(rate);     // samples a second
    put32(rate * 2); // bytes a second
    put16(2);        // bytes a frame
    put16(16);       // bits a sample
    tag("data");
    put32(dataBytes);
    for (int16_t s : samples)
        put16(static_cast<uint16_t>(s));
    return out;
}

} // namespace mk
