/*
 * Forwards input to the inner router before calling the bot.
 */
#include "app/AutoplayRouter.h"

#include "app/Autoplay.h"

namespace mk {

void AutoplayRouter::RouteInput(Engine& engine) {
    inner.RouteInput(engine);
    bot.BeforeFrame(engine);
}

} // namespace mk
