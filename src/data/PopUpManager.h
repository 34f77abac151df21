#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

#include <vector>

namespace mk {

class GameObject;
class Tween;
class TweenScale;

// Shows at most one popup at a time over a dimmed background. Each popup is a root object
// whose scale tween opens it (forward) and closes it (reverse); a closed popup's root is
// deactivated when its closing animation ends. Serves both scenes: lobby popups are indexed
// by LobbyPopup, battle popups by IngamePop. The newest manager made holds the single place.
class PopUpManager : public Component,
                     public SingleInstance<PopUpManager, InstanceRule::NewestReplaces> {
public:
    // The key under which the deactivation is registered on a popup's tween.
    static constexpr const char* kActiveFalseKey = "ActiveFalse";

    // The last popup opened; -1 until one is. Closing leaves it as it is.
    int openPopNum = -1;
    // Scene data: the root of each popup, by popup index; each carries a TweenScale.
    std::vector<Ref<GameObject>> popupScale;
    // Scene data: the dimmed background behind an open popup.
    Ref<GameObject> backBG;
    // The scale tween of each root, same order as popupScale; filled before the first frame.
    std::vector<Ref<TweenScale>> bts;

    // Opens (isPlay true) or closes (false) popup `idx`. Opening first closes the last opened
    // popup (also when it is `idx` itself) and sets the time scale to 1.
    void SetPopUpState(int idx, bool isPlay);
    // Time scale back to 1; closes the last opened popup, if any was ever opened.
    void ClickBackButton();
    // The on-finished step of a closing popup's tween: deactivates that tween's object.
    static void ActiveFalse(Tween& finished);

    // True while popup `idx`'s root is active (opening, open or closing).
    bool IsShown(int idx) const;
    // True while any popup is shown.
    bool AnyShown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void DumpState(DumpWriter& out) const override;

private:
    TweenScale* TweenOf(int idx) const;
    void Open(int idx);
    void Close(int idx);
};

} // namespace mk
