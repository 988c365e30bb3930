#pragma once
// The waiting box: a spinner over a half-dark background while something is on its way, or an
// invisible input blocker. A time-out hides it and runs the stored action.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"

namespace brassfang {

class WaitingBox : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/Boxs/WaitingBox";
  static inline engine::Handle<WaitingBox> instance;

  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Image> background;
  /// Run at a time-out with an empty table.
  std::function<void(const std::map<std::string, std::string>&)> action;

  static void DeclareFields(engine::Fields<WaitingBox>& f) {
    f.Add("icon", &WaitingBox::icon).Add("background", &WaitingBox::background);
  }

  static WaitingBox* Setup(engine::Engine& engine);
  void ShowWaiting();
  void ShowWaitingWithoutIcon();
  /// Starts a time-out of `time` game seconds and clears the action; earlier time-outs go on.
  void ShowWaiting(float time);
  /// Stores `action`, cancels earlier time-outs and starts a new one.
  void ShowWaiting(float time, std::function<void(const std::map<std::string, std::string>&)> action);
  void HideWaiting();

  void Update() override;

 private:
  void TimeOut();
};

}  // namespace brassfang
