#pragma once
// The modal box stack shared by every screen. A box joins the stack when its object is enabled
// (hiding the box below it) and leaves it on its close button or the back key, which shows the
// box below again. Context::isShowingPopUp is true from a box's appearance until a close.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class BaseBox : public engine::Component {
 public:
  /// The open boxes, the current one on top. Boxes destroyed with their scene read as null and
  /// count as absent.
  static inline std::vector<engine::Handle<BaseBox>> StackBox;

  /// Runs when the box is destroyed through DestroyBox.
  std::function<void()> OnCloseBox;
  /// Scaled in from 0 to 1 over 0.5 s when the box appears (optional).
  engine::Handle<engine::GameObject> mainPanel;

  static void DeclareFields(engine::Fields<BaseBox>& f) { f.Add("mainPanel", &BaseBox::mainPanel); }

  /// The top of the stack (dead entries above it are dropped first); nullptr when empty.
  static BaseBox* currentBaseBox();

  virtual void OnClickCloseButton() { CloseCurrentBox(); }
  virtual void OnStart() {}
  virtual void DoAppear();
  /// The enable step: hide the current box when it is another one, push this box, OnStart,
  /// DoAppear. ConfirmBox replaces it with nothing.
  virtual void OnBoxEnable();
  virtual void Show();
  virtual void Hide();

  /// Runs OnCloseBox, pops the stack (when not empty) and destroys the object.
  void DestroyBox();
  /// Hides and pops the current box and shows the one below unless it is this box; false when
  /// the stack is empty. Writes "StackBox.Pop (NAME);".
  bool CloseCurrentBox();
  /// The same steps without a box to make the call on.
  static bool CloseTopBox();

  void OnEnable() override { OnBoxEnable(); }
  void Update() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  /// Forgets every box (tests).
  static void ResetForTests() { StackBox.clear(); }
};

/// The back key of this frame, handed out once: the default popup on top first, then a shown
/// confirmation box, then the current stacked box (while Context::isShowingPopUp). True when
/// one of them took it; later callers in the same frame get the same answer. Screens call it
/// before acting on the back key themselves.
bool TakeBackKey(engine::Engine& engine);

}  // namespace brassfang
