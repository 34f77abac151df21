#pragma once

#include "platform/core/Component.h"

namespace mk {

// A particle burst. Play starts it (again), Stop lets live particles fade, Clear removes
// them. The renderer draws a simple burst from `Elapsed()` in game seconds.
class ParticleEffect : public Component {
public:
    float duration = 0.5f;

    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return playing; }
    bool HasParticles() const { return alive; }
    int PlayCount() const { return playCount; }
    float Elapsed() const { return elapsed; }

    void OnUpdate() override;

private:
    bool playing = false;
    bool alive = false;
    int playCount = 0;
    float elapsed = 0;
};

} // namespace mk
