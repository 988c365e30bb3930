#pragma once
// A loaded sound (WAV or OGG under data/audio). With a device the samples live in an SDL_mixer
// chunk; without one only the length is known, which is enough for playback bookkeeping. A
// compressed clip (music) is decoded on a thread of its own, so loading a scene does not wait
// for it; a source that plays it before the samples are there starts when they are.
#include <cstdint>
#include <future>
#include <string>

struct Mix_Chunk;

namespace engine {

/// What a decode on another thread gives back: the samples, or why there are none.
struct DecodedClip {
  Mix_Chunk* chunk = nullptr;
  std::string error;
};

/// The sample format of the open device (as Mix_QuerySpec tells it).
struct DeviceFormat {
  int frequency = 0;
  uint16_t format = 0;  ///< an SDL AUDIO_* value
  int channels = 0;
};

/// Decodes a whole Ogg Vorbis file into a chunk in the device's format. Safe on any thread: it
/// calls no SDL_mixer function, so it never holds the audio device's lock (SDL_mixer's own
/// loader holds it for the whole decode, and every sound started meanwhile waits).
DecodedClip DecodeOggVorbis(const std::string& file, const DeviceFormat& device);

class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk);
  /// A clip whose samples are still being decoded from `file` (a failure is logged, naming it,
  /// when it is collected).
  AudioClip(std::string name, float lengthSeconds, std::future<DecodedClip> decoding, std::string file);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The name it was loaded by ("BulletM", "Music/Level").
  const std::string& name() const { return _name; }
  float length() const { return _length; }
  /// The samples; waits for a decode still running. nullptr without a device or when the
  /// file could not be decoded.
  Mix_Chunk* chunk() const;
  /// False while the samples are being decoded (chunk() would wait).
  bool ready() const;

 private:
  std::string _name;
  float _length;
  mutable Mix_Chunk* _chunk;
  mutable std::future<DecodedClip> _decoding;
  std::string _file;
};

}  // namespace engine
