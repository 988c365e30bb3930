/*
 * Turns bullet and bomb contacts into damage, then into a one-time break. OnCollisionEnter2D
 * passes the hit's position to Hit, which lowers Hp or, when none is left, calls Break for the
 * effects, debris, saved count and removal. Update shows the damage as a red and white blink that
 * Hit starts.
 */
#include "game/level/objects/obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/text.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_level.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {
bool NameHas(const std::string& name, std::initializer_list<const char*> words) {
  std::string lower = engine::AsciiLower(name);
  for (const char* w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}
}  // namespace

void Obstacle::DeclareFields(engine::Fields<Obstacle>& f) {
  f.Add("Hp", &Obstacle::Hp)
      .Add("fragmentsName", &Obstacle::fragmentsName)
      .Add("damagedSprite", &Obstacle::damagedSprite)
      .Add("isDestroyImmediate", &Obstacle::isDestroyImmediate)
      .Add("effectName", &Obstacle::effectName)
      .Add("breakSound", &Obstacle::breakSound);
}

void Obstacle::Awake() { _spriteRen = GetComponent<engine::SpriteRenderer>(); }

void Obstacle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  if (NameHas(collision.gameObject->name, {"bullet", "bomb"})) Hit(1, collision.gameObject->transform().position());
}

void Obstacle::Hit(int _dmg, engine::Vec2 _hitedForce) {
  if (_broken) return;
  _currentDamageTime = 10;
  // Health is tested before the damage is taken off, so the hit that uses up the last point does
  // not break it. With Hp 1, the first hit leaves 0 and the second one breaks it; a large _dmg
  // does not shorten this to one hit.
  if (Hp >= 1) {
    Hp -= _dmg;
    return;
  }
  Break(_hitedForce);
}

void Obstacle::Break(engine::Vec2 from) {
  _broken = true;
  engine::Vec2 at = transform().position();
  enemy_level::ShowEffect(enemy_level::TakeEffect(engine(), effectName), at, 1);
  enemy_level::PlaySound(engine(), breakSound);
  if (_spriteRen && !damagedSprite.empty()) _spriteRen->sprite = damagedSprite;
  // The broken art can stay for a second, and must not block or be hit meanwhile.
  for (auto* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);
  auto& rnd = engine().random();
  bool rightOfHit = at.x > from.x;
  for (const auto& piece : fragmentsName) {
    // Degrees counted from the right, with 90 straight up. An obstacle at x 5 hit from x 3 takes
    // the first range and throws its pieces mostly right; equal x values take the second and throw
    // them left.
    int angle = rightOfHit ? rnd.Range(0, 100) : rnd.Range(100, 170);
    engine::GameObject* o = enemy_level::TakeEffect(engine(), piece);
    if (!o) continue;
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({0.6f, 0.6f});
    o->SetActive(true);
    float rad = static_cast<float>(angle) * 3.14159265f / 180.0f;
    float force = rnd.Range(270.5f, 310.5f);
    if (auto* b = o->GetComponent<engine::Rigidbody2D>())
      b->AddForce(engine::Vec2{std::cos(rad), std::sin(rad)} * force, engine::ForceMode2D::Force);
  }
  auto& prefs = Prefs(engine());
  prefs.SetInt("BrokenObstacle", prefs.GetInt("BrokenObstacle", 0) + 1);
  prefs.SaveInBackground();
  engine().Destroy(&gameObject(), isDestroyImmediate ? 0.0f : 1.0f);
}

void Obstacle::Update() {
  if (!_spriteRen) return;
  if (_currentDamageTime > 0) {
    // Counted in updates, not seconds. From 10, a white sprite turns red at 9, white at 6, red at
    // 3 and is set to white at 0.
    --_currentDamageTime;
    if (_currentDamageTime == 0) {
      _spriteRen->color = engine::Color::White();
    } else if (_currentDamageTime % 3 == 0) {
      _spriteRen->color = _spriteRen->color == engine::Color::Red() ? engine::Color::White() : engine::Color::Red();
    }
  }
}

}  // namespace brassfang
