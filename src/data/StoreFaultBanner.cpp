/*
 * Shows a ribbon with a sentence while the data store reports a fault, and hides it when the fault
 * is gone. Make builds the panel and the text once, hidden, and hands their pointers to the
 * component. OnUpdate then compares the store's fault kind with the last one shown and calls Show
 * only on a change, and Show sets the words and switches both objects together.
 */
#include "data/StoreFaultBanner.h"

#include "data/DataManager.h"
#include "platform/core/DumpWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenAnchor.h"
#include "platform/ui/Sprite.h"

namespace mk {

StoreFaultBanner* StoreFaultBanner::Make(GameObject& root) {
    Engine& engine = root.GetEngine();
    const int layer = root.Layer();
    auto* banner = root.AddComponent<StoreFaultBanner>();

    GameObject* panel = engine.CreateObject("Panel", &root);
    panel->SetLayer(layer);
    auto* back = panel->AddComponent<Sprite>();
    back->size = {kWidth, kHeight};
    back->color = Color::FromHex("5A1016E8");
    back->depth = kDepth;
    // The ribbon spans the screen across however wide it is.
    panel->AddComponent<ScreenAnchor>()->growWidth = true;

    GameObject* words = engine.CreateObject("Text", &root);
    words->SetLayer(layer);
    auto* label = words->AddComponent<Label>();
    label->size = {kWidth - 60, kHeight - 20};
    label->fontSize = 40;
    label->overflow = Label::Overflow::Wrap;
    label->color = Color::FromHex("FFE6E0");
    label->depth = kDepth + 1;

    banner->panel = panel;
    banner->text = label;
    // The two objects are siblings under root, so each is switched by itself; root, which carries
    // the component, is never switched here.
    panel->SetActive(false);
    words->SetActive(false);
    return banner;
}

std::string StoreFaultBanner::Words(const StoreFault& fault) {
    using K = StoreFault::Kind;
    const char* why = "";
    switch (fault.kind) {
    case K::None:
        return {};
    case K::InUse:
        // Another open copy is the cause in this case and the next, so the sentence stands alone
        // instead of extending the common one.
        return "MergeKeep is already open on this data folder";
    case K::OtherWriter:
        return "MergeKeep is open in another tab; progress is saved there";
    case K::DiskFull:
        why = ": the disk is full";
        break;
    case K::ReadOnly:
        why = ": the data folder is read-only";
        break;
    case K::NotAFile:
        why = ": a folder stands where the save file goes";
        break;
    case K::NoFolder:
        why = ": there is no data folder to save in";
        break;
    case K::DiskError:
        why = ": the disk reports an error";
        break;
    case K::Other:
        // An unnamed cause leaves why empty, so only the common words are shown.
        break;
    }
    return std::string("Progress cannot be saved") + why;
}

void StoreFaultBanner::OnUpdate() {
    const DataManager* data = DataManager::instance;
    const StoreFault none;
    const StoreFault& fault = data != nullptr ? data->Store().Fault() : none;
    // The made flag forces the first Show even when the kind already equals shown; after that only
    // a change of kind redraws.
    if (made && fault.kind == shown) {
        return;
    }
    made = true;
    Show(fault);
}

void StoreFaultBanner::DumpState(DumpWriter& out) const {
    // Reports the kind last passed to Show, not a fresh look at the store.
    out.Set("shown", shown != StoreFault::Kind::None);
    const Label* label = text.Get();
    out.Set("words", label != nullptr ? label->Text() : std::string());
}

void StoreFaultBanner::Show(const StoreFault& fault) {
    shown = fault.kind;
    const bool on = fault.Any();
    if (Label* label = text.Get()) {
        label->SetText(Words(fault));
        label->Owner().SetActive(on);
    }
    if (GameObject* back = panel.Get()) {
        back->SetActive(on);
    }
}

} // namespace mk
