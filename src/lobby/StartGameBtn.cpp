/*
 * Drives one stage button: SetStageState picks the look and decides whether the collider takes
 * taps, SetStars lights the stars, and OnTap hands stageNum to the lobby.
 */
#include "lobby/StartGameBtn.h"

#include "data/GameEnums.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace mk {

void StartGameBtn::SetStageState(int ss) {
    state = ss;
    // A state with no look of its own shows none, yet it is still stored and, not being Lock, gets
    // the line below.
    if (ss >= 0 && ss < static_cast<int>(stateObj.size())) {
        if (GameObject* look = stateObj[ss].Get()) {
            look->SetActive(true);
        }
    }
    col = Owner().GetComponent<BoxCollider2D>();
    if (ss == static_cast<int>(StageState::Lock)) {
        if (BoxCollider2D* box = col.Get()) {
            box->SetEnabled(false);
        }
        return;
    }
    if (GameObject* line = lineObj.Get()) {
        line->SetActive(true);
    }
}

void StartGameBtn::SetStars(int count) {
    stars = count;
    // Fills from the first star: a count of 2 lights indexes 0 and 1 and turns index 2 off.
    for (int i = 0; i < static_cast<int>(starObj.size()); ++i) {
        if (GameObject* star = starObj[static_cast<size_t>(i)].Get()) {
            star->SetActive(i < count);
        }
    }
}

void StartGameBtn::OnTap() {
    // A locked button's box is off, so no tap reaches it; this guards a scripted tap too.
    if (state == static_cast<int>(StageState::Lock)) {
        return;
    }
    if (LobbyController::instance != nullptr) {
        LobbyController::instance->ClickStageButton(stageNum);
    }
}

void StartGameBtn::DumpState(DumpWriter& out) const {
    out.Set("stageNum", stageNum);
    out.Set("state", ToString(static_cast<StageState>(state)));
    out.Set("col", col && col->Enabled());
    out.Set("stars", stars);
}

} // namespace mk
