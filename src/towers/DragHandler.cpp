#include "towers/DragHandler.h"

namespace mk {

void DragHandler::SetInitState() {}
void DragHandler::OnDragStart() {
    DragItem::OnDragStart();
}
void DragHandler::OnDragMove(Vector2 delta) {
    DragItem::OnDragMove(delta);
}
void DragHandler::OnDragRelease(GameObject* surface) {
    DragItem::OnDragRelease(surface);
}
void DragHandler::OnDragDisable() {
    DragItem::OnDragDisable();
}
void DragHandler::DumpState(nlohmann::json& /*out*/) const {}
void DragHandler::SnapToParent() {}

} // namespace mk
