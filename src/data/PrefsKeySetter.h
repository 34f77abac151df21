#pragma once

#include "platform/core/Component.h"
#include "platform/store/SecurePrefsSettings.h"

namespace mk {

// Hands the secrets of the progress store's verification entries to the data object's
// store when its scene starts, before anything else starts (so before start-up writes the
// first value). The secrets are scene data, read by the scene from the settings file.
class PrefsKeySetter : public Component {
public:
    static constexpr int kStartOrder = -1000;

    explicit PrefsKeySetter(SecurePrefsSettings settings);

    int StartOrder() const override { return kStartOrder; }
    void OnStart() override;

private:
    SecurePrefsSettings settings;
};

} // namespace mk
