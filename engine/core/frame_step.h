#pragma once
// The steps of the frame that frame statistics count time under.
#include <cstddef>
#include <cstdint>

namespace engine {

/// A subsystem names its own (Subsystem::frameStep); component callbacks and routines are
/// Scripts; what no step claims (input, audio, destroys, scene loads) is Other.
enum class FrameStep : uint8_t { Physics, Scripts, Animation, Rendering, Ui, Other };
inline constexpr size_t kFrameStepCount = 6;

}  // namespace engine
