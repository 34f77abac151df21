#include "towers/RotationToTarget.h"

namespace mk {

void RotationToTarget::OnStart() {}
void RotationToTarget::OnLateUpdate() {}
void RotationToTarget::FaceTarget() {}

} // namespace mk
