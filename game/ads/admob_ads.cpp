/*
 * Keeps one advert component across scene loads and counts requests and shows. Instance tries the
 * cached pointer, then a search, then creates a persistent object; Awake and the destructor
 * maintain the same pointer.
 */
#include "game/ads/admob_ads.h"

#include "engine/core/engine.h"

namespace brassfang {

AdmobAds& AdmobAds::Instance(engine::Engine& engine) {
  if (_instance && !_instance->IsDestroyRequested()) return *_instance;
  if (auto* found = engine.FindObjectOfType<AdmobAds>(true)) {
    _instance = found;
    return *found;
  }
  engine::GameObject* o = engine.NewObject("AdmobAds");
  auto* made = o->AddComponent<AdmobAds>();
  _instance = made;
  engine.DontDestroyOnLoad(o);
  return *made;
}

void AdmobAds::Awake() {
  if (_instance && _instance != this && !_instance->IsDestroyRequested()) {
    engine().Destroy(&gameObject());
    return;
  }
  _instance = this;
}

AdmobAds::~AdmobAds() {
  // A duplicate being destroyed must not clear the pointer to the surviving copy.
  if (_instance == this) _instance = nullptr;
}

void AdmobAds::Start() { StartCoroutine(RequestLoop()); }

engine::Routine AdmobAds::RequestLoop() {
  for (;;) {
    RequestInterstitial();
    co_await engine::WaitForSecondsRealtime(kRequestPeriodSeconds);
  }
}

void AdmobAds::RequestInterstitial() {
  ++requestCount;
  if (!isLoading) isLoading = true;
}

bool AdmobAds::ShowInterstitial() {
  // The counter starts at -1, so the first show brings it to 0.
  ++adsCounter;
  return true;
}

bool AdmobAds::InterShow() {
  ++adsCounter;
  return true;
}

}  // namespace brassfang
