#pragma once

// The one place that brings in the coroutine machinery, so a toolchain whose header lives
// elsewhere needs a change here only. The browser toolchain's library still has it under
// experimental/; its names are brought into std so the game spells them one way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
