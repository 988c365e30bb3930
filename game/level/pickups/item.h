#pragma once
// An ordinary pickup lying in the level (a heart, grenades or one of five weapons), taken by
// the soldier on touching it. Other bodies only make it play its landing once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_field.h"
#include "engine/core/fields.h"

namespace brassfang {

enum class ItemType { Point = 0, Grenade = 1, BulletM = 2, BulletS = 3, BulletD = 4, BulletL = 5, BulletC = 6 };

}  // namespace brassfang

template <>
struct engine::FieldCodec<brassfang::ItemType> : engine::NamedEnumCodec<brassfang::ItemType> {
  static constexpr const char* kNames[] = {"Point", "Grenade", "BulletM", "BulletS", "BulletD", "BulletL", "BulletC"};
};

namespace brassfang {

class Item : public engine::Component {
 public:
  ItemType iType = ItemType::Point;
  /// Clip played through the audio manager when taken.
  std::string pickUpSound;
  /// Effect template copied where the item was taken (at its "Icon" child), removed after
  /// `effectSeconds`.
  std::string itemEffect;
  float effectSeconds = 2;
  /// The item has touched down once.
  bool islanded = false;

  static void DeclareFields(engine::Fields<Item>& f);

  void Awake() override;
  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// The player's weapon number of a weapon pickup (-1 for hearts and grenades).
  static int WeaponNumber(ItemType type);
  /// Already taken (it goes at the end of the frame); a second touch in the same step is ignored.
  bool taken() const { return _taken; }

 private:
  void TakenBy(engine::GameObject& player);
  bool _taken = false;
};

}  // namespace brassfang
