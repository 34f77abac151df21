#pragma once

// The one place that brings in the coroutine machinery, so a toolchain whose header lives
// elsewhere needs a change here only.
#include <coroutine>
