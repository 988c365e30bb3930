/*
 * Decides whether frames go through SDL's accelerated renderer or the engine's own blits.
 * GatherGlFacts reads the environment and device nodes and may fork a child that sends its GL
 * renderer string back through a pipe. ChoosePresentation then works from those facts alone and
 * returns the choice with a reason. A probe that fails or times out without output yields an empty
 * string, which leads to software.
 */
#include "engine/render/presentation.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/text.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define BRASS_GL_PROBE 1
#endif

namespace engine {

const char* PresentationName(Presentation p) {
  switch (p) {
    case Presentation::Gl:
      return "gl";
    case Presentation::Software:
      return "software";
    case Presentation::Auto:
      break;
  }
  return "auto";
}

// Tries each name at every offset, ignoring case, so "Mesa llvmpipe" matches at offset 5. An empty
// string gives false.
bool IsSoftwareGlRenderer(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (renderer.size() < name.size()) continue;
    for (size_t i = 0; i + name.size() <= renderer.size(); ++i)
      if (EqualsIgnoreCase(renderer.substr(i, name.size()), name)) return true;
  }
  return false;
}

// The first matching rule wins, so an explicit request overrides every fact.
PresentationChoice ChoosePresentation(Presentation asked, const GlFacts& f) {
  if (asked == Presentation::Gl) return {Presentation::Gl, "asked for"};
  if (asked == Presentation::Software) return {Presentation::Software, "asked for"};
  if (f.alwaysHardware) return {Presentation::Gl, "the platform's GL"};
  if (f.invisibleVideo) return {Presentation::Software, "the video driver shows nothing"};
  if (f.softwareForced) return {Presentation::Software, "the environment forces software GL"};
  if (!f.gpuDevice) return {Presentation::Software, "no GPU device, so the only GL is a software one"};
  if (!f.probed) return {Presentation::Gl, "a GPU device"};
  // Must come before the name check: an empty string matches no software name and would pass as
  // hardware.
  if (f.glRenderer.empty()) return {Presentation::Software, "GL does not start"};
  if (IsSoftwareGlRenderer(f.glRenderer)) return {Presentation::Software, "software GL (" + f.glRenderer + ")"};
  return {Presentation::Gl, "hardware GL (" + f.glRenderer + ")"};
}

namespace {

// Unset, empty, "0" and "false" in any case count as off; other values count as on.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string_view(v) != "0" && !EqualsIgnoreCase(v, "false");
}

// Compares the whole value, not a part of it as IsSoftwareGlRenderer does.
bool EnvNames(const char* name, std::initializer_list<std::string_view> values) {
  const char* v = std::getenv(name);
  if (!v) return false;
  for (std::string_view s : values)
    if (EqualsIgnoreCase(v, s)) return true;
  return false;
}

#ifdef BRASS_GL_PROBE
// Child side: a hidden GL window, the renderer string down the pipe, and out.
[[noreturn]] void ProbeChild(int fd) {
  std::string name;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = c ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* s = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    if (s) name = reinterpret_cast<const char*>(s);
  }
  // Keeps the string below the parent's 256-byte buffer.
  if (name.size() > 200) name.resize(200);
  ssize_t written = write(fd, name.data(), name.size());
  (void)written;
  // Skips the exit handlers and static destructors inherited from the parent.
  _exit(0);
}

std::string ProbeGlRenderer() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    close(fds[0]);
    ProbeChild(fds[1]);
  }
  // While the parent held a write end, read would never report end of file after the child exits.
  close(fds[1]);
  std::string out;
  char buf[256];
  // Each pass counts as 100 ms even if poll returns sooner, so there are at most 15 passes.
  for (int waitedMs = 0; waitedMs < 1500;) {
    pollfd p{fds[0], POLLIN, 0};
    int r = poll(&p, 1, 100);
    waitedMs += 100;
    if (r < 0) break;
    if (r == 0) continue;
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the child is done
    out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // The pid cannot be reused before waitpid reaps it, so this cannot hit another process. The kill
  // also keeps waitpid from blocking on a stuck child.
  kill(pid, SIGKILL);  // gone already, or stuck
  int status = 0;
  waitpid(pid, &status, 0);
  return out;
}
#endif

}  // namespace

GlFacts GatherGlFacts(bool mayProbe) {
  GlFacts f;
#ifndef BRASS_GL_PROBE
  (void)mayProbe;
  f.alwaysHardware = true;
#else
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  f.invisibleVideo = driver && (EqualsIgnoreCase(driver, "dummy") || EqualsIgnoreCase(driver, "offscreen"));
  f.softwareForced = EnvSet("LIBGL_ALWAYS_SOFTWARE") || EnvNames("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swrast"}) ||
                     EnvNames("MESA_LOADER_DRIVER_OVERRIDE", {"swrast", "kms_swrast"});
  namespace fs = std::filesystem;
  // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator("/dev/dri", ec)) {
    std::string n = e.path().filename().string();
    if (n.rfind("renderD", 0) == 0 || n.rfind("card", 0) == 0) f.gpuDevice = true;
  }
  if (fs::exists("/dev/nvidiactl", ec) || fs::exists("/dev/nvidia0", ec)) f.gpuDevice = true;
  // Probes only when ChoosePresentation would get as far as the answer. `probed` tells an empty
  // result from a probe that was not run.
  if (mayProbe && f.gpuDevice && !f.invisibleVideo && !f.softwareForced) {
    f.probed = true;
    f.glRenderer = ProbeGlRenderer();
  }
#endif
  return f;
}

}  // namespace engine
