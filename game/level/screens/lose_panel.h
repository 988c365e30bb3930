#pragma once
// The level's defeat panel. When the soldier has fallen it first shows the continue board: a
// five-second countdown during which the player may continue with a video (the first death of
// the level), with hearts (later deaths) or with coins. When the countdown runs out it shows the
// failed board with the stars earned, and on the very first defeat ever it starts the controls
// tutorial's death lesson.
//
// The board's buttons are wired in data to this panel, which hands each continue to the level
// controller by name (`levelController`, by default the running level controller's object, else
// the main camera's), so the panel's layout does not depend on the scene around it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/level/level_hooks.h"

namespace brassfang {

class LosePanel : public engine::Component, public ILevelLosePanel {
 public:
  /// Seconds the countdown starts from.
  static constexpr int kCountdownStart = 5;
  /// Coins a continue costs (the level controller sends the price to the price labels too).
  int continueCoinPrice = 2500;

  // Scene references ---------------------------------------------------------------------------
  /// The part that grows in on ShowAnim and shrinks away on HideAnim (default: this object).
  engine::Handle<engine::GameObject> animPanel;
  engine::Handle<engine::GameObject> continueGroup;
  engine::Handle<engine::GameObject> failedGroup;
  /// The countdown number.
  engine::Handle<engine::Label> continueText;
  /// The video offer (first death) and the heart offer (later deaths).
  engine::Handle<engine::GameObject> VideoRewardBuy;
  engine::Handle<engine::GameObject> HeartBuy;
  /// Shown only while videos are offered at all (Context::video).
  engine::Handle<engine::GameObject> resumeButton;
  /// The video-continue button: usable while no video continue was used in this level ("Ads").
  engine::Handle<engine::Button> ShowVideoBtn;
  /// Continue for coins; usable with at least `continueCoinPrice` coins.
  engine::Handle<engine::Button> buyLifeButton;
  /// Continue for hearts; usable with at least "countTimeDie" x ("Czone" + 1) hearts.
  engine::Handle<engine::Button> HeartLifeBtn;
  /// The price of the heart continue (optional; shows the number of hearts).
  engine::Handle<engine::Label> heartPriceText;
  /// The price of the coin continue (optional).
  engine::Handle<engine::Label> coinPriceText;
  /// Its children are the failed board's star images.
  engine::Handle<engine::GameObject> StarPanel;
  /// The controls tutorial; its death lesson is started by name ("OnFirstDie"). May be absent.
  engine::Handle<engine::GameObject> _Tutorial;
  /// Where the continue and leave buttons go (default: the level controller's object).
  engine::Handle<engine::GameObject> levelController;

  /// Sounds (clip names under data/audio): each countdown number, the board appearing, the
  /// failed board appearing.
  std::string tickSound = "CountdownTick";
  std::string showSound = "BoardShow";
  std::string failedSound = "LevelFailed";
  /// Seconds of the grow-in and the shrink-away (real time: the panel also moves over a paused
  /// game).
  float showSeconds = 0.35f;
  float hideSeconds = 0.25f;

  static void DeclareFields(engine::Fields<LosePanel>& f);

  // State ----------------------------------------------------------------------------------------
  /// The running countdown (0: none).
  engine::RoutineId Counter = 0;
  bool IsCancel = false;
  /// The number shown.
  int currentCount = kCountdownStart;

  void OnEnable() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  /// Plays "Show" (the panel grows in) / "Hide" (it shrinks and is switched off).
  void ShowAnim() override;
  void HideAnim() override;
  /// The continue board and its countdown.
  void ShowContinueBoard() override;
  /// Stops the countdown at its next tick (a continue was chosen).
  void CancelFail() override;
  /// Restarts the countdown from the number shown (a video that did not pay).
  void ContinueCount();
  /// The failed board with the stars earned.
  void ShowFailedBoard();

  /// Hearts the heart continue costs now.
  int HeartPrice() const;
  /// The failed board is up (the countdown ran out).
  bool failedBoardShown() const;

 private:
  engine::Routine Countdown(int n);
  /// The countdown holds while a box is open or a rewarded video is on screen.
  bool Held() const;
  void StartCountdown(int n);
  void Play(const std::string& clip) const;
  engine::GameObject* AnimTarget();
  bool _hiding = false;
};

}  // namespace brassfang
