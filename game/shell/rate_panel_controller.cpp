/*
 * Decides at start whether to ask for a rating, and handles the answer. One stored counter drives
 * it: Start raises it, cancelling sets it back to 0, and a vote with at least one star makes it
 * negative, which stops both counting and prompting. OnClickStar only records and draws the
 * choice; OnClickVoteOK acts on it, opening the store page for a high vote and a support mail
 * otherwise. The buttons can reach these handlers by name through OnAnimationEvent.
 */
#include "game/shell/rate_panel_controller.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "game/shell/analytics.h"
#include "game/shell/config.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

/// The stored value that keeps the prompt away for good.
constexpr int kNeverAgain = -99;

}  // namespace

std::string RatePanelController::Escape(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps both table indexes within 0..15. A space (0x20) becomes "%20"
  // and a line break (0x0A) becomes "%0A"; a multi-byte character is escaped byte by byte.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string RatePanelController::MailUrl(const std::string& address) {
  // Only the subject and body are escaped; the address goes in as given.
  return "mailto:" + address + "?subject=" + Escape("Brassfang ") + "&body=" + Escape("Hello Kestrel Studio!\n");
}

void RatePanelController::OnEnable() {
  if (!dismissOnEnable) return;
  gameObject().SetActive(false);
  engine::Preferences& store = Prefs(engine());
  store.SetInt(KeyStringUtils::RATING_OPENED_COUNT, 0);
  store.Save();
}

void RatePanelController::Start() {
  engine::Preferences& store = Prefs(engine());
  int c = store.GetInt(KeyStringUtils::RATING_OPENED_COUNT, 0);
  // A negative count means the player has voted, so it is neither raised nor shown again.
  if (c < 0) return;
  store.SetInt(KeyStringUtils::RATING_OPENED_COUNT, c + 1);
  store.Save();
  bool blocked = std::any_of(otherPanels.begin(), otherPanels.end(),
                             [](const engine::Handle<engine::GameObject>& p) { return p && p->activeInHierarchy(); });
  // The test uses the count from before the increase. With ShowAfterTime at 3 and a fresh counter,
  // the first three starts read 0, 1 and 2, and the fourth reads 3 and opens. A start blocked by
  // another panel still counts, so the next one tries again.
  if (c > 0 && c >= ShowAfterTime && !blocked) Open();
}

void RatePanelController::Open() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
  if (auto* panel = ratePanel.Get()) panel->SetActive(true);
}

// Undoes Open: the image and the panel go off, while this object itself stays active.
void RatePanelController::Hide() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
  if (auto* panel = ratePanel.Get()) panel->SetActive(false);
}

bool RatePanelController::isOpening() const {
  const engine::GameObject* panel = ratePanel.Get();
  return panel && panel->activeInHierarchy();
}

void RatePanelController::OnClickStar(int starNum) {
  // With five stars, 7 becomes 5 and -1 becomes 0, so the vote never exceeds the stars shown.
  _currentStarNum = std::clamp(starNum, 0, static_cast<int>(starObjects.size()));
  for (size_t i = 0; i < starObjects.size(); ++i) {
    // Sprite 1 is for chosen stars and 0 for the rest: a vote of 3 gives sprite 1 to indexes 0, 1
    // and 2.
    size_t sprite = static_cast<int>(i) < _currentStarNum ? 1 : 0;
    if (auto* star = starObjects[i].Get(); star && sprite < starSprites.size()) star->SetSprite(starSprites[sprite]);
  }
}

void RatePanelController::OnClickVoteOK() {
  engine::Engine& e = engine();
  // Only a vote above 4 leads to the store page; 0 to 4 lead to the mail.
  std::string url = _currentStarNum > 4 ? Config::RATE_GAME_URI(e) : MailUrl(Config::SUPPORT_EMAIL(e));
  auto* device = e.Get<engine::Device>();
  if (!device) {
    engine::Log::Warn("RatePanelController: no device; \"", url, "\" not opened");
  } else if (_currentStarNum > 4 && url.empty()) {
    engine::Log::Warn("RatePanelController: no store page (shell.storePageUrl); nothing opened");
  } else {
    device->OpenUrl(url);
  }
  // Confirming without a star leaves the counter alone, so the prompt can return at a later start.
  if (_currentStarNum >= 1) {
    engine::Preferences& store = Prefs(e);
    store.SetInt(KeyStringUtils::RATING_OPENED_COUNT, kNeverAgain);
    store.Save();
  }
  Analytics::LogRate();
  Hide();
}

void RatePanelController::OnClickCancelVote() {
  Hide();
  engine::Preferences& store = Prefs(engine());
  store.SetInt(KeyStringUtils::RATING_OPENED_COUNT, 0);
  store.Save();
}

bool RatePanelController::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickStar") {
    int n = 0;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), n);
    // The whole argument must be a number: "4x" and an empty text are both refused. The event
    // still counts as handled, and the earlier choice stays.
    if (ec != std::errc() || end != argument.data() + argument.size()) {
      engine::Log::Warn("RatePanelController: OnClickStar wants a star count, not \"", argument, "\"");
      return true;
    }
    OnClickStar(n);
    return true;
  }
  if (method == "OnClickVoteOK") {
    OnClickVoteOK();
    return true;
  }
  if (method == "OnClickCancelVote") {
    OnClickCancelVote();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
