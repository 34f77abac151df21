#pragma once

namespace mk {

class Engine;

// The widget demo: every widget of the interface package in one screen, so the widgets can
// be seen and scripted before the game's own scenes exist. Laid out for a 540x960 portrait
// screen under an interface camera of size 1000 (2000 units top to bottom, 1125 across).
//
//   /UI/Counter          label "Taps: N", counting the taps on /UI/TapButton
//   /UI/TapBar           progress bar, a tenth per tap (full at 10)
//   /UI/OpenButton       opens /UI/Popup (scale and fade tweens); /UI/Popup/Panel/CloseButton
//                        plays them back and hides the popup when they finish
//   /UI/List             scroll view over /UI/List/Content, a grid of Item01..Item15;
//                        tapping an item shows it in /UI/Selected
//   /UI/GemHome/Gem      a drag item; drop it on /UI/LeftBox or /UI/RightBox (drop
//                        containers), elsewhere it goes back; /UI/DropStatus tells where it is
//   /UI/Demo             the controller; its state (taps, selected, gem) is in the dump
inline constexpr int kDemoSceneIndex = 10;

void BuildDemoScene(Engine& engine);

} // namespace mk
