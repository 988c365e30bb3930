// The infantry's attack patterns: one table of when each type strikes, and the rules that set
// the types apart (halting, edges, falling).
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/captain.h"
#include "game/enemies/dcokka.h"
#include "game/enemies/girida.h"
#include "game/enemies/masknell.h"
#include "game/enemies/predator.h"
#include "game/enemies/shobu.h"
#include "game/enemies/soldier01.h"
#include "game/enemies/soldier03.h"
#include "game/enemies/soldier05.h"
#include "game/enemies/tara.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

class InfantryTest : public EnemyWorld {
 protected:
  /// A hidden shot template child named "Bullet" (a light dynamic body).
  engine::GameObject* ShotTemplate(BaseEnemy* e) {
    auto* shot = engine->NewObject("Bullet", &e->gameObject());
    auto* b = shot->AddComponent<engine::Rigidbody2D>();
    b->SetGravityScale(0);
    shot->SetActive(false);
    return shot;
  }
  /// Times (s) at which `count` grows during `seconds`.
  std::vector<double> EventTimes(double seconds, const std::function<int()>& count) {
    std::vector<double> at;
    int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int f = 1; f <= frames; ++f) {
      int before = count();
      Frames(1);
      for (int n = count(); n > before; --n) at.push_back(f / 60.0);
    }
    return at;
  }
};

struct TimingCase {
  const char* type;
  engine::Vec2 at;  ///< the player stands at (0, 0)
  double seconds;
  std::vector<double> expected;  ///< shots (or strikes) in that time
};

TEST_F(InfantryTest, AttackTimingTable) {
  const TimingCase cases[] = {
      // Rifleman: in range every 1 s two shots 0.5 apart.
      {"Soldier01", {2, 0}, 3.2, {1.0, 1.5, 2.0, 2.5, 3.0}},
      // Grenadier: one grenade 0.3 s into each attack.
      {"Grenadier", {2, 0}, 3.5, {1.3, 2.3, 3.3}},
      // Knifeman: a strike (1 damage) every 1 s.
      {"Soldier03", {0.5f, 0}, 3.2, {1.0, 2.0, 3.0}},
      // Pistol guard: one slow shot 0.3 s into each attack.
      {"Pistol", {2, 0}, 2.5, {1.3, 2.3}},
      // Charger: strikes at once, then every 0.7 s while within 3.
      {"Soldier05", {0.5f, 0}, 1.5, {1 / 60.0, 0.7 + 1 / 60.0, 1.4 + 1 / 60.0}},
      // Officer: a burst of 3 aimed shots 0.5 apart at once, and a new burst every 1 s.
      {"Captain", {2, 0}, 1.2, {1 / 60.0, 0.5, 1.0, 1.0}},
      // Gunship: every 2 s a burst of 3 shots 0.1 apart.
      {"Masknell", {0, 3}, 2.4, {2.1, 2.2, 2.3}},
      // Mortar tank: every 5 s in range a burst of 3 bombs 0.3 apart.
      {"Girida", {2, 0}, 6.0, {5.3, 5.6, 5.9}},
      // Bomber: drops 3 bombs 0.3 apart while the player is below, burst after burst.
      {"Shobu", {1, 3}, 1.3, {0.3, 0.6, 0.9, 1.2}},
      // Gun emplacement: every 1 s in range a burst of 3 shots 0.3 apart.
      {"DCokka", {2, 0}, 3.0, {1.3, 1.6, 1.9, 2.3, 2.6, 2.9}},
      // Missile carrier at the left edge: stands and launches 2 missiles 0.7 apart.
      {"Tara", {-7.5f, 0}, 2.0, {0.7, 1.4}},
      // Target dummy: never.
      {"Predator", {2, 0}, 3.0, {}},
  };
  for (const auto& c : cases) {
    std::string type = c.type;
    BaseEnemy* e = nullptr;
    if (type == "Soldier01" || type == "Grenadier") {
      auto* s = MakeEnemy<Soldier01>(type, c.at, 5);
      s->isThrowGrenade = type == "Grenadier";
      e = s;
    } else if (type == "Soldier03" || type == "Pistol") {
      auto* s = MakeEnemy<Soldier03>(type, c.at, 5);
      s->_isMelee = type == "Soldier03";
      e = s;
    } else if (type == "Soldier05") {
      e = MakeEnemy<Soldier05>(type, c.at, 5);
      e->runSpeed = 0;
    } else if (type == "Captain") {
      e = MakeEnemy<Captain>(type, c.at, 5);
    } else if (type == "Masknell") {
      auto* m = MakeEnemy<Masknell>(type, c.at, 5);
      m->bullet = ShotTemplate(m);
      m->gun = engine->NewObject("Gun", &m->gameObject());
      m->runSpeed = 0;
      e = m;
    } else if (type == "Girida") {
      auto* g = MakeEnemy<Girida>(type, c.at, 5);
      g->bomb = ShotTemplate(g);
      g->runSpeed = 0;
      e = g;
    } else if (type == "Shobu") {
      auto* s = MakeEnemy<Shobu>(type, c.at, 5);
      s->bomb = ShotTemplate(s);
      s->runSpeed = 0;
      e = s;
    } else if (type == "DCokka") {
      e = MakeEnemy<DCokka>(type, c.at, 5);
    } else if (type == "Tara") {
      auto* t = MakeEnemy<Tara>(type, c.at, 5);
      t->bombPrefab = ShotTemplate(t);
      e = t;
    } else {
      e = MakeEnemy<Predator>(type, c.at, 5);
    }
    if (e->gameObject().children().empty()) ShotTemplate(e);  // the "Bullet" child found at start
    Spawn(e);
    bool melee = type == "Soldier03" || type == "Soldier05";
    int damageBefore = level->damage;
    auto seen = EventTimes(c.seconds, [&] { return melee ? level->damage - damageBefore : e->shotsSpawned(); });
    ASSERT_EQ(seen.size(), c.expected.size()) << type;
    // Cadence timers restart from 0 when they fire, so each period may run a frame long: allow a
    // few frames plus 2 % drift.
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], c.expected[i], 3.5 / 60 + 0.02 * c.expected[i]) << type << " #" << i;
    e->gameObject().SetActive(false);
  }
}

TEST_F(InfantryTest, InRangeButOffScreenTheInfantryHoldsItsAttackUntilTheScreenReachesIt) {
  struct Case {
    const char* type;
    float x;      ///< the player stands 0.5 to its left; the screen ends at x 10
    int opening;  ///< shots it fires wherever it is when it first appears
  };
  // The officer's opening burst comes with its first activation, on screen or not; only its
  // later bursts wait for the screen.
  for (Case c : {Case{"Soldier01", 12, 0}, Case{"Pistol", 12, 0}, Case{"Soldier03", 10.6f, 0}, Case{"Captain", 12, 3}}) {
    std::string type = c.type;
    level->right = 10;
    level->damage = 0;
    player->transform().SetPosition({c.x - 0.5f, 0});
    BaseEnemy* e = nullptr;
    if (type == "Soldier01") {
      e = MakeEnemy<Soldier01>(type, {c.x, 0}, 5);
    } else if (type == "Captain") {
      e = MakeEnemy<Captain>(type, {c.x, 0}, 5);
    } else {
      auto* s = MakeEnemy<Soldier03>(type, {c.x, 0}, 5);
      s->_isMelee = type == "Soldier03";
      e = s;
    }
    ShotTemplate(e);
    e->runSpeed = 0;
    Spawn(e);
    auto attacks = [&] { return level->damage + e->shotsSpawned(); };
    Seconds(3);
    EXPECT_EQ(attacks(), c.opening) << type << " attacked from off screen";
    level->right = 20;  // the camera moves on
    Seconds(2);
    EXPECT_GT(attacks(), c.opening) << type << " on screen did not attack";
    e->gameObject().SetActive(false);
  }
}

TEST_F(InfantryTest, AKnifemanThatHaltedOnceHoldsItsPlaceForTheRestOfItsLife) {
  auto* s = MakeEnemy<Soldier03>("Soldier03", {2, 0}, 5);
  s->runSpeed = 2;
  Spawn(s);
  Frames(2);
  EXPECT_EQ(s->body()->velocity().x, 0) << "in range: halted";
  player->transform().SetPosition({-8, 0});
  Seconds(1);
  EXPECT_EQ(s->body()->velocity().x, 0) << "the player left; it still holds";
  s->gameObject().SetActive(false);
  Spawn(s);
  Frames(1);
  EXPECT_NEAR(s->body()->velocity().x, -2, 1e-4) << "a new life walks again";

  // Killed in the middle of a strike, the next life still starts walking.
  player->transform().SetPosition({0, 0});
  s->transform().SetPosition({1, 0});
  Seconds(1.05);
  ASSERT_TRUE(s->isAttacking);
  s->Hit(5);
  Seconds(2.1);
  ASSERT_FALSE(s->gameObject().activeSelf());
  player->transform().SetPosition({-8, 0});
  Spawn(s);
  Frames(1);
  EXPECT_FALSE(s->isAttacking);
  EXPECT_NEAR(s->body()->velocity().x, -2, 1e-4);
}

TEST_F(InfantryTest, MeleeMissesAPlayerBehindOrImmune) {
  struct Case {
    float playerX;
    bool immune;
    int damage;
  };
  // The knifeman at x 0 faces left; its circle (radius 0.7) is centred 0.3 to its left.
  for (Case c : {Case{-0.5f, false, 1}, Case{0.3f, false, 0}, Case{-0.5f, true, 0}}) {
    level->damage = 0;
    player->transform().SetPosition({c.playerX, 0});
    player->SetLayer(c.immune ? layers::NotCollisionWithBullet : layers::Character);
    auto* s = MakeEnemy<Soldier03>("Soldier03", {0, 0}, 5);
    s->attackRange = 2;
    Spawn(s);
    Seconds(1.1);
    EXPECT_EQ(level->damage, c.damage) << "player at " << c.playerX << (c.immune ? " immune" : "");
    s->gameObject().SetActive(false);
  }
}

TEST_F(InfantryTest, AChargerRunsLeftWhateverItsFacing) {
  auto* s = MakeEnemy<Soldier05>("Soldier05", {6, 0}, 5);
  s->runSpeed = 3;
  Spawn(s);
  s->Flip();
  Frames(2);
  EXPECT_NEAR(s->body()->velocity().x, -3, 1e-4);
}

TEST_F(InfantryTest, AnOfficerKilledHighUpDropsAndOneKilledLowStays) {
  auto* ground = engine->NewObject("Ground");
  ground->SetLayer(layers::Ground);
  ground->transform().SetPosition({0, -1});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
  for (float y : {4.0f, 0.1f}) {
    auto* c = MakeEnemy<Captain>("Captain", {3, y}, 1);
    c->attackRange = 0;
    Spawn(c);
    Frames(3);
    c->Hit(1);
    Frames(1);
    bool drops = y > 1;
    EXPECT_EQ(!c->body()->isKinematic(), drops) << "killed at height " << c->height();
    c->gameObject().SetActive(false);
  }
}

TEST_F(InfantryTest, AShotDownGunshipFallsEverFasterAndExplodesOnTheGround) {
  auto* m = MakeEnemy<Masknell>("Masknell", {3, 5}, 1);
  m->bullet = ShotTemplate(m);
  Spawn(m);
  Frames(1);
  m->Hit(1);
  m->body()->SetIsKinematic(false);
  Seconds(1);
  EXPECT_GT(m->body()->gravityScale(), 2);
  EXPECT_LT(m->body()->gravityScale(), 2.2f);
  engine::Collision2D ground;
  auto* g = engine->NewObject("Ground");
  g->SetLayer(layers::Ground);
  ground.gameObject = g;
  m->OnCollisionEnter2D(ground);
  EXPECT_TRUE(m->exploded());
  EXPECT_EQ(level->shakes, 1);
  EXPECT_EQ(level->effectsAsked, (std::vector<std::string>{"UnitExplosion"}));
  EXPECT_EQ(m->spriteRen->color, engine::Color::Red());
}

}  // namespace
}  // namespace brassfang::testing
