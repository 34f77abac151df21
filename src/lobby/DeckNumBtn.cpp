/*
 * Draws each deck button from the stored deck number instead of a selected flag of its own, so no
 * two buttons can disagree once refreshed.
 */
#include "lobby/DeckNumBtn.h"

#include "data/DataManager.h"
#include "lobby/LobbyController.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace mk {

void DeckNumBtn::OnStart() {
    Refresh();
}

void DeckNumBtn::Refresh() {
    const bool current = DataManager::instance->DeckNum() == deckNum;
    if (Button* button = Owner().GetComponent<Button>()) {
        button->SetIsEnabled(!current);
    }
    if (GameObject* selected = Owner().FindChild("Selected")) {
        selected->SetActive(current);
    }
}

void DeckNumBtn::OnTap() {
    if (LobbyController::instance == nullptr) {
        return;
    }
    // This has to come before the refresh: Refresh compares against the stored number and would
    // otherwise mark the old deck again.
    LobbyController::instance->SelectDeck(deckNum);
    // Every deck button of the page shows the new current deck.
    if (GameObject* row = Owner().Parent()) {
        // The row contains this button too, so the loop also redraws the one that was tapped.
        for (DeckNumBtn* button : row->GetComponentsInChildren<DeckNumBtn>()) {
            button->Refresh();
        }
    }
}

void DeckNumBtn::DumpState(DumpWriter& out) const {
    out.Set("deckNum", deckNum);
    out.Set("current",
            DataManager::instance != nullptr && DataManager::instance->DeckNum() == deckNum);
}

} // namespace mk
