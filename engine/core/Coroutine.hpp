#pragma once
// The standard coroutine names (std::coroutine_handle, std::suspend_always, std::noop_coroutine, ...) on every
// toolchain the game builds with. The web toolchain's C++ library predates <coroutine> and has only
// <experimental/coroutine>; its names are brought into std there, so code always writes std::.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
