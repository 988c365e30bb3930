/*
 * Binds the names of the SDK's components to their C++ types and builds the object pair that holds
 * the component which runs the SDK.
 */
#include "game/publisher_sdk/register_sdk.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "game/publisher_sdk/tq_timer.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/publisher_sdk/tq_widgets.h"

namespace brassfang {

void RegisterSdkComponents(engine::ComponentRegistry& r) {
  r.Register<TqTimer>("TqTimer");
  r.Register<TqUtils>("TqUtils");
  r.Register<MoreGameWidget>("MoreGameWidget");
  r.Register<PrivacyWidget>("PrivacyWidget");
  r.Register<NativeBannerAd>("NativeBannerAd");
  r.Register<NativeIconAd>("NativeIconAd");
  r.Register<NativeIntersititialAd>("NativeIntersititialAd");
}

engine::GameObject* CreateTqUtilsObjects(engine::Engine& engine) {
  engine::GameObject* par = engine.NewObject("TqUtilsPar");
  engine::GameObject* child = engine.NewObject("TqUtils", par);
  // Goes inactive before TqUtils is added, so that adding the component cannot start the SDK
  // before the caller activates the child.
  child->SetActive(false);
  child->AddComponent<TqUtils>();
  return par;
}

}  // namespace brassfang
