#pragma once

namespace mk {

// SIGINT and SIGTERM during a headless run: the handler only notes the signal; the frame
// loop looks after each frame, ends there, and the run finishes as at a normal end (the
// record, the final dump, the soak's figures are written).
class StopSignal {
public:
    // Takes over both signals for the rest of the run; asking twice changes nothing.
    static void Install();
    // The signal that asked the run to stop, or 0.
    static int Asked();
    // The exit code of a run a signal stopped: 128 and the signal's number.
    static int ExitCode();
    // Forgets a signal noted before (tests).
    static void Reset();
};

} // namespace mk
