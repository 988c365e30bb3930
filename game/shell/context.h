#pragma once
// Global selections that travel between scenes: the chosen character and its level parameters,
// the scene to return to from the shop, the shop tab to open. Process-wide; the selected list
// index itself is stored ("CURRENT_PAGE").
#include <string>

#include "game/shell/character_database.h"

namespace engine {
class Animator;
class Engine;
}  // namespace engine

namespace brassfang {

class ConfirmBox;
class WaitingBox;

class Context {
 public:
  /// Identifier of the selected character; chooses the level's player body ("Players/" + Id).
  static inline std::string Id;
  /// Skin name of the selected character in the soldier's skeleton.
  static inline std::string skinState;
  /// Shield bonus of the selected character.
  static inline int shieldAmount = 0;
  /// Bullet type of the selected character (copied with the selection; no level reads it).
  static inline BulletType bulletType = BulletType::Basic;
  /// Scene from which the shop was opened; the shop's Back returns there.
  static inline std::string currentScene;
  /// Init has run in this process.
  static inline bool IsInit = false;
  /// Video continues are allowed on the defeat screen (a remote switch, MoreGameContext).
  static inline bool video = true;
  /// The studio's social invitation is allowed (a remote switch, MoreGameContext).
  static inline bool facebook = true;
  /// True while a popup box is on screen (kept by the popup boxes).
  static inline bool isShowingPopUp = false;
  /// Shop tab to open when the shop starts.
  static inline int TabInShop = 1;

  /// List index of the selected character: preference "CURRENT_PAGE" (default 0).
  static int currentPage(engine::Engine& engine);
  static void SetCurrentPage(engine::Engine& engine, int page);

  /// Once per process: records the first-play version for the store analytics (the
  /// application's version code) and sets IsInit.
  static void Init(engine::Engine& engine);

  /// Copies record `skin` into the selection (Id, skinState, shieldAmount, bulletType).
  static void Select(const SkinData& skin);

  /// Length in seconds of the clip named `animname` in the controller of `anim`; 0 when there is
  /// no animator, no controller or no such clip. When several clips share the name, the last
  /// one counts.
  static float GetAnimationTime(const engine::Animator* anim, const std::string& animname);

  /// The message box of the running scene, ready for a message (ConfirmBox::Setup).
  static ConfirmBox* Confirm(engine::Engine& engine);
  /// The waiting box of the running scene (WaitingBox::Setup).
  static WaitingBox* Waiting(engine::Engine& engine);

  /// Back to the process-start values (tests).
  static void ResetForTests();
};

}  // namespace brassfang
