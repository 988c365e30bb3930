#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

template <class F>
bool Find(void* handle, const char* name, F& out, std::string* error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (out) return true;
  if (error) *error = std::string("no ") + name + " in the library";
  return false;
}

struct Loaded {
  const CurlLibrary* library = nullptr;
  std::string error;
};

std::once_flag startOnce;
// Never destroyed: the library and its entry points outlive every static that might use them at
// exit, and what was opened stays reachable (it is not a leak, it is open for the process's life).
std::shared_future<Loaded>* loading = nullptr;
std::vector<std::unique_ptr<CurlLibrary>>& Opened() {
  static auto* opened = new std::vector<std::unique_ptr<CurlLibrary>>;
  return *opened;
}
std::mutex openedMutex;

Loaded LoadAndInitialise() {
  Loaded out;
  out.library = OpenCurlLibrary("libcurl.so.4", &out.error);
  if (out.library && out.library->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    out.library = nullptr;
    out.error = "libcurl could not be initialised";
  }
  return out;
}

}  // namespace

const CurlLibrary* OpenCurlLibrary(const char* file, std::string* error) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) {
      const char* why = dlerror();
      *error = std::string(file) + " could not be opened" + (why ? std::string(" (") + why + ")" : "");
    }
    return nullptr;
  }
  auto lib = std::make_unique<CurlLibrary>();
  bool ok = Find(handle, "curl_global_init", lib->global_init, error) &&
            Find(handle, "curl_easy_init", lib->easy_init, error) &&
            Find(handle, "curl_easy_cleanup", lib->easy_cleanup, error) &&
            Find(handle, "curl_easy_setopt", lib->easy_setopt, error) &&
            Find(handle, "curl_easy_getinfo", lib->easy_getinfo, error) &&
            Find(handle, "curl_easy_strerror", lib->easy_strerror, error) &&
            Find(handle, "curl_easy_escape", lib->easy_escape, error) && Find(handle, "curl_free", lib->free, error) &&
            Find(handle, "curl_multi_init", lib->multi_init, error) &&
            Find(handle, "curl_multi_cleanup", lib->multi_cleanup, error) &&
            Find(handle, "curl_multi_add_handle", lib->multi_add_handle, error) &&
            Find(handle, "curl_multi_remove_handle", lib->multi_remove_handle, error) &&
            Find(handle, "curl_multi_perform", lib->multi_perform, error) &&
            Find(handle, "curl_multi_info_read", lib->multi_info_read, error) &&
            Find(handle, "curl_multi_poll", lib->multi_poll, error) &&
            Find(handle, "curl_multi_strerror", lib->multi_strerror, error);
  if (!ok) {
    dlclose(handle);
    return nullptr;
  }
  // The library stays open for the life of the process, and so do its entry points.
  std::lock_guard lock(openedMutex);
  Opened().push_back(std::move(lib));
  return Opened().back().get();
}

void StartLoadingCurl() {
  std::call_once(startOnce, [] {
    loading = new std::shared_future<Loaded>(std::async(std::launch::async, LoadAndInitialise).share());
    // Every way out of the process, not only the client's end (an exit on a bad option or an
    // unknown scene), waits for the load, so the loading thread never runs into the teardown.
    std::atexit(WaitForCurlLoading);
  });
}

void WaitForCurlLoading() {
  if (loading) loading->wait();
}

const CurlLibrary* Curl(std::string* error) {
  StartLoadingCurl();
  const Loaded& loaded = loading->get();
  if (!loaded.library) {
    static std::once_flag logged;
    std::call_once(logged, [&] { Log::Error("HTTP is not available: ", loaded.error); });
    if (error) *error = loaded.error;
  }
  return loaded.library;
}

}  // namespace engine
