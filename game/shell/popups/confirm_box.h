#pragma once
// The message box of every screen: a message with OK, a Yes/No question, or a message with only
// the close button. It is built from "Prefabs/Boxs/ConfirmPopup" on first use in a scene and then
// reused. It never joins the box stack: its buttons close the current stacked box (the settings
// box under it, for example) as well as hiding themselves.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/shell/popups/base_box.h"

namespace brassfang {

/// A callback that takes one object argument (the yes or no object given with the message).
using OnDeletegateObject = std::function<void(std::shared_ptr<void>)>;

class ConfirmBox : public BaseBox {
 public:
  static constexpr const char* kTemplate = "Prefabs/Boxs/ConfirmPopup";

  /// The one box of the running scene (null after a scene change).
  static inline engine::Handle<ConfirmBox> instance;

  OnDeletegateObject onYesClick;
  OnDeletegateObject onNoClick;
  std::shared_ptr<void> yesObject;
  std::shared_ptr<void> noObject;

  engine::Handle<engine::Label> messageLabel;
  engine::Handle<engine::Button> yesButton;
  engine::Handle<engine::Label> yesLabel;
  engine::Handle<engine::Button> noButton;
  engine::Handle<engine::Label> noLabel;
  engine::Handle<engine::Button> closeButton;
  /// The single confirm button of the missing-coins message.
  engine::Handle<engine::Button> haoButton;
  /// The dimming background.
  engine::Handle<engine::GameObject> blackGround;

  static void DeclareFields(engine::Fields<ConfirmBox>& f) {
    f.Inherit<BaseBox>()
        .Add("messageLabel", &ConfirmBox::messageLabel)
        .Add("yesButton", &ConfirmBox::yesButton)
        .Add("yesLabel", &ConfirmBox::yesLabel)
        .Add("noButton", &ConfirmBox::noButton)
        .Add("noLabel", &ConfirmBox::noLabel)
        .Add("closeButton", &ConfirmBox::closeButton)
        .Add("haoButton", &ConfirmBox::haoButton)
        .Add("blackGround", &ConfirmBox::blackGround);
  }

  /// The box of this scene, built if needed, active. Null only when the template is missing.
  static ConfirmBox* Setup(engine::Engine& engine);
  /// The box, built if needed and left inactive; closes the current stacked box.
  static ConfirmBox* Preload(engine::Engine& engine);

  /// A message with one button labelled `yes` ("OK" shows as "好" in Chinese).
  ConfirmBox& AddMessageYes(const std::string& str, OnDeletegateObject onYesClick = {},
                            std::shared_ptr<void> yesObject = {}, const std::string& yes = "");
  ConfirmBox& AddMessageYesNo(const std::string& str, OnDeletegateObject onYesClick = {},
                              std::shared_ptr<void> yesObject = {}, OnDeletegateObject onNoClick = {},
                              std::shared_ptr<void> noObject = {}, const std::string& yes = "",
                              const std::string& no = "", bool showClose = false);
  /// Like AddMessageYes, labels as given.
  ConfirmBox& AddOkMessage(const std::string& str, OnDeletegateObject onYesClick = {},
                           std::shared_ptr<void> yesObject = {}, const std::string& yes = "");
  /// A message with only the close button.
  ConfirmBox& AddMessage(const std::string& str, const std::string& yes = "", const std::string& no = "");
  ConfirmBox& EnableBackground();

  void OnClickYesButton();
  void OnClickNoButton();
  /// Bound to Yes in the layout: the upgrade-money message's interstitial on closing.
  void showAd_OnHide_Yes();
  /// The close button and the back key: closes the current stacked box and hides this one.
  void OnClickCloseButton() override;

  /// The message shown now ("Container/Image/Message").
  std::string message() const;

  void OnBoxEnable() override {}
  void Update() override {}
  void Awake() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  void SetMessage(const std::string& str);
  void FinishYes();
  void showAd();
};

}  // namespace brassfang
