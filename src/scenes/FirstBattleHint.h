#pragma once

namespace mk {

class GameObject;
class SceneKit;

// The first battle's hint, for the battle scene to add under its interface root: a bobbing
// note above the hand that walks a new player through the first moves, one line at a time
// (first: drag a card onto a free board slot), arrows over what each step waits on, and a
// Skip button. The root carries the FirstBattleGuide, which says when each step is done and
// places the arrows. Only the Skip takes a touch, and it sits on the rock along the board's
// foot, clear of the slots, the hand and the buttons; taps and drags anywhere else pass
// through the note and the arrows to the board and the hand.
//
//   <ui>/FirstBattleHint                  FirstBattleGuide
//   <ui>/FirstBattleHint/Note             the plate, TweenPosition (the bob)
//   <ui>/FirstBattleHint/Note/Caption     "Drag a card onto a free slot"
//   <ui>/FirstBattleHint/Pointer0, 1      placed by the guide; Arrow child (bobbing)
//   <ui>/FirstBattleHint/SkipBtn          "SKIP": ends the guide for good
GameObject* BuildFirstBattleHint(SceneKit& kit, GameObject* ui);

} // namespace mk
