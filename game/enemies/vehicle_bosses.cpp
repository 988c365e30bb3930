/*
 * Implements two bosses whose movement and attack updates run side by side with attack routines.
 * The tank runs one attack at a time: UpdateAttack raises a request, starts the matching routine,
 * and `_isAttacked` holds back both patrol and the next pick until EndSkill. The fortress keeps
 * moving while it attacks, with a separate timer for each attack, so its routines may overlap.
 * Both reset their timers, requests and start counts when enabled.
 */
#include "game/enemies/vehicle_bosses.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

// BattleTank -----------------------------------------------------------------------------------

void BattleTank::DeclareFields(engine::Fields<BattleTank>& f) {
  f.Inherit<BossEnemy>()
      .Add("_currentAttackTime", &BattleTank::_currentAttackTime)
      .Add("attackSpeed", &BattleTank::attackSpeed)
      .Add("skillSounds", &BattleTank::skillSounds)
      .Add("bullet_1", &BattleTank::bullet_1)
      .Add("gun_1_r", &BattleTank::gun_1_r)
      .Add("maxBulletGun_1", &BattleTank::maxBulletGun_1)
      .Add("bullet_1_left", &BattleTank::bullet_1_left)
      .Add("gun_1_l", &BattleTank::gun_1_l)
      .Add("bullet_2", &BattleTank::bullet_2)
      .Add("maxBulletGun_2", &BattleTank::maxBulletGun_2)
      .Add("bullet_3", &BattleTank::bullet_3)
      .Add("maxBulletGun_3", &BattleTank::maxBulletGun_3)
      .Add("_isSkills", &BattleTank::_isSkills)
      .Add("_currentSkill", &BattleTank::_currentSkill);
}

void BattleTank::OnEnableEnemy() {
  BossEnemy::OnEnableEnemy();
  _currentAttackTime = 0;
  _isSkills = {};
  _started = {};
  _skillRoutine = 0;
  PlayAnim(AnimationName::move, true);
}

void BattleTank::UpdateMoving() {
  BossEnemy::UpdateMoving();
  if (isDeath) return;
  auto edges = enemy_level::Edges(engine());
  float x = X();
  if (edges.known) {
    // Position alone is not enough to turn: the tank must also face the edge and the flip delay
    // must have run out, so it does not flip back and forth inside the 4-unit margin.
    if (x <= edges.left + 4 && _isfacingLeft && _currentFlipCount <= 0) Flip();
    if (x >= edges.right - 4 && !_isfacingLeft && _currentFlipCount <= 0) Flip();
  }
  // During an attack the clip and the speed belong to the skill routine, so patrol leaves them
  // alone.
  if (!_isAttacked) {
    PlayAnim(AnimationName::move, true);
    SetRunVelocity(_currentRunSpeed);
  }
}

void BattleTank::UpdateAttack() {
  _currentAttackTime += time().deltaTime;
  // The clock keeps running during an attack, but a new one is picked only afterwards. With
  // `attackSpeed` 3, an attack lasting 3.5 s is followed by the next pick almost at once.
  if (_currentAttackTime >= attackSpeed && _currentHp > 0 && !_isAttacked) {
    _currentAttackTime = 0;
    // The result indexes three-element arrays, so it must stay within 0 to 2.
    _currentSkill = engine().random().Range(0, 3);
    _isSkills[static_cast<size_t>(_currentSkill)] = true;
  }
  for (int i = 0; i < 3; ++i) {
    if (!_isSkills[static_cast<size_t>(i)]) continue;
    // The request is consumed before the start, so one request gives one attack.
    _isSkills[static_cast<size_t>(i)] = false;
    if (_player) {
      float px = PlayerPosition().x;
      // The tank turns toward the player before attacking; at exactly equal x it keeps its facing.
      if ((px > X() && _isfacingLeft) || (px < X() && !_isfacingLeft)) Flip();
    }
    // This ends every routine on this component, not just an earlier attack, so two skills cannot
    // fight over the clip and speed.
    StopAllCoroutines();
    ++_started[static_cast<size_t>(i)];
    _skillRoutine = StartCoroutine(i == 0 ? Skill_01() : i == 1 ? Skill_02() : Skill_03());
    break;
  }
}

// The common last step of the three skills. Each one zeroes the run speed and sets `_isAttacked`;
// unless both are undone here, the tank neither patrols nor picks another attack.
void BattleTank::EndSkill() {
  _isAttacked = false;
  _currentRunSpeed = runSpeed;
  PlayAnim("move", true);
}

// Fires both barrels together, `maxBulletGun_1` times at 0.1 s intervals. With 3 rounds that makes
// up to six shots, and the whole skill takes about 1.8 s, opening and closing clips included.
engine::Routine BattleTank::Skill_01() {
  _currentRunSpeed = 0;
  SetVelocity({0, 0});
  _isAttacked = true;
  PlayAnim(AnimationName::idle, true);
  co_await engine::WaitForSeconds(0.5f);
  PlayAnim("skill1_open", false);
  co_await engine::WaitForSeconds(0.5f);
  PlayAnim("skill1_attack", false);
  for (int i = 0; i < maxBulletGun_1; ++i) {
    Sound(skillSounds[0]);
    for (auto [shot, barrel] : {std::pair{bullet_1.Get(), gun_1_r.Get()}, std::pair{bullet_1_left.Get(), gun_1_l.Get()}}) {
      if (!shot) continue;
      engine::Vec2 from = barrel ? barrel->transform().position() : Position();
      // The line from barrel to shot template gives the direction, and its length scales the push:
      // an offset of (0.5, 0) becomes (1000, 0). Without a barrel object the line starts at the
      // tank's position, which changes both.
      engine::Vec2 offset = shot->transform().position() - from;
      Launch(SpawnShot(*shot, [](engine::GameObject& b) { b.transform().SetLocalScale({0.5f, 0.5f}); }), offset * 2000);
    }
    co_await engine::WaitForSeconds(0.1f);
  }
  PlayAnim("skill1_close", false);
  co_await engine::WaitForSeconds(0.5f);
  EndSkill();
}

// Fires three volleys at the player, reading the player's position anew for each, so later volleys
// follow movement. The whole skill takes about 3.5 s.
engine::Routine BattleTank::Skill_02() {
  _isAttacked = true;
  SetVelocity({0, 0});
  _currentRunSpeed = 0;
  PlayAnim(AnimationName::idle, true);
  co_await engine::WaitForSeconds(0.5f);
  Sound(skillSounds[1]);
  PlayAnim("skill2", false);
  co_await engine::WaitForSeconds(0.5f);
  for (int volley = 0; volley < 3; ++volley) {
    // The first volley's clip and wind-up were already played before the loop.
    if (volley > 0) {
      PlayAnim("skill2", false);
      co_await engine::WaitForSeconds(0.5f);
    }
    if (auto* tmpl = bullet_2.Get()) {
      // The shells of a volley fan out a little, so a volley reads as three shells.
      for (int k = 0; k < maxBulletGun_2; ++k) {
        // Three shells get offsets of -0.3, 0 and 0.3. A single shell takes 0, which also avoids
        // dividing by zero.
        float spread = maxBulletGun_2 > 1 ? -0.3f + 0.6f * static_cast<float>(k) / static_cast<float>(maxBulletGun_2 - 1) : 0;
        engine::Vec2 aim = (PlayerPosition() + engine::Vec2{spread, 1}) - tmpl->transform().position();
        // The aim is not normalized, so the push grows with distance: a target 4 units to the left
        // gives -120 horizontally.
        Launch(SpawnShot(*tmpl), aim * 30);
      }
    }
    co_await engine::WaitForSeconds(0.5f);
  }
  EndSkill();
}

// After a 3.5 s build-up, drops shells from above the level centre. They are placed directly and
// get no push, so the fall comes from their dynamic bodies.
engine::Routine BattleTank::Skill_03() {
  _isAttacked = true;
  SetVelocity({0, 0});
  _currentRunSpeed = 0;
  PlayAnim(AnimationName::idle, true);
  co_await engine::WaitForSeconds(0.5f);
  PlayAnim("skill3", false);
  Sound(skillSounds[2]);
  co_await engine::WaitForSeconds(3);
  engine::Vec2 c = enemy_level::LevelCentre(engine());
  auto& rnd = engine().random();
  if (auto* tmpl = bullet_3.Get()) {
    for (int k = 0; k < maxBulletGun_3; ++k) {
      // The sum puts each shell 7 to 9 units above the centre, so shells of one attack start at
      // different heights.
      float h = rnd.Range(1.5f, 3.5f) + 5.5f;
      // For `k` 0, 1 and 2 the shells stand 7, 5 and 3 units left of the centre; each further one
      // moves 2 units right.
      engine::Vec2 at = c + engine::Vec2{-(7.0f - 2.0f * static_cast<float>(k)), h};
      SpawnShot(*tmpl, [at](engine::GameObject& b) {
        b.transform().SetPosition(at);
        b.transform().SetLocalScale({2, 2});
        if (auto* rb = b.GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
      });
    }
  }
  EndSkill();
}

void BattleTank::Kill() {
  BossEnemy::Kill();
  PlayAnim("die", false);
  // Only the attack: the coin release and the removal keep running.
  if (_skillRoutine) StopCoroutine(_skillRoutine);
  _skillRoutine = 0;
  SetVelocity({0, 0});
  enemy_level::ShakeCamera(engine(), 0.4f, 3);
}

// FlyingFortress -------------------------------------------------------------------------------

void FlyingFortress::DeclareFields(engine::Fields<FlyingFortress>& f) {
  f.Inherit<BossEnemy>()
      .Add("toxicBomb", &FlyingFortress::toxicBomb)
      .Add("laze", &FlyingFortress::laze)
      .Add("skills_AttackSpeed", &FlyingFortress::skills_AttackSpeed)
      .Add("numberBullet_Of_Skill", &FlyingFortress::numberBullet_Of_Skill)
      .Add("skill_BulletForces", &FlyingFortress::skill_BulletForces)
      .Add("_currentAttackSkills_Time", &FlyingFortress::_currentAttackSkills_Time)
      .Add("_skill_is_Attacked", &FlyingFortress::_skill_is_Attacked)
      .Add("_isUp", &FlyingFortress::_isUp)
      .Add("beamSound", &FlyingFortress::beamSound);
}

void FlyingFortress::OnEnableEnemy() {
  BossEnemy::OnEnableEnemy();
  _currentAttackSkills_Time = {};
  _skill_is_Attacked = {};
  _started = {};
  if (auto* l = laze.Get()) l->SetActive(false);
  auto s = transform().localScale();
  // The beam attack doubles the scale and may be cut off before it shrinks back, so size returns
  // to 1 here while the sign of x, the facing, is kept.
  transform().SetLocalScale({s.x < 0 ? -1.0f : 1.0f, 1});
}

// Bobs within 3 units of the camera's height, or of the level centre when there is no main camera.
// With the camera at y 2 it turns down above 5 and up below -1.
void FlyingFortress::UpdateMoving() {
  BossEnemy::UpdateMoving();
  if (isDeath) return;
  float cy = 0;
  if (auto* cam = engine::Camera::main(engine()))
    cy = cam->transform().position().y;
  else
    cy = enemy_level::LevelCentre(engine()).y;
  float y = Position().y;
  if (y > cy + 3 && _isUp && _currentFlipCount <= 0) {
    _isUp = false;
    // The delay is set by hand because a vertical reversal does not go through Flip.
    _currentFlipCount = flipDelayTime;
  }
  if (y < cy - 3 && !_isUp && _currentFlipCount <= 0) {
    _isUp = true;
    _currentFlipCount = flipDelayTime;
  }
  // Only the vertical speed is decided here; the body's horizontal speed is passed through
  // unchanged.
  float vx = _body ? _body->velocity().x : 0;
  SetVelocity({vx, _isUp ? _currentRunSpeed : -_currentRunSpeed});
}

void FlyingFortress::UpdateAttack() {
  float dt = time().deltaTime;
  for (size_t i = 0; i < 3; ++i) {
    // With 1000 `hp`, the second attack unlocks below 800 and the third below 500; exactly 800 or
    // 500 is not enough.
    bool unlocked = i == 0 || (i == 1 && _currentHp < 0.8f * hp) || (i == 2 && _currentHp < 0.5f * hp);
    // Unlocking goes in order, so once one attack is locked the later ones are too.
    if (!unlocked) break;
    if (!_skill_is_Attacked[i]) {
      _currentAttackSkills_Time[i] += dt;
      if (_currentAttackSkills_Time[i] >= skills_AttackSpeed[i] && _currentHp > 0) {
        _currentAttackSkills_Time[i] = 0;
        _skill_is_Attacked[i] = true;
      }
    }
    // The flag is a request to start, not a sign of a running attack: each routine lowers it as
    // its first step. The timer therefore counts toward the next start while the attack is still
    // going on.
    if (_skill_is_Attacked[i]) {
      ++_started[i];
      StartCoroutine(i == 0 ? RollingBom() : i == 1 ? RainOfChaos() : Tomahoc());
    }
  }
}

engine::Routine FlyingFortress::RollingBom() {
  _skill_is_Attacked[0] = false;
  for (int n = 0; n < numberBullet_Of_Skill[0]; ++n) {
    if (auto* tmpl = toxicBomb.Get()) {
      engine::GameObject* b = SpawnShot(*tmpl, [](engine::GameObject& o) {
        o.transform().SetLocalScale({1, 1});
        if (auto* rb = o.GetComponent<engine::Rigidbody2D>()) rb->SetGravityScale(0.5f);
      });
      // Aiming 5 units above the player makes a lob that gravity bends down. Normalizing keeps the
      // push at `skill_BulletForces[0]` whatever the distance.
      engine::Vec2 aim = (PlayerPosition() + engine::Vec2{0, 5}) - Position();
      Launch(b, aim.Normalized() * skill_BulletForces[0]);
    }
    co_await engine::WaitForSeconds(0.1f);
  }
}

engine::Routine FlyingFortress::RainOfChaos() {
  _skill_is_Attacked[1] = false;
  // The sign of x carries the facing, so both tweens reuse it; a plain positive scale would mirror
  // a boss whose x scale is negative.
  float sx = transform().localScale().x < 0 ? -1.0f : 1.0f;
  engine::Tween::Scale(&gameObject(), engine::Vec2{2 * sx, 2}, 0.5f);
  Sound(beamSound);
  // The boss swells during the first half of this second, and the beam appears only after it, then
  // stays on for 3 s.
  co_await engine::WaitForSeconds(1);
  if (auto* l = laze.Get()) l->SetActive(true);
  co_await engine::WaitForSeconds(3);
  engine::Tween::Scale(&gameObject(), engine::Vec2{sx, 1}, 0.5f);
  if (auto* l = laze.Get()) l->SetActive(false);
}

engine::Routine FlyingFortress::Tomahoc() {
  _skill_is_Attacked[2] = false;
  // A handle, not a pointer, is held across the 2 s wait, because the shell may be gone by the
  // time it is pushed.
  engine::Handle<engine::GameObject> shell;
  if (auto* tmpl = toxicBomb.Get()) {
    shell = SpawnShot(*tmpl, [](engine::GameObject& o) {
      o.transform().SetLocalScale({1, 1});
      if (auto* s = o.GetComponent<engine::SpriteRenderer>()) s->color = engine::Color{0.55f, 1, 0.45f, 1};
      // A kinematic body ignores gravity, so the shell hangs where it spawned until it is
      // released.
      if (auto* rb = o.GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    });
  }
  co_await engine::WaitForSeconds(2);
  if (auto* b = shell.Get()) {
    // A kinematic body takes no force: it is let go first so the push moves it.
    if (auto* rb = b->GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    Launch(b, {-skill_BulletForces[2], 0});
  }
}

}  // namespace brassfang
