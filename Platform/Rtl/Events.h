// Events (a callable with the framework's argument list and the name of its handler) and
// scope guards, the replacement for try/finally.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "Platform/Rtl/Types.h"

namespace px {

class TObject;

template <class Sig>
class TEvent;

// An event slot. `Name` is the handler's name as a form file stores it; it is kept beside the
// callable so that a streamed event reads back as written.
template <class R, class... A>
class TEvent<R(A...)> {
 public:
  using Signature = R(A...);
  using Function = std::function<R(A...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                              !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent(F&& f) : Code(std::forward<F>(f)) {}

  explicit operator bool() const { return static_cast<bool>(Code); }
  R operator()(A... a) const { return Code(std::forward<A>(a)...); }

  Function Code;
  String Name;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

// Runs a callable when the scope ends, also when it ends by an exception. What the callable
// raises passes on when the scope ends normally (an EndUpdate whose notification reaches a
// handler that raises); while an exception unwinds, that first exception wins and the callable's
// is dropped, since two at once would end the program. The runtime is asked about unwinding only
// when the callable has raised: guards sit on paths taken per value (every Add brackets itself),
// and the question costs a thread-local lookup.
template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F f) : FFunc(std::move(f)) {}
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;
  ~TScopeGuard() noexcept(false) {
    if (!FActive) return;
    try {
      FFunc();
    } catch (...) {
      if (std::uncaught_exceptions() == 0) throw;
    }
  }
  void Dismiss() { FActive = false; }

 private:
  F FFunc;
  bool FActive = true;
};

template <class F>
[[nodiscard]] TScopeGuard<F> Finally(F f) {
  return TScopeGuard<F>(std::move(f));
}

}  // namespace px
