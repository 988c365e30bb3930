/*
 * Carries out the platform services for the three build targets and brings the start of each to
 * emitServerInit. Android announces readiness straight from init, while the WeChat and editor
 * tools go through Login first and announce it from the completion. Only WeChat adds device
 * members to the caller's JSON, and its answer can pass through two host callbacks, initSDK and
 * then login. Page, exit and vibration calls cross the Java bridge on Android; elsewhere they are
 * logged, and WeChat also asks its host to vibrate.
 */
#include "game/publisher_sdk/tq_platform_tool.h"

#include <exception>

#include "game/publisher_sdk/android_java_class_helper.h"
#include "game/publisher_sdk/tq_local_storage.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/publisher_sdk/tq_wechat_host.h"

namespace brassfang {

std::unique_ptr<TqTool> CreateTqTool(TqBuildTarget target) {
  switch (target) {
    case TqBuildTarget::Android: return std::make_unique<TqToolNativeAndroid>();
    case TqBuildTarget::Wechat: return std::make_unique<TqToolWechat>();
    case TqBuildTarget::Editor: break;
  }
  // Reached for Editor and for a value that matches no case, so the caller gets a tool and not a
  // null pointer.
  return std::make_unique<TqToolDebug>();
}

std::string OsVersionRelease(const std::string& systemText) {
  size_t space = systemText.find(' ');
  // Only the first space counts: "Windows 10 x64" gives "10 x64", and a text whose only space is
  // its last character gives an empty string.
  return space == std::string::npos ? systemText : systemText.substr(space + 1);
}

namespace {

/// Runs the installed analytics login, or the stand-in answer of the target.
void Login(bool fallbackSuccess, std::function<void(bool)> done) {
  if (TqUtils::loginHandler) {
    TqUtils::loginHandler(std::move(done));
  } else {
    // Without a handler, done runs before Login returns; WeChat passes false here and the editor
    // true.
    done(fallbackSuccess);
  }
}

void LogInfo(const std::string& line) { TqUtils::showLog(line); }

const char* VibrateLine(VibrateType type) { return type == VibrateType::Short ? "调用了短震动" : "调用了长震动"; }

}  // namespace

// Android -----------------------------------------------------------------------------------

void TqToolNativeAndroid::init(const nlohmann::json&) {
  try {
    TqUtils::emitServerInit();
  } catch (const std::exception& e) {
    TqUtils::showLog(std::string("erro 初始化安卓端工具类异常！ #msg=") + e.what(), TqLogType::Error);
  }
}

void TqToolNativeAndroid::jumpMoreGame() {
  LogInfo("点击了更多游戏挂件");
  AndroidJavaClassHelper::CallStatic("showNativeMoreGame");
}

void TqToolNativeAndroid::jumpPravicy() {
  LogInfo("点击了隐私协议挂件");
  AndroidJavaClassHelper::CallStatic("showPrivacyAgreement");
}

void TqToolNativeAndroid::exitGame() {
  LogInfo("调用退出游戏功能");
  AndroidJavaClassHelper::CallStatic("gameExit");
}

void TqToolNativeAndroid::vibrate(VibrateType type) {
  LogInfo(VibrateLine(type));
  AndroidJavaClassHelper::CallStatic(type == VibrateType::Short ? "vibrateShort" : "vibrateLong");
}

void TqToolNativeAndroid::getDeviceInfo(nlohmann::json&, std::function<void(bool, const std::string&)>) {
  // The native SDK does its own login.
}

void TqToolNativeAndroid::ReportLevel(const std::string& levelStatus, int level) {
  LogInfo("关卡上报：#levelStatus=" + levelStatus + " #level=" + std::to_string(level));
  // The bridge takes the level first and the status second, the reverse of this method's
  // parameters.
  AndroidJavaClassHelper::CallStatic("eventLevel", {level, levelStatus});
}

// WeChat ------------------------------------------------------------------------------------

void TqToolWechat::init(const nlohmann::json&) {
  try {
    Login(false, [](bool success) {
      if (success) {
        TqUtils::showLog("微信获取服务器配置完成！");
      } else {
        TqUtils::showLog("微信拉取服务器配置失败", TqLogType::Error);
      }
      // Stands after both branches: inside the success branch, a failed login would leave the SDK
      // never announced as ready.
      TqUtils::emitServerInit();
    });
  } catch (const std::exception& e) {
    TqUtils::showLog(std::string("微信登录异常 #msg=") + e.what(), TqLogType::Error);
  }
}

void TqToolWechat::jumpMoreGame() { LogInfo("点击了更多游戏挂件"); }
void TqToolWechat::jumpPravicy() { LogInfo("点击了隐私协议挂件"); }
void TqToolWechat::exitGame() { LogInfo("调用退出游戏功能"); }

void TqToolWechat::vibrate(VibrateType type) {
  // Without a host the call is still logged, but nothing vibrates.
  if (TqWechatHost* host = TqWechatHost::Get()) {
    if (type == VibrateType::Short) host->vibrateShort();
    else host->vibrateLong();
  }
  LogInfo(VibrateLine(type));
}

void TqToolWechat::getDeviceInfo(nlohmann::json& jsonData, std::function<void(bool, const std::string&)> callBack) {
  TqWechatHost* host = TqWechatHost::Get();
  if (!host) {
    TqUtils::showLog("微信宿主不存在，无法获取设备信息", TqLogType::Error);
    // A missing host still answers true, with no members added, so a caller that waits for this
    // answer carries on.
    if (callBack) callBack(true, "微信获取设备信息完成");
    return;
  }
  // The request document outlives this call: the host answers on a later frame.
  nlohmann::json* target = &jsonData;
  // The callback holds the tool, the host and the document as bare pointers, so all three must
  // still exist when the host answers.
  host->initSDK([this, host, target, callBack] {
    TqWechatSystemInfo info = host->getSystemInfoSync();
    systemInfo = info.ToJson();
    nlohmann::json& j = *target;
    j["device_model"] = info.model;
    j["device_manufactory"] = info.brand;
    j["screen_height"] = info.screenHeight;
    j["screen_width"] = info.screenWidth;
    j["language"] = info.language;
    j["os"] = info.platform;
    j["os_version_release"] = OsVersionRelease(info.system);
    j["benchmarkLevel"] = info.benchmarkLevel;
    TqUtils::showLog("微信SDK初始化成功！");
    // The host login runs only while no positive uid is stored: an absent uid or 0 fetches a code,
    // while 42 goes straight to the answer.
    if (TQLocalStorage::getIntItem(TqConstant::ST_KEY_UID, 0) <= 0) {
      // The code has to be in the document before callBack runs, because the caller need not keep
      // the document alive after that.
      host->login([target, callBack](const std::string& code) {
        TqUtils::showLog("微信登录成功：" + code);
        (*target)["wx_code"] = code;
        if (callBack) callBack(true, "微信获取设备信息完成");
      }, [callBack](const std::string& message) {
        // A failed host login answers true as well: the device members are already in the
        // document, and only wx_code is missing.
        if (callBack) callBack(true, "微信获取设备信息完成");
        TqUtils::showLog("微信登录失败：" + message);
      });
    } else if (callBack) {
      callBack(true, "微信获取设备信息完成");
    }
    // Prints the tool's own copy and not target, since callBack may already have run and the
    // document may be gone.
    TqUtils::showLog("打印设备信息:" + systemInfo.dump());
  });
}

// Editor ------------------------------------------------------------------------------------

void TqToolDebug::init(const nlohmann::json&) {
  // With no handler installed the login counts as successful, and emitServerInit runs before init
  // returns.
  Login(true, [](bool success) {
    if (success) {
      TqUtils::showLog("测试模式拉取配置成功");
    } else {
      TqUtils::showLog("测试模式拉取配置失败", TqLogType::Error);
    }
    TqUtils::emitServerInit();
  });
}

void TqToolDebug::jumpMoreGame() { LogInfo("点击了更多游戏挂件"); }
void TqToolDebug::jumpPravicy() { LogInfo("点击了隐私协议挂件"); }
void TqToolDebug::exitGame() { LogInfo("调用退出游戏功能"); }
void TqToolDebug::vibrate(VibrateType type) { LogInfo(VibrateLine(type)); }

void TqToolDebug::getDeviceInfo(nlohmann::json&, std::function<void(bool, const std::string&)> callBack) {
  // Answers before returning and leaves the document untouched.
  if (callBack) callBack(true, "微信获取设备信息完成");
}

void TqToolDebug::ReportLevel(const std::string& levelStatus, int level) {
  LogInfo("关卡上报：#levelStatus=" + levelStatus + " #level=" + std::to_string(level) + "，成功！");
}

}  // namespace brassfang
