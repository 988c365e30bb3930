#pragma once
// The on-screen control layout: the level's layout panel, where the player drags the joystick
// and the grenade, fire and jump buttons to new places and sizes them with a slider. The
// layout is stored ("CONFIG_CONTROLLER_SIZE", "CONFIG_CONTROLLER_POS"), a default layout is
// computed from the screen at every level start ("CONFIG_CONTROLLER_DEFAULT_POS_NEW"), and the
// default comes back when a stored control lies off screen or once after a version change.
//
// Positions are screen positions in canvas pixels (origin bottom left, y up); the screen is the
// canvas (the reference resolution the interface is laid out in). Control index 0 joystick,
// 1 grenade, 2 fire, 3 jump, in every list and stored string.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace brassfang {

class ConfigController : public engine::Component {
 public:
  /// The draggable handles on the panel.
  engine::Handle<engine::GameObject> joystickObj;
  engine::Handle<engine::GameObject> grenadeObj;
  engine::Handle<engine::GameObject> fireObj;
  engine::Handle<engine::GameObject> jumpObj;
  /// Size sliders, joystick, grenade, fire, jump; each object's name holds its control's word.
  std::vector<engine::Handle<engine::Slider>> sliders;
  /// The real in-level controls, in control order.
  std::vector<engine::Handle<engine::RectTransform>> realControl;
  engine::Handle<engine::GameObject> pausePanel;
  /// A control's scale is its size + 0.7 (0.3: scale 1).
  float joyStickSize = 0.3f;
  float grenadeSize = 0.3f;
  float fireSize = 0.3f;
  float jumpSize = 0.3f;
  int _selectedControl = 0;
  bool _isSelected = false;
  /// The key that marks the version check as done.
  std::string ReConfig = "reconfig";
  /// Played when a handle is picked up.
  std::string selectSound = "Click";

  static void DeclareFields(engine::Fields<ConfigController>& f);

  static constexpr float kDefaultSize = 0.3f;
  static constexpr float kScaleBase = 0.7f;
  /// A slider at 1 is this size.
  static constexpr float kMaxSize = 0.6f;

  /// A handle is pressed: it follows the pointer and only its size slider stays shown.
  void OnSelectedControl(int _controlNum);
  void DeselectedControl();
  /// Size `_controlNum` (any number but 0, 1, 2 means jump) = its slider's value × 0.6.
  void OnChangeControlSize(int _controlNum);
  /// The real controls take the handles' places and scales; sizes and places are stored.
  void Done();
  /// Sizes back to 0.3, the controls to the stored default layout, then Done().
  void ResetDefault();
  /// Shows (or hides) the real controls and the pause panel.
  void EnabledSetting(bool _isActive);
  /// Done(), then the real controls and the pause panel come back and the panel closes (the
  /// panel's Done button).
  void OnClickDone();

  /// Once per install ("reconfig"): the layout is reset when the player's first-play version
  /// ("NEW_USER") is below the last number of the application's version.
  void CheckReConfig();
  /// Places the real controls and handles at the default layout for this screen and stores it.
  void CalculateAndSaveDefaultConfig();
  /// Places real control i and handle i at group i of a layout string; a string that is not a
  /// layout (fewer than four groups, a group without two numbers) is logged and changes nothing.
  void SetPosition(const std::string& _strData);

  /// "x|y|-10/x|y|-10/x|y|-10/x|y|-10", numbers in plain decimal form.
  static std::string LayoutString(const std::array<engine::Vec2, 4>& positions);
  /// The four positions of a layout string; nullopt when it is not one (finite numbers only).
  static std::optional<std::array<engine::Vec2, 4>> ParseLayout(const std::string& text);
  /// The four sizes of "a/b/c/d"; a missing or unreadable part is 0.3, and sizes are kept within
  /// 0..0.6 (what the sliders can set).
  static std::array<float, 4> ParseSizes(const std::string& text);
  /// The last "."-separated part of `version` as a number; 0 when it is not one.
  static int VersionLastNumber(const std::string& version);

  float size(int control) const;
  void SetSize(int control, float value);
  engine::GameObject* handle(int control) const;
  /// The screen (canvas) size, in canvas pixels.
  engine::Vec2 screenSize() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  void ShowOnlySlider(int control);
  void ApplyHandleScales();
  std::array<engine::Vec2, 4> HandlePositions() const;
  void SaveLayout();
};

/// The screen position (canvas pixels) of a widget's pivot, after a layout pass.
engine::Vec2 ScreenPosition(engine::RectTransform& rect);
/// Moves a widget so that its pivot lies at `screenPosition`.
void SetScreenPosition(engine::RectTransform& rect, engine::Vec2 screenPosition);

}  // namespace brassfang
