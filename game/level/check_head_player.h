#pragma once
// A trigger area of the level, of two kinds. A checkpoint stores the zone's progress and
// checkpoint number when the player first reaches it, so a restart begins there. A stop zone
// holds the screen when the player enters it: the right screen-edge wall comes up, the soldier
// cannot walk on and the camera stands still until no spawn point on screen has enemies left
// to release and no live enemy is on screen; then "GO" shows and the way opens.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Collider2D;
}

namespace brassfang {

class ILevelPlayer;

class CheckHeadPlayer : public engine::Component {
 public:
  /// True: a checkpoint; false: a stop zone.
  bool isCheckPoint = false;
  /// The stop zone's per-step check starts switched off (something in the level switches it on
  /// with SetCheckEnabled).
  bool isHideOnStart = false;
  /// The player has entered (each area acts once per level).
  bool isIn = false;

  static void DeclareFields(engine::Fields<CheckHeadPlayer>& f) {
    f.Add("isCheckPoint", &CheckHeadPlayer::isCheckPoint)
        .Add("isHideOnStart", &CheckHeadPlayer::isHideOnStart)
        .Add("isIn", &CheckHeadPlayer::isIn);
  }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  /// The stop zone's check (switched off once the zone has opened).
  bool checkEnabled() const { return _checkEnabled; }
  void SetCheckEnabled(bool on) { _checkEnabled = on; }
  /// The zone holds the screen (entered and not yet open).
  bool holding() const { return isIn && !isCheckPoint && !_opened; }
  /// The spawn points that were on screen when the player entered.
  const std::vector<engine::Handle<engine::Component>>& spawnerListInRange() const { return _spawnerListInRange; }

  /// The player entered (the trigger calls this; tests may too).
  void OnPlayerEnter(engine::GameObject& playerBody);

 private:
  void EnterCheckPoint();
  void EnterStopZone(engine::GameObject& playerBody);
  void Open();
  bool EnemiesLeft() const;

  engine::Handle<engine::GameObject> _playerBody;
  std::vector<engine::Handle<engine::Component>> _spawnerListInRange;
  bool _checkEnabled = true;
  bool _opened = false;
};

}  // namespace brassfang
