#pragma once
// The root of the publisher SDK. The component (on the persistent object "TqUtilsPar/TqUtils")
// starts the SDK when it is created: it loads and validates the configuration of the build
// target, builds the advert manager and the platform tool, and announces readiness to everything
// that waited for it. The static side gives typed read access to the active configuration, the
// SDK's console log, toasts, the more-games and privacy widgets, and the entry points the native
// Android SDK calls with one string.
//
// The SDK knows nothing of the game: the game tells it the build target (SetTarget) and listens
// for the native channel (nativeChannelChanged).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/publisher_sdk/tq_ad_types.h"
#include "game/publisher_sdk/tq_config.h"
#include "game/publisher_sdk/tq_http_request.h"
#include "game/publisher_sdk/tq_platform_tool.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace brassfang {

class TqAdManager;

enum class TqLogType { Info = 0, Warn = 1, Error = 2 };

class TqUtils : public engine::Component {
 public:
  // Templates of the widgets and native mock-ups (resource paths, set with the scene).
  std::string moreGamesWidgetPrefab = "TqConfig/MoreGamesWidget";
  std::string privacyWidgetPrefab = "TqConfig/PrivacyWidget";
  std::string nativeBannerPrefab = "TqConfig/NativeBanner";
  std::string nativeIntersitialPrefab = "TqConfig/NativeIntersitial";
  std::string nativeIconPrefab = "TqConfig/NativeIcon";
  // The native mock-ups currently shown.
  engine::Handle<engine::GameObject> nativeBannerAd;
  engine::Handle<engine::GameObject> nativeIntersitialAd;
  engine::Handle<engine::GameObject> nativeIconAd;

  static void DeclareFields(engine::Fields<TqUtils>& f);

  // Process-wide state -----------------------------------------------------------------------
  static inline TqUtils* instance = nullptr;
  /// Null until the local configuration has been validated.
  static inline TqAdManager* adManager = nullptr;
  static inline TqTool* tqTool = nullptr;
  static constexpr const char* version = "1.0.5";
  static inline nlohmann::json configJsonData;
  static inline bool show_log_to_console = false;
  /// UTC milliseconds at SDK start.
  static inline int64_t luanch_time = 0;
  static inline bool commonIsInit = false;
  static inline TqCommonConfig config;
  static inline engine::Handle<engine::GameObject> moreGamesWidget;
  static inline engine::Handle<engine::GameObject> privacyWidget;
  static inline std::vector<std::function<void()>> serverInitEvents;
  /// The last toast text (also on screen for 3 s).
  static inline std::string lastToast;

  /// The build target and whether this is a debug build (every log line is written). The game
  /// calls this before the SDK starts.
  static void SetTarget(TqBuildTarget target, bool debugBuild);
  static TqBuildTarget target() { return _target; }
  /// When set, asked for the target and the debug flag when the SDK starts (the game installs
  /// one that reads its own platform switches, so the order of start-up steps does not matter).
  static inline std::function<std::pair<TqBuildTarget, bool>()> platformProvider;
  static bool isDebugBuild() { return _debugBuild; }
  /// Told the native channel of the Android configuration.
  static inline std::function<void(const std::string&)> nativeChannelChanged;
  /// The analytics login of the WeChat and editor tools (see TqLoginHandler); the SDK start
  /// installs TqGameAnalytics::login when nothing else was installed.
  static inline TqLoginHandler loginHandler;

  /// The engine of the running SDK (nullptr before start).
  static engine::Engine* sdkEngine();

  static void registerServerInitEvent(std::function<void()> action);
  static bool checkCommonIsInit();
  static std::string getConfigStrValue(const std::string& key, const std::string& defaultValue = "");
  /// A present value that does not parse gives the default with an error line.
  static int getConfigIntValue(const std::string& key, int defaultValue = -1);
  static float getConfigFloatValue(const std::string& key, float defaultValue = -1);
  static bool getConfigBooleanValue(const std::string& key, bool defaultValue = false);
  /// The value, or null when absent.
  static nlohmann::json getConfigJsonArryValue(const std::string& key);
  static bool checkConfigHashKey(const std::string& key);
  static void showLog(const std::string& message, TqLogType logType = TqLogType::Info);
  /// A toast: a black bar with the text under "Canvas", removed after 3 s.
  static void showMsg(const std::string& msg);
  static void showMoreGamesWidget(const TqAdParame* adParame);
  static void hideMoreGamesWidget();
  static void showPrivacyWidget(const TqAdParame* adParame);
  static void hidePrivacyWidget();
  /// Places `node` in its parent (the object named "Canvas" when the request has none) by the
  /// request's margins and scale.
  static void setNodeTransform(engine::GameObject& node, const TqAdParame& adParame);
  static void vibrate(VibrateType vibrateType = VibrateType::Short);
  static void exitGame();
  static void sendGetRequest(const std::string& url, HttpRequestCallBack callBack);
  static void sendPostRequest(const std::string& url, const TqHttpForm& form, HttpRequestCallBack callBack);
  /// UTC milliseconds since 1970 (the engine's clock).
  static int64_t ConvertDateTimeToLong();
  /// A new random UUID: 32 lower-case hexadecimal digits.
  static std::string agenerteUUID();

  // WeChat host hooks (empty in this system).
  static void showKyxBannerAd(int location) { (void)location; }
  static void hideKyxBannerAd() {}
  static void showKyxIntersititialAd(int location) { (void)location; }
  static void showKyxCustomAd(const std::string& param) { (void)param; }
  static void hideKyxCustomAd(int location) { (void)location; }

  // Component -------------------------------------------------------------------------------
  void Awake() override;
  /// The stored advert-event queue is brought up to date when the application pauses or quits.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  ~TqUtils() override;

  engine::GameObject* createNativeBanner();
  engine::GameObject* createNativeIntersitial();
  engine::GameObject* createNativeIcon(const TqAdParame& adParame);
  void destroyBanner();
  void destroyNativeIcon();
  /// Entry points for the native Android SDK.
  void rewardVideoAdCallBack(const std::string& result);
  void KyxEventAd(const std::string& _jsonData) { (void)_jsonData; }
  void KyxEventAdWithObj(const std::string& _jsonData) { (void)_jsonData; }
  /// The SDK is ready: runs the waiting callbacks in order (called by the platform tool).
  static void emitServerInit();

  /// The layout size of a user-interface object (its canvas or rectangle), zero without one.
  static engine::Vec2 nodeSize(engine::GameObject& node);
  /// Moves a user-interface object so its pivot sits `canvasY` canvas pixels above the bottom,
  /// keeping its horizontal position.
  static void setNodeScreenY(engine::GameObject& node, float canvasY);
  /// Pure placement: the local position of a w x h node scaled by s in a W x H parent.
  static engine::Vec2 NodePosition(engine::Vec2 parentSize, engine::Vec2 nodeSize, const TqAdParame& adParame);
  /// The scale of the native mock-ups on a screen of that size.
  static float NativeScale(int screenWidth, int screenHeight);

  /// Ends the SDK of this process (the engine goes away; tests).
  static void ResetForTests();

 private:
  void StartSdk();
  static void StopSdk();
  std::optional<nlohmann::json> LoadConfig();
  engine::GameObject* ReplaceFromTemplate(engine::Handle<engine::GameObject>& current, const std::string& prefab);

  static inline TqBuildTarget _target = TqBuildTarget::Editor;
  static inline bool _debugBuild = true;
};

}  // namespace brassfang
