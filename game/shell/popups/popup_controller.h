#pragma once
// The popup layer over every screen: the default popup (an OK message, an OK/Cancel message or a
// Yes/No question, sliding in from above), the quit question and floating toasts. The controller
// is one persistent object; popups stack by the order they were shown and the back key hides the
// one shown last.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/enum_field.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace brassfang {

enum class ToastPost { Top = 0, Center = 1, Bottom = 2 };
enum class PopupType { Popup_OK = 0, Popup_OK_Cancel = 1, Popup_Yes_No = 2 };

}  // namespace brassfang

namespace engine {
template <>
struct FieldCodec<brassfang::PopupType> : NamedEnumCodec<brassfang::PopupType> {
  static constexpr const char* kNames[] = {"Popup_OK", "Popup_OK_Cancel", "Popup_Yes_No"};
};
}  // namespace engine

namespace brassfang {

/// Base of the popups of the layer.
class PanelPopupBase : public engine::Component {
 public:
  /// The popup's input switch.
  engine::Handle<engine::CanvasGroup> m_CanvasGroup;
  /// Its place in the popup order (1 = first shown).
  int showIndex = 0;
  bool isShowing = false;

  static void DeclareFields(engine::Fields<PanelPopupBase>& f) {
    f.Add("m_CanvasGroup", &PanelPopupBase::m_CanvasGroup);
  }

  virtual void OnShow();
  virtual void OnHide();
  virtual void OnCompleteShow();
  virtual void OnCompleteHide();
  /// Only the popup shown last hides.
  virtual void BackButtonClosePopup();

  void Awake() override;
  void OnDestroy() override;

 protected:
  void SetInput(bool on);

 private:
  int _closeId = 0;
};

class PanelDefaultPopup : public PanelPopupBase {
 public:
  float showTime = 1;
  float hideTime = 1;
  engine::Handle<engine::GameObject> m_AnimTransform;
  engine::Handle<engine::Label> txtContent;
  engine::Handle<engine::Label> txtTitle;
  engine::Handle<engine::Button> btOk;
  engine::Handle<engine::Button> btYes;
  engine::Handle<engine::Button> btNo;
  engine::Handle<engine::Button> btExit;
  std::function<void()> _actionYes;
  std::function<void()> _actionNo;
  PopupType popupType = PopupType::Popup_OK;

  static void DeclareFields(engine::Fields<PanelDefaultPopup>& f) {
    f.Inherit<PanelPopupBase>()
        .Add("showTime", &PanelDefaultPopup::showTime)
        .Add("hideTime", &PanelDefaultPopup::hideTime)
        .Add("m_AnimTransform", &PanelDefaultPopup::m_AnimTransform)
        .Add("txtContent", &PanelDefaultPopup::txtContent)
        .Add("txtTitle", &PanelDefaultPopup::txtTitle)
        .Add("btOk", &PanelDefaultPopup::btOk)
        .Add("btYes", &PanelDefaultPopup::btYes)
        .Add("btNo", &PanelDefaultPopup::btNo)
        .Add("btExit", &PanelDefaultPopup::btExit)
        .Add("popupType", &PanelDefaultPopup::popupType);
  }

  void Awake() override;
  void OnShow() override;
  void OnHide() override;
  void BackButtonClosePopup() override;

 private:
  void RunYes();
  void RunNo();
  engine::Vec2 _restPosition;
  bool _restKnown = false;
};

/// A pool of floating text labels (the toasts): inactive copies of `prefab` kept under the pool.
class UITextPooling : public engine::Component {
 public:
  engine::Handle<engine::GameObject> prefab;
  static void DeclareFields(engine::Fields<UITextPooling>& f) { f.Add("prefab", &UITextPooling::prefab); }

  /// An active label from the pool (a new copy when all are in use); nullptr without a prefab.
  engine::GameObject* Take();
  void Return(engine::GameObject* label);
  int freeCount() const;

 private:
  std::vector<engine::Handle<engine::GameObject>> _free;
};

class PopupController : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/Popups/PopupController";
  static constexpr const char* kQuitQuestion = "Did you want quit game ?";

  static inline PopupController* instance = nullptr;
  /// Every popup's back-key handler.
  static inline std::map<int, std::function<void()>> closePopup;
  static inline int nextCloseId = 1;
  /// Popups on screen.
  static inline int popupShowingCount = 0;

  engine::Handle<PanelDefaultPopup> defaultPopup;
  engine::Handle<UITextPooling> textPooling;
  engine::Handle<engine::GameObject> topPos;
  engine::Handle<engine::GameObject> centerPos;
  engine::Handle<engine::GameObject> bottomPos;

  static void DeclareFields(engine::Fields<PopupController>& f) {
    f.Add("defaultPopup", &PopupController::defaultPopup)
        .Add("textPooling", &PopupController::textPooling)
        .Add("topPos", &PopupController::topPos)
        .Add("centerPos", &PopupController::centerPos)
        .Add("bottomPos", &PopupController::bottomPos);
  }

  /// The controller, built from its template when the running scenes hold none.
  static PopupController* Instance(engine::Engine& engine);

  static void ShowPopup(engine::Engine& engine, const std::string& content, const std::string& title = "",
                        std::function<void()> actionOk = {}, bool isCanCancel = false);
  static void ShowPopup(engine::Engine& engine, const std::string& content, std::function<void()> actionYes,
                        std::function<void()> actionNo, const std::string& title = "");
  /// "Did you want quit game ?": Yes quits, No does nothing.
  static void ShowPopupQuitGame(engine::Engine& engine);
  static void ShowToast(engine::Engine& engine, const std::string& content, ToastPost pos);
  /// Some popup is on screen.
  static bool isShowing() { return popupShowingCount > 0; }
  /// Runs every popup's back-key handler (only the top one acts).
  static void ClosePopup();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  static void ResetForTests();
};

}  // namespace brassfang
