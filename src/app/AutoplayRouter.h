#pragma once

#include "platform/core/Engine.h"

namespace mk {

class Autoplay;

// Lets a bot act once the frame's input has been routed: what the bot's finger does is
// pushed into the input then and taken in at the next frame, as a window's events are. Works
// under any front end, so a bot plays in a window as it does headless.
class AutoplayRouter : public InputRouter {
public:
    // `inner` delivers the UI messages and `bot` plays; both must outlive the router's use.
    AutoplayRouter(InputRouter& inner, Autoplay& bot) : inner(inner), bot(bot) {}
    void RouteInput(Engine& engine) override;

private:
    InputRouter& inner;
    Autoplay& bot;
};

} // namespace mk
