/*
 * A handler that only sets one flag, of the type the C++ standard lets a handler write, which the
 * run then polls.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace mk {

namespace {

volatile std::sig_atomic_t asked = 0;

extern "C" void NoteStop(int signal) {
    asked = signal;
}

} // namespace

void StopSignal::Install() {
    std::signal(SIGINT, NoteStop);
    std::signal(SIGTERM, NoteStop);
}

int StopSignal::Asked() {
    return asked;
}

int StopSignal::ExitCode() {
    return 128 + asked;
}

void StopSignal::Reset() {
    asked = 0;
}

} // namespace mk
