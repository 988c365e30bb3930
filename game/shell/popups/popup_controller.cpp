/*
 * Drives the default popup, the toasts and the order in which popups answer the back key.
 * ShowPopup fills in texts, buttons, callbacks and type, then OnShow counts the popup and slides
 * it in, with input opening when the slide ends. Hiding closes input, slides the panel out and
 * lowers the count at the end. Popups share a static count and a handler map: each registers in
 * Awake, and a handler hides its popup only when its index equals the count. Toasts stay outside
 * the count, so the back key passes them by.
 */
#include "game/shell/popups/popup_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/shell/popups/base_box.h"
#include "game/shell/popups/small_components.h"

namespace brassfang {

namespace {

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

// Vertical distance between the resting and the hidden position: a panel resting at y 100 starts
// and ends at 900.
constexpr float kSlide = 800;

}  // namespace

// PanelPopupBase ---------------------------------------------------------------------------------

void PanelPopupBase::Awake() {
  // Ids are not reused, so OnDestroy erases exactly the handler registered here.
  _closeId = PopupController::nextCloseId++;
  engine::Handle<PanelPopupBase> self(this);
  PopupController::closePopup[_closeId] = [self] {
    if (PanelPopupBase* p = self.Get()) p->BackButtonClosePopup();
  };
}

void PanelPopupBase::OnDestroy() {
  PopupController::closePopup.erase(_closeId);
  // A popup destroyed while shown must give back its place; otherwise isShowing() would stay true
  // and back keys would keep going to popups that are gone.
  if (isShowing) PopupController::popupShowingCount -= 1;
  isShowing = false;
}

void PanelPopupBase::SetInput(bool on) {
  if (engine::CanvasGroup* g = m_CanvasGroup.Get()) {
    g->interactable = on;
    g->blocksRaycasts = true;  // a popup always blocks what lies under it
  }
}

void PanelPopupBase::OnShow() {
  // A repeated call must not count the popup twice, since hiding takes off only one.
  if (isShowing) return;
  isShowing = true;
  PopupController::popupShowingCount += 1;
  // Taken after the increment: a popup opened over one other gets 2, which matches the count until
  // another opens.
  showIndex = PopupController::popupShowingCount;
  gameObject().SetActive(true);
}

void PanelPopupBase::OnHide() { SetInput(false); }
void PanelPopupBase::OnCompleteShow() { SetInput(true); }

void PanelPopupBase::OnCompleteHide() {
  // The count drops here and not in OnHide, so the popup still owns the back key while it slides
  // out.
  if (isShowing) PopupController::popupShowingCount -= 1;
  isShowing = false;
  gameObject().SetActive(false);
}

void PanelPopupBase::BackButtonClosePopup() {
  // With two popups up, the one with index 1 ignores the key because the count is 2.
  if (isShowing && showIndex == PopupController::popupShowingCount) OnHide();
}

// PanelDefaultPopup ------------------------------------------------------------------------------

void PanelDefaultPopup::Awake() {
  PanelPopupBase::Awake();
  engine::Handle<PanelDefaultPopup> self(this);
  auto bind = [&](const engine::Handle<engine::Button>& b, auto fn) {
    if (engine::Button* button = b.Get()) button->onClick.AddListener([self, fn] {
        if (PanelDefaultPopup* p = self.Get()) fn(*p);
      });
  };
  // The action runs while the popup still counts as showing, so a ShowPopup call made inside it is
  // turned away.
  bind(btOk, [](PanelDefaultPopup& p) { p.RunYes(); p.OnHide(); });
  bind(btYes, [](PanelDefaultPopup& p) { p.RunYes(); p.OnHide(); });
  bind(btNo, [](PanelDefaultPopup& p) { p.RunNo(); p.OnHide(); });
  bind(btExit, [](PanelDefaultPopup& p) { p.OnHide(); });
}

void PanelDefaultPopup::RunYes() {
  // Emptied before the call, so an action that leads back here, or a second back press during the
  // slide out, does not run it again. The explicit null is needed because a moved-from function
  // has no specified content.
  auto fn = std::move(_actionYes);
  _actionYes = nullptr;
  if (fn) fn();
}

void PanelDefaultPopup::RunNo() {
  auto fn = std::move(_actionNo);
  _actionNo = nullptr;
  if (fn) fn();
}

void PanelDefaultPopup::OnShow() {
  if (isShowing) return;
  PanelPopupBase::OnShow();
  // Input stays closed until OnCompleteShow, so the buttons cannot be clicked on a moving panel.
  SetInput(false);
  engine::GameObject* panel = m_AnimTransform.Get();
  if (!panel) {
    OnCompleteShow();
    return;
  }
  // Recorded on the first show only. After a hide the panel sits 800 above its place, and reading
  // it again would take a rest of 0 for 800.
  if (!_restKnown) {
    _restPosition = panel->transform().localPosition();
    _restKnown = true;
  }
  engine::Tween::KillAll(panel);
  panel->transform().SetLocalPosition(_restPosition + engine::Vec2{0, kSlide});
  engine::Handle<PanelDefaultPopup> self(this);
  engine::Tween::MoveLocal(panel, _restPosition, showTime)
      .SetEase(engine::Ease::OutQuart)
      .SetUpdate(true)
      .OnComplete([self] {
        if (PanelDefaultPopup* p = self.Get()) p->OnCompleteShow();
      });
}

void PanelDefaultPopup::OnHide() {
  if (!isShowing) return;
  PanelPopupBase::OnHide();
  engine::GameObject* panel = m_AnimTransform.Get();
  if (!panel) {
    OnCompleteHide();
    return;
  }
  // The back key can start a hide during the slide in. The old slide has to go, or it would pull
  // the panel the other way and turn input back on at its end.
  engine::Tween::KillAll(panel);
  engine::Handle<PanelDefaultPopup> self(this);
  engine::Tween::MoveLocal(panel, _restPosition + engine::Vec2{0, kSlide}, hideTime)
      .SetEase(engine::Ease::InQuart)
      .SetUpdate(true)
      .OnComplete([self] {
        if (PanelDefaultPopup* p = self.Get()) p->OnCompleteHide();
      });
}

void PanelDefaultPopup::BackButtonClosePopup() {
  if (!isShowing || showIndex != PopupController::popupShowingCount) return;
  OnHide();
  // The back key confirms a plain OK message and answers No to a question; an OK/Cancel message
  // just closes without running its action.
  if (popupType == PopupType::Popup_OK) RunYes();
  else if (popupType == PopupType::Popup_Yes_No) RunNo();
}

// UITextPooling ----------------------------------------------------------------------------------

engine::GameObject* UITextPooling::Take() {
  // The label returned last is reused first; entries whose object was destroyed read as null and
  // are dropped on the way.
  while (!_free.empty()) {
    engine::GameObject* label = _free.back().Get();
    _free.pop_back();
    if (label) {
      label->SetActive(true);
      return label;
    }
  }
  engine::GameObject* original = prefab.Get();
  if (!original) return nullptr;
  engine::GameObject* copy = engine().Instantiate(*original, &gameObject());
  copy->SetActive(true);
  return copy;
}

void UITextPooling::Return(engine::GameObject* label) {
  if (!label) return;
  label->SetActive(false);
  // A label may come back once per Take: listed twice, it would be handed to two toasts at the
  // same time.
  _free.emplace_back(label);
}

int UITextPooling::freeCount() const {
  int n = 0;
  for (const auto& h : _free) n += h.Get() ? 1 : 0;
  return n;
}

// PopupController --------------------------------------------------------------------------------

PopupController* PopupController::Instance(engine::Engine& engine) {
  if (instance) return instance;
  engine::GameObject* made = engine.Instantiate(kTemplate);
  if (!made) return nullptr;
  made->name = "PopupController";
  return instance;  // Awake made it the instance
}

void PopupController::Awake() {
  if (instance && instance != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
}

void PopupController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PopupController::Update() { TakeBackKey(engine()); }

void PopupController::ClosePopup() {
  // Iterates over a copy, since a handler that destroys a popup erases its entry from the map and
  // would invalidate the loop.
  auto copy = closePopup;
  for (auto& [id, fn] : copy)
    if (fn) fn();
}

void PopupController::ShowPopup(engine::Engine& engine, const std::string& content, const std::string& title,
                                std::function<void()> actionOk, bool isCanCancel) {
  PopupController* c = Instance(engine);
  PanelDefaultPopup* p = c ? c->defaultPopup.Get() : nullptr;
  // A request made while the popup is up, its slide out included, is dropped rather than queued,
  // and the visible texts and actions stay as they are.
  if (!p || p->isShowing) return;
  SetText(p->txtTitle, title);
  // The content is looked up through ScreenText, whereas the title is shown as passed.
  SetText(p->txtContent, ScreenText(content));
  SetShown(p->btExit, isCanCancel);
  SetShown(p->btOk, true);
  SetShown(p->btYes, false);
  SetShown(p->btNo, false);
  p->_actionYes = std::move(actionOk);
  p->_actionNo = nullptr;
  p->popupType = isCanCancel ? PopupType::Popup_OK_Cancel : PopupType::Popup_OK;
  p->OnShow();
}

void PopupController::ShowPopup(engine::Engine& engine, const std::string& content, std::function<void()> actionYes,
                                std::function<void()> actionNo, const std::string& title) {
  PopupController* c = Instance(engine);
  PanelDefaultPopup* p = c ? c->defaultPopup.Get() : nullptr;
  if (!p || p->isShowing) return;
  SetText(p->txtTitle, title);
  SetText(p->txtContent, ScreenText(content));
  SetShown(p->btExit, false);
  SetShown(p->btOk, false);
  SetShown(p->btYes, true);
  SetShown(p->btNo, true);
  p->_actionYes = std::move(actionYes);
  p->_actionNo = std::move(actionNo);
  p->popupType = PopupType::Popup_Yes_No;
  p->OnShow();
}

void PopupController::ShowPopupQuitGame(engine::Engine& engine) {
  engine::Engine* e = &engine;
  // A lambda in third place selects the yes/no overload; the empty No action leaves only the
  // hiding.
  ShowPopup(engine, kQuitQuestion, [e] { e->Quit(); }, [] {});
}

void PopupController::ShowToast(engine::Engine& engine, const std::string& content, ToastPost pos) {
  PopupController* c = Instance(engine);
  UITextPooling* pool = c ? c->textPooling.Get() : nullptr;
  engine::GameObject* label = pool ? pool->Take() : nullptr;
  if (!label) return;
  auto* text = label->GetComponentInChildren<engine::Label>(true);
  if (text) {
    text->SetText(ScreenText(content));
    // A reused label was faded to 0 by its last toast and would stay invisible without this.
    text->SetAlpha(1);
  }
  const engine::Handle<engine::GameObject>* marker = nullptr;
  switch (pos) {
    case ToastPost::Top: marker = &c->topPos; break;
    case ToastPost::Center: marker = &c->centerPos; break;
    case ToastPost::Bottom: marker = &c->bottomPos; break;
  }
  // Without a marker the toast starts from wherever the label is.
  if (marker && marker->Get()) label->transform().SetLocalPosition((*marker)->transform().localPosition());
  engine::Vec2 start = label->transform().localPosition();
  engine::Tween::KillAll(label);
  // The fade runs on the label component and the rise on its object, so each needs its own kill
  // before reuse.
  if (text) engine::Tween::KillAll(engine, text);
  engine::Tween::MoveLocal(label, start + engine::Vec2{0, 100}, 3).SetEase(engine::Ease::Linear).SetUpdate(true);
  engine::Handle<engine::GameObject> labelHandle(label);
  engine::Handle<UITextPooling> poolHandle(pool);
  if (text) {
    // The 1 s delay plus 2 s of fading equals the 3 s rise, so the label goes back as the movement
    // ends. Handles are used because the pool or the label may be destroyed before then.
    engine::Tween::Fade(text, 0.0f, 2).SetDelay(1).SetUpdate(true).OnComplete([labelHandle, poolHandle] {
      if (UITextPooling* p = poolHandle.Get()) p->Return(labelHandle.Get());
    });
  } else {
    // With no text there is no fade whose end could return the label, so it goes back at once.
    pool->Return(label);
  }
}

void PopupController::ResetForTests() {
  // nextCloseId keeps counting, so a popup that outlives the reset cannot erase a newer popup's
  // handler when it is destroyed.
  closePopup.clear();
  popupShowingCount = 0;
}

}  // namespace brassfang
