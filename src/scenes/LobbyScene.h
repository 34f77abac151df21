#pragma once

#include "data/GameEnums.h"

namespace mk {

class Engine;

// Scene 1, the lobby. Pages sit 1500 units apart in the centre scroll view and are reached by
// the bottom tabs: the deck and collection page (tab -1), the stages (tab 0), the shop (1).
//
//   /UICamera, /UIManager, /LobbyController (LobbyController, LobbyManager), /PopUpManager
//   /UI/Coin                          the coins (CountingLabel on UIState::Coin)
//   /UI/TopBar/OptionBtn              opens the option popup
//   /UI/CenterScroll/Pages/DeckPage   TowerDeck: DeckButtons/Deck1..3, TowerScroll/Content
//                                     (HomePanel, Slot0..7, CollectionText, Grid/Card_00..11),
//                                     ChangePanel
//   /UI/CenterScroll/Pages/StagePage/ChapterPanel   ChapterPop: Chapter1..3 (StageList with
//                                     Stage1..10, StartGameBtn), PrevBtn, NextBtn
//   /UI/CenterScroll/Pages/ShopPage   ShopPop: RandomBoxBtn, Coin100, Coin500, Coin1000
//   /UI/Tabs/DeckTab, BattleTab, ShopTab
//   /UI/BackBG                        the dimmed background (BackBg)
//   /UI/Popups/RandomBoxPop, TowerStatePop, OptionPop, LoadingPop
inline constexpr int kLobbySceneIndex = static_cast<int>(SceneEnum::Lobby);

void BuildLobbyScene(Engine& engine);

} // namespace mk
