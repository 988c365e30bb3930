/*
 * Shows one reusable message box and runs its answer callbacks. Setup or Preload finds or builds
 * the object; a message call then sets the text, buttons, callbacks and labels, and ends in
 * showAd, which reads the text back to choose the ads. Clicks reach the handlers bound in Awake,
 * which close the current stacked box and hide this one before a callback runs. Message texts
 * therefore act as control data: rewording one can change its buttons, its ads or what Yes does.
 */
#include "game/shell/popups/confirm_box.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/small_components.h"
#include "game/shell/screen_ads.h"

namespace brassfang {

namespace {

// Matches the whole text exactly, so one changed exclamation mark is enough to miss.
bool IsAny(const std::string& text, std::initializer_list<const char*> options) {
  for (const char* o : options)
    if (text == o) return true;
  return false;
}

void SetLabel(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

template <class Box>
Box* BuildBox(engine::Engine& engine, engine::Handle<Box>& instance, const char* templatePath) {
  if (!instance.Get()) {
    engine::GameObject* made = engine.Instantiate(templatePath);
    if (!made) return nullptr;
    // "ConfirmPopup (Clone)" becomes "ConfirmPopup"; a name without the suffix is kept whole,
    // since substr accepts npos as a length.
    made->name = made->name.substr(0, made->name.find(" (Clone)"));
    instance = made->GetComponent<Box>();
    if (!instance.Get()) {
      engine::Log::Error(std::string(templatePath) + ": the template has no box component");
      engine.Destroy(made);
      return nullptr;
    }
  }
  return instance.Get();
}

}  // namespace

ConfirmBox* ConfirmBox::Setup(engine::Engine& engine) {
  ConfirmBox* box = BuildBox(engine, instance, kTemplate);
  if (box) box->gameObject().SetActive(true);
  return box;
}

ConfirmBox* ConfirmBox::Preload(engine::Engine& engine) {
  bool made = !instance.Get();
  ConfirmBox* box = BuildBox(engine, instance, kTemplate);
  // Only a box built by this call is switched off; one that existed before keeps its state, so a
  // message on screen stays there.
  if (box && made) box->gameObject().SetActive(false);
  CloseTopBox();
  return box;
}

void ConfirmBox::Awake() {
  // The listeners hold a handle and look the box up at click time, so a click after its
  // destruction does nothing.
  engine::Handle<ConfirmBox> self(this);
  auto bind = [&](const engine::Handle<engine::Button>& button, void (ConfirmBox::*fn)()) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener([self, fn] {
        if (ConfirmBox* box = self.Get()) (box->*fn)();
      });
  };
  bind(yesButton, &ConfirmBox::OnClickYesButton);
  bind(noButton, &ConfirmBox::OnClickNoButton);
  bind(closeButton, &ConfirmBox::OnClickCloseButton);
  bind(haoButton, &ConfirmBox::OnClickYesButton);
}

std::string ConfirmBox::message() const {
  // The label in the layout is read first; the bound messageLabel is the fallback, and with
  // neither the message is empty.
  if (engine::GameObject* m = gameObject().Find("Container/Image/Message"))
    if (auto* label = m->GetComponent<engine::Label>()) return label->text;
  if (engine::Label* l = messageLabel.Get()) return l->text;
  return "";
}

void ConfirmBox::SetMessage(const std::string& str) {
  EnableBackground();
  SetLabel(messageLabel, str);
  // An earlier missing-coins message may have left this button on. It is reset here, before
  // showAd, which turns it on again when the new text calls for it.
  SetShown(haoButton, false);
}

ConfirmBox& ConfirmBox::EnableBackground() {
  if (engine::GameObject* bg = blackGround.Get()) bg->SetActive(true);
  return *this;
}

ConfirmBox& ConfirmBox::AddMessageYes(const std::string& str, OnDeletegateObject onYes, std::shared_ptr<void> yesObj,
                                      const std::string& yes) {
  SetMessage(str);
  SetShown(yesButton, true);
  SetShown(noButton, false);
  SetShown(closeButton, false);
  onYesClick = std::move(onYes);
  yesObject = std::move(yesObj);
  std::string label = yes.empty() ? "OK" : yes;
  // The test is on the final label, so both an empty `yes` and a literal "OK" are translated when
  // language is 0, while any other label stays as passed.
  SetLabel(yesLabel, MyGamemanager::language == 0 && label == "OK" ? "好" : label);
  showAd();
  return *this;
}

ConfirmBox& ConfirmBox::AddOkMessage(const std::string& str, OnDeletegateObject onYes, std::shared_ptr<void> yesObj,
                                     const std::string& yes) {
  SetMessage(str);
  SetShown(yesButton, true);
  SetShown(noButton, false);
  SetShown(closeButton, false);
  onYesClick = std::move(onYes);
  yesObject = std::move(yesObj);
  // Only the default goes through ScreenText; a label from the caller is shown unchanged.
  SetLabel(yesLabel, yes.empty() ? ScreenText("OK") : yes);
  showAd();
  return *this;
}

ConfirmBox& ConfirmBox::AddMessageYesNo(const std::string& str, OnDeletegateObject onYes, std::shared_ptr<void> yesObj,
                                        OnDeletegateObject onNo, std::shared_ptr<void> noObj, const std::string& yes,
                                        const std::string& no, bool showClose) {
  SetMessage(str);
  SetShown(yesButton, true);
  SetShown(noButton, true);
  SetShown(closeButton, showClose);
  onYesClick = std::move(onYes);
  yesObject = std::move(yesObj);
  onNoClick = std::move(onNo);
  noObject = std::move(noObj);
  SetLabel(yesLabel, yes.empty() ? ScreenText("Yes") : yes);
  SetLabel(noLabel, no.empty() ? ScreenText("No") : no);
  showAd();
  return *this;
}

ConfirmBox& ConfirmBox::AddMessage(const std::string& str, const std::string& yes, const std::string& no) {
  SetMessage(str);
  SetShown(yesButton, false);
  SetShown(noButton, false);
  SetShown(closeButton, true);
  if (!yes.empty()) SetLabel(yesLabel, yes);
  if (!no.empty()) SetLabel(noLabel, no);
  showAd();
  return *this;
}

void ConfirmBox::OnClickYesButton() {
  std::string text = message();
  // A substring search, so the reward can follow the phrase: "watch a short video to receive 50
  // coins" matches.
  bool video = text.find("watch a short video to receive ") != std::string::npos ||
               text.find("观看视频获得") != std::string::npos;
  if (!video) {
    FinishYes();
    return;
  }
  engine::Handle<ConfirmBox> self(this);
  // The box stays open and the Yes callback waits until the ad reports back; the handle covers a
  // box destroyed in the meantime.
  MyGamemanager::ShowVideoAd(engine(), [self] {
    if (ConfirmBox* box = self.Get()) box->FinishYes();
  });
}

void ConfirmBox::FinishYes() {
  // The stacked box is closed before the callback as well, since a box opened by the callback
  // would otherwise be the one popped.
  CloseCurrentBox();
  // Hidden before the callback, so a callback that asks a new question keeps it on screen.
  gameObject().SetActive(false);
  if (onYesClick) onYesClick(yesObject);
}

void ConfirmBox::OnClickNoButton() {
  CloseCurrentBox();
  gameObject().SetActive(false);
  if (onNoClick) onNoClick(noObject);
  // Runs after the callback and reads the label at that point, so a message set by the callback is
  // the one judged.
  showAd();
}

void ConfirmBox::OnClickCloseButton() {
  CloseCurrentBox();
  gameObject().SetActive(false);
}

void ConfirmBox::showAd() {
  std::string text = message();
  // The missing-coins text swaps whatever buttons the message call chose for the single confirm
  // button, which is why showAd comes last in those calls.
  if (IsAny(text, {"Not enough coin!!", "硬币不够!"})) {
    SetShown(yesButton, false);
    SetShown(noButton, false);
    SetShown(haoButton, true);
  }
  engine::Engine* e = &engine();
  // The qualifier is needed, as a plain showAd would name this member. The text is captured by
  // value, so the choice rests on the message of this call even if the box shows another by the
  // time the lambda runs.
  brassfang::showAd([e, text] {
    engine::Log::Info("show confirmBox Ad..................................");
    int location = 0;
    // "Unlocked!!" gives location 2 and the upgrade-money text 3; any other message keeps 0 and
    // shows no ad.
    if (IsAny(text, {"Unlocked!!", "Not enough coin!!", "已解锁", "硬币不够!"})) location = 2;
    else if (IsAny(text, {"You don't have enough money to upgrade!", "你没有足够的钱升级！"})) location = 3;
    if (location == 0) return;
    if (MyGamemanager::language == 0) {
      ShowBannerAd(location);
      MyGamemanager::ShowIntersititialAdByConfig(*e, "isInterstitial_notice", location);
    } else {
      ShowIntersititialAd(location);
      ShowBannerAd(location);
    }
  });
}

void ConfirmBox::showAd_OnHide_Yes() {
  std::string text = message();
  // Judged by the text in the label at this moment, so a new message set beforehand changes the
  // outcome.
  if (IsAny(text, {"You don't have enough money to upgrade!", "你没有足够的钱升级！"})) {
    ShowIntersititialAd(3);
    HideBannerAd();
  }
}

// The close event falls through to BaseBox, whose virtual call comes back to this class's
// OnClickCloseButton.
bool ConfirmBox::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickYesButton") OnClickYesButton();
  else if (method == "OnClickNoButton") OnClickNoButton();
  else if (method == "showAd_OnHide_Yes") showAd_OnHide_Yes();
  else return BaseBox::OnAnimationEvent(method, argument);
  return true;
}

}  // namespace brassfang
