#pragma once

namespace mk {

class GameObject;
class SceneKit;

// The first battle's hint, for the battle scene to add under its interface root: a bobbing
// note above the hand that walks a new player through the first moves, one line at a time
// (first: drag a card onto a free board slot). It carries the FirstBattleGuide, which says
// when each step is done. It has no collider: taps and drags pass through to the board and
// the hand.
//
//   <ui>/FirstBattleHint           FirstBattleGuide, TweenPosition (the bob)
//   <ui>/FirstBattleHint/Caption   "Drag a card onto a free slot"
GameObject* BuildFirstBattleHint(SceneKit& kit, GameObject* ui);

} // namespace mk
