/*
 * Patrols between the screen edges and drops a run of bombs when the player comes close in x.
 * UpdateAttack latches _isAttacked, so a run goes on to maxBomb even if the player moves away.
 * Kill slows the skeleton and shows the smoke; OnEnableEnemy undoes both for the next use.
 */
#include "game/enemies/shobu.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void Shobu::DeclareFields(engine::Fields<Shobu>& f) {
  f.Inherit<BaseEnemy>().Add("maxBomb", &Shobu::maxBomb).Add("bomb", &Shobu::bomb).Add("smoke", &Shobu::smoke);
}

void Shobu::ShowSmoke(bool show) {
  for (auto& s : smoke)
    if (auto* o = s.Get()) o->SetActive(show);
}

void Shobu::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  if (auto* s = skeletonAnim.Get()) s->timeScale = 1;
  // Without smoke objects the idle animation is not started here either.
  if (!smoke.empty()) {
    ShowSmoke(false);
    PlayAnim("idle", true);
  }
  _currentBomb = 0;
  _currentTime = 0;
}

void Shobu::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath) return;
  auto edges = enemy_level::Edges(engine());
  if (edges.known) {
    if (X() <= edges.left + 3 && _isfacingLeft) Flip();
    if (X() >= edges.right - 3 && !_isfacingLeft) Flip();
  }
  SetRunVelocity(_currentRunSpeed);
}

void Shobu::UpdateAttack() {
  if (_player) {
    float px = PlayerPosition().x;
    // Height is not compared: at x 10, a player between 8 and 12 starts a run.
    if (px > X() - 2 && px < X() + 2) _isAttacked = true;
  }
  if (!_isAttacked || isDeath) return;
  _currentTime += time().deltaTime;
  if (_currentTime >= 0.3f) {
    _currentTime = 0;
    if (auto* tmpl = bomb.Get()) {
      engine::Vec2 at = Position();
      // The spot is captured by value, and the bomb gets a position but no launch push here.
      SpawnShot(*tmpl, [at](engine::GameObject& b) { b.transform().SetPosition(at); });
      ++_bombsDropped;
    }
    // Counted even without a template, so the run still ends.
    ++_currentBomb;
  }
  if (_currentBomb >= maxBomb) {
    _isAttacked = false;
    _currentBomb = 0;
  }
}

void Shobu::Kill() {
  if (auto* s = skeletonAnim.Get()) s->timeScale = 0.8f;
  PlayAnim("die", false);
  BaseEnemy::Kill();
  enemy_level::ShakeCamera(engine(), 0.3f, 0.6f);
  ShowPooledEffect(particleExplosion, 3);
  ShowSmoke(true);
}

}  // namespace brassfang
