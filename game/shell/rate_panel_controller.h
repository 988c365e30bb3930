#pragma once
// The rating prompt: one to five stars; five sends the player to the store page, fewer to a mail
// to the studio's support. In this game the prompt is switched off: its component dismisses its
// object each time the object is enabled (`dismissOnEnable`, set in the scenes) and clears the
// count, so the counting start step never runs there.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"

namespace brassfang {

class RatePanelController : public engine::Component {
 public:
  /// Starts of the panel's scene before the prompt may show.
  int ShowAfterTime = 4;
  engine::Handle<engine::GameObject> ratePanel;
  /// Objects that keep the prompt away while any of them is active.
  std::vector<engine::Handle<engine::GameObject>> otherPanels;
  std::vector<engine::Handle<engine::Image>> starObjects;
  /// [0] an empty star, [1] a full one.
  std::vector<std::string> starSprites;
  int _currentStarNum = 0;
  /// Dismiss the object (and clear "RATING_OPENED_COUNT") whenever it is enabled.
  bool dismissOnEnable = true;

  static void DeclareFields(engine::Fields<RatePanelController>& f) {
    f.Add("ShowAfterTime", &RatePanelController::ShowAfterTime)
        .Add("ratePanel", &RatePanelController::ratePanel)
        .Add("otherPanels", &RatePanelController::otherPanels)
        .Add("starObjects", &RatePanelController::starObjects)
        .Add("starSprites", &RatePanelController::starSprites)
        .Add("_currentStarNum", &RatePanelController::_currentStarNum)
        .Add("dismissOnEnable", &RatePanelController::dismissOnEnable);
  }

  /// `starNum` stars chosen: the first `starNum` stars full, the rest empty.
  void OnClickStar(int starNum);
  /// More than four stars open the store page, fewer a mail to the support address (MailUrl).
  /// With at least one star the prompt never comes back ("RATING_OPENED_COUNT" -99). Then the
  /// rating is reported and the panel hides.
  void OnClickVoteOK();
  /// Hides the panel and starts the count again (0).
  void OnClickCancelVote();
  /// The panel is on screen.
  bool isOpening() const;

  /// "mailto:" + the address + "?subject=" + "Brassfang " + "&body=" + "Hello Kestrel Studio!\n",
  /// the two texts URL-escaped with "%20" for spaces.
  static std::string MailUrl(const std::string& address);
  /// URL escaping: letters, digits and "-_.~" stay, every other byte becomes "%XX"; a space is
  /// "%20".
  static std::string Escape(const std::string& text);

  void OnEnable() override;
  void Start() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  void Open();
  void Hide();
};

}  // namespace brassfang
