#pragma once
// A hostage. The player's shot frees it: it stops taking shots, cheers for a second, then runs
// off to the left and is gone 5 s after it was freed. Freeing it again does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace brassfang {

class Victim : public engine::Component {
 public:
  std::string freeSound = "HostageFree";

  static void DeclareFields(engine::Fields<Victim>& f) { f.Add("freeSound", &Victim::freeSound); }
  void Awake() override;
  void Update() override;
  /// The player's shots free it.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void Free();
  bool isFree() const { return _isFree; }

 private:
  bool _isFree = false;
  bool _running = false;
  engine::Animator* _anim = nullptr;
  engine::Rigidbody2D* _body = nullptr;
  float _currentime = 0;
};

}  // namespace brassfang
