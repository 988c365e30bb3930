#pragma once
// Process-wide switches of the game: adverts on or off, the user-interface language, the debug
// switches and the number of the level being played. Everything here lives for the whole process
// and survives scene loads.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace brassfang {

class MyGamemanager {
 public:
  /// Adverts and the publisher SDK are on. When false the SDK is never started and every
  /// advert routine returns at once.
  static inline bool isOpenAd = true;
  /// Debug: the level controller also takes mouse input (middle button jumps, right fires).
  static inline bool isTest_PlayMode_PC = false;
  /// Debug: the player cannot die.
  static inline bool isTest_WuDi = false;
  /// Debug: every stored preference is deleted at every start.
  static inline bool isTest_ClearGameData = false;
  /// Debug: the coin balance is set to 20 at every start.
  static inline bool isTest_Set_OwnMoney = false;
  /// User-interface language: 0 Chinese, 1 English.
  static inline int language = 0;
  /// In the editor, the target that is imitated: 0 Android, 1 WeChat, 2 PC.
  static inline int testRunPlatform = 0;
  /// Hides the publisher logo object.
  static inline bool isHideLogo = false;
  /// Blood effects are hidden (shrunk to nothing when created).
  static inline bool isChangeGreenBlood = true;
  /// Suppresses the in-level tutorial user interface.
  static inline bool isHideGameUITutorial = false;
  /// Set once the SDK object has been activated in this process.
  static inline bool hasInitAdCompent = false;
  /// Level number (1 to 5) of the level being played, for the analytics level events.
  static inline int curMapLevel = 1;

  /// Resource path of the Chinese font; labels that show Chinese text use it.
  static constexpr const char* kFontSimheiPath = "Fonts/SIMHEI";
  /// The Chinese font's resource path (loaded by the label on first use and kept).
  static const char* Font_SIMHEI() { return kFontSimheiPath; }

  // Advert entry points (through the publisher SDK's advert manager).

  /// Plays a rewarded video through the publisher SDK; calls `showVideoSuccussCallBack` only on
  /// success.
  static void ShowVideoAd(engine::Engine& engine, std::function<void()> showVideoSuccussCallBack);
  /// Shows an interstitial at location `intersititialAdPos` when the server switch `configStr`
  /// is exactly "true".
  static void ShowIntersititialAdByConfig(engine::Engine& engine, const std::string& configStr,
                                          int intersititialAdPos);
  /// Runs the one action that matches the build target (null actions are skipped).
  static void RunPlatformFun(std::function<void()> weChatFun, std::function<void()> anroidFun,
                             std::function<void()> pcFun);
  /// Un-pauses all audio (the engine's global audio pause).
  static void OpenSound(engine::Engine& engine);
  /// Pauses all audio.
  static void CloseSound(engine::Engine& engine);

  /// Puts every switch back to its process-start value (tests).
  static void ResetForTests();
};

}  // namespace brassfang
