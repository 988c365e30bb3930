#pragma once
// An in-process stand-in for the publisher's native Android SDK, so the Android build runs and is
// tested on this machine. Added to the engine as a subsystem, it installs itself as the Java
// class loader, records every call with its arguments, answers "getLocalConfig" with a
// configuration from data (resources/TqConfig/native_config), and answers each "showVideo" with
// one rewarded-video result, delivered on a later frame through the SDK's entry point. Tests
// script the results (success, failure, delay, malformed, duplicate, missing) and can make the
// class impossible to find.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "game/publisher_sdk/android_java_class_helper.h"

namespace brassfang {

class NativeSdkStandIn : public engine::Subsystem, public TqJavaClass {
 public:
  struct Call {
    std::string method;
    std::vector<TqJavaArg> args;
  };

  /// What the stand-in answers to one "showVideo".
  struct VideoResult {
    enum class Kind {
      Success,    ///< {"code":1,"msg":...}
      Failure,    ///< {"code":<code>,"msg":<msg>}
      Malformed,  ///< `text` as given (not JSON, no "code", ...)
      Duplicate,  ///< a success delivered twice, on two frames
      Missing,    ///< nothing is ever delivered
    };
    Kind kind = Kind::Success;
    int code = 0;
    std::string msg;
    std::string text;
    /// Frames after the call at which the result arrives (at least 1).
    int delayFrames = 1;

    static VideoResult Success(int delayFrames = 1) { return Make(Kind::Success, 1, "", "", delayFrames); }
    static VideoResult Failure(int code, std::string msg) { return Make(Kind::Failure, code, std::move(msg), "", 1); }
    static VideoResult Malformed(std::string text) { return Make(Kind::Malformed, 0, "", std::move(text), 1); }
    static VideoResult Duplicate() { return Make(Kind::Duplicate, 1, "", "", 1); }
    static VideoResult Missing() { return Make(Kind::Missing, 0, "", "", 1); }

   private:
    static VideoResult Make(Kind kind, int code, std::string msg, std::string text, int delayFrames) {
      VideoResult r;
      r.kind = kind;
      r.code = code;
      r.msg = std::move(msg);
      r.text = std::move(text);
      r.delayFrames = delayFrames;
      return r;
    }
  };

  NativeSdkStandIn();
  ~NativeSdkStandIn() override;

  void OnAttach(engine::Engine& engine) override;
  /// Delivers the results that are due.
  void BeginFrame(double unscaledDeltaSeconds) override;

  // TqJavaClass
  void CallStatic(const std::string& method, const std::vector<TqJavaArg>& args) override;
  std::string CallStaticString(const std::string& method, const std::vector<TqJavaArg>& args) override;

  /// The configuration text "getLocalConfig" returns (read from data at attach; tests may set it).
  std::string localConfig;
  /// The class loader fails with "ClassNotFoundException: aa.b.c.a".
  bool classNotFound = false;
  /// Results for the next "showVideo" calls, in order; when empty, `defaultResult` is used.
  std::deque<VideoResult> videoScript;
  VideoResult defaultResult;
  /// Where results go; by default the SDK's entry point TqUtils::rewardVideoAdCallBack.
  std::function<void(const std::string&)> resultSink;

  const std::vector<Call>& calls() const { return _calls; }
  /// Calls of `method`.
  int CountCalls(const std::string& method) const;
  /// The last call of `method`, or nullptr.
  const Call* LastCall(const std::string& method) const;
  void ClearCalls() { _calls.clear(); }
  /// Results waiting for their frame.
  size_t pendingResults() const { return _pending.size(); }

 private:
  struct Pending {
    int64_t dueFrame;
    std::string text;
  };
  void PostVideoResult();
  void Deliver(const std::string& text);

  engine::Engine* _engine = nullptr;
  std::vector<Call> _calls;
  std::vector<Pending> _pending;
  int64_t _frame = 0;
};

}  // namespace brassfang
