#pragma once

#include "app/ScriptCompare.h"
#include "platform/core/Math.h"

#include <optional>
#include <string>

namespace mk {

// Where a script command puts the finger: an object by its path from the scene root
// ("/UI/Hand/Card1"), or a screen point in pixels ("@270,480").
struct ScriptTarget {
    std::string path;
    std::optional<Vector2> point;

    std::string Text() const;
};

// One command of an automation script, as read from its line. ScriptCommandTable says how
// each kind is written, read and run.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Release,
        Drag,
        Pinch,
        Wheel,
        Dump,
        Expect,
        Screenshot,
        Quit
    };
    using Compare = ScriptCompare::Op;

    Kind kind = Kind::Quit;
    int line = 0;
    std::string text; // the line as written, for messages

    float seconds = 0;   // wait; drag (its duration)
    long long count = 0; // frames
    ScriptTarget target; // tap, press, drag (from)
    ScriptTarget to;     // drag
    Vector2 center;      // pinch, screen pixels
    float from = 0;      // pinch: finger distance at the start, pixels
    float until = 0;     // pinch: finger distance at the end, pixels
    float amount = 0;    // wheel
    std::string file;    // dump (optional), screenshot
    std::string path;    // expect
    std::string property;
    Compare compare = Compare::Equal;
    std::string value;
};

} // namespace mk
