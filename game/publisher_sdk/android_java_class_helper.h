#pragma once
// The SDK's way to the publisher's native Android SDK: static calls on one Java class
// (TqConstant::JniClassName). The Java side is reached through TqJavaClass, an interface of
// ours; the process installs a class loader (the real bridge on a device, the in-process
// stand-in everywhere else). Calls are made on the main thread only.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace brassfang {

/// One argument of a static Java call.
using TqJavaArg = std::variant<int, float, std::string>;

/// Raised by a class loader that cannot find the class, and by calls that fail on the Java side.
class TqJavaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A handle on a Java class: static calls by method name.
class TqJavaClass {
 public:
  virtual ~TqJavaClass() = default;
  virtual void CallStatic(const std::string& method, const std::vector<TqJavaArg>& args) = 0;
  /// A static call whose Java method returns a string.
  virtual std::string CallStaticString(const std::string& method, const std::vector<TqJavaArg>& args) = 0;
};

class AndroidJavaClassHelper {
 public:
  /// Makes the handle for a class name; throws TqJavaError when the class is not found.
  using ClassLoader = std::function<std::shared_ptr<TqJavaClass>(const std::string& className)>;

  /// Installs the loader and drops the current handle.
  static void SetClassLoader(ClassLoader loader);
  /// The handle on TqConstant::JniClassName, made on first use; nullptr when it cannot be made
  /// (logged once as "erro JNI类没有找到！ #msg=" + the message) until the loader changes.
  static TqJavaClass* javaClass();
  /// A static call; without a handle, or when the call throws, it is logged and skipped.
  static void CallStatic(const std::string& method, const std::vector<TqJavaArg>& args = {});
  /// A static call returning a string; "" without a handle or on failure (logged).
  static std::string CallStaticString(const std::string& method, const std::vector<TqJavaArg>& args = {});
  /// Forgets the loader and the handle.
  static void Reset();

 private:
  static inline ClassLoader _loader;
  static inline std::shared_ptr<TqJavaClass> _class;
  static inline bool _failed = false;
};

}  // namespace brassfang
