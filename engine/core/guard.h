#pragma once
// Calls into code the engine does not control (component callbacks, tween callbacks, listeners,
// subsystem hooks, overlays) go through Guarded: an exception of any kind is logged as
// "Exception in <what>: <message>" and stops there, so it never crosses the frame loop.
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

/// Runs `fn`; `describe()` (called only when something was thrown) names the callback and its
/// owner. Returns false when `fn` threw.
template <class Describe, class Fn>
bool Guarded(Describe&& describe, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error("Exception in ", describe(), ": ", e.what());
  } catch (...) {
    Log::Error("Exception in ", describe());
  }
  return false;
}

}  // namespace engine
