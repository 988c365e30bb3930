#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

bool FieldCodec<ParticleBurst>::Read(const Json& j, ParticleBurst& v, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected {\"time\": seconds, \"count\": n}");
    return false;
  }
  bool ok = true;
  if (j.contains("time")) {
    LoadContext::Scope s(ctx, "time");
    ok = FieldCodec<float>::Read(j["time"], v.time, ctx) && ok;
  }
  if (j.contains("count")) {
    LoadContext::Scope s(ctx, "count");
    ok = FieldCodec<int>::Read(j["count"], v.count, ctx) && ok;
  }
  return ok;
}

void ParticleSystem::OnRendererEnable() {
  if (!_seeded) {
    // One draw from the engine's source per system keeps seeded runs repeatable.
    _random.Seed(engine().random().NextU32());
    _seeded = true;
  }
  // Pooled effects are switched off and on again: each activation starts afresh.
  if (playOnAwake) {
    Clear();
    Play();
  }
}

void ParticleSystem::Play() {
  if (!_seeded) {
    _random.Seed(engine().random().NextU32());
    _seeded = true;
  }
  _playing = true;
  _cycleTime = 0;
  _emitDebt = 0;
  _nextBurst = 0;
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  count = std::min(count, maxParticles - static_cast<int>(_particles.size()));  // the rest would not fit
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  Particle p;
  Vec2 origin = transform().position();
  if (emitRadius > 0) origin += _random.InsideUnitCircle() * emitRadius;
  float angle = (direction + _random.Range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
  float speed = _random.Range(speedMin, speedMax);
  p.position = origin;
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.lifetime = std::max(0.01f, _random.Range(lifetimeMin, lifetimeMax));
  p.rotation = _random.Range(0.0f, 360.0f);
  _particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(unscaledTime ? time().unscaledDeltaTime : time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  // Age and move the living particles.
  size_t keep = 0;
  for (size_t i = 0; i < _particles.size(); ++i) {
    Particle p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    _particles[keep++] = p;
  }
  _particles.resize(keep);
  if (!_playing) return;
  // Emission over this step, then the bursts whose time came.
  float from = _cycleTime;
  _cycleTime += dt;
  _emitDebt += emissionRate * dt;
  if (!(_emitDebt >= 0)) _emitDebt = 0;  // a negative or NaN rate emits nothing
  // More than the system can hold is never owed (and a huge rate must not overflow the count).
  _emitDebt = std::min(_emitDebt, static_cast<float>(std::max(maxParticles, 0)) + 1);
  int n = static_cast<int>(_emitDebt);
  _emitDebt -= static_cast<float>(n);
  Emit(n);
  // Each pass ends one cycle. A cycle shorter than the step (or than the precision of the cycle
  // clock) would need countless passes: past a handful the rest of the step is one cycle's
  // remainder, without the bursts of the cycles skipped.
  constexpr int kMaxCyclesPerStep = 64;
  for (int cycles = 0;; ++cycles) {
    while (_nextBurst < bursts.size() && bursts[_nextBurst].time < _cycleTime) {
      if (bursts[_nextBurst].time >= from || from == 0) Emit(bursts[_nextBurst].count);
      ++_nextBurst;
    }
    if (_cycleTime < duration || !(duration > 0)) break;
    if (!loop) {
      _playing = false;
      break;
    }
    if (cycles >= kMaxCyclesPerStep) {
      _cycleTime = std::fmod(_cycleTime, duration);
      _nextBurst = 0;
      break;
    }
    _cycleTime -= duration;
    from = 0;
    _nextBurst = 0;
    if (_cycleTime <= 0) break;
  }
}

void ParticleSystem::Draw(Renderer& renderer, const Camera&, const Affine& m) {
  if (_particles.empty()) return;
  float ppu = m.ApplyVector({1, 0}).Length();
  for (const Particle& p : _particles) {
    float t = p.age / p.lifetime;
    Color c = Color::Lerp(startColor, endColor, t);
    float size = Lerp(startSize, endSize, t);
    if (c.a <= 0 || size <= 0) continue;
    Vec2 o = m.Apply(p.position);
    float px = size * ppu;
    if (!sprite.empty()) {
      int ps = SnapArtPixels(px);
      TextureRef tex = renderer.GetArt(sprite, ps, ps, true);
      if (tex) renderer.DrawRect({o.x - px / 2, o.y - px / 2, px, px}, c, tex.texture);
    } else if (px < 3) {
      renderer.DrawRect({o.x - px / 2, o.y - px / 2, px, px}, c);
    } else {
      renderer.DrawCircle(o, px / 2, c, std::clamp(static_cast<int>(px * 0.6f), 8, 24));
    }
  }
}

void ParticleSystem::DeclareFields(Fields<ParticleSystem>& f) {
  f.Inherit<Renderer2D>()
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("loop", &ParticleSystem::loop)
      .Add("duration", &ParticleSystem::duration)
      .Add("emissionRate", &ParticleSystem::emissionRate)
      .Add("bursts", &ParticleSystem::bursts)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("unscaledTime", &ParticleSystem::unscaledTime)
      .Add("lifetimeMin", &ParticleSystem::lifetimeMin)
      .Add("lifetimeMax", &ParticleSystem::lifetimeMax)
      .Add("speedMin", &ParticleSystem::speedMin)
      .Add("speedMax", &ParticleSystem::speedMax)
      .Add("direction", &ParticleSystem::direction)
      .Add("spread", &ParticleSystem::spread)
      .Add("emitRadius", &ParticleSystem::emitRadius)
      .Add("gravity", &ParticleSystem::gravity)
      .Add("startColor", &ParticleSystem::startColor)
      .Add("endColor", &ParticleSystem::endColor)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("endSize", &ParticleSystem::endSize)
      .Add("sprite", &ParticleSystem::sprite);
}

}  // namespace engine
