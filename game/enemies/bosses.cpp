/*
 * Drives four bosses through per-frame timers and coroutines on top of a shared boss base. The
 * base keeps the health bar in step with the health left, switches once to the damaged look at
 * half health, and sets off a chain of blasts on death. Each boss's UpdateAttack adds the frame
 * time to its own counters and spawns shots from template objects when a counter passes its limit.
 * OnEnableEnemy clears those counters for a new life, calling the base version first. Kill
 * likewise runs the base part before adding the boss's own shake and death animation.
 */
#include "game/enemies/bosses.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

namespace {
// Multiplying by this turns radians into degrees (1 radian is about 57.3), as AimAt does;
// ToxicFirework divides by it to get back to radians for cos and sin.
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr uint32_t kGround = layers::Mask(layers::Ground) | layers::Mask(layers::HalfGround);
}  // namespace

// BossEnemy ------------------------------------------------------------------------------------

void BossEnemy::DeclareFields(engine::Fields<BossEnemy>& f) {
  f.Inherit<BaseEnemy>()
      .Add("damagedSkin", &BossEnemy::damagedSkin)
      .Add("phaseSound", &BossEnemy::phaseSound)
      .Add("damageEffect", &BossEnemy::damageEffect)
      .Add("healthBar", &BossEnemy::healthBar)
      .Add("barTopMargin", &BossEnemy::barTopMargin)
      .Add("deathBlasts", &BossEnemy::deathBlasts)
      .Add("blastInterval", &BossEnemy::blastInterval)
      .Add("blastArea", &BossEnemy::blastArea)
      .Add("blastCentre", &BossEnemy::blastCentre)
      .Add("blastEffect", &BossEnemy::blastEffect)
      .Add("blastSound", &BossEnemy::blastSound);
}

// The scale and position found here are the reference for all later bar work. UpdateLook
// multiplies the stored scale by the health fraction instead of shrinking the current scale, so
// repeated frames don't compound.
void BossEnemy::Start() {
  BaseEnemy::Start();
  if (auto* bar = healthBar.Get()) _barScale = bar->transform().localScale().x;
  if (auto* bar = BarObject()) _barLocal = bar->transform().localPosition();
}

// A fill parented directly to the boss has no frame of its own. Returning the parent in that case
// would make LateUpdate move the boss itself, hence the comparison with gameObject().
engine::GameObject* BossEnemy::BarObject() {
  auto* fill = healthBar.Get();
  if (!fill) return nullptr;
  auto* frame = fill->parent();
  return frame && frame != &gameObject() ? frame : fill;
}

void BossEnemy::LateUpdate() {
  // A boss high in the view (the fortress at the top of its bob, or grown for its beam) would
  // carry its bar off the screen: the bar then stays just inside the top edge.
  auto* bar = BarObject();
  if (!bar) return;
  // The bar goes back to its stored place before each clamp. Without this, a bar once pushed down
  // would keep the lowered offset after the boss had sunk back into view.
  bar->transform().SetLocalPosition(_barLocal);
  auto* cam = engine::Camera::main(engine());
  if (!cam) return;
  float half = 0;
  // Half the bar's height in world units. Mirroring can make the scale negative, so its absolute
  // value is taken; without a sprite, half stays 0 and the limit applies to the bar's position
  // itself.
  if (auto* sprite = bar->GetComponent<engine::SpriteRenderer>())
    half = sprite->size.y * std::fabs(bar->transform().lossyScale().y) * 0.5f;
  // With the view's top at 10, a margin of 0.25 and a bar 0.4 high, the bar's position may not
  // rise above 10 - 0.25 - 0.2 = 9.55.
  float limit = cam->top() - barTopMargin - half;
  engine::Vec2 at = bar->transform().position();
  if (at.y > limit) bar->transform().SetPosition({at.x, limit});
}

void BossEnemy::Update() {
  BaseEnemy::Update();
  UpdateLook();
}

// The bar is refreshed on every call, but the change of look happens once per activation:
// _damagedLook latches it until OnEnableEnemy clears the flag.
void BossEnemy::UpdateLook() {
  if (auto* bar = healthBar.Get()) {
    // The casts avoid integer division: 30 of 120 health gives 0.25, not 0. Damage beyond zero is
    // clamped so the bar can't turn inside out, and a maximum of 0 gives an empty bar instead of a
    // division by zero.
    float left = hp > 0 ? static_cast<float>(std::max(_currentHp, 0)) / static_cast<float>(hp) : 0;
    auto s = bar->transform().localScale();
    bar->transform().SetLocalScale({_barScale * left, s.y});
  }
  // One hit that takes the boss from above half health straight to zero skips the damaged look,
  // along with its sound and shake.
  if (_damagedLook || isDeath || _currentHp <= 0 || !HalfHealth()) return;
  _damagedLook = true;
  if (auto* s = skeletonAnim.Get(); s && !damagedSkin.empty()) s->SetSkin(damagedSkin);
  if (auto* fx = damageEffect.Get()) fx->SetActive(true);
  Sound(phaseSound);
  enemy_level::ShakeCamera(engine(), 0.2f, 0.6f);
}

// Undoes what an earlier life left on the same object: the damaged skin, the visible effect and
// the bar that Kill emptied.
void BossEnemy::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  _damagedLook = false;
  _blastsShown = 0;
  if (auto* s = skeletonAnim.Get()) s->SetSkin("default");
  if (auto* fx = damageEffect.Get()) fx->SetActive(false);
  if (auto* bar = healthBar.Get()) {
    auto s = bar->transform().localScale();
    bar->transform().SetLocalScale({_barScale, s.y});
  }
}

void BossEnemy::Kill() {
  BaseEnemy::Kill();
  if (auto* bar = healthBar.Get()) {
    auto s = bar->transform().localScale();
    bar->transform().SetLocalScale({0, s.y});
  }
  if (deathBlasts > 0) StartCoroutine(Blasts());
}

// The first blast comes at once and the others follow at blastInterval; with the defaults, six
// blasts go off at 0, 0.3, 0.6, 0.9, 1.2 and 1.5 seconds.
engine::Routine BossEnemy::Blasts() {
  auto& rnd = engine().random();
  for (int i = 0; i < deathBlasts; ++i) {
    // blastArea is a full width and height, so the random offsets are halved: a width of 2 spreads
    // the blasts at most 1 to either side of blastCentre.
    engine::Vec2 at = Position() + blastCentre +
                      engine::Vec2{rnd.Range(-blastArea.x, blastArea.x) * 0.5f, rnd.Range(-blastArea.y, blastArea.y) * 0.5f};
    enemy_level::ShowEffect(enemy_level::TakeEffect(engine(), blastEffect), at, 0.6f);
    Sound(blastSound);
    ++_blastsShown;
    co_await engine::WaitForSeconds(blastInterval);
  }
}

void BossEnemy::PlayAnimAfterAnim(const std::string& anim1, const std::string& anim2, bool isLoop) {
  StartCoroutine(PlayAfter(anim1, anim2, isLoop));
}

// The names are taken by value because the coroutine outlives the call that started it. Boss_01
// passes local strings, which would be gone by the time the wait ends. The caller must start anim1
// itself; this only waits out its length.
engine::Routine BossEnemy::PlayAfter(std::string anim1, std::string anim2, bool isLoop) {
  auto* s = skeletonAnim.Get();
  co_await engine::WaitForSeconds(s ? s->GetDuration(anim1) : 0);
  PlayAnim(anim2, isLoop);
}

void BossEnemy::AimAt(engine::GameObject* g, engine::Vec2 target, bool facingLeft, engine::Vec2& direction) {
  if (!g) return;
  engine::Vec2 d = target - g->transform().position();
  // A target exactly on the gun gives no direction, so the gun keeps its last rotation and the
  // caller's direction stays as it was.
  if (d.x == 0 && d.y == 0) return;
  direction = d;
  // Under a mirrored (right-facing) body a world angle turns the art half a turn the other way.
  float angle = std::atan2(d.y, d.x) * kDegrees;
  g->transform().SetRotation(facingLeft ? angle : angle + 180);
}

// Boss_01 --------------------------------------------------------------------------------------

void Boss_01::DeclareFields(engine::Fields<Boss_01>& f) {
  f.Inherit<BossEnemy>()
      .Add("gun1_anim", &Boss_01::gun1_anim)
      .Add("gun_1", &Boss_01::gun_1)
      .Add("bullet_1", &Boss_01::bullet_1)
      .Add("maxBulletGun_1", &Boss_01::maxBulletGun_1)
      .Add("attackSpeed_1", &Boss_01::attackSpeed_1)
      .Add("ExplosionSound", &Boss_01::ExplosionSound)
      .Add("miniExp", &Boss_01::miniExp)
      .Add("gun2_anim", &Boss_01::gun2_anim)
      .Add("gun_2", &Boss_01::gun_2)
      .Add("bullet_2", &Boss_01::bullet_2)
      .Add("maxBulletGun_2", &Boss_01::maxBulletGun_2)
      .Add("attackSpeed_2", &Boss_01::attackSpeed_2)
      .Add("bullet_3", &Boss_01::bullet_3)
      .Add("maxBulletGun_3", &Boss_01::maxBulletGun_3)
      .Add("attackSpeed_3", &Boss_01::attackSpeed_3)
      .Add("gun", &Boss_01::gun)
      .Add("Shooting", &Boss_01::Shooting)
      .Add("_delayAttackTime", &Boss_01::_delayAttackTime)
      .Add("Body", &Boss_01::Body)
      .Add("_boxs", &Boss_01::_boxs);
}

// Doubling the health instead of halving the maximum loses nothing on odd values: with a maximum
// of 101, 51 is still normal and 50 is hurt. This is the exact opposite of HalfHealth, so
// animations and damaged skin change at the same point.
std::string Boss_01::IdleAnim() const { return _currentHp * 2 > hp ? "normal_idle" : "hurt_idle"; }
std::string Boss_01::AttackAnim() const { return _currentHp * 2 > hp ? "normal_attack" : "hurt_attack"; }

void Boss_01::OnEnable() {
  for (auto& b : _boxs)
    if (auto* c = b.Get()) c->SetEnabled(true);
  // A delayed call, not a routine: the spawn point's OnEnableEnemy stops the routines.
  Invoke(
      [this] {
        // Checked again when the call fires, since the boss may have died or been switched off
        // during the 0.75 seconds.
        if (isDeath || !gameObject().activeInHierarchy()) return;
        PlayAnim("start", false);
        PlayAnimAfterAnim("start", IdleAnim(), true);
      },
      0.75f);
}

void Boss_01::Start() {
  BossEnemy::Start();
  Shooting = false;
  if (auto* b = Body.Get()) b->transform().SetLocalPosition({0, 0});
}

void Boss_01::OnEnableEnemy() {
  BossEnemy::OnEnableEnemy();
  _g1 = _g2 = _g3 = Gun{};
  Shooting = false;
  _shells = 0;
  _gunShots = {};
  ReTurnBasePosition();
}

// Shifts the body and turns its box colliders off; ReTurnBasePosition reverses both. OnEnableEnemy
// calls the latter, so a life that ended in the shifted pose doesn't leave the next one without
// colliders.
void Boss_01::TransitionBody() {
  if (auto* b = Body.Get()) b->transform().SetLocalPosition({-1.15f, -1.81f});
  for (auto& h : _boxs)
    if (auto* c = h.Get()) c->SetEnabled(false);
}

void Boss_01::ReTurnBasePosition() {
  if (auto* b = Body.Get()) b->transform().SetLocalPosition({0, 0});
  for (auto& h : _boxs)
    if (auto* c = h.Get()) c->SetEnabled(true);
}

// Two clocks run here: attackTime counts all the time and opens bursts, shotTime counts only
// during a burst and spaces its shots. With the defaults a burst opens at 2 seconds, fires at
// about 2.5, 3 and 3.5, and the next opens at 4.
void Boss_01::RunGun(Gun& g, int index, float attackSpeed, int maxShots, engine::GameObject* bullet,
                     engine::GameObject* muzzle, engine::Animator* anim) {
  float dt = time().deltaTime;
  g.attackTime += dt;
  if (g.attackTime >= attackSpeed && _currentHp > 0) {
    g.bursting = true;
    g.attackTime = 0;
  }
  if (!g.bursting) return;
  g.shotTime += dt;
  if (g.shotTime >= _delayAttackTime) {
    g.shotTime = 0;
    if (bullet) {
      if (anim) anim->Play("Gun1_Attack");
      engine::Vec2 from = muzzle ? muzzle->transform().position() : Position();
      // The shot's launch vector runs from the muzzle to the bullet template's own position, so
      // moving the template changes both direction and strength: 0.2 units to the right gives
      // {100, 0}.
      engine::Vec2 offset = bullet->transform().position() - from;
      engine::GameObject* shot = SpawnShot(*bullet);
      if (shot) {
        engine::Tween::Scale(shot, 0.5f, 0.5f);
        Launch(shot, offset * 500);
        ++_gunShots[index];
      }
    }
    // Counted even when there is no template or the spawn gave nothing, so the burst still comes
    // to its end.
    ++g.count;
  }
  if (g.count >= maxShots) {
    g.bursting = false;
    g.count = 0;
  }
}

void Boss_01::UpdateAttack() {
  if (_player) AimAt(gun.Get(), PlayerPosition(), _isfacingLeft, gunRotateDirection);
  RunGun(_g1, 0, attackSpeed_1, maxBulletGun_1, bullet_1.Get(), gun_1.Get(), gun1_anim.Get());
  RunGun(_g2, 1, attackSpeed_2, maxBulletGun_2, bullet_2.Get(), gun_2.Get(), gun2_anim.Get());

  float dt = time().deltaTime;
  // The cannon follows the same two-clock pattern, but its burst can outlast attackSpeed_3. With
  // the defaults it opens at 2 seconds and fires at about 3.5, 5 and 6.5; the clock's passes at 4
  // and 6 only set a flag already set, so the next burst opens at 8.
  _g3.attackTime += dt;
  if (_g3.attackTime >= attackSpeed_3 && _currentHp > 0) {
    _g3.bursting = true;
    _g3.attackTime = 0;
  }
  if (!_g3.bursting) return;
  // Shooting makes the wind-up start once per shell. It is cleared when the shell is due, so the
  // next frame of the same burst winds up again.
  if (!Shooting) {
    if (auto* a = _anim.Get()) a->SetTrigger("Cannon");
    std::string attack = AttackAnim(), idle = IdleAnim();
    PlayAnim(attack, false);
    PlayAnimAfterAnim(attack, idle, true);
    Shooting = true;
  }
  _g3.shotTime += dt;
  if (_g3.shotTime >= _delayAttackTime + 1) {
    _g3.shotTime = 0;
    if (auto* tmpl = bullet_3.Get()) {
      if (auto* shell = SpawnShot(*tmpl)) {
        engine::Tween::Scale(shell, 1.0f, 1.0f);
        Launch(shell, {-500, 0});  // always to the left, whatever the facing
        ++_shells;
      }
    }
    Shooting = false;
    ++_g3.count;
  }
  if (_g3.count >= maxBulletGun_3) {
    _g3.bursting = false;
    _g3.count = 0;
  }
}

void Boss_01::Kill() {
  BossEnemy::Kill();
  enemy_level::ShakeCamera(engine(), 0.3f, 3);
  StartCoroutine(DieLater());
}

// The pause lets the blasts begin over the standing body; with the default interval, four have
// gone off before "die" starts.
engine::Routine Boss_01::DieLater() {
  co_await engine::WaitForSeconds(1);
  PlayAnim("die", false);
}

// Boss3 ----------------------------------------------------------------------------------------

void Boss3::DeclareFields(engine::Fields<Boss3>& f) {
  f.Inherit<BossEnemy>()
      .Add("maxBomb", &Boss3::maxBomb)
      .Add("attackspeed", &Boss3::attackspeed)
      .Add("bomb", &Boss3::bomb)
      .Add("gun", &Boss3::gun)
      .Add("rightFire", &Boss3::rightFire)
      .Add("leftFire", &Boss3::leftFire)
      .Add("ExplosionSound", &Boss3::ExplosionSound)
      .Add("miniExp", &Boss3::miniExp)
      .Add("firePoleSound", &Boss3::firePoleSound);
}

void Boss3::Start() {
  BossEnemy::Start();
  PlayAnim("start", false);
  PlayAnimAfterAnim("start", "idle", true);
}

void Boss3::ShowFire(bool show) {
  if (auto* l = leftFire.Get()) l->SetActive(show);
  if (auto* r = rightFire.Get()) r->SetActive(show);
}

bool Boss3::firePolesShown() const {
  auto* l = leftFire.Get();
  auto* r = rightFire.Get();
  return l && r && l->activeSelf() && r->activeSelf();
}

void Boss3::OnEnableEnemy() {
  BossEnemy::OnEnableEnemy();
  ShowFire(false);
  _firePoleDelay = 5;
  _currentBomb = 0;
  _currentTime = 0;
  _currentAttackTime = 0;
}

void Boss3::UpdateMoving() {
  BossEnemy::UpdateMoving();
  if (isDeath || !_body) return;
  auto edges = enemy_level::Edges(engine());
  float x = X();
  if (edges.known) {
    // The patrol turns 8 units inside the edges: for edges at -20 and 20 it runs between -12 and
    // 12. While the edges are unknown it flies straight on.
    if (x <= edges.left + 8 && _isfacingLeft) Flip();
    if (x >= edges.right - 8) {
      // A boss coming in from beyond the right limit already faces left. Flipping it here would
      // send it back out, so it just keeps flying inwards.
      if (_isfacingLeft) {
        SetVelocity({-_currentRunSpeed, 0});
        return;
      }
      Flip();
    }
  }
  SetVelocity({_isfacingLeft ? -_currentRunSpeed : _currentRunSpeed, 0});
}

void Boss3::UpdateAttack() {
  float dt = time().deltaTime;
  if (_firePoleDelay > 0) {
    _firePoleDelay -= dt;
  } else {
    auto* l = leftFire.Get();
    auto* r = rightFire.Get();
    // Requiring both poles to be inactive makes this run once: after ShowFire the test fails, so
    // sound and animation don't restart each frame.
    if (l && r && !l->activeSelf() && !r->activeSelf()) {
      ShowFire(true);
      Sound(firePoleSound);
      PlayAnim("attack", true);
    }
  }
  _currentAttackTime += dt;
  if (_currentAttackTime >= attackspeed && _currentHp > 0) {
    _isAttacked = true;
    _currentAttackTime = 0;
  }
  // The attack clock keeps running during a burst. With the defaults a burst opens at 5 seconds,
  // drops shells at about 7.5, 10 and 12.5, and the next opens at 15.
  if (_isAttacked && !isDeath) {
    _currentTime += dt;
    if (_currentTime >= 2.5f) {
      _currentTime = 0;
      if (auto* tmpl = bomb.Get()) {
        engine::GameObject* g = gun.Get();
        engine::Vec2 at = g ? g->transform().position() : Position();
        float turn = _isfacingLeft ? tmpl->transform().rotation() : -tmpl->transform().rotation();
        engine::GameObject* shell = SpawnShot(*tmpl, [&](engine::GameObject& b) {
          b.transform().SetPosition(at);
          b.transform().SetRotation(turn);
        });
        engine::Vec2 aim = PlayerPosition() - tmpl->transform().position();
        // Normalising keeps the launch vector 150 long however far away the player is.
        Launch(shell, aim.Normalized() * 150);
      }
      if (++_currentBomb >= maxBomb) {
        _isAttacked = false;
        _currentBomb = 0;
      }
    }
  }
  if (_player) AimAt(gun.Get(), PlayerPosition(), _isfacingLeft, gunRotateDirection);
}

void Boss3::Kill() {
  BossEnemy::Kill();
  PlayAnim("die", false);
  enemy_level::ShakeCamera(engine(), 0.3f, 3);
  ShowFire(false);
}

// EggBoss --------------------------------------------------------------------------------------

void EggBoss::DeclareFields(engine::Fields<EggBoss>& f) {
  f.Inherit<BossEnemy>()
      .Add("dirtyBomb", &EggBoss::dirtyBomb)
      .Add("toxicBomb", &EggBoss::toxicBomb)
      .Add("markObj", &EggBoss::markObj)
      .Add("attackspeed", &EggBoss::attackspeed)
      .Add("skillSound_01", &EggBoss::skillSound_01)
      .Add("markSound", &EggBoss::markSound)
      .Add("toxicSound", &EggBoss::toxicSound);
}

void EggBoss::OnEnableEnemy() {
  BossEnemy::OnEnableEnemy();
  _currentAttackTime = 0;
  _rainsDropped = _marks = _toxics = 0;
  PlayAnim("hurt", false);
  PlayAnimAfterAnim("hurt", "idle", true);
}

void EggBoss::UpdateMoving() { BossEnemy::UpdateMoving(); }

// The timer stands still while a skill runs, so attackspeed is the pause between the end of one
// skill and the start of the next.
void EggBoss::UpdateAttack() {
  if (!_isAttacked) _currentAttackTime += time().deltaTime;
  if (_currentAttackTime >= attackspeed && _currentHp > 0 && !_isAttacked) {
    _currentAttackTime = _timeOfRain = _timeOfToxic = 0;
    _numOfRain = _numOfToxic = 0;
    _currentSkill = engine().random().Range(0, 2);
    _isAttacked = true;
  }
  if (!_isAttacked) return;
  if (_currentSkill == 1)
    ToxicFirework();
  else
    RainOfChaos();
}

// Called every frame of the skill, with _timeOfRain as its state: zero means a new drop is to be
// marked, anything else that its 1.5 second warning is running. The player's x is stored at the
// mark, so the bomb comes down there even if the player has moved on.
void EggBoss::RainOfChaos() {
  PlayAnim("attack", true);
  float dt = time().deltaTime;
  if (_timeOfRain == 0) {
    _lastPlayerPos = PlayerPosition();
    // Looks for ground up to 20 units below the boss's height at the player's x. A miss leaves out
    // the mark and its sound, but the bomb still falls.
    auto hit = engine::Physics2D::Raycast(engine(), {_lastPlayerPos.x, Position().y}, {0, -1}, 20, kGround);
    if (hit) {
      if (auto* mark = markObj.Get()) {
        if (auto* m = engine().Instantiate(*mark, hit.point, mark->transform().rotation())) {
          m->SetActive(true);
          engine().Destroy(m, 3);
          Sound(markSound);
          ++_marks;
        }
      }
    }
    // Moves the timer off zero, so the next frame counts the warning instead of placing a second
    // mark.
    _timeOfRain += dt;
    return;
  }
  _timeOfRain += dt;
  if (_timeOfRain <= 1.5f) return;
  Sound(skillSound_01);
  if (auto* tmpl = dirtyBomb.Get()) {
    engine::Vec2 at{_lastPlayerPos.x, Position().y};
    SpawnShot(*tmpl, [at](engine::GameObject& b) {
      b.transform().SetPosition(at);
      b.transform().SetLocalScale({0.8f, 0.8f});
    });
    ++_rainsDropped;
  }
  _timeOfRain = 0;
  // RainDrops is asked again after each drop, so a boss brought to half health after its second
  // drop goes on to five instead of stopping at three.
  if (++_numOfRain == RainDrops()) {
    PlayAnim("idle", true);
    _isAttacked = false;
  }
}

void EggBoss::ToxicFirework() {
  PlayAnim("attack2", true);
  _timeOfToxic += time().deltaTime;
  if (_timeOfToxic > 0.5f) {
    _timeOfToxic = 0;
    ++_numOfToxic;
    // -360 to -199 degrees is the same arc as 0 to 161, so bombs appear above the boss's centre
    // height, 2 units out. For example, -270 puts one straight overhead, and its launch vector,
    // aimed at the centre, is {0, -200}.
    float a = static_cast<float>(engine().random().Range(-360, -199)) / kDegrees;
    engine::Vec2 centre = Position();
    engine::Vec2 p = centre + engine::Vec2{std::cos(a), std::sin(a)} * 2;
    if (auto* tmpl = toxicBomb.Get()) {
      Launch(SpawnShot(*tmpl, [p](engine::GameObject& b) { b.transform().SetPosition(p); }), (centre - p).Normalized() * 200);
      Sound(toxicSound);
      ++_toxics;
    }
  }
  // Ends the skill with the tenth bomb, roughly 5 seconds after it began. The count also rises
  // without a template, so the skill can't run forever.
  if (_numOfToxic > 9) {
    PlayAnim("idle", true);
    _isAttacked = false;
  }
}

void EggBoss::Kill() {
  BossEnemy::Kill();
  PlayAnim("die", false);
  enemy_level::ShakeCamera(engine(), 0.3f, 3);
}

// EggBoss_02 -----------------------------------------------------------------------------------

void EggBoss_02::DeclareFields(engine::Fields<EggBoss_02>& f) {
  f.Inherit<BossEnemy>().Add("toxicBomb", &EggBoss_02::toxicBomb).Add("attackspeed", &EggBoss_02::attackspeed);
}

void EggBoss_02::OnEnableEnemy() {
  BossEnemy::OnEnableEnemy();
  _currentAttackTime = 0;
  PlayAnim("hurt", false);
  PlayAnimAfterAnim("hurt", "idle", true);
}

void EggBoss_02::UpdateMoving() { BossEnemy::UpdateMoving(); }

// The whole attack fits in one call: _isAttacked is set and cleared again before returning, so the
// timer resumes on the next frame and shots come attackspeed seconds apart.
void EggBoss_02::UpdateAttack() {
  if (!_isAttacked) _currentAttackTime += time().deltaTime;
  if (_currentAttackTime < attackspeed || _currentHp <= 0 || _isAttacked) return;
  _currentAttackTime = 0;
  _numOfToxic = 0;
  _isAttacked = true;
  PlayAnim("attack", false);
  PlayAnimAfterAnim("attack", "idle", true);
  if (auto* tmpl = toxicBomb.Get()) {
    SpawnShot(*tmpl, [this](engine::GameObject& b) {
      b.transform().SetLocalScale({3, 3});
      enemy_level::SetShotTarget(&b, _player);
    });
    ++_numOfToxic;
  }
  _isAttacked = false;
}

// Unlike Boss_01, this boss plays "die" at once, so the animation runs alongside the blasts
// started by the base Kill.
void EggBoss_02::Kill() {
  BossEnemy::Kill();
  PlayAnim("die", false);
  enemy_level::ShakeCamera(engine(), 0.3f, 3);
}

}  // namespace brassfang
