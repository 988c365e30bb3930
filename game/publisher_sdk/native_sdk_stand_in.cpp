/*
 * Plays the part of the native SDK inside the process: it installs itself as the Java class,
 * records each call and answers from settable values. A "showVideo" call queues a result for a
 * later frame, and BeginFrame delivers it to resultSink or, without one, to TqUtils.
 */
#include "game/publisher_sdk/native_sdk_stand_in.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

NativeSdkStandIn::NativeSdkStandIn() = default;

// The installed loader and handle point at this object, so they must be dropped before it goes.
NativeSdkStandIn::~NativeSdkStandIn() { AndroidJavaClassHelper::Reset(); }

void NativeSdkStandIn::OnAttach(engine::Engine& engine) {
  _engine = &engine;
  if (auto text = engine.resources().LoadText("TqConfig/native_config")) localConfig = *text;
  AndroidJavaClassHelper::SetClassLoader([this](const std::string& className) -> std::shared_ptr<TqJavaClass> {
    // Read when a handle is requested, not at attach. javaClass() remembers its outcome, so
    // changing the flag later shows only after a loader is installed again.
    if (classNotFound) throw TqJavaError("ClassNotFoundException: " + className);
    // Not owning: the subsystem lives with the engine and uninstalls itself when it goes.
    return std::shared_ptr<TqJavaClass>(std::shared_ptr<TqJavaClass>{}, this);
  });
}

void NativeSdkStandIn::BeginFrame(double) {
  ++_frame;
  std::vector<std::string> due;
  // Results not yet due move to the front and the due ones to the back, both keeping the order in
  // which they were posted.
  auto it = std::stable_partition(_pending.begin(), _pending.end(),
                                  [this](const Pending& p) { return p.dueFrame > _frame; });
  // The texts are copied out and the queue is trimmed before delivery, because a receiver may ask
  // for another video and so add to _pending.
  for (auto d = it; d != _pending.end(); ++d) due.push_back(d->text);
  _pending.erase(it, _pending.end());
  for (const std::string& text : due) Deliver(text);
}

void NativeSdkStandIn::Deliver(const std::string& text) {
  if (resultSink) {
    resultSink(text);
  } else if (TqUtils::instance) {
    TqUtils::instance->rewardVideoAdCallBack(text);
  }
}

void NativeSdkStandIn::CallStatic(const std::string& method, const std::vector<TqJavaArg>& args) {
  _calls.push_back({method, args});
  if (method == "showVideo") PostVideoResult();
}

std::string NativeSdkStandIn::CallStaticString(const std::string& method, const std::vector<TqJavaArg>& args) {
  _calls.push_back({method, args});
  if (method == "getLocalConfig") return localConfig;
  return {};
}

void NativeSdkStandIn::PostVideoResult() {
  VideoResult r = defaultResult;
  // Scripted results are used up one per call, in order; after that defaultResult applies.
  if (!videoScript.empty()) {
    r = videoScript.front();
    videoScript.pop_front();
  }
  // At least one frame passes, so the answer never arrives inside the showVideo call: asked in
  // frame 10, a delay of 0 is due in 11 and a delay of 3 in 13.
  int64_t due = _frame + std::max(1, r.delayFrames);
  using Kind = VideoResult::Kind;
  switch (r.kind) {
    case Kind::Success:
      _pending.push_back({due, nlohmann::json{{"code", 1}, {"msg", r.msg}}.dump()});
      break;
    case Kind::Failure:
      _pending.push_back({due, nlohmann::json{{"code", r.code}, {"msg", r.msg}}.dump()});
      break;
    case Kind::Malformed:
      _pending.push_back({due, r.text});
      break;
    // The same text arrives twice, one frame apart, to exercise a receiver against a repeated
    // reward.
    case Kind::Duplicate: {
      std::string text = nlohmann::json{{"code", 1}, {"msg", r.msg}}.dump();
      _pending.push_back({due, text});
      _pending.push_back({due + 1, text});
      break;
    }
    // Nothing is queued, so the caller waits for an answer that does not come.
    case Kind::Missing:
      break;
  }
}

int NativeSdkStandIn::CountCalls(const std::string& method) const {
  return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.method == method; }));
}

// Searches from the newest call back; the result points into _calls and is null when the method
// was not called.
const NativeSdkStandIn::Call* NativeSdkStandIn::LastCall(const std::string& method) const {
  for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
    if (it->method == method) return &*it;
  return nullptr;
}

}  // namespace brassfang
