// C++20 coroutines under every standard library the game is built with. The browser build's
// library (libc++ 13) still has them only as an experimental feature, under
// std::experimental; its compiler looks them up there.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
