#include "data/TweenBtn.h"

namespace mk {

TweenBtn::TweenBtn(UIState state, ComponentState componentState)
    : BaseComValue(state, componentState) {}

void TweenBtn::OnTap() {
    // Deliberately nothing: the button's tap drives no binding.
}

} // namespace mk
