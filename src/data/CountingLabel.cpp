#include "data/CountingLabel.h"

#include "data/ScaleBounce.h"
#include "data/UIManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mk {

namespace {

// The icon bounces this much each time the count starts.
constexpr float kIconPeak = 1.25f;

std::optional<double> AmountOf(std::string_view text) {
    const std::optional<float> value = NumberText::ParseFloatStrict(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return static_cast<double>(*value);
}

} // namespace

CountingLabel* CountingLabel::For(UIState state) {
    UIManager* ui = UIManager::instance;
    if (ui == nullptr) {
        return nullptr;
    }
    for (const Ref<BaseLabel>& bound : ui->labels) {
        auto* counter = dynamic_cast<CountingLabel*>(bound.Get());
        if (counter != nullptr && counter->uiState == state) {
            return counter;
        }
    }
    return nullptr;
}

void CountingLabel::SetLabel(std::string_view labelvalue, bool isShow) {
    const std::optional<double> amount = AmountOf(labelvalue);
    if (!amount) {
        // Not an amount (or empty): shown as any label shows it.
        counting = false;
        BaseLabel::SetLabel(labelvalue, isShow);
        return;
    }
    if (Label* widget = label.Get()) {
        widget->SetEnabled(isShow);
    }
    real = *amount;
    realText = labelvalue;
    if (!known || real <= shown) {
        known = true;
        counting = false;
        ShowNumber(real);
        return;
    }
    StartCount(shown);
}

void CountingLabel::CountFrom(double amount) {
    if (!known || amount >= real) {
        return;
    }
    StartCount(amount);
    ShowNumber(amount);
}

void CountingLabel::StartCount(double start) {
    // A count already running goes on from where it is, without a second wait.
    if (!counting) {
        elapsed = 0;
        bounced = false;
    } else {
        elapsed = std::min(elapsed, kLeadSeconds);
    }
    from = start;
    counting = true;
}

void CountingLabel::OnUpdate() {
    BaseLabel::OnUpdate();
    if (!counting) {
        return;
    }
    elapsed += GetTime().UnscaledDeltaTime();
    if (elapsed < kLeadSeconds) {
        return;
    }
    if (!bounced) {
        bounced = true;
        if (GameObject* picture = icon.Get()) {
            ScaleBounce::Play(*picture, kIconPeak);
        }
    }
    const float t = std::min((elapsed - kLeadSeconds) / kCountSeconds, 1.0f);
    if (t >= 1.0f) {
        counting = false;
        ShowNumber(real);
        return;
    }
    // Fast at first, slowing into the amount; whole steps, never past it.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    ShowNumber(std::min(real, std::floor(from + (real - from) * eased)));
}

void CountingLabel::ShowNumber(double amount) {
    shown = amount;
    Label* widget = label.Get();
    if (widget == nullptr) {
        return;
    }
    // The end of a count shows the very text given, so the counter reads as any label would.
    widget->SetText(amount == real && !realText.empty()
                        ? realText
                        : NumberText::FormatGeneral(static_cast<float>(amount)));
}

Vector3 CountingLabel::LandingPoint() const {
    if (const GameObject* picture = icon.Get()) {
        return picture->Position();
    }
    return Owner().Position();
}

void CountingLabel::DumpState(DumpWriter& out) const {
    out.Set("shown", static_cast<float>(shown));
    out.Set("real", static_cast<float>(real));
    out.Set("counting", counting);
}

} // namespace mk
