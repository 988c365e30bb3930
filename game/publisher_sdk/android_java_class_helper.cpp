/*
 * Routes static calls to one Java class through a handle made on first use. Both call methods get
 * the handle from javaClass(), which asks the installed loader and remembers success or failure.
 * Exceptions derived from std::exception are logged here and do not reach the caller.
 */
#include "game/publisher_sdk/android_java_class_helper.h"

#include "game/publisher_sdk/tq_config.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

// Clearing _failed as well as the handle lets the next call try the new loader.
void AndroidJavaClassHelper::SetClassLoader(ClassLoader loader) {
  _loader = std::move(loader);
  _class.reset();
  _failed = false;
}

void AndroidJavaClassHelper::Reset() { SetClassLoader(nullptr); }

TqJavaClass* AndroidJavaClassHelper::javaClass() {
  if (_class) return _class.get();
  if (_failed) return nullptr;
  try {
    // Thrown inside the try so that a missing loader, an empty handle and a loader's own exception
    // all end in the same log line and set _failed.
    if (!_loader) throw TqJavaError("no Java bridge in this process");
    _class = _loader(TqConstant::JniClassName);
    if (!_class) throw TqJavaError(std::string("class ") + TqConstant::JniClassName + " not found");
  } catch (const std::exception& e) {
    _failed = true;
    TqUtils::showLog(std::string("erro JNI类没有找到！ #msg=") + e.what(), TqLogType::Error);
    return nullptr;
  }
  return _class.get();
}

void AndroidJavaClassHelper::CallStatic(const std::string& method, const std::vector<TqJavaArg>& args) {
  TqJavaClass* c = javaClass();
  if (!c) return;
  try {
    c->CallStatic(method, args);
  } catch (const std::exception& e) {
    TqUtils::showLog("erro 调用原生方法失败 #method=" + method + " #msg=" + e.what(), TqLogType::Error);
  }
}

std::string AndroidJavaClassHelper::CallStaticString(const std::string& method, const std::vector<TqJavaArg>& args) {
  TqJavaClass* c = javaClass();
  if (!c) return {};
  try {
    return c->CallStaticString(method, args);
  } catch (const std::exception& e) {
    TqUtils::showLog("erro 调用原生方法失败 #method=" + method + " #msg=" + e.what(), TqLogType::Error);
    return {};
  }
}

}  // namespace brassfang
