/*
 * Turns input into the soldier's stance, aim, movement, attacks and respawn point. Each frame
 * Update tests for ground, passes button presses to player_level and maps the aim angle to a body
 * form and hand direction. Each physics step reads that state: DetectAnim picks the animation and
 * with it the walking speed, and UpdateMoving then applies that speed. A fire press arrives at
 * OnFire, where MeleeCheck chooses between a strike and a shot. The attack flags _isFire, _isMelee
 * and _isThrowing tie the two halves together, so code that starts one attack clears the other
 * two.
 */
#include "game/player/player_control.h"

#include <cmath>
#include <limits>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/meta/gun_database.h"
#include "game/player/bullet.h"
#include "game/player/player_health.h"
#include "game/player/player_level.h"

namespace brassfang {

using namespace player_layers;

namespace {
// Measured up from the object's position. With the fallback end point 0.1 below that position, the
// ground line is 0.35 units long.
constexpr float kGroundCheckLift = 0.25f;
}  // namespace

// Live state such as _currentAnim and _attackingTime is registered beside the tuning values.
// _wasGrounded, _keyAiming and _hitboxCrouched have no entry here.
void PlayerControl::DeclareFields(engine::Fields<PlayerControl>& f) {
  f.Add("speed", &PlayerControl::speed)
      .Add("jumpForce", &PlayerControl::jumpForce)
      .Add("fireSpeed", &PlayerControl::fireSpeed)
      .Add("shootForce", &PlayerControl::shootForce)
      .Add("maxBullet", &PlayerControl::maxBullet)
      .Add("grenadeNumber", &PlayerControl::grenadeNumber)
      .Add("defaultBullet", &PlayerControl::defaultBullet)
      .Add("MeleeRange", &PlayerControl::MeleeRange)
      .Add("facingRight", &PlayerControl::facingRight)
      .Add("grenadeIMG", &PlayerControl::grenadeIMG)
      .Add("meleeSound", &PlayerControl::meleeSound)
      .Add("itemPickedSound", &PlayerControl::itemPickedSound)
      .Add("throwSound", &PlayerControl::throwSound)
      .Add("jumpSound", &PlayerControl::jumpSound)
      .Add("character", &PlayerControl::character)
      .Add("bulletPos", &PlayerControl::bulletPos)
      .Add("directionFirePos", &PlayerControl::directionFirePos)
      .Add("Hand", &PlayerControl::Hand)
      .Add("HandMelee", &PlayerControl::HandMelee)
      .Add("gunFireEffect", &PlayerControl::gunFireEffect)
      .Add("groundChecker", &PlayerControl::groundChecker)
      .Add("anim", &PlayerControl::anim)
      .Add("isRotating", &PlayerControl::isRotating)
      .Add("forceStop", &PlayerControl::forceStop)
      .Add("_currentAnim", &PlayerControl::_currentAnim)
      .Add("_currentDir", &PlayerControl::_currentDir)
      .Add("_currentBodyForm", &PlayerControl::_currentBodyForm)
      .Add("_currentMoveDevice", &PlayerControl::_currentMoveDevice)
      .Add("grounded", &PlayerControl::grounded)
      .Add("jump", &PlayerControl::jump)
      .Add("CheckJumped", &PlayerControl::CheckJumped)
      .Add("OldPos", &PlayerControl::OldPos)
      .Add("BonusDistanceRespawn", &PlayerControl::BonusDistanceRespawn)
      .Add("_currentMovementSpeed", &PlayerControl::_currentMovementSpeed)
      .Add("_slowSpeed", &PlayerControl::_slowSpeed)
      .Add("_currentPosX", &PlayerControl::_currentPosX)
      .Add("angle", &PlayerControl::angle)
      .Add("_isAttacking", &PlayerControl::_isAttacking)
      .Add("_isFire", &PlayerControl::_isFire)
      .Add("_isMelee", &PlayerControl::_isMelee)
      .Add("_isThrowing", &PlayerControl::_isThrowing)
      .Add("IsRellyStop", &PlayerControl::IsRellyStop)
      .Add("_attackingTime", &PlayerControl::_attackingTime)
      .Add("_currentFireTime", &PlayerControl::_currentFireTime)
      .Add("_delayTimeForMeleeAnim", &PlayerControl::_delayTimeForMeleeAnim)
      .Add("_currentBullet", &PlayerControl::_currentBullet)
      .Add("_currentBulletNumber", &PlayerControl::_currentBulletNumber)
      .Add("_autodestroyTimeOfBullet", &PlayerControl::_autodestroyTimeOfBullet)
      .Add("counterBulletD", &PlayerControl::counterBulletD)
      .Add("shotsFired", &PlayerControl::shotsFired)
      .Add("grenadesThrown", &PlayerControl::grenadesThrown)
      .Add("meleeStrikes", &PlayerControl::meleeStrikes);
}

// A groundChecker or anim that is already set is kept; the search is a fallback. The body, the box
// and the animation may still be null afterwards, which is why later methods test them before use.
void PlayerControl::Awake() {
  _body = GetComponent<engine::Rigidbody2D>();
  _playerHeath = GetComponent<PlayerHealth>();
  if (!groundChecker.Get()) groundChecker = gameObject().Find("groundCheck");
  if (!anim.Get()) anim = GetComponentInChildren<engine::SkeletonAnimation>(true);
  _cirs = gameObject().GetComponents<engine::CircleCollider2D>();
  _box = GetComponent<engine::BoxCollider2D>();
  if (auto* input = engine().Get<engine::Input>()) {
    // Desktop keys beside the defaults (Space jumps, Left Ctrl fires); the gamepad's A, X and B
    // feed the same buttons.
    input->BindButtonKey("Fire", engine::KeyCode::X);
    input->BindButtonKey("Fire", engine::KeyCode::J);
    input->BindButtonKey("Jump", engine::KeyCode::K);
    input->BindButtonKey("Grenade", engine::KeyCode::Z);
    input->BindButtonKey("Grenade", engine::KeyCode::L);
  }
}

void PlayerControl::Start() {
  auto* prefs = engine().Get<engine::Preferences>();
  // Start leaves the preference alone for BulletN. Whatever is written here is replaced by "None"
  // in OnDisable when the object itself goes away.
  if (defaultBullet != BulletType::BulletN && prefs) prefs->SetString("DefaultBullet", PlayerBulletTypeName(defaultBullet));
  ResetHandRotation();
  _currentDir = HandDirection::Right;
  _currentBodyForm = BodyForm::Idle;
  _currentMovementSpeed = speed;
  // Half the normal speed, used by DetectAnim for animations marked slow: a speed of 3 gives 1.5.
  _slowSpeed = speed * 0.5f;
  _currentBulletNumber = maxBullet;
  player_level::ShowAmmo(engine(), 1000);
  SetGrenadeNumber();
  _currentBullet = defaultBullet;
  _autodestroyTimeOfBullet = GetCurrentGunData(PlayerBulletTypeName(defaultBullet)).CurrentLevel(engine()).range;
  _currentMoveDevice = MoveDevice::Legs;
  OldPos = transform().position();
  _currentPosX = OldPos.x;
}

void PlayerControl::OnDisable() {
  // The body going away ends the level's hold on the character's weapon; the controller being
  // switched off at death does not.
  if (!gameObject().activeInHierarchy() || gameObject().IsDestroyRequested())
    if (auto* prefs = engine().Get<engine::Preferences>()) prefs->SetString("DefaultBullet", "None");
}

// An object without a PlayerHealth counts as alive.
bool PlayerControl::isDead() const { return _playerHeath && _playerHeath->isDied; }

void PlayerControl::PlayAnim(const std::string& _animName, bool _isLoop) {
  // DetectAnim asks for an animation on nearly every physics step, so a repeated name must return
  // here or a loop would restart each time. To replay the same animation, clear _currentAnim
  // first, as OnRespawn does.
  if (_animName == _currentAnim) return;
  _currentAnim = _animName;
  if (auto* a = anim.Get()) a->SetAnimation(0, _animName, _isLoop);
}

// ---------------------------------------------------------------------------------------------
// Each frame

void PlayerControl::Update() {
  float dt = time().deltaTime;
  // Counts down before the death test, so the timer also runs while the soldier is dead.
  if (_attackingTime > 0) _attackingTime -= dt;
  if (isDead()) return;
  // Finishes a release that OnFire put off: for these two bullets the attack ends here once
  // _attackingTime has run out.
  if ((_currentBullet == BulletType::BulletC || _currentBullet == BulletType::BulletS) && _attackingTime <= 0 &&
      IsRellyStop) {
    _isAttacking = false;
    IsRellyStop = false;
  }
  engine::Vec2 p = transform().position();
  engine::Vec2 g = groundChecker.Get() ? groundChecker->transform().position() : p + engine::Vec2{0, -0.1f};
  // The line starts a little above the feet: a body resting a hair inside the ground (the
  // physics' contact slop) would otherwise start the line inside the ground and miss it.
  const engine::Vec2 from = p + engine::Vec2{0, kGroundCheckLift};
  bool hit = static_cast<bool>(engine::Physics2D::Linecast(engine(), from, g, Mask(Ground)));
  if (!hit) hit = static_cast<bool>(engine::Physics2D::Linecast(engine(), from, g, Mask(HalfGround)));
  grounded = hit;
  // Holds the last position on the ground, since it stands still while airborne. RespawnPoint
  // builds on it.
  if (grounded) OldPos = p;
  jump = !grounded;
  // Set afresh from the ground test each frame, and it must come before UpdateAim, which may
  // replace it. The other way round, the form chosen by the aim would be lost.
  _currentBodyForm = grounded ? BodyForm::Idle : BodyForm::Jump;
  UpdateKeyboard();
  UpdateAim();
  if (!grounded && _wasGrounded) {
    CheckJumped = true;
    // Points back to where the soldier came from, away from the edge just left. Leaving the ground
    // at x 10 and now at 10.1 gives -0.6, so the respawn is at 9.4. A jump straight up counts as
    // not moving right and gives +0.6.
    BonusDistanceRespawn = p.x > OldPos.x ? -0.6f : 0.6f;
  } else if (grounded) {
    CheckJumped = false;
    BonusDistanceRespawn = 0;
  }
  _wasGrounded = grounded;
}

void PlayerControl::UpdateKeyboard() {
  auto* input = engine().Get<engine::Input>();
  if (!input) return;
  engine::Engine& e = engine();
  if (input->GetButtonDown("Fire")) player_level::Fire(e, true);
  if (input->GetButtonUp("Fire")) player_level::Fire(e, false);
  if (input->GetButtonDown("Jump")) player_level::PressJump(e);
  if (input->GetButtonUp("Jump")) player_level::ReleaseJump(e);
  if (input->GetButtonDown("Grenade")) player_level::PressGrenade(e);
  if (input->GetButtonUp("Grenade")) player_level::ReleaseGrenade(e);
  // The editor's Z key throws on release as well (a held key, two grenades).
  if (input->GetKeyUp(engine::KeyCode::Z)) ThrowGrenade();
  // Arrows, WASD and the gamepad stick aim like a held joystick; letting go resets the hands.
  float h = input->GetAxisRaw("Horizontal");
  float v = input->GetAxisRaw("Vertical");
  bool any = std::fabs(h) > 0.01f || std::fabs(v) > 0.01f;
  if (any && !isRotating) {
    // Remembers that the keys or the stick began this aim. When isRotating was already true the
    // flag stays false, so idle axes do not end an aim that something else started.
    _keyAiming = true;
    player_level::SetRotateHand(e, true);
  } else if (!any && _keyAiming) {
    // Letting go of the keys is letting go of the joystick; a soldier who was aiming up or
    // along the ground lowers the gun to the front again, a crouching one stays down.
    _keyAiming = false;
    player_level::SetRotateHand(e, false);
    if (_currentDir != HandDirection::Down) player_level::ResetHandRotation(e);
  }
}

void PlayerControl::UpdateAim() {
  if (!isRotating) return;
  auto* input = engine().Get<engine::Input>();
  if (!input) return;
  float h = input->GetAxisRaw("Horizontal");
  float v = input->GetAxisRaw("Vertical");
  // A joystick held in its dead centre has no direction: the pose stays.
  if (std::fabs(h) < 1e-4f && std::fabs(v) < 1e-4f) return;
  angle = AimAngle(h, v);
  // An angle without a result keeps the previous hand direction and the form from the ground test;
  // the facing check below still runs.
  if (auto r = AimFromAngle(angle, grounded)) {
    _currentBodyForm = r->form;
    _currentDir = r->dir;
  }
  bool right = AngleFacesRight(angle);
  if (right != facingRight) Turn();
}

void PlayerControl::Turn() {
  facingRight = !facingRight;
  if (auto* c = character.Get()) {
    // Mirrors only the character's own transform and keeps its size: a scale of {0.5, 0.5} becomes
    // {-0.5, 0.5}. The facing flag flips even when there is no character to mirror.
    engine::Vec2 s = c->transform().localScale();
    c->transform().SetLocalScale({-s.x, s.y});
  }
}

void PlayerControl::LateUpdate() {}

// ---------------------------------------------------------------------------------------------
// Each physics step

void PlayerControl::FixedUpdate() {
  // Must run before UpdateMoving, which reads both the animation name and the movement speed
  // chosen here.
  DetectAnim(time().fixedDeltaTime);
  UpdateMoving();
  UpdateFireTimer();
}

void PlayerControl::DetectAnim(float dt) {
  if (isDead()) return;
  // Holds a shooting or melee pose. The timer is set to 1 when such a pose is chosen and nothing
  // new is picked until it falls to 0.5, so the hold lasts about half a second. Speed and hitbox
  // are frozen with it. The timer then rests at or just below 0.5 until the next attack pose.
  if (_delayTimeForMeleeAnim > 0.5f) {
    _delayTimeForMeleeAnim -= dt;
    return;
  }
  bool notAttacking = !_isAttacking || _attackingTime > 0.5f;
  // Stays empty when the flags do not name one attack, for example _isFire together with _isMelee,
  // or an attack with no flag set. The current animation and speed then carry on.
  std::optional<AttackColumn> column;
  if (notAttacking) column = AttackColumn::None;
  else if (_isFire) { if (!_isMelee && !_isThrowing) column = AttackColumn::Shooting; }
  else if (_isMelee) { if (!_isThrowing) column = AttackColumn::Melee; }
  else if (_isThrowing) column = AttackColumn::Throwing;
  if (column) {
    if (auto c = ChooseAnimation(_currentBodyForm, _currentDir, *column, isRotating,
                                 _currentBullet == BulletType::BulletS)) {
      PlayAnim(c->anim, c->loop);
      _currentMovementSpeed = c->slow ? _slowSpeed : speed;
      if (*column == AttackColumn::Shooting || *column == AttackColumn::Melee) _delayTimeForMeleeAnim = 1;
    }
  }
  SetHitbox(_currentBodyForm == BodyForm::Sit);
}

void PlayerControl::SetHitbox(bool crouch) {
  // Acts only on a change of stance, so the colliders are not rewritten every step.
  if (crouch == _hitboxCrouched) return;
  _hitboxCrouched = crouch;
  const float from = crouch ? 1.25f : 0.8f;
  const float to = crouch ? 0.8f : 1.25f;
  for (auto* c : _cirs) {
    engine::Vec2 o = c->offset();
    // Circles are recognised by their height: those at 1.25 drop to 0.8 for a crouch and return on
    // standing up. Others keep their place, so a circle meant to stay fixed must not sit at either
    // height.
    if (std::fabs(o.y - from) < 1e-3f) c->SetOffset({o.x, to});
  }
  if (_box) {
    // Standing, the box covers 0.33 to 1.27 above the origin (0.8 plus or minus 0.47); crouched,
    // 0.35 to 1.05. The lower edge barely moves while the top comes down.
    _box->SetOffset(crouch ? engine::Vec2{0, 0.7f} : engine::Vec2{0, 0.8f});
    _box->SetSize(crouch ? engine::Vec2{0.63f, 0.7f} : engine::Vec2{0.63f, 0.94f});
  }
}

void PlayerControl::UpdateMoving() {
  if (isDead() || _currentMoveDevice != MoveDevice::Legs || !_body) return;
  auto* input = engine().Get<engine::Input>();
  float h = input ? input->GetAxisRaw("Horizontal") : 0;
  // Without input the velocity is left to the physics rather than set to zero.
  if (h == 0) return;
  // Movement depends on animation names here: the soldier does not walk while idling, shooting
  // upwards or shooting from a crouch. Renaming an animation can therefore change where he is able
  // to move.
  if (_currentAnim.find("idle") != std::string::npos || _currentAnim.find("stand_shoot_top") != std::string::npos ||
      _currentAnim.find("sit_shoot") != std::string::npos)
    return;
  engine::Vec2 v = _body->velocity();
  if (h > 0) {
    // Going left stops the camera and notes the x where that happened; going right restarts it
    // only once he is back there. Turn left at 20, walk to 15, and the camera waits until he
    // reaches 20 again. forceStop keeps it still regardless.
    if (!player_level::CameraFollows(engine()) && transform().position().x >= _currentPosX && !forceStop)
      player_level::SetCameraFollow(engine(), true);
    v.x = _currentMovementSpeed;
  } else {
    if (player_level::CameraFollows(engine())) {
      player_level::SetCameraFollow(engine(), false);
      _currentPosX = transform().position().x;
    }
    v.x = -_currentMovementSpeed;
  }
  // The vertical part is the body's own, so walking does not disturb a jump or a fall.
  _body->SetVelocity(v);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void PlayerControl::Jump() {
  if (!grounded || jump || !_body || isDead()) return;
  // Refuses a second press until the next Update works the flag out again from the ground test.
  jump = true;
  _currentBodyForm = BodyForm::Jump;
  float vy = _body->velocity().y;
  // A body already rising gets less push, so forces do not pile up. With jumpForce 400, a vertical
  // speed of 0 gives 400, 0.7 gives 200 and 1.5 gives 80.
  float f = vy < 0.5f ? jumpForce : (vy < 1 ? jumpForce * 0.5f : jumpForce * 0.2f);
  _body->AddForce({0, f});
  player_level::PlaySound(engine(), jumpSound);
}

void PlayerControl::OnFire(bool _fire) {
  if (isDead()) return;
  // For these two bullets a running attack is not cut short. A release only leaves a note for
  // Update, and a new press is ignored until _attackingTime is used up, after which it starts a
  // fresh attack.
  if ((_currentBullet == BulletType::BulletS || _currentBullet == BulletType::BulletC) && _isAttacking && _isFire) {
    if (!_fire) {
      IsRellyStop = true;
      return;
    }
    if (_attackingTime > 0) return;
  }
  _isAttacking = _fire;
  if (_fire) {
    IsRellyStop = false;
    MeleeCheck();
  }
}

void PlayerControl::MeleeCheck() {
  engine::Vec2 point = (HandMelee.Get() ? HandMelee->transform().position() : transform().position()) +
                       engine::Vec2{0.4f, 0};
  auto found = engine::Physics2D::OverlapCircleAll(engine(), point, MeleeRange, Mask(Enemy));
  if (found.empty()) {
    Shoot();
    return;
  }
  engine::GameObject* last = nullptr;
  bool acted = false;
  const float x = transform().position().x;
  for (engine::Collider2D* c : found) {
    PlayerTarget* t = player_level::TargetOf(&c->gameObject());
    if (!t) continue;
    if (!c->isTrigger() && !t->TargetNotAllowMelee()) continue;
    engine::GameObject* o = player_level::TargetObject(t);
    float ex = o->transform().position().x;
    bool behind = facingRight ? ex < x : ex > x;
    if (behind || o == last || t->TargetIsBoss()) {
      Shoot();
      acted = true;
      continue;
    }
    last = o;
    acted = true;
    // Uses the same 0.5 limit as the pose hold in DetectAnim. During the hold the press counts as
    // handled, so this target causes neither a strike nor a shot.
    if (_delayTimeForMeleeAnim <= 0.5f) {
      // The target's whole HP is passed as the damage, while an object tagged Gate takes a fixed
      // 5.
      int dmg = c->gameObject().CompareTag("Gate") ? 5 : t->TargetHP();
      t->TargetHitDelay(dmg, meleeSound);
      ++meleeStrikes;
      _isFire = false;
      _isMelee = true;
      _isThrowing = false;
      _currentFireTime = 0;
    }
  }
  // Nothing in reach could be struck (solid bodies only): the press still shoots.
  if (!acted) Shoot();
}

void PlayerControl::Shoot() {
  // An empty special gun falls back to the default one before firing. The default gun is not held
  // back by the bullet count here.
  if (_currentBullet != defaultBullet && _currentBulletNumber <= 0) ChangeGun(defaultBullet);
  _isAttacking = _isFire = true;
  _isMelee = _isThrowing = false;
  Fire();
}

void PlayerControl::ThrowGrenade() {
  if (_isThrowing || grenadeNumber <= 0 || isDead()) return;
  // Paid for before a grenade is fetched, so the count drops even if TakeShot yields nothing.
  --grenadeNumber;
  player_level::ShowGrenades(engine(), grenadeNumber);
  _grenadeRoutine = StartCoroutine(GrenadeRoutine());
}

engine::Routine PlayerControl::GrenadeRoutine() {
  _currentFireTime = 0;
  _isAttacking = true;
  _isFire = false;
  _isMelee = false;
  _isThrowing = true;
  // Fixed at the start of the throw: turning round during the short wait does not change where the
  // grenade goes.
  const float dir = facingRight ? 1.0f : -1.0f;
  std::string name = std::string("Geranade_") + std::to_string(GetCurrentIndexBullet("Geranade"));
  // Kept as a handle because the object may be gone after the wait; it is looked up again before
  // use.
  engine::Handle<engine::GameObject> g = player_level::TakeShot(engine(), name);
  if (g.Get()) {
    if (!grenadeIMG.empty())
      if (auto* s = g->GetComponent<engine::SpriteRenderer>()) s->SetSprite(grenadeIMG);
    g->transform().SetLocalScale({0.3f, 0.3f});
  }
  player_level::PlaySound(engine(), throwSound);
  co_await engine::WaitForSeconds(0.05f);
  if (engine::GameObject* go = g.Get()) {
    engine::Vec2 hand = Hand.Get() ? Hand->transform().position() : transform().position() + engine::Vec2{0, 1};
    go->transform().SetPosition(hand + engine::Vec2{dir * 0.5f, 0});
    go->transform().SetRotation(0);
    go->SetActive(true);
    if (auto* b = go->GetComponent<Bullet>()) {
      // Makes the grenade go back for reuse at its end instead of being destroyed. It is set
      // before OnEnableBullet, which in turn has to follow the activation above.
      b->isDestroyed = false;
      b->OnEnableBullet();
    }
    if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) {
      // A reused grenade may still carry speed from its last flight, and the force below would add
      // to it.
      rb->SetVelocity({0, 0});
      float vx = _body ? std::fabs(_body->velocity().x) : 0;
      // A running throw goes further: standing still gives 300 sideways, a speed of 3 gives 3 * 40
      // + 300 = 420. The upward 350 is the same for both.
      rb->AddForce(engine::Vec2{dir, 0} * (vx * 40 + 300) + engine::Vec2{0, 350});
    }
    ++grenadesThrown;
    ++shotsFired[static_cast<size_t>(BulletType::Geranade)];
  }
  co_await engine::WaitForSeconds(0.1f);
  // Until this point, about 0.15 seconds after the start, ThrowGrenade turns down another throw.
  _isThrowing = false;
  _isAttacking = false;
}

void PlayerControl::Die() {
  bool second = engine().random().Range(0, 2) == 1;
  // The pose plays once and stays, because DetectAnim and ResetHandRotation both do nothing for a
  // dead soldier.
  PlayAnim(second ? AnimationName::die2 : AnimationName::die, false);
}

void PlayerControl::ResetHandRotation() {
  if (isDead()) return;
  _currentDir = facingRight ? HandDirection::Right : HandDirection::Left;
  PlayAnim(AnimationName::stand_idle, true);
}

void PlayerControl::SetGrenadeNumber() {
  // Refills to the cap of the current grenade level, replacing whatever count was left.
  grenadeNumber = GetCurrentGunData("Geranade").CurrentLevel(engine()).cap;
  player_level::ShowGrenades(engine(), grenadeNumber);
}

void PlayerControl::PlayPickedItemSound() { player_level::PlaySound(engine(), itemPickedSound); }

// ---------------------------------------------------------------------------------------------
// Respawn point

void PlayerControl::UpdatePos() {
  transform().SetPosition(RespawnPoint());
  // Otherwise the speed of the fall would carry on from the new position.
  if (_body) _body->SetVelocity({0, 0});
}

void PlayerControl::OnRespawn() {
  SetEnabled(true);
  _isAttacking = _isFire = _isMelee = _isThrowing = false;
  IsRellyStop = false;
  _attackingTime = 0;
  _currentFireTime = 0;
  _delayTimeForMeleeAnim = 0;
  _currentAnim.clear();  // the death pose is over: stand_idle plays again
  // Has an effect only if the health component no longer reports death, so isDied must be cleared
  // before OnRespawn is called.
  ResetHandRotation();
}

void PlayerControl::SetInitialSkin(const std::string& skin) {
  engine::SkeletonAnimation* a = anim.Get();
  if (!a || skin.empty()) return;
  // Stored before loading so that a skeleton not yet loaded can start with this skin; SetSkin
  // covers one that is loaded already. A failed load returns without the warning.
  a->initialSkinName = skin;
  if (a->EnsureLoaded() && !a->SetSkin(skin))
    engine::Log::Warn("PlayerControl: the soldier has no skin \"", skin, "\"; the default one is worn");
}

engine::Vec2 PlayerControl::RespawnPoint() {
  // The last footing, shifted by the take-off bonus and lifted 0.3 to start above the ground. It
  // is also the answer when there is no camera or no suitable box.
  engine::Vec2 candidate{OldPos.x + BonusDistanceRespawn, OldPos.y + 0.3f};
  engine::Camera* cam = engine::Camera::main(engine());
  if (!cam) return candidate;
  const float left = cam->left(), right = cam->right(), top = cam->top();
  // The old footing must have one unit of room to the left, right and top of the view. The bottom
  // edge is not tested.
  if (OldPos.x - 1 >= left && OldPos.x + 1 <= right && OldPos.y + 1 <= top) return candidate;
  engine::Vec2 me = transform().position();
  engine::BoxCollider2D* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (engine::Collider2D* c :
       engine::Physics2D::OverlapCircleAll(engine(), me, 10, Mask(Ground) | Mask(HalfGround))) {
    auto* box = dynamic_cast<engine::BoxCollider2D*>(c);
    if (!box) continue;
    engine::Rect b = box->bounds();
    float bx = b.x + b.width / 2;
    // The middle four fifths of the box must be in view, with 1.5 units free above it. A box from
    // 0 to 10 has its centre at 5 and is tested from 1 to 9, so its ends may stick out.
    if (!(bx - b.width / 2.5f > left && bx + b.width / 2.5f <= right && b.y + b.height + 1.5f < top)) continue;
    float d = engine::Vec2::Distance(box->transform().position(), me);
    if (d < bestDist) {
      bestDist = d;
      best = box;
    }
  }
  if (!best) return candidate;
  engine::Rect b = best->bounds();
  float x = b.x + b.width / 2;
  // On a wide box the soldier lands left of the middle: from 0 to 6 the centre 3 becomes 1. Boxes
  // narrower than 4 use their centre.
  if (b.width >= 4) x -= b.width / 3;
  // The two halves add up to the full height, so he appears 0.8 above the top of the box.
  return {x, b.y + b.height * 0.5f + b.height * 0.5f + 0.8f};
}

}  // namespace brassfang
