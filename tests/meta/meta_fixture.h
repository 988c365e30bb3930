#pragma once
// The shell's headless world with tweens and animations, for the zone map and the shop.
#include "engine/anim/animations.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ads/ads_types.h"
#include "game/shell/popups/confirm_box.h"
#include "tests/shell/shell_fixture.h"

namespace brassfang::testing {

/// A rewarded video that is always ready and ends with `result`.
class ScriptedReward : public IAdsReward {
 public:
  explicit ScriptedReward(ShowResult r) : result(r) {}
  void Init(std::function<void()>, std::function<void()>) override {}
  void Request() override {}
  bool IsReady() override { return ready; }
  void Show(std::function<void(ShowResult)> done, VideoReason) override {
    ++shown;
    done(result);
  }
  void ApplicationPause(bool) override {}
  ShowResult result;
  bool ready = true;
  int shown = 0;
};

class MetaTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MyGamemanager::isOpenAd = false;
    MyGamemanager::language = 1;
    WorldOptions options;
    options.beforeRegister = [](engine::Engine& e) {
      engine::RegisterAnimComponents(e.registry());
      e.AddSubsystem(std::make_unique<engine::Tweens>());
      e.AddSubsystem(std::make_unique<engine::Animations>());
    };
    world = std::make_unique<ShellWorld>(PrefsPath(), options);
  }
  // The world goes first: its store finishes a save still being written before the folder goes.
  void TearDown() override {
    world.reset();
    ShellTest::TearDown();
  }
  engine::Preferences& store() { return *world->prefs; }
  void Frames(int n) { world->engine->RunFrames(n, 1.0 / 60); }
  /// An object below "Canvas".
  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* canvas = world->engine->Find("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
  }
  std::string Text(const std::string& path) {
    engine::GameObject* o = Object(path);
    auto* l = o ? o->GetComponent<engine::Label>() : nullptr;
    return l ? l->text : "<none>";
  }
  void Press(const std::string& path, int frames = 2) {
    engine::GameObject* o = Object(path);
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    Frames(frames);
  }
  /// The message of the open message box; "" when none is open.
  std::string BoxMessage() {
    ConfirmBox* box = ConfirmBox::instance.Get();
    if (!box || !box->gameObject().activeInHierarchy()) return "";
    auto* l = box->gameObject().Find("Container/Image/Message")->GetComponent<engine::Label>();
    return l ? l->text : "";
  }
  void CloseBox() {
    if (ConfirmBox* box = ConfirmBox::instance.Get()) box->gameObject().SetActive(false);
  }
  std::unique_ptr<ShellWorld> world;
};

}  // namespace brassfang::testing
