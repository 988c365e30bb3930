#pragma once
// The zone map's free-coins box: the studio's other games from the cached promotion list, each
// as an install offer with its coins. Built on the map's first frame; the panel opens from the
// map's button and closes from its own.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/shell/data_manager.h"

namespace brassfang {

class GameElement;

class FreeCoinBox : public engine::Component {
 public:
  /// Parent of the offers (its rect grows to hold them).
  engine::Handle<engine::GameObject> Content;
  /// The offer template (a `GameElement`).
  std::string gameElementTemplate = "Prefabs/Promo/GameElement";
  /// The panel that holds the list; hidden until opened.
  engine::Handle<engine::GameObject> panel;
  /// Shown instead of the list when there is no offer.
  engine::Handle<engine::GameObject> emptyText;
  /// Canvas pixels between two offers.
  float spacing = 20;

  static void DeclareFields(engine::Fields<FreeCoinBox>& f);

  /// The offers of `apps` in list order: the games this game's own entry names in "Display_App"
  /// (comma-separated ids) when it names any, else every other game; never this game itself.
  static std::vector<AppInfo> ChooseOffers(const std::vector<AppInfo>& apps, const std::string& ownPackage);

  void Open();
  void Close();
  /// The offers on show.
  const std::vector<engine::Handle<GameElement>>& offers() const { return _offers; }

  void Start() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  std::vector<engine::Handle<GameElement>> _offers;
};

}  // namespace brassfang
