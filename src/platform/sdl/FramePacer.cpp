#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace mk {

FramePacer::FramePacer(int framesPerSecond)
    : fps(framesPerSecond > 0 ? framesPerSecond : 60), frequency(SDL_GetPerformanceFrequency()),
      last(SDL_GetPerformanceCounter()), due(last) {}

float FramePacer::Wait() {
    const uint64_t period = frequency / static_cast<uint64_t>(fps);
    due += period;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now > due + period) {
        // Far behind (a stall) or the clock jumped: start counting afresh from now.
        due = now;
    }
    // Sleep most of the wait, then spin the last millisecond for an even pace.
    while (now < due) {
        const uint64_t left = due - now;
        if (left * 1000 > 2 * frequency)
            SDL_Delay(static_cast<Uint32>(left * 1000 / frequency) - 1);
        now = SDL_GetPerformanceCounter();
    }
    return TakeFrom(now);
}

std::optional<float> FramePacer::TakeDue() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t period = frequency / static_cast<uint64_t>(fps);
    if (now - last < period * 9 / 10)
        return std::nullopt;
    due = now;
    return TakeFrom(now);
}

float FramePacer::TakeFrom(uint64_t now) {
    const float delta =
        static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    return delta;
}

} // namespace mk
