/*
 * Patrols between the screen edges and turns each arrival at an edge into a stationary missile
 * salvo. UpdateMoving raises `_stopToAttack` when it turns; from then on StopAndWaitToSpawnMissle
 * runs in place of walking until the salvo is complete and it lowers the flag. Enabling clears the
 * salvo state and hides the smoke that Kill shows.
 */
#include "game/enemies/tara.h"

#include "engine/core/engine.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void Tara::DeclareFields(engine::Fields<Tara>& f) {
  f.Inherit<BaseEnemy>()
      .Add("bombPrefab", &Tara::bombPrefab)
      .Add("maxBomb", &Tara::maxBomb)
      .Add("smoke", &Tara::smoke)
      .Add("_stopToAttack", &Tara::_stopToAttack);
}

void Tara::ShowSmoke(bool show) {
  for (auto& s : smoke)
    if (auto* o = s.Get()) o->SetActive(show);
}

void Tara::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  PlayAnim("idle", true);
  ShowSmoke(false);
  _stopToAttack = false;
  _currentAttackTime = 0;
  _currentBomb = 0;
}

void Tara::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath) return;
  auto edges = enemy_level::Edges(engine());
  if (edges.known) {
    // The facing test keeps the turn from repeating while the carrier is still inside the margin.
    // With the left edge at -8 it turns at -5 or less, then faces right and no longer matches.
    if (X() <= edges.left + 3 && _isfacingLeft) {
      Flip();
      _stopToAttack = true;
    }
    if (X() >= edges.right - 3 && !_isfacingLeft) {
      Flip();
      _stopToAttack = true;
    }
  }
  if (_stopToAttack)
    StopAndWaitToSpawnMissle();
  else
    SetRunVelocity(_currentRunSpeed);
}

void Tara::StopAndWaitToSpawnMissle() {
  SetVelocity({0, 0});
  _currentAttackTime += time().deltaTime;
  if (_currentAttackTime >= 0.7f) {
    PlayAnim("attack", false);
    _currentAttackTime = 0;
    // Counted even when the template is gone, so the stop still ends. With `maxBomb` 2, launches
    // come at about 0.7 s and 1.4 s, and patrol resumes after the second.
    ++_currentBomb;
    if (auto* tmpl = bombPrefab.Get()) {
      bool left = _isfacingLeft;
      engine::GameObject* target = _player;
      SpawnShot(*tmpl, [left, target](engine::GameObject& m) {
        if (!left) {
          // Negating both axes amounts to a half turn, which points the missile the other way.
          auto s = m.transform().localScale();
          m.transform().SetLocalScale({-s.x, -s.y});
        }
        enemy_level::SetShotTarget(&m, target);
        enemy_level::SetMissleFacing(&m, left);
      });
      ++_missilesLaunched;
    }
  }
  if (_currentBomb >= maxBomb) {
    _stopToAttack = false;
    _currentAttackTime = 0;
    _currentBomb = 0;
    PlayAnim("idle", true);
  }
}

void Tara::Kill() {
  PlayAnim("die", false);
  BaseEnemy::Kill();
  enemy_level::ShakeCamera(engine(), 0.4f, 0.4f);
  ShowPooledEffect(particleExplosion, 3);
  ShowSmoke(true);
}

}  // namespace brassfang
