#pragma once
// How a window's frames reach the screen. With a hardware GL or GLES driver SDL's accelerated
// renderer draws them. Where the only GL is a software rasteriser, or there is none, the engine
// draws into the window's own surface with its software blits and no GL is loaded at all: a
// software GL driver fills every pixel of every pass itself, costs far more time per frame than
// the engine's blits, and its start-up alone holds more memory than the rest of the game.
#include <string>
#include <string_view>

namespace engine {

enum class Presentation {
  Auto,      ///< decided by what the machine has
  Gl,        ///< SDL's accelerated renderer
  Software,  ///< the engine's blits into the window surface
};

/// "gl" or "software" (the names of --renderer); "auto" for Auto.
const char* PresentationName(Presentation p);

/// What is known of the machine's GL before any is loaded.
struct GlFacts {
  /// The platform is a phone or a desktop whose GL is always the system's own (not Linux).
  bool alwaysHardware = false;
  /// The video driver shows nothing (dummy, offscreen): there is no GL to speak of.
  bool invisibleVideo = false;
  /// The environment forces Mesa's software rasterisers (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER).
  bool softwareForced = false;
  /// A GPU device node exists (/dev/dri, the NVIDIA driver's).
  bool gpuDevice = false;
  /// Whether the probe below ran, and the GL renderer string it read ("" when GL did not start).
  bool probed = false;
  std::string glRenderer;
};

/// True for the names of Mesa's software rasterisers in a GL renderer string (llvmpipe,
/// softpipe, swrast, "Software Rasterizer").
bool IsSoftwareGlRenderer(std::string_view renderer);

struct PresentationChoice {
  Presentation presentation = Presentation::Software;
  std::string reason;  ///< why, for the log line
};

/// The choice for `asked` on a machine with `facts` (Auto decides; Gl and Software are kept).
PresentationChoice ChoosePresentation(Presentation asked, const GlFacts& facts);

/// Gathers the facts of this machine. The GL renderer is probed only where a GPU device exists
/// and nothing else decided, in a child process that shares nothing with this one (the GL
/// libraries are never loaded here); `mayProbe` false (the video subsystem is already running)
/// leaves it out. The probe gives up after about a second and a half.
GlFacts GatherGlFacts(bool mayProbe);

}  // namespace engine
