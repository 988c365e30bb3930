#pragma once
// The renderer's caches of art textures and text textures (internal to the renderer).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/soft_pixels.h"

struct _TTF_Font;

namespace engine {

/// What the caches keep beside each texture they make (its user data).
struct CachedTexture {
  /// A copy of the pixels cut into runs, for the engine's software blits (keepPixels).
  std::unique_ptr<SoftPixels> pixels;
  /// Every pixel is fully opaque: drawn at full alpha it needs no blending.
  bool opaque = false;
};

/// The user data of a texture made by the caches; nullptr for any other.
CachedTexture* CachedTextureOf(SDL_Texture* texture);

/// Destroys a texture made by the caches (with what they keep beside it).
void DestroyCachedTexture(SDL_Texture* texture);

/// Art files rasterised per size bucket. SVG keeps its bytes and rasterises on demand; PNG is
/// loaded once. Textures not used for `kEvictFrames` frames are released.
class ArtCache {
 public:
  explicit ArtCache(std::string dataRoot) : _root(std::move(dataRoot)) {}
  ~ArtCache();
  /// Releases every texture (the SDL renderer is going away or changes).
  void ReleaseTextures();
  void SetRenderer(SDL_Renderer* sdl);
  /// Keep a copy of each texture's pixels for the engine's software blits (CachedTexture).
  bool keepPixels = false;
  TextureRef Get(const std::string& path, int pixelWidth, int pixelHeight, bool changing, RenderStats& stats, int64_t frame);
  Vec2 NaturalSize(const std::string& path);
  void Evict(int64_t frame);
  /// The bucketed size an SVG is rasterised at for a request of `want` pixels (larger side).
  static int Bucket(int want);

  /// While set, an SVG picture not made yet is not rasterised at once: Get notes it down and
  /// answers with nothing, and MakeNoted then rasterises every noted picture together on
  /// worker threads (a frame that shows many new pictures, such as a scene's first, waits for
  /// the largest of them instead of for all of them one after the other).
  bool noteMisses = false;
  bool anyNoted() const { return !_noted.empty(); }
  /// Rasterises the noted pictures (largest first, on up to `workers` threads, this one
  /// included) and makes their textures here; returns how many were noted.
  size_t MakeNoted(RenderStats& stats, int64_t frame, unsigned workers);
  /// Starts rasterising the noted pictures on up to `workers` threads (one fewer when this
  /// thread will help) and returns at once (a scene's pictures, while its first Start and
  /// Update run). They are not noted again; MakeNoted, or any picture needed at once, finishes
  /// them and makes their textures.
  void StartNoted(unsigned workers, bool thisThreadHelps = false);
  bool anyStarted() const { return _started != nullptr; }

  static constexpr int64_t kEvictFrames = 300;
  /// Above this many pixels on the larger side art is not rasterised in buckets.
  static constexpr int kLargeArt = 512;

 private:
  struct Source {
    bool ok = false;
    bool svg = false;
    std::string bytes;
    Vec2 natural;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  struct Noted {
    std::string key;
    const Source* source = nullptr;
    int width = 0;
    int64_t pixels = 0;  ///< the expected size, to start the largest first
  };
  /// Pictures being rasterised on worker threads (StartNoted); `next` hands them out.
  struct Batch {
    std::vector<Noted> noted;
    std::vector<SDL_Surface*> surfaces;
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    void Work();
    void Join();
  };
  /// Helps with and waits for the started batch, then makes its textures.
  void FinishStarted(RenderStats& stats, int64_t frame);
  /// Waits for the started batch and drops its pictures (the renderer is going away).
  void DropStarted();
  Source& Load(const std::string& path);
  void Store(const std::string& key, SDL_Surface* surf, const std::string& path, RenderStats& stats, int64_t frame);
  /// The most recently used texture of an SVG at any size (marked used), or an empty ref.
  TextureRef Latest(const std::string& path, int64_t frame);
  std::string _root;
  SDL_Renderer* _sdl = nullptr;
  std::unordered_map<std::string, Source> _sources;
  std::unordered_map<std::string, Entry> _textures;
  std::string _key;  ///< Get's key buffer
  std::vector<Noted> _noted;
  std::unique_ptr<Batch> _started;
};

/// Fonts by file and size, and rasterised strings by text and style.
class TextCache {
 public:
  explicit TextCache(std::string dataRoot) : _root(std::move(dataRoot)) {}
  ~TextCache();
  void ReleaseTextures();
  void SetRenderer(SDL_Renderer* sdl);
  bool keepPixels = false;
  TextureRef Get(const std::string& text, const TextStyle& style, RenderStats& stats, int64_t frame);
  Vec2 Measure(const std::string& text, const TextStyle& style);
  void Evict(int64_t frame);

  static constexpr int64_t kEvictFrames = 120;
  /// Above this many bytes of text textures, strings unused for two frames go at once (a
  /// label whose text changes every frame does not pile up textures).
  static constexpr int64_t kBudgetBytes = 16 << 20;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  _TTF_Font* Font(const std::string& name, int pixelSize);
  SDL_Surface* Rasterize(const std::string& text, const TextStyle& style);
  static std::string Key(const std::string& text, const TextStyle& style);
  std::string _root;
  SDL_Renderer* _sdl = nullptr;
  bool _ttfInit = false;
  std::unordered_map<std::string, _TTF_Font*> _fonts;
  std::unordered_map<std::string, std::string> _resolved;  ///< font name -> file ("" missing)
  std::unordered_map<std::string, Entry> _textures;
  int64_t _bytes = 0;
  std::unordered_map<std::string, Vec2> _measured;
};

}  // namespace engine
