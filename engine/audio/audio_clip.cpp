#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : _name(std::move(name)), _length(lengthSeconds), _chunk(chunk) {}

AudioClip::AudioClip(std::string name, float lengthSeconds, std::future<DecodedClip> decoding, std::string file)
    : _name(std::move(name)),
      _length(lengthSeconds),
      _chunk(nullptr),
      _decoding(std::move(decoding)),
      _file(std::move(file)) {}

AudioClip::~AudioClip() {
  if (Mix_Chunk* c = chunk()) Mix_FreeChunk(c);  // a decode still running is waited for
}

Mix_Chunk* AudioClip::chunk() const {
  if (_decoding.valid()) {
    DecodedClip decoded = _decoding.get();
    _chunk = decoded.chunk;
    if (!_chunk) Log::Error("Audio: ", _file, ": ", decoded.error);
  }
  return _chunk;
}

namespace {

// vorbisfile reads the file from memory through these.
struct MemoryReader {
  const std::string* bytes;
  size_t pos = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (r->bytes->size() - r->pos) / size);
  std::memcpy(out, r->bytes->data() + r->pos, n * size);
  r->pos += n * size;
  return n;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(r->bytes->size())
                                          : 0;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
  r->pos = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// A chunk's byte count is a Uint32, and the conversion may grow the samples several times.
constexpr size_t kMaxDecodedBytes = size_t{256} << 20;

}  // namespace

DecodedClip DecodeOggVorbis(const std::string& file, const DeviceFormat& device) {
  DecodedClip out;
  MemoryReader reader{&file};
  ov_callbacks io{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, io) != 0) {
    out.error = "not an Ogg Vorbis stream";
    return out;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  int channels = info ? info->channels : 0;
  long rate = info ? info->rate : 0;
  if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) {
    ov_clear(&vf);
    out.error = "unsupported Ogg Vorbis stream (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
    return out;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate), device.format,
                        static_cast<Uint8>(device.channels), device.frequency) < 0) {
    ov_clear(&vf);
    out.error = std::string("cannot convert to the device's format: ") + SDL_GetError();
    return out;
  }
  // The samples are decoded straight into the block the chunk keeps (with the room the
  // conversion needs), so the clip is never held twice.
  const size_t frameBytes = static_cast<size_t>(channels) * 2;
  const size_t grow = static_cast<size_t>(std::max(1, cvt.len_mult));
  size_t capacity = 0;
  if (ogg_int64_t frames = ov_pcm_total(&vf, -1); frames > 0)
    capacity = std::min(static_cast<size_t>(frames) * frameBytes, kMaxDecodedBytes);
  size_t used = 0;
  Uint8* samples = capacity ? static_cast<Uint8*>(SDL_malloc(capacity * grow)) : nullptr;
  if (capacity && !samples) out.error = "out of memory";
  int section = 0;
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  char spill[4096];  // read into when the block is full: most files end exactly there
  while (out.error.empty()) {
    const bool room = used < capacity;
    char* into = room ? reinterpret_cast<char*>(samples + used) : spill;
    int want = room ? static_cast<int>(std::min<size_t>(16384, capacity - used)) : static_cast<int>(sizeof spill);
    long n = ov_read(&vf, into, want, bigEndian, 2, 1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the data: decoding carries on after it
    if (n < 0) {
      out.error = "damaged Ogg Vorbis data";
      break;
    }
    const vorbis_info* now = ov_info(&vf, section);
    if (!now || now->channels != channels || now->rate != rate) {
      out.error = "its streams change channels or rate midway";
      break;
    }
    if (!room) {
      size_t bigger = std::max<size_t>({capacity + capacity / 2, used + static_cast<size_t>(n), 65536});
      if (bigger > kMaxDecodedBytes) {
        out.error = "longer than a clip can hold";
        break;
      }
      auto* grown = static_cast<Uint8*>(SDL_realloc(samples, bigger * grow));
      if (!grown) {
        out.error = "out of memory";
        break;
      }
      samples = grown;
      capacity = bigger;
      std::memcpy(samples + used, spill, static_cast<size_t>(n));
    }
    used += static_cast<size_t>(n);
  }
  ov_clear(&vf);
  auto* chunk = out.error.empty() ? static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk))) : nullptr;
  if (!chunk) {
    SDL_free(samples);
    if (out.error.empty()) out.error = "out of memory";
    return out;
  }
  Uint32 length = static_cast<Uint32>(used);
  if (cvt.needed) {
    cvt.buf = samples;
    cvt.len = static_cast<int>(used);
    if (SDL_ConvertAudio(&cvt) < 0) {
      SDL_free(samples);
      SDL_free(chunk);
      out.error = std::string("cannot convert to the device's format: ") + SDL_GetError();
      return out;
    }
    length = static_cast<Uint32>(cvt.len_cvt);
  }
  // The same layout SDL_mixer's loaders make: Mix_FreeChunk releases both blocks.
  chunk->allocated = 1;
  chunk->abuf = samples;
  chunk->alen = length;
  chunk->volume = MIX_MAX_VOLUME;
  out.chunk = chunk;
  return out;
}

bool AudioClip::ready() const {
  return !_decoding.valid() || _decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
