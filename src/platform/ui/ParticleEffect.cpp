/*
 * Runs a burst on two flags and a clock, and ends it once the elapsed time reaches duration.
 */
#include "platform/ui/ParticleEffect.h"

#include "platform/core/Time.h"

namespace mk {

void ParticleEffect::Play() {
    playing = true;
    alive = true;
    elapsed = 0;
    ++playCount;
}

// Leaves alive set, so the clock runs on to the end.
void ParticleEffect::Stop() {
    playing = false;
}

void ParticleEffect::Clear() {
    playing = false;
    alive = false;
    elapsed = 0;
}

void ParticleEffect::OnUpdate() {
    if (!alive)
        return;
    elapsed += GetTime().DeltaTime();
    if (elapsed >= duration) {
        playing = false;
        alive = false;
    }
}

} // namespace mk
