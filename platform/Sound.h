// Sounds: WAV files of the program's data folder, decoded with libsndfile and played through the
// PulseAudio server, synchronously. Both libraries are opened when they are first needed; one
// that can't be opened fails the call like a missing sound server.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace platform {

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples; // interleaved, 16-bit

    long long frames() const {
        return channels ? static_cast<long long>(samples.size()) / channels : 0;
    }
    double seconds() const { return sampleRate ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// The sound number id: "sound<id>.wav" in the data folder; VbError 326 when there is none.
QByteArray LoadWavResource(int id);
// Decodes a WAV image in memory; VbError 5 when it can't be read.
DecodedSound DecodeWav(const QByteArray& wav);
// Plays a WAV image and returns when it has been played; VbError 5 when it can't be decoded
// or played (no sound server, for one).
void PlayWav(const QByteArray& wav);

} // namespace platform
