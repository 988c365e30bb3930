#pragma once
// Components of the SDK's on-screen pieces: the more-games and privacy widgets (a press opens
// the page through the platform tool) and the editor's native advert mock-ups (their buttons
// "BtnClose", "BtnDownLoad" and "BtnHideDownLoad").
#include <string>

#include "engine/core/component.h"

namespace brassfang {

/// Binds every Button in the object's subtree to OnBtnClickListener(button object name).
class TqButtonHost : public engine::Component {
 public:
  void Awake() override;
  virtual void OnBtnClickListener(const std::string& btnName) = 0;
};

class MoreGameWidget : public TqButtonHost {
 public:
  void OnBtnClickListener(const std::string& btnName) override;
};

class PrivacyWidget : public TqButtonHost {
 public:
  void OnBtnClickListener(const std::string& btnName) override;
};

/// Shared reaction of the mock-ups: "BtnClose" removes it, the download buttons log a click.
class TqNativeMockUp : public TqButtonHost {
 public:
  void OnBtnClickListener(const std::string& btnName) override;

 protected:
  virtual void LogPress(const std::string& btnName) = 0;
  virtual const char* ClickLine() const = 0;
};

class NativeBannerAd : public TqNativeMockUp {
 protected:
  void LogPress(const std::string& btnName) override;
  const char* ClickLine() const override { return "点击了原生Banner广告"; }
};

class NativeIconAd : public TqNativeMockUp {
 protected:
  void LogPress(const std::string& btnName) override;
  const char* ClickLine() const override { return "点击了原生悬浮ICON广告"; }
};

class NativeIntersititialAd : public TqNativeMockUp {
 protected:
  void LogPress(const std::string& btnName) override;
  const char* ClickLine() const override { return "点击了原生插屏广告"; }
};

}  // namespace brassfang
