/*
 * Releases a counted series of pooled enemies once the player is near. Start finds the player and
 * registers the point with the level; Update then runs the timer and calls GenEnemy when the
 * previous enemy is out of the way. The count falls only on a successful release, and the point
 * finishes when it reaches zero.
 */
#include "game/level/objects/enable_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/text.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/creatures.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void EnableEnemy::DeclareFields(engine::Fields<EnableEnemy>& f) {
  f.Add("name", &EnableEnemy::name)
      .Add("number", &EnableEnemy::number)
      .Add("delaySpawnTime", &EnableEnemy::delaySpawnTime)
      .Add("distanceToPlayer", &EnableEnemy::distanceToPlayer)
      .Add("scaleSize", &EnableEnemy::scaleSize)
      .Add("isLastEnemy", &EnableEnemy::isLastEnemy)
      .Add("invisible", &EnableEnemy::invisible)
      .Add("_isShowChild", &EnableEnemy::_isShowChild)
      .Add("_isActived", &EnableEnemy::_isActived);
}

void EnableEnemy::Start() {
  _player = enemy_level::FindPlayer(engine());
  if (auto* p = _player.Get(); p && p->transform().position().x > transform().position().x) {
    gameObject().SetActive(false);  // passed already: the level restarted at a checkpoint
    return;
  }
  enemy_level::AddEnemySpawner(*this);
  if (invisible)
    if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetEnabled(false);
  if (_isShowChild)
    for (const auto& c : gameObject().children()) c->SetActive(false);
}

void EnableEnemy::Update() {
  auto* p = _player.Get();
  if (!p || _isActived) return;
  _currentDistance = std::fabs(p->transform().position().x - transform().position().x);
  if (_currentDistance > distanceToPlayer) return;
  // The timer runs only while the player is in range, and also while the last enemy is alive. With
  // a delay of 1 s, an enemy that lives 3 s is followed as soon as it is dead, without a further
  // wait.
  _currentTime += time().deltaTime;
  auto* current = _currentEnemy.Get();
  bool free = !current || current->GetDeath() || !current->gameObject().activeSelf();
  if (_currentTime >= delaySpawnTime && free) GenEnemy();
  if (number <= 0) _isActived = true;
}

bool EnableEnemy::GenEnemy() {
  // Reset before the attempt, so a refused or failed release waits for the delay again instead of
  // being retried on the next update.
  _currentTime = 0;
  std::string lower = engine::AsciiLower(name);
  bool boss = lower.find("boss") != std::string::npos;
  auto* p = _player.Get();
  if (boss && p && p->transform().position().x >= transform().position().x) return false;
  engine::GameObject* o = enemy_level::TakeEnemy(engine(), name);
  BaseEnemy* enemy = o ? o->GetComponent<BaseEnemy>() : nullptr;
  if (!enemy) return false;  // an empty pool: tried again after the delay
  o->transform().SetPosition(transform().position());
  o->transform().SetLocalScale({scaleSize, scaleSize});
  _currentEnemy = enemy;
  o->SetActive(true);
  enemy->isLastMonsterOfStage = isLastEnemy;
  if (auto* dog = o->GetComponent<Dog>()) dog->bombBoxs = &gameObject();  // its bomb supply
  // Called last, once the last-enemy flag and the dog's supply are set, so the enemy's own setup
  // can read them.
  enemy->OnEnableEnemy();
  _isGenEnemy = true;
  --number;
  ++_released;
  return true;
}

}  // namespace brassfang
