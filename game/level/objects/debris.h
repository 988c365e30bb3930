#pragma once
// Debris bursts from the effect pool. UnitExplosion scatters its pieces with random art and
// small upward kicks each time it is shown; BreakEffect kicks its children's bodies when shown
// and gathers them back when hidden.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/physics/rigidbody2d.h"

namespace brassfang {

class UnitExplosion : public engine::Component {
 public:
  /// The debris bodies.
  std::vector<engine::Handle<engine::Rigidbody2D>> Fragment;
  /// The art a piece may wear.
  std::vector<std::string> _imageItem;

  static void DeclareFields(engine::Fields<UnitExplosion>& f) {
    f.Add("Fragment", &UnitExplosion::Fragment).Add("_imageItem", &UnitExplosion::_imageItem);
  }
  void OnEnable() override;

 private:
  bool _warnedEmpty = false;
};

class BreakEffect : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<BreakEffect>& f) { (void)f; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Collect();
  std::vector<engine::Handle<engine::Rigidbody2D>> childObjectArray;
  bool _collected = false;
};

}  // namespace brassfang
