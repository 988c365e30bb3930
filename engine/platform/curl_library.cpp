#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include <future>
#include <memory>
#include <mutex>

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
std::shared_future<Loaded> loading;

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
  return lib.release();
}

void StartLoadingCurl() {
  std::call_once(startOnce, [] { loading = std::async(std::launch::async, LoadAndInitialise).share(); });
}

void WaitForCurlLoading() {
  if (loading.valid()) loading.wait();
}

const CurlLibrary* Curl(std::string* error) {
  StartLoadingCurl();
  const Loaded& loaded = loading.get();
  if (!loaded.library) {
    static std::once_flag logged;
    std::call_once(logged, [&] { Log::Error("HTTP is not available: ", loaded.error); });
    if (error) *error = loaded.error;
  }
  return loaded.library;
}

}  // namespace engine
