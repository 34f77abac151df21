/*
 * Walks the effects table first, then mixes the tune into one buffer kept between calls, one note
 * per call.
 */
#include "media/ClipMaker.h"

namespace mk {

ClipMaker::ClipMaker(int sampleRate) : synth(sampleRate) {}

std::optional<SoundSynth::NamedClip> ClipMaker::Step() {
    if (done)
        return std::nullopt;
    const std::span<const SoundSynth::Effect> effects = SoundSynth::Effects();
    if (nextEffect < effects.size()) {
        const SoundSynth::Effect& effect = effects[nextEffect++];
        return SoundSynth::NamedClip{effect.name, (synth.*effect.make)()};
    }
    if (nextNote == 0 && tune.empty())
        tune = synth.TuneBuffer();
    if (nextNote < SoundSynth::TuneNotes()) {
        synth.AddTuneNote(tune, nextNote++);
        return std::nullopt;
    }
    done = true;
    // FinishTune scales by the loudest sample of the whole mix, so it must wait until the last
    // note is added.
    SoundSynth::NamedClip clip{SoundSynth::kBackgroundTune, synth.FinishTune(tune)};
    tune = {};
    return clip;
}

} // namespace mk
