// A tried character in the level: the level restarted by the try plays it, and when that level
// attempt ends the player's own character is back.
#include "engine/anim/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "game/meta/try_character.h"
#include "level_fixture.h"

namespace brassfang::testing {
namespace {

class TryOutTest : public LevelTest {
 protected:
  /// The skin the soldier of the running level wears.
  std::string SoldierSkin() {
    engine::GameObject* body = E().FindWithTag("Player");
    auto* anim = body ? body->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    return anim && anim->skeleton() ? anim->skeleton()->skinName() : "<none>";
  }
};

TEST_F(TryOutTest, OneLevelAttemptWithTheTriedCharacterThenTheOwnOne) {
  const CharacterDatabase db = CharacterDatabase::Load(E().resources());
  const SkinData& own = db.skinList[2];
  const SkinData& tried = db.skinList[9];
  P().SetInt("CURRENT_PAGE", 2);
  Context::Select(own);
  E().LoadScene("TestCourse");
  Step(3);
  EXPECT_EQ(SoldierSkin(), own.skinState);

  TryCharacter& t = TryCharacter::Instance(E());
  t.SelectItem(tried);
  t.ApplyNewDemo();  // restarts the level
  Step(3);
  EXPECT_EQ(E().activeScene().name(), "TestCourse");
  EXPECT_EQ(SoldierSkin(), tried.skinState);
  EXPECT_EQ(P().GetInt("istry", 0), 1);

  E().LoadScene("TestCourse");  // that attempt ends (a restart, home, the shop: any way out)
  Step(3);
  EXPECT_EQ(P().GetInt("istry", 0), 0);
  EXPECT_EQ(Context::Id, own.id);
  EXPECT_EQ(Context::skinState, own.skinState);
  EXPECT_EQ(SoldierSkin(), own.skinState);
}

TEST_F(TryOutTest, TheBackKeyClosesAnOpenTryPanelAndDoesNothingElse) {
  P().SetInt("FirstTime", 1);
  E().LoadScene("TestCourse");
  Step(3);
  GameController* gc = GameController::instance.Get();
  ASSERT_NE(gc, nullptr);
  TryCharacter& t = TryCharacter::Instance(E());
  ASSERT_NE(t.Panel.Get(), nullptr);
  t.Panel->SetActive(true);
  auto& input = *E().Get<engine::Input>();
  input.InjectKey(engine::KeyCode::Escape, true);
  Step();
  input.InjectKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_FALSE(t.IsOpeningPanel());
  EXPECT_FALSE(gc->_isPause);
  input.InjectKey(engine::KeyCode::Escape, true);  // with the panel gone the key pauses again
  Step();
  input.InjectKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_TRUE(gc->_isPause);
}

}  // namespace
}  // namespace brassfang::testing
