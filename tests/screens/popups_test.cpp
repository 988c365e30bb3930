// The box stack and the back key, the settings toggles across a restart, the message box's
// buttons and labels, the default popup's order, toasts and the waiting box.
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/waiting_box.h"
#include "game/shell/start_scene.h"
#include "screens_fixture.h"

namespace brassfang::testing {
namespace {

bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

float MixerDb(ShellWorld& w, const char* name) {
  float db = 123;
  w.engine->Get<engine::Audio>()->mixer().GetFloat(name, db);
  return db;
}

TEST_F(ScreensTest, BackKeyClosesTheTopBoxFirstAndOnStartAsksTheQuitQuestion) {
  ShellWorld& w = World();
  w.Run("Start", 20);
  w.engine->FindObjectOfType<StartScene>()->OnClickSettingButton();
  SettingBox* settings = SettingBox::instance.Get();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Shown(settings));
  EXPECT_TRUE(Context::isShowingPopUp);
  EXPECT_EQ(BaseBox::currentBaseBox(), settings);

  // A message over the settings box is the top box: the first press dismisses it alone.
  bool yesRan = false;
  Context::Confirm(*w.engine)->AddMessageYes("Saved", [&](std::shared_ptr<void>) { yesRan = true; });
  ConfirmBox* confirm = ConfirmBox::instance.Get();
  ASSERT_TRUE(Shown(confirm));
  Back();
  EXPECT_FALSE(Shown(confirm));
  EXPECT_FALSE(yesRan);
  EXPECT_TRUE(Shown(settings));
  EXPECT_FALSE(PopupController::isShowing());

  Back();  // then the settings box
  EXPECT_FALSE(Shown(settings));
  EXPECT_EQ(BaseBox::currentBaseBox(), nullptr);
  EXPECT_FALSE(Context::isShowingPopUp);
  EXPECT_FALSE(PopupController::isShowing());

  MyGamemanager::language = 1;
  Back();  // nothing open: the quit question
  ASSERT_TRUE(PopupController::isShowing());
  PanelDefaultPopup* popup = PopupController::instance->defaultPopup.Get();
  EXPECT_EQ(popup->txtContent->text, "Did you want quit game ?");
  EXPECT_EQ(popup->popupType, PopupType::Popup_Yes_No);
  Back();  // the back key answers No
  Seconds(1);
  EXPECT_FALSE(PopupController::isShowing());
  EXPECT_FALSE(w.engine->quitRequested());
  EXPECT_EQ(w.Scene(), "Start");

  Back();
  Seconds(1);
  popup->btYes->Press();
  EXPECT_TRUE(w.engine->quitRequested());
}

TEST_F(ScreensTest, StackShowsTheBoxBelowOnceAndAReenabledTopBoxTakesTwoCloses) {
  ShellWorld& w = World();
  w.Run("MainMenu", 1);
  SettingBox* settings = SettingBox::Setup(*w.engine);
  engine::GameObject* other = w.engine->Instantiate(SettingBox::kTemplate);
  other->name = "Other";
  auto* second = other->GetComponent<SettingBox>();
  EXPECT_FALSE(Shown(settings));  // hidden under the new box
  EXPECT_EQ(BaseBox::StackBox.size(), 2u);

  engine::LogCapture log;
  EXPECT_TRUE(second->CloseCurrentBox());
  EXPECT_TRUE(log.Count("StackBox.Pop (Other);") > 0);
  EXPECT_TRUE(Shown(settings));
  EXPECT_EQ(BaseBox::StackBox.size(), 1u);  // shown again, not pushed again
  EXPECT_TRUE(BaseBox::CloseTopBox());
  EXPECT_FALSE(Shown(settings));
  EXPECT_FALSE(BaseBox::CloseTopBox());

  // Enabled again while on top: pushed twice, so two close steps.
  settings->Show();
  settings->gameObject().SetActive(false);
  settings->Show();
  EXPECT_EQ(BaseBox::StackBox.size(), 2u);
  EXPECT_TRUE(BaseBox::CloseTopBox());
  EXPECT_TRUE(BaseBox::CloseTopBox());
  EXPECT_FALSE(BaseBox::CloseTopBox());

  // Boxes that went with their scene count as absent.
  SettingBox::Setup(*w.engine);
  w.Run("Shop", 1);
  EXPECT_EQ(BaseBox::currentBaseBox(), nullptr);
}

TEST_F(ScreensTest, SettingsTogglesAreStoredAndAppliedAtTheNextStart) {
  {
    ShellWorld& w = World();
    w.Run("Start", 20);
    SettingBox* box = SettingBox::Setup(*w.engine);
    // "music" never written: shown on; the first press reads 0, stores 1 and keeps it on.
    EXPECT_EQ(box->musicImage->sprite, "art/ui/toggle_music_on.svg");
    box->OnClickMusic();
    EXPECT_EQ(w.prefs->GetInt("music", -1), 1);
    EXPECT_EQ(MixerDb(w, "MusicVolume"), 0);
    box->OnClickMusic();
    EXPECT_EQ(w.prefs->GetInt("music", -1), 0);
    EXPECT_EQ(MixerDb(w, "MusicVolume"), -80);
    EXPECT_EQ(box->musicImage->sprite, "art/ui/toggle_music_off.svg");
    // "sound" is 1 after the first start: one press turns it off.
    box->OnClickSound();
    EXPECT_EQ(w.prefs->GetInt("sound", -1), 0);
    EXPECT_EQ(MixerDb(w, "SoundVolume"), -80);
    EXPECT_EQ(box->soundImage->sprite, "art/ui/toggle_sound_off.svg");
    EXPECT_FALSE(w.engine->Get<engine::Audio>()->paused());  // the box leaves the global pause alone
  }
  NewWorld();
  ShellWorld& w = World();
  w.Run("Start", 30);
  EXPECT_EQ(MixerDb(w, "MusicVolume"), -80);
  EXPECT_EQ(MixerDb(w, "SoundVolume"), -80);
  EXPECT_TRUE(w.engine->Get<engine::Audio>()->paused());
  SettingBox* box = SettingBox::Setup(*w.engine);
  EXPECT_EQ(box->musicImage->sprite, "art/ui/toggle_music_off.svg");
  EXPECT_EQ(box->soundImage->sprite, "art/ui/toggle_sound_off.svg");
}

struct OkCase {
  int language;
  const char* expected;
};

TEST_F(ScreensTest, MessageBoxLabelsButtonsAndTheBoxBelow) {
  ShellWorld& w = World();
  w.Run("MainMenu", 1);
  for (OkCase c : {OkCase{0, "好"}, OkCase{1, "OK"}}) {
    MyGamemanager::language = c.language;
    ConfirmBox* box = Context::Confirm(*w.engine);
    box->AddMessageYes("Unlocked!!", {}, {}, "OK");
    EXPECT_EQ(box->yesLabel->text, c.expected);
    EXPECT_TRUE(Shown(box->yesButton.Get()));
    EXPECT_FALSE(Shown(box->noButton.Get()));
    EXPECT_FALSE(Shown(box->closeButton.Get()));
    EXPECT_EQ(box->message(), "Unlocked!!");
  }
  // The missing-coins message shows only its own button, whatever was asked.
  ConfirmBox* box = Context::Confirm(*w.engine);
  box->AddMessageYesNo("Not enough coin!!", {}, {}, {}, {}, "Yes", "No", true);
  EXPECT_FALSE(Shown(box->yesButton.Get()));
  EXPECT_FALSE(Shown(box->noButton.Get()));
  EXPECT_TRUE(Shown(box->haoButton.Get()));

  // OK over the settings box closes the settings box too; the callback gets its object.
  SettingBox* settings = SettingBox::Setup(*w.engine);
  auto payload = std::make_shared<int>(7);
  int got = 0;
  Context::Confirm(*w.engine)->AddMessageYes("Saved", [&](std::shared_ptr<void> o) { got = *static_cast<int*>(o.get()); },
                                             payload, "OK");
  ConfirmBox::instance->OnClickYesButton();
  EXPECT_EQ(got, 7);
  EXPECT_FALSE(Shown(settings));
  EXPECT_FALSE(Shown(ConfirmBox::instance.Get()));
  EXPECT_FALSE(Context::isShowingPopUp);

  // A Yes that asks the next question keeps it on screen.
  Context::Confirm(*w.engine)->AddMessageYesNo("Buy?", [&](std::shared_ptr<void>) {
    Context::Confirm(*w.engine)->AddMessageYes("Unlocked!!");
  });
  ConfirmBox::instance->OnClickYesButton();
  EXPECT_TRUE(Shown(ConfirmBox::instance.Get()));
  EXPECT_EQ(ConfirmBox::instance->message(), "Unlocked!!");
}

TEST_F(ScreensTest, BackKeyHidesOnlyThePopupShownLastAndToastsRiseFadeAndReturn) {
  ShellWorld& w = World();
  w.Run("MainMenu", 1);
  PopupController* c = PopupController::Instance(*w.engine);
  ASSERT_NE(c, nullptr);
  int okRuns = 0;
  PopupController::ShowPopup(*w.engine, "First", "", [&] { ++okRuns; });
  PanelDefaultPopup* first = c->defaultPopup.Get();
  engine::GameObject* copy = w.engine->Instantiate(first->gameObject(), &c->gameObject());
  auto* second = copy->GetComponent<PanelDefaultPopup>();
  second->isShowing = false;
  second->OnShow();
  EXPECT_EQ(PopupController::popupShowingCount, 2);
  PopupController::ShowPopup(*w.engine, "Ignored while showing");
  EXPECT_EQ(first->txtContent->text, "First");
  Seconds(1);
  Back();
  Seconds(1);
  EXPECT_TRUE(first->isShowing);
  EXPECT_FALSE(second->isShowing);
  EXPECT_EQ(okRuns, 0);
  Back();  // the OK popup runs its action on the back key, once
  Seconds(1);
  EXPECT_FALSE(first->isShowing);
  EXPECT_EQ(okRuns, 1);
  EXPECT_EQ(PopupController::popupShowingCount, 0);

  UITextPooling* pool = c->textPooling.Get();
  int freeBefore = pool->freeCount();
  PopupController::ShowToast(*w.engine, "x", ToastPost::Center);
  engine::GameObject* toast = nullptr;
  for (const auto& child : pool->gameObject().children())
    if (child->activeSelf()) toast = child.get();
  ASSERT_NE(toast, nullptr);
  engine::Vec2 center = c->centerPos->transform().localPosition();
  EXPECT_EQ(toast->transform().localPosition(), center);
  Seconds(3.1f);
  EXPECT_NEAR(toast->transform().localPosition().y, center.y + 100, 0.01);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_EQ(toast->GetComponentInChildren<engine::Label>(true)->color.a, 0);
  EXPECT_EQ(pool->freeCount(), std::max(freeBefore, 1));
}

TEST_F(ScreensTest, WaitingBoxTimesOutOnceWithItsAction) {
  ShellWorld& w = World();
  w.Run("MainMenu", 1);
  WaitingBox* box = Context::Waiting(*w.engine);
  int actions = 0;
  box->ShowWaiting(1.0f);
  box->ShowWaiting(2.0f, [&](const std::map<std::string, std::string>& table) {
    EXPECT_TRUE(table.empty());
    ++actions;
  });
  EXPECT_EQ(box->icon->color.a, 1);
  EXPECT_EQ(box->background->color.a, 0.5f);
  Seconds(1.5f);  // the first time-out was cancelled by the second call
  EXPECT_TRUE(box->gameObject().activeSelf());
  engine::LogCapture log;
  Seconds(1);
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(log.Count("TimeOut") > 0);

  box->ShowWaitingWithoutIcon();
  EXPECT_EQ(box->icon->color.a, 0);
  EXPECT_EQ(box->background->color.a, 0);
  box->HideWaiting();
  Seconds(3);
  EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace brassfang::testing
