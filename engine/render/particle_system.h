#pragma once
// A small particle system: continuous emission and timed bursts, lifetime, start speed within a
// cone, gravity, colour and size over the particle's life. Particles live in world space and are
// drawn as the art (`sprite`) or as filled circles. Random values come from a generator seeded
// from the engine's random source when the system is first enabled, so a seeded run repeats.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  ///< seconds after the start of each cycle
  int count = 10;
  bool operator==(const ParticleBurst&) const = default;
};
template <>
struct FieldCodec<ParticleBurst> : FieldCodecDefaultCopy<ParticleBurst> {
  /// {"time": 0, "count": 10}
  static bool Read(const Json& j, ParticleBurst& v, LoadContext& ctx);
  static Json Write(const ParticleBurst& v) { return Json{{"time", v.time}, {"count", v.count}}; }
};

class ParticleSystem : public Renderer2D {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;
  };

  // Emission.
  /// Start playing (from a clean slate) every time the system is enabled.
  bool playOnAwake = true;
  bool loop = true;
  /// Seconds of one cycle.
  float duration = 2;
  /// Particles per second.
  float emissionRate = 10;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 200;
  /// Use the unscaled frame time (runs while the game is paused).
  bool unscaledTime = false;

  // Each particle.
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 1, speedMax = 2;
  /// Emission direction in degrees (0 = +x, 90 = up) and the cone's full spread.
  float direction = 90;
  float spread = 30;
  /// Particles start within this radius of the object.
  float emitRadius = 0;
  /// World units per second squared.
  Vec2 gravity{0, 0};
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  /// Diameter in world units at birth and at death.
  float startSize = 0.2f;
  float endSize = 0.05f;
  std::string sprite;

  void Play();
  /// Stops emitting; living particles finish their lives.
  void Stop();
  /// Removes every particle.
  void Clear();
  /// Emits `count` particles now (also while stopped).
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  /// True while emitting or while particles are alive.
  bool isAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  void OnRendererEnable() override;
  void Update() override;
  /// Advances the simulation by `dt` seconds (Update calls it with the frame time).
  void Simulate(float dt);
  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  static void DeclareFields(Fields<ParticleSystem>& f);

 private:
  void EmitOne();
  std::vector<Particle> _particles;
  Random _random;
  bool _seeded = false;
  bool _playing = false;
  float _cycleTime = 0;
  float _emitDebt = 0;
  size_t _nextBurst = 0;
};

}  // namespace engine
