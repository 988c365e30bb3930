/*
 * Logs when enemies attack and die while a runner moves past and shoots them. CourseLevel
 * registers itself as the scene's level link while enabled, so level requests from enemies can
 * reach its overrides, and its Update polls the enemies' own counters for the log. CourseRunner
 * holds one target until it dies or goes inactive, watches it for a while and then fires at a
 * fixed interval.
 */
#include "game/enemies/enemy_course.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/enemies/base_enemy.h"
#include "game/level/object_pooler.h"

namespace brassfang {

namespace {
// The counters stay above zero after the first attack or death, so this search is what limits each
// enemy to one line of each kind.
bool Listed(const std::vector<engine::Handle<BaseEnemy>>& list, const BaseEnemy* e) {
  for (const auto& h : list)
    if (h.Get() == e) return true;
  return false;
}
std::string Seconds(const engine::Engine& engine) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(engine.time().time));
  return buf;
}
}  // namespace

void CourseLevel::DeclareFields(engine::Fields<CourseLevel>& f) {
  f.Add("enemyPooler", &CourseLevel::enemyPooler).Add("effectPooler", &CourseLevel::effectPooler).Add("zoneName", &CourseLevel::zoneName);
}

void CourseLevel::OnEnable() { enemy_level::SetSceneLink(this, this); }
// A null link withdraws the registration, and only if this level is still the registered owner.
void CourseLevel::OnDisable() { enemy_level::SetSceneLink(this, nullptr); }

void CourseLevel::Update() {
  for (auto* e : engine().FindObjectsOfType<BaseEnemy>()) {
    if ((e->shotsSpawned() > 0 || e->strikesLanded() > 0) && !Listed(_attacked, e)) {
      _attacked.emplace_back(e);
      engine::Log::Info("[course] ", e->gameObject().name, " attacks at ", Seconds(engine()));
    }
    if (e->killed() && !Listed(_died, e)) {
      _died.emplace_back(e);
      engine::Log::Info("[course] ", e->gameObject().name, " dies at ", Seconds(engine()));
    }
  }
  if (auto* cam = engine::Camera::main(engine())) {
    if (_shakeLeft > 0) {
      _shakeLeft -= time().deltaTime;
      // On the step where the time runs out the offset becomes zero and is written once more, so
      // the camera ends back in place. A power of 0.4 swings it by at most 0.08 on each axis.
      float s = _shakeLeft > 0 ? _shakePower * 0.2f : 0;
      cam->SetShakeOffset({s * std::sin(engine().time().time * 70), s * std::cos(engine().time().time * 55)});
    }
  }
}

bool CourseLevel::Edges(float& left, float& right) {
  auto* cam = engine::Camera::main(engine());
  // Without a camera the outputs are left untouched, and false tells the caller not to use them.
  if (!cam) return false;
  left = cam->left();
  right = cam->right();
  return true;
}

void CourseLevel::Win() { engine::Log::Info("[course] the last enemy fell: level won at ", Seconds(engine())); }

void CourseLevel::CollectDollar(engine::Component&, int dollar, engine::Vec2) { _coins += dollar; }

engine::GameObject* CourseLevel::TakeEffect(const std::string& name) {
  auto* p = effectPooler.Get();
  return p ? p->GetObject(name) : nullptr;
}

engine::GameObject* CourseLevel::TakeEnemy(const std::string& name) {
  auto* p = enemyPooler.Get();
  return p ? p->GetObject(name) : nullptr;
}

void CourseLevel::ShakeCamera(float power, float durationSeconds) {
  _shakePower = power;
  _shakeLeft = durationSeconds;
}

void CourseLevel::DamagePlayer(engine::GameObject*, int damage) {
  _playerHits += damage;
  engine::Log::Info("[course] the runner is hit (", _playerHits, " in all)");
}

void CourseLevel::SetShotTarget(engine::GameObject* shot, engine::GameObject* target) {
  // The Direct form is required: the plain SetShotTarget looks up the level link, which may be
  // this object, and would call back here without end.
  enemy_level::SetShotTargetDirect(shot, target);
}

bool CourseLevel::SetMissleFacing(engine::GameObject* shot, bool facingLeft) {
  return enemy_level::SetMissleFacingDirect(shot, facingLeft);
}

// Runner ---------------------------------------------------------------------------------------

void CourseRunner::DeclareFields(engine::Fields<CourseRunner>& f) {
  f.Add("speed", &CourseRunner::speed)
      .Add("watchSeconds", &CourseRunner::watchSeconds)
      .Add("fireInterval", &CourseRunner::fireInterval)
      .Add("sight", &CourseRunner::sight)
      .Add("fireSound", &CourseRunner::fireSound);
}

// Picks the living enemy closest sideways, from 1 unit behind to sight units ahead. A runner at x
// 10 with sight 6 considers x 9 to 16, and one 0.5 behind wins over one 2 ahead.
BaseEnemy* CourseRunner::Nearest() const {
  float x = transform().position().x;
  BaseEnemy* best = nullptr;
  float bestD = 1e9f;
  for (auto* e : engine().FindObjectsOfType<BaseEnemy>()) {
    if (e->GetDeath()) continue;
    float d = e->transform().position().x - x;
    if (d < -1 || d > sight) continue;
    if (std::fabs(d) < bestD) {
      bestD = std::fabs(d);
      best = e;
    }
  }
  return best;
}

void CourseRunner::Update() {
  BaseEnemy* target = _current.Get();
  // An enemy can be switched off without dying, so that also releases the target. The watch time
  // then starts anew for the next one.
  if (!target || target->GetDeath() || !target->gameObject().activeInHierarchy()) {
    target = Nearest();
    _current = target;
    _watched = 0;
  }
  if (!target) {
    transform().SetPosition(transform().position() + engine::Vec2{speed * time().deltaTime, 0});
    return;
  }
  _watched += time().deltaTime;
  bool passing = target->transform().position().x < transform().position().x;  // it ran past: now or never
  if (_watched < watchSeconds && !passing) return;
  // This timer runs only once firing is allowed, so with the default values the first enemy is hit
  // after about 3.35 s.
  _sinceShot += time().deltaTime;
  if (_sinceShot < fireInterval) return;
  _sinceShot = 0;
  enemy_level::PlaySound(engine(), fireSound);
  target->TargetHit(1);
}

}  // namespace brassfang
