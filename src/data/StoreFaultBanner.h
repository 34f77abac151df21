#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/store/StoreFault.h"

#include <string>

namespace mk {

class GameObject;
class Label;

// The ribbon that tells the player, in plain words, that progress is not being saved: a full
// disk, a read-only folder, something in the save file's place, another copy or tab of the
// game. It looks at the data object's store every frame and shows while the store has a
// fault, over everything else of the scene; it hides again once writes land.
//
//   <root>          this component (the scene's builder makes and places the object)
//   <root>/Panel    the dark ribbon
//   <root>/Text     the words (Words(fault))
class StoreFaultBanner : public Component {
public:
    // Above every popup of the lobby and the battle.
    static constexpr int kDepth = 5000;
    static constexpr float kWidth = 1125;
    static constexpr float kHeight = 150;

    // Makes the ribbon on `root`, its parts on the root's layer.
    static StoreFaultBanner* Make(GameObject& root);

    // What the player reads for a fault; empty for none.
    static std::string Words(const StoreFault& fault);

    Ref<GameObject> panel;
    Ref<Label> text;

    void OnUpdate() override;
    // "shown": whether the ribbon shows; "words": what it says.
    void DumpState(DumpWriter& out) const override;

private:
    void Show(const StoreFault& fault);

    StoreFault::Kind shown = StoreFault::Kind::None;
    bool made = false;
};

} // namespace mk
