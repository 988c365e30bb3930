#include "game/autoplay/pilot_brain.h"

#include <cmath>

namespace brassfang {

namespace {

// The enemy to deal with first: the nearest one ahead on screen, else the nearest behind.
const PilotThing* Target(const PilotView& v) {
  const PilotThing* best = nullptr;
  float bestScore = 1e9f;
  for (const auto& e : v.enemies) {
    float dx = e.position.x - v.soldier.x;
    float score = std::fabs(dx) + (dx < 0 ? 3.0f : 0.0f);  // behind counts as a little farther
    if (score < bestScore) {
      bestScore = score;
      best = &e;
    }
  }
  return best;
}

// A shot that will reach the soldier's body soon: flying toward it at body height, or falling
// onto it from above.
bool ShotComing(const PilotView& v, const PilotThing& s, float reach) {
  engine::Vec2 rel = s.position - v.soldier;
  bool toward = (rel.x > 0 && s.velocity.x < -0.1f) || (rel.x < 0 && s.velocity.x > 0.1f);
  if (!toward || rel.y < -0.6f || rel.y > 1.9f) return false;
  // Near, or fast enough to be here before a jump gets the soldier off the ground.
  return std::fabs(rel.x) < reach || std::fabs(rel.x) < 0.45f * std::fabs(s.velocity.x);
}

bool FallingOnto(const PilotView& v, const PilotThing& s) {
  engine::Vec2 rel = s.position - v.soldier;
  return s.velocity.y < -0.5f && rel.y > 0.5f && std::fabs(rel.x) < 1.3f;
}

}  // namespace

PilotControls PilotBrain::Decide(const PilotView& v, float dt) {
  PilotControls c;
  _sinceGrenade += dt;
  _sinceJump += dt;
  if (!_seen) {
    _seen = true;
    _lastX = v.soldier.x;
  }

  bool wantJump = false;
  const PilotThing* target = Target(v);
  if (target) {
    float dx = target->position.x - v.soldier.x;
    float dy = target->position.y - v.soldier.y;
    c.fire = true;
    bool ahead = dx >= 0;
    if (!ahead && dx < -0.4f) {
      c.horizontal = -1;  // turn round (a step back) to face it
    } else if (dx > holdDistance && !target->boss) {
      c.horizontal = 1;  // walk up to it, shooting on the way
    } else if (ahead != v.facingRight) {
      c.horizontal = 1;  // face it again
    }
    // High up and near in x: aim up at it (standing, or on the move toward it).
    if (dy > 1.6f && std::fabs(dx) < 4.0f) {
      c.vertical = 1;
      if (std::fabs(dx) < 1.0f) c.horizontal = 0;
    }
    // Below the soldier (it stands on a crate or a step): crouch, so the shots fly low enough.
    if (dy < -0.4f && c.horizontal == 0 && ahead == v.facingRight && v.grounded) c.vertical = -1;
    // Grenades: at a boss, and into a crowd ahead in throwing range.
    int crowd = 0;
    for (const auto& e : v.enemies) {
      float ex = e.position.x - v.soldier.x;
      if (ex > 1.5f && ex < 7.0f && std::fabs(e.position.y - v.soldier.y) < 3.0f) ++crowd;
    }
    if ((target->boss || crowd >= 2) && _sinceGrenade >= grenadeInterval && std::fabs(dx) < 9.0f) {
      c.grenade = true;
      _sinceGrenade = 0;
    }
  } else {
    c.horizontal = 1;
    for (const auto& o : v.obstacles) {
      float dx = o.position.x - v.soldier.x;
      if (dx > -0.3f && dx < 5.0f) c.fire = true;
    }
  }

  // Shots: jump over the ones flying in at body height, step out from under falling ones.
  for (const auto& s : v.shots) {
    if (ShotComing(v, s, dodgeDistance)) wantJump = true;
    if (FallingOnto(v, s)) c.horizontal = s.position.x >= v.soldier.x ? -1.0f : 1.0f;
  }
  // Hazards on the way: jump across them.
  for (const auto& h : v.hazards) {
    float dx = h.position.x - v.soldier.x;
    if (c.horizontal > 0 && dx > 0.2f && dx < 1.6f) wantJump = true;
  }
  if (c.horizontal > 0 && (!v.groundAhead || v.wallAhead)) wantJump = true;

  // No way on for a while although the stick says right: jump to get over it.
  if (c.horizontal > 0 && v.grounded) {
    if (v.soldier.x > _lastX + 0.05f) {
      _stuck = 0;
      _lastX = v.soldier.x;
    } else {
      _stuck += dt;
    }
    if (_stuck > stuckSeconds) {
      wantJump = true;
      _stuck = 0;
    }
  } else {
    _stuck = 0;
    _lastX = v.soldier.x;
  }

  if (wantJump && v.grounded && _sinceJump > 0.35f) {
    c.jump = true;
    _sinceJump = 0;
  }
  return c;
}

}  // namespace brassfang
