/*
 * Converts between float samples and 16-bit WAV bytes. Numbers are assembled byte by byte, lowest
 * first, so the result does not depend on the host's byte order. Writing scales by 32767 and
 * reading divides by 32768, so a full-scale 1.0 comes back as about 0.99997.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sfxgen {
namespace {
void Put32(std::ofstream& o, uint32_t v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  o.write(reinterpret_cast<const char*>(b), 4);
}
void Put16(std::ofstream& o, uint16_t v) {
  unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  o.write(reinterpret_cast<const char*>(b), 2);
}
// The top byte is widened to unsigned first, because shifting it as a promoted int could reach the
// sign bit.
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream o(path, std::ios::binary | std::ios::trunc);
  if (!o) return false;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 100 samples make 200
  // data bytes and a size of 236.
  Put32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, 1);  // mono
  Put32(o, static_cast<uint32_t>(rate));
  Put32(o, static_cast<uint32_t>(rate) * 2);
  Put16(o, 2);
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, dataBytes);
  for (float x : samples) {
    // Clamping comes before the conversion so that loud samples flatten instead of wrapping round;
    // -1 becomes -32767.
    long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
    Put16(o, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  // Stream errors stick, so one test here covers the earlier writes.
  return static_cast<bool>(o);
}

bool ReadWav(const std::string& path, std::vector<float>& samples, int& rate, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) { error = "cannot open"; return false; }
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  int channels = 0, bits = 0;
  rate = 0;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    uint32_t size = Get32(&b[pos + 4]);
    size_t body = pos + 8;
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && body + 16 <= b.size()) {
      channels = Get16(&b[body + 2]);
      rate = static_cast<int>(Get32(&b[body + 4]));
      bits = Get16(&b[body + 14]);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // The format chunk has to precede the data; otherwise bits is still 0 and the file is
      // refused. On failure samples keeps its old contents.
      if (bits != 16 || channels < 1) { error = "only 16-bit PCM is read"; return false; }
      // A data size beyond the end of the file is cut to the bytes present, and an incomplete last
      // frame is dropped: 10 stereo bytes give 2 frames.
      size_t end = std::min(b.size(), body + size);
      size_t frames = (end - body) / (2 * static_cast<size_t>(channels));
      samples.assign(frames, 0.0f);
      for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<float>(static_cast<int16_t>(Get16(&b[body + (f * channels + c) * 2]))) / 32768.0f;
        samples[f] = sum / static_cast<float>(channels);
      }
      return true;
    }
    // Chunks are padded to even length, and the size excludes the pad byte: a 5-byte body is
    // skipped as 6.
    pos = body + size + (size & 1);
  }
  error = "no data chunk";
  return false;
}

}  // namespace sfxgen
