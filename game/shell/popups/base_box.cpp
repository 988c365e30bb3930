/*
 * Runs the stack of modal boxes and routes the back key. Enabling a box hides the current one and
 * pushes the newcomer; closing hides and pops the top, then enables the box below, which passes
 * through OnBoxEnable a second time. Update asks TakeBackKey, which picks one receiver per frame.
 */
#include "game/shell/popups/base_box.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/shell/context.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/popups/popup_controller.h"

namespace brassfang {

BaseBox* BaseBox::currentBaseBox() {
  while (!StackBox.empty() && !StackBox.back().Get()) StackBox.pop_back();
  return StackBox.empty() ? nullptr : StackBox.back().Get();
}

namespace {
/// Set while CloseCurrentBox shows the box below: that box is on the stack already.
bool g_reshowing = false;
}  // namespace

void BaseBox::OnBoxEnable() {
  BaseBox* current = currentBaseBox();
  if (current && current != this) current->Hide();
  // With A under B, closing B enables A again; pushing it then would leave A on the stack twice.
  if (!g_reshowing) StackBox.emplace_back(this);
  OnStart();
  DoAppear();
}

void BaseBox::DoAppear() {
  if (engine::GameObject* panel = mainPanel.Get()) {
    panel->transform().SetLocalScale({0, 0});
    // Real time: boxes also open over a paused level.
    engine::Tween::Scale(panel, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  Context::isShowingPopUp = true;
}

void BaseBox::Show() { gameObject().SetActive(true); }
void BaseBox::Hide() { gameObject().SetActive(false); }

void BaseBox::DestroyBox() {
  if (OnCloseBox) OnCloseBox();
  if (!StackBox.empty()) StackBox.pop_back();
  engine().Destroy(&gameObject());
}

bool BaseBox::CloseCurrentBox() {
  BaseBox* current = currentBaseBox();
  if (!current) return false;
  // Cleared before the box below is shown, because that box's DoAppear sets it again; the other
  // order would leave it false with a box on screen.
  Context::isShowingPopUp = false;
  current->Hide();
  engine::Log::Info("StackBox.Pop (" + current->gameObject().name + ");");
  StackBox.pop_back();
  BaseBox* next = currentBaseBox();
  if (next && next != this) {
    g_reshowing = true;
    next->Show();
    g_reshowing = false;
  }
  return true;
}

bool BaseBox::CloseTopBox() {
  BaseBox* current = currentBaseBox();
  return current && current->CloseCurrentBox();
}

void BaseBox::Update() { TakeBackKey(engine()); }

bool BaseBox::OnAnimationEvent(const std::string& method, const std::string& argument) {
  (void)argument;
  if (method == "OnClickCloseButton") {
    OnClickCloseButton();
    return true;
  }
  return false;
}

namespace {

struct BackKeyFrame {
  const engine::Engine* engine = nullptr;
  int64_t frame = -1;
  bool taken = false;
};
BackKeyFrame g_back;

}  // namespace

bool TakeBackKey(engine::Engine& engine) {
  auto* input = engine.Get<engine::Input>();
  if (!input || !input->backKeyDown()) return false;
  int64_t frame = engine.time().frameCount;
  // The engine is part of the key, so an equal frame number in another engine does not reuse this
  // answer.
  if (g_back.engine == &engine && g_back.frame == frame) return g_back.taken;
  // Recorded before anything is closed: a nested call made while closing gets false instead of
  // dispatching the same press again. The final answer replaces it below.
  g_back = {&engine, frame, false};
  bool taken = false;
  if (PopupController::isShowing()) {
    PopupController::ClosePopup();
    taken = true;
  } else if (ConfirmBox* confirm = ConfirmBox::instance.Get();
             confirm && confirm->gameObject().activeInHierarchy()) {
    // The message box is the top box while it is shown: the key dismisses it alone, without
    // its callbacks, and leaves the box below open.
    confirm->gameObject().SetActive(false);
    taken = true;
  } else if (Context::isShowingPopUp) {
    taken = BaseBox::CloseTopBox();
  }
  g_back.taken = taken;
  return taken;
}

}  // namespace brassfang
