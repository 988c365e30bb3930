/*
 * Runs a chest that opens for a watched video and pays coins by the player's stars. A click leads
 * through ShowRewardedAd to the video's answer, then HandleInterstitialClosed either reports a
 * cancellation or starts Open, which plays the opening and pays. isShowing blocks further clicks
 * meanwhile, and isRecievedReward carries the result from one handler to the next. The codec at
 * the end reads and writes the coin ranges that BonusFor draws from.
 */
#include "game/meta/treasue_video.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/meta_text.h"
#include "game/shell/context.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

int RandomNumber::Number(engine::Random& random) const {
  // Range is asked only when the bounds differ; a range such as 50 to 50 returns 50 directly.
  return maxNumber > minNumber ? random.Range(minNumber, maxNumber) : minNumber;
}

void TreasueVideo::DeclareFields(engine::Fields<TreasueVideo>& f) {
  f.Add("_myBtn", &TreasueVideo::_myBtn)
      .Add("Unlocker", &TreasueVideo::Unlocker)
      .Add("BonusText", &TreasueVideo::BonusText)
      .Add("_bonusCoin", &TreasueVideo::_bonusCoin)
      .Add("LightImg", &TreasueVideo::LightImg)
      .Add("BlackImage", &TreasueVideo::BlackImage)
      .Add("_audio", &TreasueVideo::_audio)
      .Add("pixelsPerUnit", &TreasueVideo::pixelsPerUnit);
}

int TreasueVideo::Stars() { return prefs::Get(Prefs(engine()), prefs::CurrentStar); }

void TreasueVideo::Awake() {
  if (!_myBtn) _myBtn = GetComponent<engine::Button>();
  if (auto* b = _myBtn.Get()) {
    engine::Handle<TreasueVideo> self(this);
    b->onClick.AddListener([self] {
      if (TreasueVideo* t = self.Get()) t->ShowRewardedAd();
    });
  }
  if (auto* t = BonusText.Get()) t->gameObject().SetActive(false);
  if (auto* f = BlackImage.Get()) f->gameObject().SetActive(false);
  // Recorded before the shake starts, because StopIdle and Open turn the chest back to this
  // rotation.
  _DefaultVector = transform().localRotation();
  // The idle motion promises something to open, so it needs both a star and a ready video. The
  // click listener is already in place and works without it.
  if (Stars() <= 0 || !KestrelRewardAds::Instance(engine()).IsReady()) return;
  // Waiting to be opened: a rattle and a hop, back and forth for ever.
  _shake = engine::Tween::ShakeRotation(&gameObject(), 1.0f, 10, 10, 90).SetLoops(-1, engine::LoopType::Yoyo);
  const engine::Vec2 at = transform().localPosition();
  _hop = engine::Tween::MoveLocal(&gameObject(), at + engine::Vec2{0, 13}, 1.0f)
             .SetEase(engine::Ease::InBounce)
             .SetLoops(-1, engine::LoopType::Yoyo);
}

void TreasueVideo::ShowRewardedAd() {
  engine::Engine& e = engine();
  if (Stars() <= 0) {
    if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes(MetaText("nothing to open here!", "无奖励可领取"));
    return;
  }
  // A second click during the video or the opening is dropped here. Only a cancelled video clears
  // the flag; after a reward it stays set.
  if (isShowing) return;
  KestrelRewardAds& ads = KestrelRewardAds::Instance(e);
  if (!ads.IsReady()) {
    if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes("Video is not ready!");
    return;
  }
  isShowing = true;
  engine::Handle<TreasueVideo> self(this);
  ads.Show(
      [self](ShowResult result) {
        TreasueVideo* t = self.Get();
        if (!t) return;
        // A skipped or failed video opens nothing.
        if (result == ShowResult::Finished) t->HandleRewardBasedVideoRewarded();
        t->HandleInterstitialClosed();
      },
      VideoReason::chest);
}

void TreasueVideo::HandleInterstitialClosed() {
  // The flag tells a finished video from a skipped or failed one. A cancellation releases
  // isShowing so that the player can try again.
  if (!isRecievedReward) {
    if (ConfirmBox* box = Context::Confirm(engine())) box->AddMessageYes("Video was cancelled!");
    isShowing = false;
    return;
  }
  isRecievedReward = false;
  // The idle tweens loop for ever and would work against the shake that Open starts on the same
  // object.
  StopIdle();
  StartCoroutine(Open());
}

void TreasueVideo::StopIdle() {
  if (_shake) _shake.Kill();
  if (_hop) _hop.Kill();
  engine::Tween::KillAll(&gameObject());
  transform().SetLocalRotation(_DefaultVector);
}

int TreasueVideo::BonusFor(int stars) {
  if (_bonusCoin.empty() || stars <= 0) return 0;
  // Star counts beyond the list use its last range: with 2 ranges, 5 stars give min(4, 1) = 1. The
  // check above keeps stars - 1 from wrapping round when cast to size_t.
  const size_t i = std::min(static_cast<size_t>(stars - 1), _bonusCoin.size() - 1);
  return _bonusCoin[i].Number(engine().random());
}

// Takes about 3.5 seconds: one of shaking, one and a half of flash, one of rising text. The coins
// are paid after the second wait, before the text appears.
engine::Routine TreasueVideo::Open() {
  engine::Engine& e = engine();
  engine::Tween::ShakeRotation(&gameObject(), 1.0f, 10, 60, 180);
  co_await engine::WaitForSeconds(1.0f);
  // The shake may leave the chest at an angle, so it is stopped before the rotation is restored.
  engine::Tween::KillAll(&gameObject());
  transform().SetLocalRotation(_DefaultVector);
  auto* picture = GetComponent<engine::Image>();
  if (picture && !Unlocker.empty()) picture->SetSprite(Unlocker);
  if (engine::Image* flash = BlackImage.Get()) {
    flash->gameObject().SetActive(true);
    // Full white gives the fade a visible start; it lasts 0.8 seconds and so ends within the wait
    // below.
    flash->color = engine::Color::White();
    engine::Tween::Fade(flash, 0.0f, 0.8f);
  }
  co_await engine::WaitForSeconds(1.5f);
  if (!_bonusCoin.empty()) {
    // The bonus the chest shows is the bonus it pays.
    _paid = BonusFor(Stars());
    GameController::AddDollar(e, _paid);
    if (auto* t = BonusText.Get()) t->SetText("+" + std::to_string(_paid));
  }
  if (AudioManager::instance && !_audio.empty()) AudioManager::instance->PlayOneShot(_audio);
  if (engine::Label* t = BonusText.Get()) {
    engine::GameObject& g = t->gameObject();
    g.SetActive(true);
    engine::Tween::MoveLocal(&g, g.transform().localPosition() + engine::Vec2{0, 3 * pixelsPerUnit}, 1.0f);
  }
  if (picture) engine::Tween::Fade(picture, 0.0f, 0.2f);
  if (engine::GameObject* light = LightImg.Get()) light->SetActive(false);
  co_await engine::WaitForSeconds(1.0f);
  // Follows the text's one-second rise, which would otherwise be cut off.
  gameObject().SetActive(false);
}

bool TreasueVideo::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "ShowRewardedAd") {
    ShowRewardedAd();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang

namespace engine {

// Equal bounds are accepted. A bad range is reported and makes the read fail, but v is still left
// usable.
bool FieldCodec<brassfang::RandomNumber>::Read(const Json& j, brassfang::RandomNumber& v, LoadContext& ctx) {
  bool ok = ReadRecord(j, ctx, {"minNumber", "maxNumber"}, [&](const std::string& k, const Json& m) {
    return FieldCodec<int>::Read(m, k == "minNumber" ? v.minNumber : v.maxNumber, ctx);
  });
  if (ok && (v.minNumber < 0 || v.maxNumber < v.minNumber)) {
    ctx.Error("a range from 0 or more whose end is not below its start");
    // The inner assignment lifts the start to 0 or more first, then the end is raised to at least
    // that: -5 to -2 becomes 0 to 0, and 8 to 3 becomes 8 to 8.
    v.maxNumber = std::max(v.maxNumber, v.minNumber = std::max(0, v.minNumber));
    ok = false;
  }
  return ok;
}

Json FieldCodec<brassfang::RandomNumber>::Write(const brassfang::RandomNumber& v) {
  return Json{{"minNumber", v.minNumber}, {"maxNumber", v.maxNumber}};
}

}  // namespace engine
