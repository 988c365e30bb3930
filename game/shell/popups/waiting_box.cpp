/*
 * Shows, times and hides the waiting box, and turns its spinner each frame. Setup finds or builds
 * the box; the ShowWaiting variants all start from the plain one and then adjust alphas or start a
 * timer. A timer ends in TimeOut, which runs the stored action, unless HideWaiting cancels it
 * first. The Context accessors at the end hand out this box and the confirm box.
 */
#include "game/shell/popups/waiting_box.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace brassfang {

namespace {

void SetAlpha(const engine::Handle<engine::Image>& image, float alpha) {
  if (engine::Image* i = image.Get()) i->SetAlpha(alpha);
}

}  // namespace

WaitingBox* WaitingBox::Setup(engine::Engine& engine) {
  if (!instance.Get()) {
    engine::GameObject* made = engine.Instantiate(kTemplate);
    if (!made) return nullptr;
    made->name = "WaitingBox";
    instance = made->GetComponent<WaitingBox>();
    if (!instance.Get()) {
      engine::Log::Error(std::string(kTemplate) + ": the template has no WaitingBox");
      engine.Destroy(made);
      return nullptr;
    }
  }
  instance->gameObject().SetActive(true);
  return instance.Get();
}

void WaitingBox::ShowWaiting() {
  gameObject().SetActive(true);
  SetAlpha(icon, 1);
  SetAlpha(background, 0.5f);
}

void WaitingBox::ShowWaitingWithoutIcon() {
  // Must come first, because it sets the alphas to 1 and 0.5, which the next two lines then bring
  // to 0.
  ShowWaiting();
  SetAlpha(icon, 0);
  SetAlpha(background, 0);
}

void WaitingBox::ShowWaiting(float time) {
  ShowWaiting();
  action = nullptr;
  Invoke([this] { TimeOut(); }, time);
}

void WaitingBox::ShowWaiting(float time, std::function<void(const std::map<std::string, std::string>&)> act) {
  ShowWaiting();
  action = std::move(act);
  // Cancelling has to precede the new Invoke, or the timer just started would be cancelled with
  // the old ones.
  CancelInvoke();
  Invoke([this] { TimeOut(); }, time);
}

void WaitingBox::TimeOut() {
  engine::Log::Info("TimeOut");
  // The box is already hidden when the action runs. An empty action is skipped, so a plain timed
  // wait just ends.
  gameObject().SetActive(false);
  if (action) action({});
}

void WaitingBox::HideWaiting() {
  gameObject().SetActive(false);
  // Drops the pending time-out, so the action doesn't run after the wait has ended normally.
  CancelInvoke();
}

void WaitingBox::Update() {
  // The spinner turns in real time, so it also turns over a paused level.
  if (engine::Image* i = icon.Get()) {
    engine::Transform& t = i->gameObject().transform();
    // A frame of 0.1 real seconds changes the rotation by -27.
    t.SetLocalRotation(t.localRotation() - 270.0f * time().unscaledDeltaTime);
  }
}

}  // namespace brassfang

#include "game/shell/context.h"
#include "game/shell/popups/confirm_box.h"

namespace brassfang {

ConfirmBox* Context::Confirm(engine::Engine& engine) { return ConfirmBox::Setup(engine); }
WaitingBox* Context::Waiting(engine::Engine& engine) { return WaitingBox::Setup(engine); }

}  // namespace brassfang
