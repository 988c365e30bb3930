/*
 * Handles the player's entry into a level area, either saving progress or holding the screen until
 * its enemies are gone. The trigger finds the player's body and OnPlayerEnter picks the kind of
 * area. For a stop zone, EnterStopZone locks wall, player and camera and records the spawners in
 * view; FixedUpdate then polls EnemiesLeft, and Open undoes the locks. `isIn` and `_opened` make
 * this a one-way sequence.
 */
#include "game/level/check_head_player.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/shell/analytics.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/shell_services.h"

namespace brassfang {

void CheckHeadPlayer::Start() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
  if (isHideOnStart) _checkEnabled = false;
}

void CheckHeadPlayer::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject& o = other->gameObject();
  // The soldier's body carries its controller; until it does, the body tagged "Player" counts.
  engine::GameObject* body = &o;
  if (!o.GetComponent<ILevelPlayer>()) {
    body = nullptr;
    // The collider may sit on a child object, so the search climbs the parents and takes the
    // nearest match.
    for (engine::GameObject* p = &o; p; p = p->parent())
      if (p->GetComponent<ILevelPlayer>() || p->CompareTag("Player")) {
        body = p;
        break;
      }
  }
  if (body) OnPlayerEnter(*body);
}

void CheckHeadPlayer::OnPlayerEnter(engine::GameObject& playerBody) {
  // `isIn` is set only when entry succeeds, so an attempt without a game controller, or at an
  // unlisted checkpoint, can be repeated.
  if (isIn) return;
  _playerBody = &playerBody;
  if (isCheckPoint) {
    EnterCheckPoint();
  } else {
    EnterStopZone(playerBody);
  }
}

void CheckHeadPlayer::EnterCheckPoint() {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  const auto& list = gc->listStopObject;
  int a = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == this) a = static_cast<int>(i);
  if (a < 0) return;  // only this scene's own checkpoints are stored
  const int n = static_cast<int>(list.size());
  engine::Preferences& p = Prefs(engine());
  // Progress is the index divided by the count: index 2 of 5 stores 0.4, and the last checkpoint
  // stays below 1.
  KeyStringUtils::SetMissionProgress(p, gc->zoneName, static_cast<float>(a) / static_cast<float>(n));
  KeyStringUtils::SetCheckpointNumber(p, gc->zoneName, a);
  p.SaveInBackground();
  Analytics::LogCheckPoint(gc->zoneName, a);
  isIn = true;
}

void CheckHeadPlayer::EnterStopZone(engine::GameObject& playerBody) {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  if (engine::GameObject* wall = gc->rightBounder.Get()) wall->SetActive(true);
  if (auto* pc = playerBody.GetComponent<ILevelPlayer>()) pc->SetForceStop(true);
  gc->SetCameraFollow(false);
  // The edges are read after the camera is told to stop following, so the list matches the view
  // being held.
  const float left = gc->LeftEdgeX(), right = gc->RightEdgeX();
  _spawnerListInRange.clear();
  for (const auto& h : gc->listEnemySpawner) {
    engine::Component* s = h.Get();
    if (!s) continue;
    float x = s->transform().position().x;
    // Spawners must lie more than 1 unit inside the view: with edges at -8 and 8, x must be
    // strictly between -7 and 7.
    if (x > left + 1 && x < right - 1) _spawnerListInRange.push_back(h);
  }
  isIn = true;
}

// Checks the recorded spawners first, then the pool for enemies on screen. Both are needed, since
// a spawner may be exhausted while its last enemies still live. A missing controller or pool
// counts as nothing left.
bool CheckHeadPlayer::EnemiesLeft() const {
  GameController* gc = GameController::instance.Get();
  if (!gc) return false;
  int remaining = 0;
  for (const auto& h : _spawnerListInRange)
    if (auto* s = h.Get() ? dynamic_cast<ILevelEnemySpawner*>(h.Get()) : nullptr) remaining += s->RemainingEnemies();
  if (remaining > 0) return true;
  ObjectPooler* pool = gc->enemyPooler.Get();
  if (!pool) return false;
  const float left = gc->LeftEdgeX(), right = gc->RightEdgeX();
  for (const auto& h : pool->objectPooledList()) {
    engine::GameObject* o = h.Get();
    if (!o || !o->activeInHierarchy()) continue;
    auto* enemy = o->GetComponent<ILevelEnemy>();
    // Only an enemy that reports its death is skipped; an active pooled object without
    // `ILevelEnemy` still holds the zone while on screen.
    if (enemy && enemy->GetDeath()) continue;
    float x = o->transform().position().x;
    if (x > left && x < right) return true;
  }
  return false;
}

void CheckHeadPlayer::FixedUpdate() {
  if (!holding() || !_checkEnabled) return;
  if (EnemiesLeft()) return;
  Open();
}

void CheckHeadPlayer::Open() {
  // Set before the controller is looked up, so the zone opens at most once.
  _opened = true;
  _checkEnabled = false;
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  if (engine::GameObject* wall = gc->rightBounder.Get()) wall->SetActive(false);
  if (engine::GameObject* body = _playerBody.Get())
    if (auto* pc = body->GetComponent<ILevelPlayer>()) pc->SetForceStop(false);
  gc->SetCameraFollow(true);
  if (AudioManager* audio = AudioManager::Instance(engine())) audio->PlayGoGo();
  if (engine::GameObject* go = gc->goText.Get()) {
    go->SetActive(true);
    go->transform().SetLocalScale({0, 0});
    // The callback runs a second later, when the text may no longer exist, so it captures a
    // handle. The text grows for 1 s, stays for 2 s and shrinks for 1 s.
    engine::Handle<engine::GameObject> h(go);
    engine::Tween::Scale(go, 1.0f, 1.0f).OnComplete([h] {
      if (engine::GameObject* g = h.Get()) engine::Tween::Scale(g, 0.0f, 1.0f).SetDelay(2.0f);
    });
  }
}

}  // namespace brassfang
