#pragma once

#include "platform/audio/PcmClip.h"

#include <span>
#include <string_view>
#include <vector>

namespace mk {

// Makes the game's sounds in code at start-up, so no sound files ship: a button click, an
// enemy hit, the battle's effects (place, merge, break, coin, wave, victory, defeat, a refused
// tap) and a quiet looping background tune. Pure arithmetic, the same samples on every
// machine; the audio back end turns the clips into playable sounds.
class SoundSynth {
public:
    // The clip names the game plays them by.
    static constexpr std::string_view kButtonClick = "ButtonClick";
    static constexpr std::string_view kEnemyHit = "EnemyHit";
    static constexpr std::string_view kBackgroundTune = "BackgroundTune";
    static constexpr std::string_view kTowerPlace = "TowerPlace";
    static constexpr std::string_view kTowerMerge = "TowerMerge";
    static constexpr std::string_view kTowerBreak = "TowerBreak";
    static constexpr std::string_view kCoinGain = "CoinGain";
    static constexpr std::string_view kWaveStart = "WaveStart";
    static constexpr std::string_view kVictory = "Victory";
    static constexpr std::string_view kDefeat = "Defeat";
    static constexpr std::string_view kRefused = "Refused";

    // A named clip, for registering every sound with the audio back end in one loop.
    struct NamedClip {
        std::string_view name;
        PcmClip clip;
    };

    explicit SoundSynth(int sampleRate = 44100);

    // A short bright tick, about 70 ms.
    PcmClip ButtonClick() const;
    // A soft thump with a little crunch, about 180 ms.
    PcmClip EnemyHit() const;
    // Eight bars of a gentle tune, about 9.6 s, made to loop without a seam: notes that ring
    // past the end wrap around to the start. Kept quiet (peak about a quarter of full scale).
    PcmClip BackgroundTune() const;
    // A wooden knock with a low ring as a tower lands on its slot, about 160 ms.
    PcmClip TowerPlace() const;
    // Two rising bell notes as two towers become one, about 420 ms.
    PcmClip TowerMerge() const;
    // A falling crunch of noise as a tower breaks, about 450 ms.
    PcmClip TowerBreak() const;
    // A bright double ding for coins, about 320 ms.
    PcmClip CoinGain() const;
    // A low horn swelling on a fifth as a wave comes in, about 800 ms.
    PcmClip WaveStart() const;
    // A rising fanfare ending on a held major chord, about 1.8 s.
    PcmClip Victory() const;
    // Three falling notes ending low, about 1.5 s.
    PcmClip Defeat() const;
    // A short low double buzz for a tap that cannot be done, about 240 ms.
    PcmClip Refused() const;

    // The tune made a note at a time, for a caller that must keep its frames short: a silent
    // buffer, its TuneNotes() notes added in order, then the clip. Together the same samples
    // as BackgroundTune(), which is made so.
    std::vector<float> TuneBuffer() const;
    static int TuneNotes();
    // Adds note `note` (0 to TuneNotes() - 1).
    void AddTuneNote(std::vector<float>& buffer, int note) const;
    PcmClip FinishTune(std::vector<float>& buffer) const;

    // An effect's name and maker.
    struct Effect {
        std::string_view name;
        PcmClip (SoundSynth::*make)() const;
    };
    // The effects by EffectClip order.
    static std::span<const Effect> Effects();

    // Every clip with its name: the effects by EffectClip order, then the tune.
    std::vector<NamedClip> AllClips() const;

private:
    int rate;
};

} // namespace mk
