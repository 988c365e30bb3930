#include "game/autoplay/pilot_brain.h"

#include <cmath>

namespace brassfang {

namespace {

using engine::Vec2;

// The soldier's own figures, as a player learns them: run speed, the jump's first speed and the
// fall (world gravity), the body's half width and height standing and crouched.
constexpr float kRunSpeed = 4.5f;
constexpr float kJumpSpeed = 9.0f;
constexpr float kGravity = 20.0f;
constexpr float kHalfWidth = 0.35f;
constexpr float kStandHeight = 1.55f;
constexpr float kCrouchHeight = 1.1f;
/// The height of his gun over his feet, standing: level shots fly along it.
constexpr float kGunHeight = 1.15f;
/// A body whose top is below this (over the soldier's feet) is under his standing shots.
constexpr float kLowTop = 1.2f;
/// How far round the spot where a bomb comes down its blast reaches.
constexpr float kBlastReach = 1.8f;
/// How far a shot's own body reaches round its centre.
constexpr float kShotRadius = 0.2f;
/// The top of a standing jump over his feet (kJumpSpeed squared over twice the gravity).
constexpr float kJumpRise = kJumpSpeed * kJumpSpeed / (2 * kGravity);
/// Room kept between his body and a boss's: bosses bob and lurch, and touching one hurts.
constexpr float kBodyRoom = 0.8f;
/// How far past a body's bottom or top its moves may carry it in a moment.
constexpr float kBodyReach = 0.6f;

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

// A way to spend the next moment: which way to run, crouch or jump.
struct Move {
  float horizontal = 0;
  bool crouch = false;
  bool jump = false;
};

// Bombs, blobs and grenades dropping free (slow, and on their way down); bullets fly straight.
bool Falling(const PilotThing& s) { return !s.boss && s.velocity.y < -0.3f && s.velocity.Length() < 6.0f; }

// Where a falling thing comes down at the soldier's feet level (its x), if it does.
bool LandingX(const PilotView& v, const PilotThing& s, float& x) {
  if (!Falling(s) || s.position.y < v.soldier.y) return false;
  float h = s.position.y - v.soldier.y, vy = -s.velocity.y;
  float t = (-vy + std::sqrt(vy * vy + 2 * kGravity * h)) / kGravity;
  x = s.position.x + s.velocity.x * t;
  return true;
}

// Where the soldier's feet are `t` seconds on if he makes `m` now.
Vec2 FeetAt(const PilotView& v, const Move& m, float t) {
  Vec2 p = v.soldier;
  if (!v.grounded) {
    float vx = m.horizontal != 0 ? m.horizontal * kRunSpeed : v.soldierVelocity.x;
    p.x += vx * t;
    p.y += v.soldierVelocity.y * t - 0.5f * kGravity * t * t;
    return p;
  }
  p.x += m.horizontal * kRunSpeed * t;
  if (m.jump) p.y += std::fmax(0.0f, kJumpSpeed * t - 0.5f * kGravity * t * t);
  return p;
}

// The first moment (seconds, within `horizon`) a shot on its course meets the soldier's body if
// he makes `m`; a big number when it never does.
float HitTime(const PilotView& v, const Move& m, const PilotThing& s, float horizon) {
  const float height = m.crouch && v.grounded ? kCrouchHeight : kStandHeight;
  for (float t = 0; t <= horizon; t += 0.025f) {
    Vec2 feet = FeetAt(v, m, t);
    Vec2 shot = s.position + s.velocity * t;
    // Bombs, shells and grenades falling free pick up speed as they come down.
    float fall = Falling(s) ? 0.5f * kGravity * t * t : 0.0f;
    shot.y -= fall;
    if (s.box.width > 0) {  // a long shape (a fire pole, a beam): its outline on its course
      Vec2 moved = s.velocity * t;
      float x0 = s.box.x + moved.x, y0 = s.box.y + moved.y - fall;
      if (feet.x + kHalfWidth > x0 && feet.x - kHalfWidth < x0 + s.box.width && feet.y + height > y0 &&
          feet.y < y0 + s.box.height)
        return t;
      continue;
    }
    if (std::fabs(shot.x - feet.x) < kHalfWidth + kShotRadius && shot.y > feet.y - kShotRadius &&
        shot.y < feet.y + height + kShotRadius)
      return t;
  }
  return 1e9f;
}

// A running jump made now carries the soldier's whole body over `r` (a trap's outline).
bool JumpClears(const PilotView& v, engine::Rect r) {
  r = {r.x - 0.15f, r.y, r.width + 0.3f, r.height};  // a little room either side
  for (float t = 0; t < 1.2f; t += 0.02f) {
    float x = v.soldier.x + kRunSpeed * t;
    float y = v.soldier.y + kJumpSpeed * t - 0.5f * kGravity * t * t;
    if (x + kHalfWidth > r.x && x - kHalfWidth < r.x + r.width && y < r.y + r.height + 0.1f) return false;
    if (x - kHalfWidth > r.x + r.width) return true;
  }
  return false;
}

// In the air, holding the stick at `h` brings the soldier down onto `r` (a trap, an enemy).
bool LandsOn(const PilotView& v, float h, engine::Rect r) {
  r = {r.x - 0.2f, r.y, r.width + 0.4f, r.height};  // a little room either side
  float vx = h != 0 ? h * kRunSpeed : v.soldierVelocity.x;
  for (float t = 0; t < 1.5f; t += 0.02f) {
    float x = v.soldier.x + vx * t;
    float y = v.soldier.y + v.soldierVelocity.y * t - 0.5f * kGravity * t * t;
    if (y < r.y) return false;  // down past it without touching
    if (x + kHalfWidth > r.x && x - kHalfWidth < r.x + r.width && y < r.y + r.height + 0.05f) return true;
  }
  return false;
}

float FirstHit(const PilotView& v, const Move& m, const std::vector<PilotThing>& things, float horizon) {
  float first = 1e9f;
  for (const auto& s : things) first = std::fmin(first, HitTime(v, m, s, horizon));
  return first;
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
  bool aimDown = false;
  const PilotThing* target = Target(v);
  if (target) {
    float dx = target->position.x - v.soldier.x;
    float dy = target->position.y - v.soldier.y;
    c.fire = true;
    bool ahead = dx >= 0;
    bool roomAhead = v.groundAhead && !v.wallAhead;
    for (const auto& h : v.hazards)
      if (h.position.x > v.soldier.x && h.position.x < v.soldier.x + 3.5f) roomAhead = false;
    if (!ahead && dx > -keepAway && std::fabs(dy) < 1.5f && !target->boss && roomAhead) {
      c.horizontal = 1;  // right at his back: get some room before turning on it
    } else if (!ahead && dx < -0.4f) {
      c.horizontal = -1;  // turn round (a step back) to face it
    } else if (dx > holdDistance && !target->boss) {
      c.horizontal = 1;  // walk up to it, shooting on the way
    } else if (ahead != v.facingRight) {
      c.horizontal = 1;  // face it again
    }
    // Where its body begins above his feet, and whether it hangs right over him.
    const bool known = target->box.width > 0;
    const float rise = (known ? target->box.y : target->position.y) - v.soldier.y;
    const bool overhead = known ? v.soldier.x > target->box.x - 0.3f && v.soldier.x < target->box.x + target->box.width + 0.3f
                                : std::fabs(dx) < 1.0f;
    // Above his level shots: right overhead he aims up; under a flyer he keeps running to and
    // fro beneath it, shooting up, so its aimed shots fall where he was; within a jump's
    // reach (a soldier on a ledge, a boss on its perch) level shots from the top of a jump
    // reach it; higher still he goes in under it.
    const bool above = rise > kGunHeight;
    const bool flyer = rise > 0.5f && !target->boss && std::fabs(dx) < 3.5f && (target->airborne || !known || target->box.height < 1.2f);
    const bool onLedge = above && !flyer && !overhead && rise < kGunHeight + 1.7f;
    // A flyer coming down at him (it homes on his chest): face it and meet it with level shots.
    const bool diving = flyer && rise < kGunHeight + 1.0f && std::fabs(dx) < 3.5f && !overhead;
    if (diving) {
      c.vertical = 0;
      c.horizontal = (dx >= 0) != v.facingRight ? (dx >= 0 ? 1.0f : -1.0f) : 0.0f;
    } else if (above && flyer) {
      c.vertical = 1;
      if (target->position.x - v.soldier.x > 1.2f) _strafe = 1;
      if (target->position.x - v.soldier.x < -1.2f) _strafe = -1;
      c.horizontal = _strafe;
    } else if (above && overhead) {
      c.vertical = 1;
      c.horizontal = 0;
    } else if (onLedge) {
      wantJump = true;
      c.vertical = 0;
    } else if (above) {
      c.vertical = 1;
      c.horizontal = dx > 0 ? 1.0f : -1.0f;
    }
    // Well below the soldier (on the floor beneath his step), so low that even crouched shots
    // fly over it: near, he jumps and shoots down at it from the air; farther, he goes to it.
    const bool under = dy < -0.9f;
    if (under && !target->boss) {
      if (std::fabs(dx) < 2.5f) {
        if (v.grounded) wantJump = true;
        else aimDown = true;
      } else {
        c.horizontal = dx > 0 ? 1.0f : -1.0f;
      }
    } else if (c.horizontal == 0 && ahead == v.facingRight && v.grounded &&
               (dy < -0.4f || target->top() < v.soldier.y + kLowTop)) {
      c.vertical = -1;  // a little below, or a low body (a dog, a crawler): crouch to shoot low
    }
    // A crawler: too low even for crouched shots.
    const bool crawler = !target->boss && known && target->top() < v.soldier.y + 0.45f && std::fabs(dy) < 0.5f;
    const bool outOfReach =
        !target->boss && (onLedge || under || crawler) && std::fabs(dx) > 2.0f && std::fabs(dx) < 5.0f;
    // A crawler hops at a soldier near it: stand off from it and shoot it in the air.
    if (crawler && std::fabs(dx) < 2.2f && v.grounded) {
      c.horizontal = dx > 0 ? -1.0f : 1.0f;
      c.vertical = -1;  // crouched, backing off slowly
    }
    // Grenades: at a boss, into a crowd ahead in throwing range, over the edge of a ledge at one
    // his level shots cannot reach, and at a crawler.
    int crowd = 0;
    for (const auto& e : v.enemies) {
      float ex = e.position.x - v.soldier.x;
      if (ex > 1.5f && ex < 7.0f && std::fabs(e.position.y - v.soldier.y) < 3.0f) ++crowd;
    }
    if ((target->boss || crowd >= 2 || outOfReach) && _sinceGrenade >= grenadeInterval && std::fabs(dx) < 9.0f) {
      c.grenade = true;
      _sinceGrenade = 0;
    }
    // A fight that goes nowhere (the same stand for long seconds): go in closer for a while.
    if (v.soldier.x > _holdX + 1.0f || v.soldier.x < _holdX - 3.0f) {
      _holdX = v.soldier.x;
      _held = 0;
    }
    _held += dt;
    if (_held > standoffSeconds) _pushFor = 1.5f;
    if (_pushFor > 0 && !target->boss && !crawler && dx > 0.8f) {
      _pushFor -= dt;
      c.horizontal = 1;
      if (_pushFor <= 0) _held = 0;
    }
  } else {
    c.horizontal = 1;
    _held = 0;
    _pushFor = 0;
    for (const auto& o : v.obstacles) {
      float dx = o.position.x - v.soldier.x;
      if (dx > -0.3f && dx < 5.0f) c.fire = true;
    }
  }

  // A boss's body within reach of his (it bobs down onto him, or he jumps into its side): back
  // off for a moment to get well clear, then turn to it again, rather than stand pressed to it.
  for (const auto& e : v.enemies) {
    if (!e.boss || e.box.width <= 0) continue;
    const float gapAhead = e.box.x - (v.soldier.x + kHalfWidth);
    const float gapBehind = (v.soldier.x - kHalfWidth) - (e.box.x + e.box.width);
    if (std::fmax(gapAhead, gapBehind) > kBodyRoom) continue;
    const float upward = std::fmax(0.0f, v.soldierVelocity.y);
    const float bodyTop = v.soldier.y + kStandHeight + (v.grounded ? 0.0f : upward * upward / (2 * kGravity));
    const bool standingReach = e.box.y < bodyTop + kBodyReach && e.box.y + e.box.height > v.soldier.y - kBodyReach;
    const bool jumpReach = e.box.y < bodyTop + kJumpRise + kBodyReach;
    if (jumpReach) wantJump = false;  // a jump beside it goes up into it
    if (!standingReach) continue;
    const float centre = e.box.x + e.box.width / 2;
    const float away = v.soldier.x < centre ? -1.0f : 1.0f;
    const bool room = away < 0 ? v.soldier.x - 2.0f > v.left : v.soldier.x + 2.0f < v.right;
    if (room) {
      _backOffFor = 0.35f;
      _backOffWay = away;
    }
  }
  if (_backOffFor > 0) {
    _backOffFor -= dt;
    c.horizontal = _backOffWay;
    c.vertical = 0;
    wantJump = false;
  }

  // Traps on the way: jump across one as soon as a running jump from here clears it, back off
  // for a run-up when it is too near to clear.
  for (const auto& h : v.hazards) {
    engine::Rect r = h.box.width > 0 ? h.box : engine::Rect{h.position.x - 0.5f, h.position.y, 1, 0.8f};
    float nearEdge = r.x - (v.soldier.x + kHalfWidth);
    // Just landed beside it (the feet not yet on the ground): no step into it.
    if (!v.grounded && c.horizontal > 0 && nearEdge > -0.2f && nearEdge < 0.6f && v.soldier.y < r.y + r.height)
      c.horizontal = 0;
    if (c.horizontal <= 0 || !v.grounded) continue;
    if (nearEdge < -kHalfWidth - r.width || nearEdge > 2.2f) continue;  // behind, or not yet near
    if (JumpClears(v, r)) {
      if (nearEdge < 1.6f) wantJump = true;
    } else if (nearEdge < 0.3f) {
      c.horizontal = -1;
    }  // else on up to it: the jump clears it from a little nearer
  }
  // (The ground and the wall are looked for on the side he faces.)
  if (c.horizontal > 0 && v.facingRight && (!v.groundAhead || v.wallAhead)) wantJump = true;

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

  // Shots: read each one's flight a moment ahead and pick a move that stays clear of all of
  // them, the planned one first, then crouching, jumping, stepping back or forward.
  const bool canJump = v.grounded && _sinceJump > 0.35f;
  Move planned{c.horizontal, c.vertical < 0 && c.horizontal == 0, wantJump && canJump};
  // A jump is read to its landing: it must not carry him into the next shot of a burst.
  const float planHorizon = planned.jump ? 0.9f : dodgeSeconds;
  if (!v.blinking && !v.shots.empty() && FirstHit(v, planned, v.shots, planHorizon) < planHorizon) {
    const Move options[] = {
        {0, false, false}, {0, true, false}, {0, false, true}, {-1, false, false},
        {1, false, false}, {-1, false, true}, {1, false, true},
    };
    // The way out must not run or jump him into a boss's body next to him either.
    std::vector<PilotThing> threats = v.shots;
    for (const auto& e : v.enemies)
      if (e.boss && e.box.width > 0 && e.box.x < v.soldier.x + 4 && e.box.x + e.box.width > v.soldier.x - 4) threats.push_back(e);
    Move best = planned;
    float bestHit = FirstHit(v, planned, threats, 0.9f);
    for (const Move& m : options) {
      if (m.jump && !canJump) continue;
      float hit = FirstHit(v, m, threats, 0.9f);
      if (hit > bestHit + 0.01f) {
        best = m;
        bestHit = hit;
      }
    }
    c.horizontal = best.horizontal;
    wantJump = best.jump;
    if (best.crouch) c.vertical = -1;
    else if (c.vertical < 0) c.vertical = 0;
  }

  // Something dropping to the ground near him bursts there: keep out of the blast.
  if (v.grounded)
    for (const auto& s : v.shots) {
      float x;
      if (!LandingX(v, s, x) || std::fabs(x - v.soldier.x) > kBlastReach) continue;
      float away = x >= v.soldier.x ? -1.0f : 1.0f;
      bool trapThatWay = false;
      for (const auto& h : v.hazards)
        if ((h.position.x - v.soldier.x) * away > 0 && std::fabs(h.position.x - v.soldier.x) < 2.5f) trapThatWay = true;
      if (!trapThatWay) c.horizontal = away;
    }

  // A boss's mark on the ground where something is about to strike: get off it.
  for (const auto& w : v.warnings) {
    float dx = w.position.x - v.soldier.x;
    if (std::fabs(dx) < 1.4f && std::fabs(w.position.y - v.soldier.y) < 1.5f) c.horizontal = dx >= 0 ? -1.0f : 1.0f;
  }

  // In the air: steer so as not to come down on a trap or onto an enemy's head.
  if (!v.grounded) {
    auto landsBadly = [&](float h) {
      for (const auto& hz : v.hazards)
        if (hz.box.width > 0 && LandsOn(v, h, hz.box)) return true;
      for (const auto& e : v.enemies)
        if (!e.airborne && e.box.width > 0 && LandsOn(v, h, e.box)) return true;
      return false;
    };
    if (landsBadly(c.horizontal))
      for (float h : {0.0f, 1.0f, -1.0f})
        if (h != c.horizontal && !landsBadly(h)) {
          c.horizontal = h;
          break;
        }
  }

  if (aimDown) c.vertical = -1;
  if (wantJump && canJump) {
    c.jump = true;
    _sinceJump = 0;
  }
  // The gun still points at the ground from an aim down: letting go of the stick keeps it
  // there, so the stick goes up for a moment (standing still) to bring it back.
  if (v.gunDown && v.grounded && c.horizontal == 0 && c.vertical == 0) c.vertical = 1;
  return c;
}

}  // namespace brassfang
