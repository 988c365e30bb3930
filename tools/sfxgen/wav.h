#pragma once
// 16-bit PCM WAV files: writing mono sounds and reading any 16-bit file back for level checks.
#include <string>
#include <vector>

namespace sfxgen {

/// Writes mono 16-bit PCM (samples in -1..1, rounded, clamped). False on I/O errors.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);
/// Reads a 16-bit PCM WAV (channels are averaged). False when it is not one.
bool ReadWav(const std::string& path, std::vector<float>& samples, int& rate, std::string& error);

}  // namespace sfxgen
