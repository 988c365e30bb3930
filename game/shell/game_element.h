#pragma once
// An install offer: another game of the studio with its icon, title, description and the coins
// it pays, and a button that opens its page. The free-coins box fills one per offer; granting
// the coins is the box's business.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace brassfang {

class GameElement : public engine::Component {
 public:
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Label> Description;
  engine::Handle<engine::Label> Price;
  engine::Handle<engine::Label> ButtonText;
  std::string URL;
  std::string PackageName;
  int gold = 0;

  static void DeclareFields(engine::Fields<GameElement>& f) {
    f.Add("Icon", &GameElement::Icon)
        .Add("Title", &GameElement::Title)
        .Add("Description", &GameElement::Description)
        .Add("Price", &GameElement::Price)
        .Add("ButtonText", &GameElement::ButtonText)
        .Add("URL", &GameElement::URL)
        .Add("PackageName", &GameElement::PackageName)
        .Add("gold", &GameElement::gold);
  }

  /// Shows the offer: title, description, "+" and the price (also kept as `gold`), remembers the
  /// page and package, updates the button and loads the icon (the element hides when the icon
  /// cannot be shown).
  void SetInfo(const std::string& Title, const std::string& Descrtiption, const std::string& iconURL, int Price,
               const std::string& url, const std::string& PackageName);
  /// The button's text by the package's install state: "Removed" for Removed, "Install" for a
  /// state outside 0..2; NotInstall and Installing keep the designed text.
  void UpdateButton();
  /// Nothing while the package is Installing or Removed; otherwise opens the page (http and
  /// https addresses only) and marks the package Installing.
  void OnOpenButtonClick();

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

/// Fills `offer` from the first game of the cached list that is not this one, the way the
/// free-coins box fills its offers (the "PromoSheet" scene, where the screens are looked at).
class OfferPreview : public engine::Component {
 public:
  engine::Handle<GameElement> offer;
  static void DeclareFields(engine::Fields<OfferPreview>& f) { f.Add("offer", &OfferPreview::offer); }
  void Start() override;
};

}  // namespace brassfang
