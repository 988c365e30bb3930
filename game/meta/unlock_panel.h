#pragma once
// The unlock panel of the zone map (how a mission opens): each time it is shown it asks for the
// level screen's adverts, a banner and an interstitial of location 2 (`TqAdLocation.Level`).
#include "engine/core/component.h"

namespace brassfang {

class UnlockPanel : public engine::Component {
 public:
  /// Location of its adverts.
  static constexpr int kLocation = 2;
  void OnEnable() override;
};

}  // namespace brassfang
