#pragma once
// The revive price labels of the defeat screen: `UpdatePriceText` shows the coin price the level
// announces for a continue, `UpdatePriceHeart` the hearts the next continue costs.
#include "engine/core/component.h"
#include "engine/ui/label.h"

namespace brassfang {

class UpdatePriceText : public engine::Component {
 public:
  void Awake() override;
  /// Asks the running level to announce its price, and listens for every later announcement.
  void Start() override;
  /// Shows `price` as a whole number.
  void UpdatePrice(int price);

 private:
  engine::Handle<engine::Label> _text;
};

class UpdatePriceHeart : public engine::Component {
 public:
  /// Shows the running level's heart price each time the label is shown.
  void OnEnable() override;
};

}  // namespace brassfang
