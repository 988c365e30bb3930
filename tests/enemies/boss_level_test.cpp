// The bosses inside the shipped level: the middle of the fight follows the level's camera.
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_level.h"
#include "tests/level/level_fixture.h"

namespace brassfang::testing {
namespace {

// Loads the shipped main scene with a fake soldier added, then checks that the fight's middle
// takes its x from the controller's camera object and its y from the controller.
class BossLevelTest : public LevelTest {};

TEST_F(BossLevelTest, TheFightsMiddleIsWhereTheLevelsCameraLooksAtTheControllersHeight) {
  E().RegisterScene({"MainGame_boss", "scenes/MainGame.json", [](engine::Scene& s) {
                       engine::Engine& e = s.engine();
                       engine::GameObject* body = e.NewObject("Soldier");
                       body->tag = "Player";
                       body->SetLayer(e.settings().NameToLayer("Character"));
                       body->AddComponent<FakeSoldier>();
                       body->AddComponent<engine::Rigidbody2D>();
                       body->AddComponent<engine::BoxCollider2D>();
                     }});
  E().LoadScene("MainGame_boss");
  Step();
  GameController* gc = GameController::instance.Get();
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(gc->cameraObject.Get(), nullptr);
  ASSERT_NE(gc->cameraObject.Get(), &gc->gameObject()) << "the controller does not ride the camera";
  // The camera is moved on both axes, so the expectations tell the two sources apart: x must
  // follow it to 57, while y is compared with the controller's own height, read after the move.
  gc->cameraObject->transform().SetPosition({57, 3});
  engine::Vec2 c = enemy_level::LevelCentre(E());
  EXPECT_FLOAT_EQ(c.x, 57);
  EXPECT_FLOAT_EQ(c.y, gc->transform().position().y);
}

}  // namespace
}  // namespace brassfang::testing
