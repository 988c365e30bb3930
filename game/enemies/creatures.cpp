/*
 * Moves and arms several enemies through the base class hooks: enabling resets them, UpdateMoving
 * steers the body, and UpdateAttack runs timers and contact checks. Actions with waits are
 * coroutines that share state with those hooks. The dog's routines hold its movement through the
 * body's kinematic flag, and the saucer's cycle starts itself again when its flight ends. Enemies
 * can be enabled more than once, so per-life state is set in OnEnableEnemy rather than in Start.
 */
#include "game/enemies/creatures.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"
#include "game/enemies/enemy_shot.h"

namespace brassfang {

namespace {
constexpr uint32_t kGround = layers::Mask(layers::Ground) | layers::Mask(layers::HalfGround);
}

// Dog ------------------------------------------------------------------------------------------

void Dog::DeclareFields(engine::Fields<Dog>& f) {
  f.Inherit<BaseEnemy>()
      .Add("bombBoxs", &Dog::bombBoxs)
      .Add("attackSpeed", &Dog::attackSpeed)
      .Add("groundChecker", &Dog::groundChecker);
}

void Dog::Start() {
  BaseEnemy::Start();
  bomb = FindChild("Bomb");
}

void Dog::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  currentForm = BodyForm::attack;
  _currentAttackTime = 0;
  // Remembered on each appearance because SupplyPosition falls back to it when no bomb box is set.
  _home = Position();
  StartCoroutine(Fetch());
}

engine::Vec2 Dog::SupplyPosition() {
  if (auto* box = bombBoxs.Get()) return box->transform().position();
  // The position is asked for again and again while the dog runs, so the flag keeps the warning to
  // one line.
  if (!_missingLogged) {
    _missingLogged = true;
    engine::Log::Warn("Dog ", gameObject().name, ": no bomb boxes; it loads where it appeared");
  }
  return _home;
}

engine::Routine Dog::Fetch() {
  // The kinematic flag doubles as a busy mark: UpdateMoving returns while it is set, so the dog
  // stands still for this second of loading.
  if (_body) _body->SetIsKinematic(true);
  PlayAnim(AnimationName::idle, false);
  co_await engine::WaitForSeconds(1);
  if (_body) _body->SetIsKinematic(false);
}

// Leaves a bomb in two stages: the dog is held for 0.7 s and then runs off, and the bomb wakes 1 s
// later, about 1.7 s after the drop began.
engine::Routine Dog::Drop() {
  if (_body) _body->SetIsKinematic(true);
  PlayAnim(AnimationName::die, false);  // the dog's drop animation
  // A handle rather than a pointer, because the bomb may be gone by the time the waits end; Get is
  // tested again before waking it.
  engine::Handle<engine::GameObject> dropped;
  if (auto* tmpl = bomb.Get()) {
    // The setup callback makes the bomb kinematic and switches off its EnemyShot, so it neither
    // falls nor acts until the end of this routine.
    dropped = SpawnShot(*tmpl, [](engine::GameObject& b) {
      if (auto* rb = b.GetComponent<engine::Rigidbody2D>()) rb->SetIsKinematic(true);
      if (auto* s = b.GetComponent<EnemyShot>()) s->SetEnabled(false);
    });
    ++_bombsDropped;
  } else if (!_bombLogged) {
    _bombLogged = true;
    engine::Log::Warn("Dog ", gameObject().name, ": no \"Bomb\" child; it drops nothing");
  }
  co_await engine::WaitForSeconds(0.7f);
  if (_body) _body->SetIsKinematic(false);
  co_await engine::WaitForSeconds(1);
  if (auto* b = dropped.Get()) {
    if (auto* rb = b->GetComponent<engine::Rigidbody2D>()) rb->SetIsKinematic(false);
    if (auto* s = b->GetComponent<EnemyShot>()) s->SetEnabled(true);
  }
}

void Dog::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath || !_body || _body->isKinematic()) return;
  auto* gc = groundChecker.Get();
  grounded = gc && engine::Physics2D::Linecast(engine(), Position(), gc->transform().position(),
                                                layers::Mask(layers::Ground));
  bool toPlayer = currentForm == BodyForm::attack;
  if (toPlayer && !_player) return;
  engine::Vec2 t = toPlayer ? PlayerPosition() : SupplyPosition();
  // Above the player only the sideways distance counts, while the supply is measured in both axes.
  // Within 1 unit the dog no longer turns, which stops it flipping back and forth as it crosses
  // the target.
  bool near = toPlayer ? std::fabs(t.x - X()) <= 1 : (t - Position()).Length() <= 1;
  if (grounded) PlayAnim(AnimationName::move, true);  // legs run whenever it runs
  if (X() < t.x) {
    if (_isfacingLeft && !near) Flip();
    // Speed is set only on the ground, so a dog in the air keeps its momentum; the vertical speed
    // is passed through so that falling is not cancelled.
    if (grounded) SetVelocity({_currentRunSpeed, _body->velocity().y});
  } else {
    if (!_isfacingLeft && !near) Flip();
    if (grounded) SetVelocity({-_currentRunSpeed, _body->velocity().y});
  }
}

// Switches between carrying a bomb (attack) and going back for one (move). _isAttacked means ready
// to drop: it is set once the player is in range and attackSpeed seconds have passed, then used up
// by the drop, which also needs the player within 1 unit sideways.
void Dog::UpdateAttack() {
  _currentAttackTime += time().deltaTime;
  if (_isInRange && _currentAttackTime >= attackSpeed && !_isAttacked) {
    _isAttacked = true;
    _currentAttackTime = 0;
  }
  if (_player && std::fabs(PlayerPosition().x - X()) < 1 && currentForm == BodyForm::attack && _isAttacked) {
    currentForm = BodyForm::move;
    _isAttacked = false;
    StartCoroutine(Drop());
  }
  if (currentForm == BodyForm::move && (SupplyPosition() - Position()).Length() < 1) {
    currentForm = BodyForm::attack;
    StartCoroutine(Fetch());
  }
}

// FrogMan --------------------------------------------------------------------------------------

void FrogMan::Start() {
  BaseEnemy::Start();
  bullet = FindChild("Bullet");
  PlayAnim(AnimationName::move, false);
}

void FrogMan::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  if (_body) {
    // Clearing leftover speed first lets the upward push start from rest on every appearance.
    _body->SetVelocity({0, 0});
    _body->AddForce({0, 400}, engine::ForceMode2D::Force);
  }
  if (_player) {
    float px = PlayerPosition().x;
    if ((px > X() && _isfacingLeft) || (px < X() && !_isfacingLeft)) Flip();
  }
}

void FrogMan::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath || !_body || !_player) return;
  float py = PlayerPosition().y, y = Position().y;
  // Fires only while falling and roughly level with the player: for a player at y 1 the window is
  // 0.5 to 4.5. Setting _isAttacked at once keeps later frames in the window from starting more
  // shots.
  if (_body->velocity().y < 0 && y >= py - 0.5f && y <= py + 3.5f && !_isAttacked) {
    _isAttacked = true;
    StartCoroutine(Fire());
  }
}

engine::Routine FrogMan::Fire() {
  PlayAnim(AnimationName::attack, false);
  co_await engine::WaitForSeconds(0.5f);
  // The player is checked again because it may have gone during the half second of wind-up; the
  // aim is also taken now, not when the attack began.
  if (auto* tmpl = bullet.Get(); tmpl && _player) {
    engine::Vec2 aim = (PlayerPosition() + engine::Vec2{0, 1.1f}) - Position();
    Launch(SpawnShot(*tmpl), aim.Normalized() * 300);
  }
}

// UFO1 -----------------------------------------------------------------------------------------

void UFO1::DeclareFields(engine::Fields<UFO1>& f) {
  f.Inherit<BaseEnemy>().Add("maxBomb", &UFO1::maxBomb).Add("bullet", &UFO1::bullet).Add("gun", &UFO1::gun);
}

void UFO1::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  FindNewPosAndMove();
}

void UFO1::FindNewPosAndMove() {
  // Stopping the old coroutine first ensures that two volleys cannot run side by side.
  StopAllCoroutines();
  if (!isDeath) StartCoroutine(Cycle());
}

engine::Routine UFO1::Cycle() {
  PlayAnim(AnimationName::move, false);
  co_await engine::WaitForSeconds(1);
  PlayAnim(AnimationName::attack, false);
  co_await engine::WaitForSeconds(0.3f);
  for (int i = 0; i < maxBomb; ++i) {
    if (auto* tmpl = bullet.Get()) {
      engine::GameObject* shot = SpawnShot(*tmpl);
      if (shot && !_isfacingLeft) shot->transform().SetRotation(-tmpl->transform().rotation());
      // UpdateAttack refreshes gunRotateDirection during the volley, so each shot goes where the
      // gun points at that moment.
      Launch(shot, gunRotateDirection.Normalized() * 200);
    }
    co_await engine::WaitForSeconds(0.5f);
  }
  PlayAnim(AnimationName::move, false);
  co_await engine::WaitForSeconds(0.5f);
  engine::Vec2 c = enemy_level::LevelCentre(engine());
  auto& rnd = engine().random();
  // For a centre at (10, 0) the new point lies between x 5.5 and 15 and between y 1.9 and 3.1.
  _desPos = {rnd.Range(c.x - 4.5f, c.x + 5), rnd.Range(c.y + 1.9f, c.y + 3.1f)};
  // Dividing distance by speed keeps the pace even: 9 units at runSpeed 3 take 3 s. A speed of
  // zero or less gives time 0 instead of a division by zero.
  _timeToMoving = (runSpeed > 0) ? (_desPos - Position()).Length() / runSpeed : 0;
  // The tween may finish after the saucer is gone, so the callback holds a handle and looks the
  // component up again. A dead or inactive saucer ends the loop here.
  engine::Handle<engine::GameObject> self(&gameObject());
  engine::Tween::Move(&gameObject(), _desPos, _timeToMoving).SetEase(engine::Ease::Linear).OnComplete([self] {
    auto* o = self.Get();
    auto* ufo = o ? o->GetComponent<UFO1>() : nullptr;
    if (ufo && !ufo->GetDeath() && o->activeInHierarchy()) ufo->FindNewPosAndMove();
  });
}

void UFO1::UpdateAttack() {
  auto* g = gun.Get();
  if (!g || !_player) return;
  engine::Vec2 d = PlayerPosition() - g->transform().position();
  // A zero vector has no direction, so the last aim is kept.
  if (d.x == 0 && d.y == 0) return;
  gunRotateDirection = d;
  float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  g->transform().SetRotation(_isfacingLeft ? angle : angle + 180);
}

// Bug_1 ----------------------------------------------------------------------------------------

void Bug_1::DeclareFields(engine::Fields<Bug_1>& f) { f.Inherit<BaseEnemy>().Add("attackSpeed", &Bug_1::attackSpeed); }

engine::GameObject* Bug_1::BodyChild() const {
  // Climbing tilts and shifts only the first child, leaving the root's rotation alone.
  const auto& c = gameObject().children();
  return c.empty() ? nullptr : c.front().get();
}

void Bug_1::ResetBody() {
  if (auto* b = BodyChild()) {
    b->transform().SetLocalRotation(0);
    b->transform().SetLocalPosition({0, -0.122f});
  }
  _climbing = false;
}

void Bug_1::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  _isInRange = _isAttacked = _isStoped = false;
  ResetBody();
  PlayAnim(AnimationName::move, true);
}

void Bug_1::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath || !_body) return;
  if (_isInRange) {
    // The body is halted once on coming into range, not every frame; otherwise the leap that
    // UpdateAttack pushes would be cancelled on the next update.
    if (!_isStoped) {
      _isStoped = true;
      SetVelocity({0, 0});
    }
    return;
  }
  _isStoped = false;
  float dir = _isfacingLeft ? -1.0f : 1.0f;
  // The ray starts 0.05 behind the position, so one touching the wall still begins outside it.
  // Facing right at x 2, it runs from 1.95 to 2.25.
  engine::Vec2 origin = Position() + engine::Vec2{-0.05f * dir, 0.03f};
  bool wall = static_cast<bool>(engine::Physics2D::Raycast(engine(), origin, {dir, 0}, 0.3f, kGround));
  if (wall) {
    // Without gravity the steady climb of 1 unit per second is not pulled down; the branch below
    // restores 2.7 when the wall ends.
    _body->SetGravityScale(0);
    if (auto* b = BodyChild()) {
      b->transform().SetLocalRotation(_isfacingLeft ? -90.0f : 90.0f);
      b->transform().SetLocalPosition(_isfacingLeft ? engine::Vec2{-0.186f, 0.198f} : engine::Vec2{-0.244f, 0.151f});
    }
    _climbing = true;
    SetVelocity({0, 1});
  } else {
    ResetBody();
    _body->SetGravityScale(2.7f);
    SetRunVelocity(_currentRunSpeed);
  }
}

void Bug_1::UpdateAttack() {
  if (_isInRange && _currentAttackTime <= 0 && _body) {
    // This timer counts down, so the first leap comes as soon as the player is in range and the
    // next at least attackSpeed seconds later.
    _currentAttackTime = attackSpeed;
    _body->AddForce({_isfacingLeft ? -50.0f : 50.0f, 500}, engine::ForceMode2D::Force);
    // The leap may begin on a wall, where gravity was switched off.
    _body->SetGravityScale(2.7f);
    Sound(attackSound);
  }
  if (_currentAttackTime > 0) _currentAttackTime -= time().deltaTime;
  _isGrounded = static_cast<bool>(engine::Physics2D::Raycast(engine(), Position(), {0, -1}, 0.05f, kGround));
  auto* hit = engine::Physics2D::OverlapCircle(engine(), Position(), 0.3f, layers::Mask(layers::Character));
  if (hit && !_isGrounded && hit->gameObject().layer() != layers::NotCollisionWithBullet)
    StrikePlayer(&hit->gameObject(), 1);
}

void Bug_1::Kill() {
  BaseEnemy::Kill();
  // A crawler killed on a wall has zero gravity and would hang there, so its weight is given back
  // and the body child set upright.
  if (_body) _body->SetGravityScale(2.7f);
  ResetBody();
}

// FlyWorm --------------------------------------------------------------------------------------

void FlyWorm::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath || !_player) return;
  engine::Vec2 to = (PlayerPosition() + engine::Vec2{0, 1}) - Position();
  // Normalizing keeps the speed at chasingVelocity whatever the distance; the aim point lies 1
  // unit above the player's position.
  SetVelocity(to.Normalized() * chasingVelocity);
}

void FlyWorm::UpdateAttack() {
  if (!_player || _player->layer() == layers::NotCollisionWithBullet) return;
  if (!engine::Physics2D::OverlapCircle(engine(), Position(), 0.5f, layers::Mask(layers::Character))) return;
  StrikePlayer(_player, 1);
  // Its whole remaining health is passed as damage, so the strike also finishes the worm.
  Hit(_currentHp);
}

}  // namespace brassfang
