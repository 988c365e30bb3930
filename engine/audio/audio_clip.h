#pragma once
// A loaded sound (WAV or OGG under data/audio). With a device the samples live in an SDL_mixer
// chunk; without one only the length is known, which is enough for playback bookkeeping.
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The name it was loaded by ("BulletM", "Music/Level").
  const std::string& name() const { return _name; }
  float length() const { return _length; }
  Mix_Chunk* chunk() const { return _chunk; }

 private:
  std::string _name;
  float _length;
  Mix_Chunk* _chunk;
};

}  // namespace engine
