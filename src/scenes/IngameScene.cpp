#include "scenes/IngameScene.h"

#include "platform/Engine.h"
#include "scenes/SceneKit.h"

namespace mk {

void BuildIngameScene(Engine& engine) {
    SceneKit kit(engine);
    kit.UiCamera("UICamera");
}

} // namespace mk
