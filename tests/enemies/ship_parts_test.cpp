// The joystick-steered ship and the skeleton that wears a borrowed attachment.
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/ship_parts.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

class ShipPartsTest : public EnemyWorld {
 protected:
  ShipPartsTest() { input = &engine->AddSubsystem(std::make_unique<engine::Input>()); }
  engine::Input* input = nullptr;
};

TEST_F(ShipPartsTest, TheShipTakesItsVelocityFromTheJoystickAndDriftsWhenItIsAtRest) {
  struct Case {
    float h, v;
    engine::Vec2 speeds;
    engine::Vec2 expected;  ///< the ship was moving at (1.5, -0.5) before
  };
  const Case cases[] = {
      {1, 0, {2, 2}, {2, 0}},          {0, -1, {2, 2}, {0, -2}},       {-1, 1, {2, 2}, {-2, 2}},
      {0.5f, 0.25f, {3, 4}, {1.5f, 1}}, {0, 0, {2, 2}, {1.5f, -0.5f}},
  };
  for (const auto& c : cases) {
    auto* o = engine->NewObject("Ship");
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    auto* ship = o->AddComponent<MainSpaceShip>();
    ship->movementSpeedX = c.speeds.x;
    ship->movementSpeedY = c.speeds.y;
    body->SetVelocity({1.5f, -0.5f});
    input->SetVirtualAxis("Horizontal", c.h);
    input->SetVirtualAxis("Vertical", c.v);
    Frames(3);
    EXPECT_NEAR(body->velocity().x, c.expected.x, 1e-4) << c.h << ", " << c.v;
    EXPECT_NEAR(body->velocity().y, c.expected.y, 1e-4) << c.h << ", " << c.v;
    engine->Destroy(o);
  }
}

TEST_F(ShipPartsTest, BothPartsCanBeNamedInTemplates) {
  const std::pair<const char*, std::vector<const char*>> parts[] = {
      {"MainSpaceShip", {"movementSpeedX", "movementSpeedY"}},
      {"Chimera", {"skeletonDataSource", "attachmentPath", "targetSlot"}}};
  for (const auto& [type, fields] : parts) {
    const auto* t = engine->registry().Find(type);
    ASSERT_NE(t, nullptr) << type;
    for (const char* field : fields) EXPECT_NE(t->FindField(field), nullptr) << type << "." << field;
  }
}

/// A small skeleton: a body with a torso, an empty "hat" slot, a spare skin with a cap, a damaged
/// skin, an idle and a wave animation.
std::shared_ptr<engine::SkeletonData> Mannequin() {
  auto doc = engine::Json::parse(R"({
    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 1}],
    "slots": [{"name": "body", "bone": "root", "attachment": "torso"}, {"name": "hat", "bone": "head"}],
    "skins": {"default": {"body": {"torso": {"path": "art/t/torso.svg"}}},
              "spare": {"hat": {"cap": {"path": "art/t/cap.svg", "y": 0.2}}},
              "damaged": {"body": {"torso": {"path": "art/t/torso_torn.svg"}}}},
    "animations": {"idle": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
                   "wave": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": -10}]}}}}
  })");
  return engine::SkeletonData::FromJson(doc, "anim/t/mannequin.json");
}

TEST_F(ShipPartsTest, ChimeraDressesTheSlotAndTheAttachmentStaysThroughAnimationsAndSkins) {
  struct Case {
    const char* source;
    const char* attachment;
    const char* slot;
    const char* expectedPath;  ///< nullptr: nothing changes and one warning names the fault
    const char* warning;
  };
  const Case cases[] = {
      // Borrowed from another skeleton file, or from a skin of its own.
      {"anim/enemies/bosses/boss01.json", "pennant", "hat", "art/enemies/bosses/boss01/pennant.svg", nullptr},
      {"", "cap", "hat", "art/t/cap.svg", nullptr},
      {"anim/t/mannequin.json", "cap", "hat", "art/t/cap.svg", nullptr},
      {"", "cap", "crown", nullptr, "no slot \"crown\""},
      {"anim/enemies/bosses/boss01.json", "crown", "hat", nullptr, "no attachment \"crown\""},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    auto data = Mannequin();
    // Two copies of one template: the fault is told once, the dressing is done on each.
    std::vector<engine::SkeletonAnimation*> skeletons;
    std::vector<Chimera*> chimeras;
    for (int i = 0; i < 2; ++i) {
      auto* o = engine->NewObject("Dummy");
      auto* s = o->AddComponent<engine::SkeletonAnimation>();
      s->Initialize(data);
      s->SetAnimation(0, "idle", true);
      auto* ch = o->AddComponent<Chimera>();
      ch->skeletonDataSource = c.source;
      ch->attachmentPath = c.attachment;
      ch->targetSlot = c.slot;
      skeletons.push_back(s);
      chimeras.push_back(ch);
    }
    Frames(6);
    for (size_t i = 0; i < skeletons.size(); ++i) {
      auto* s = skeletons[i];
      const auto& hat = s->skeleton()->slots()[1];
      std::string label = std::string(c.source) + " " + c.attachment + " -> " + c.slot + " #" + std::to_string(i);
      EXPECT_EQ(s->currentAnimationName(), "idle") << label;
      EXPECT_GT(s->state()->GetCurrent(0)->trackTime, 0.05f) << label << ": the idle went on where it was";
      if (!c.expectedPath) {
        EXPECT_FALSE(chimeras[i]->applied()) << label;
        EXPECT_EQ(hat.attachment, nullptr) << label;
        continue;
      }
      EXPECT_TRUE(chimeras[i]->applied()) << label;
      ASSERT_NE(hat.attachment, nullptr) << label;
      EXPECT_EQ(hat.attachment->path, c.expectedPath) << label;
      // A new animation and the damaged skin keep what it wears.
      s->SetAnimation(0, "wave", false);
      ASSERT_TRUE(s->SetSkin("damaged")) << label;
      ASSERT_NE(s->skeleton()->slots()[1].attachment, nullptr) << label;
      EXPECT_EQ(s->skeleton()->slots()[1].attachment->path, c.expectedPath) << label;
      EXPECT_EQ(s->skeleton()->slots()[0].attachment->path, "art/t/torso_torn.svg") << label;
    }
    EXPECT_EQ(log.Count("Chimera"), c.warning ? 1 : 0) << c.attachment << " -> " << c.slot;
    if (c.warning) {
      EXPECT_EQ(log.Count(c.warning), 1) << c.attachment << " -> " << c.slot;
    }
    // The shared skeleton data is left as it was for every other copy.
    EXPECT_EQ(data->slots[1].attachment, "");
  }
}

}  // namespace
}  // namespace brassfang::testing
