#pragma once
// Icons of the cross-promotion slots and the install offers, kept in a file cache in the user
// data folder so each is fetched once. A cache file is named from the icon's address; the
// cache has no expiry. Only PNG and JPEG pictures of a sane size are shown or kept.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine {
class Engine;
}

namespace brassfang {

/// Icons larger than this (file bytes, or pixels on either side) are refused.
inline constexpr size_t kMaxIconBytes = 1u << 20;
inline constexpr int kMaxIconSide = 1024;

/// The cache file name of the icon at `url`: the Base64 text of the address's UTF-8 bytes in the
/// file-name alphabet ("-" and "_" in place of "+" and "/", no "=" padding), so it never holds a
/// folder separator or a dot. A name that would pass 160 characters keeps its first 120 and
/// ends in "-" and the SHA-1 of the whole address (hex), which keeps it unique and short enough
/// for any file system.
std::string IconCacheFileName(const std::string& url);
/// The cache file of `url` inside the user data folder; empty without a Device.
std::string IconCachePath(engine::Engine& engine, const std::string& url);
/// True when `bytes` are a PNG or JPEG picture that decodes, at most kMaxIconBytes long and
/// kMaxIconSide pixels on each side.
bool IsIconPicture(const std::string& bytes);

/// Shows the icon of `url` on `image`: from the cache file when there is one, else from the web,
/// writing the downloaded bytes to the cache. A cache file that is not a picture is deleted. On
/// success the image shows the picture in white and `done(true)` runs; on any failure (no
/// address, a failed download, not a picture) `done(false)` runs and the image is left as it was.
/// `done` may run in this call (cache) or on a later frame (web); the image may be gone by then.
void LoadIcon(engine::Engine& engine, engine::Handle<engine::Image> image, const std::string& url,
              std::function<void(bool)> done);

}  // namespace brassfang
