/*
 * Plays the box reveal from a single clock. GetTowerSetting fills in the tower and rewinds
 * `elapsed`; OnUpdate advances it, derives the phase and calls Pose, which works out scales,
 * angles and alphas from the time alone. As no pose builds on the one before, a long frame or a
 * skip still lands on the right picture. Once the phase is Done, only the glow keeps moving.
 */
#include "lobby/RandomBoxPop.h"

#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/TowerPictures.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

constexpr float kPi = 3.14159265f;
// The glow behind the card: it grows in as the box opens; at rest it breathes, never past its
// laid-out size, this many times a second.
constexpr float kGlowBreaths = 0.6f;
// The card grows from this share of its size, overshooting a little before it settles.
constexpr float kCardFrom = 0.3f;

// 0 to 1 with a small overshoot past 1 on the way.
float BackOut(float t) {
    constexpr float c = 1.7f;
    const float u = t - 1;
    // Gives 0 at t = 0 and 1 at t = 1, with a peak of about 1.1 near t = 0.58; t = 0.5 already
    // gives 1.0875.
    return 1 + (c + 1) * u * u * u + c * u * u;
}

void Scale(Widget* w, float s) {
    if (w != nullptr) {
        w->Owner().SetLocalScale({s, s, 1});
    }
}

void Fade(Widget* w, float alpha) {
    if (w != nullptr) {
        w->alpha = alpha;
    }
}

} // namespace

void RandomBoxPop::ResetTower() {
    for (const Ref<GameObject>& layout : patternObj) {
        if (GameObject* l = layout.Get()) {
            l->SetActive(false);
        }
    }
}

// `num` is a position in towerDataList and must be valid. The layout and the title are looked up
// by the tower's own number instead.
void RandomBoxPop::GetTowerSetting(int num) {
    const DataManager& data = *DataManager::instance;
    // Hides the layouts first, or a tower with another pattern would appear together with the
    // previous one.
    ResetTower();
    const TowerData& td = data.towerDataList[num];
    towerShown = num;
    patternNum = data.ReturnTowerPatternNum(td.number);
    if (GameObject* layout = patternObj[patternNum].Get()) {
        layout->SetActive(true);
    }
    if (patternNum == 1) {
        if (Sprite* bottom = bottonIcon.Get()) {
            bottom->SetSpriteName(TowerPictures::Part(
                td.towerClass, data.ReturnTowerBottomName(static_cast<int>(td.towerClass)), 0));
        }
    }
    if (Sprite* icon = towerIcon[patternNum].Get()) {
        icon->SetSpriteName(TowerPictures::Tower(td));
    }
    if (Sprite* frame = towerFrame.Get()) {
        frame->SetSpriteName("Sprite_Frame_" + ToString(td.towerGrade));
    }
    if (Label* text = getText.Get()) {
        text->SetText("X 1");
    }
    if (Label* name = nameText.Get()) {
        // A negative number becomes a huge size_t, so the one bound check below covers it too and
        // the title stays empty.
        const auto at = static_cast<size_t>(td.number);
        name->SetText(at < data.towerCatalogue.size() ? data.towerCatalogue[at].title : "");
    }
    // Removes particles left over from an earlier reveal.
    if (ParticleEffect* fx = burst.Get()) {
        fx->Clear();
    }
    phase = BoxReveal::Shake;
    elapsed = 0;
    // Sets the starting pose now, without waiting for the next update.
    Pose(0);
}

void RandomBoxPop::SkipReveal() {
    if (phase == BoxReveal::Done) {
        return;
    }
    // Skipping during the shake bypasses the change in OnUpdate that plays the chime, so it is
    // played here; in later phases it has already sounded.
    if (phase == BoxReveal::Shake) {
        SoundManager::Play(EffectClip::TowerMerge);
    }
    phase = BoxReveal::Done;
    // Well past the end, so every piece is posed at rest exactly.
    elapsed = kShakeSeconds + kOpenSeconds + kShowSeconds + 1;
    Pose(elapsed);
}

void RandomBoxPop::OnTap() {
    SkipReveal();
}

void RandomBoxPop::OnUpdate() {
    // Unscaled time keeps the reveal running even when the game clock is stopped.
    elapsed += GetTime().UnscaledDeltaTime();
    if (phase == BoxReveal::Done) {
        const float rest = elapsed - kShakeSeconds - kOpenSeconds - kShowSeconds;
        // The scale swings between 0.84 and 1. It starts at 1 when rest is 0, which is where
        // PoseCard leaves the glow, so a reveal that runs to its end passes into breathing without
        // a jump.
        Scale(glow.Get(), 0.92f + 0.08f * std::cos(rest * 2 * kPi * kGlowBreaths));
        return;
    }
    const BoxReveal before = phase;
    // Tested from the latest time down, because one long frame may pass over several phases.
    if (elapsed >= kShakeSeconds + kOpenSeconds + kShowSeconds) {
        phase = BoxReveal::Done;
    } else if (elapsed >= kShakeSeconds + kOpenSeconds) {
        phase = BoxReveal::Show;
    } else if (elapsed >= kShakeSeconds) {
        phase = BoxReveal::Open;
    }
    // Asks only whether Shake was left, not which phase follows, so the burst plays once even if
    // Open was passed over.
    if (before == BoxReveal::Shake && phase != BoxReveal::Shake) {
        // It bursts open with the merge's rising chime.
        if (ParticleEffect* fx = burst.Get()) {
            fx->Play();
        }
        SoundManager::Play(EffectClip::TowerMerge);
    }
    Pose(elapsed);
}

void RandomBoxPop::Pose(float at) {
    PoseBox(at);
    PoseCard(at);
}

void RandomBoxPop::PoseBox(float at) {
    Sprite* box = boxIcon.Get();
    if (box == nullptr) {
        return;
    }
    GameObject& o = box->Owner();
    if (at < kShakeSeconds) {
        // A wobble that grows as the box is about to burst.
        const float grow = at / kShakeSeconds;
        // Six swings a second, their size growing from 4 to 14 over the shake.
        o.SetLocalRotation(std::sin(at * 2 * kPi * 6) * (4 + 10 * grow));
        Scale(box, 1 + 0.06f * grow * std::abs(std::sin(at * 2 * kPi * 3)));
        box->alpha = 1;
        return;
    }
    o.SetLocalRotation(0);
    // Capped at 1, so after opening the box stays at scale 1.7 with alpha 0.
    const float u = std::min((at - kShakeSeconds) / kOpenSeconds, 1.0f);
    // It swells and fades as it opens.
    Scale(box, 1 + 0.7f * u);
    box->alpha = 1 - u;
}

void RandomBoxPop::PoseCard(float at) {
    const float open = std::clamp((at - kShakeSeconds) / kOpenSeconds, 0.0f, 1.0f);
    Fade(glow.Get(), open);
    Scale(glow.Get(), 0.4f + 0.6f * open);
    const float show = std::clamp((at - kShakeSeconds - kOpenSeconds) / kShowSeconds, 0.0f, 1.0f);
    // At the overshoot's peak the card reaches about 0.3 + 0.7 * 1.1 = 1.07 of its size, then
    // settles at 1.
    Scale(card.Get(), show > 0 ? kCardFrom + (1 - kCardFrom) * BackOut(show) : kCardFrom);
    // The card is fully opaque halfway through the show, while the texts take all of it.
    Fade(card.Get(), std::min(1.0f, show * 2));
    for (Label* text : {titleText.Get(), nameText.Get(), getText.Get()}) {
        Fade(text, show);
    }
}

void RandomBoxPop::DumpState(DumpWriter& out) const {
    out.Set("tower", towerShown);
    out.Set("patternNum", patternNum);
    out.Set("getText", getText ? getText->Text() : std::string());
    out.Set("phase", ToString(phase));
    out.Set("name", nameText ? nameText->Text() : std::string());
}

} // namespace mk
