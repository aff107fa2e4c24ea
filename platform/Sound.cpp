#include "Sound.h"

#include "Folders.h"
#include "VbError.h"

#include <QFile>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// A WAV image in memory, read through libsndfile's virtual I/O.
struct MemoryFile {
    const QByteArray* data;
    sf_count_t pos = 0;
};

sf_count_t vioLength(void* user) {
    return static_cast<MemoryFile*>(user)->data->size();
}

sf_count_t vioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->data->size() : 0;
    f->pos = std::clamp<sf_count_t>(base + offset, 0, f->data->size());
    return f->pos;
}

sf_count_t vioRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(f->data->size() - f->pos, 0, count);
    std::memcpy(ptr, f->data->constData() + f->pos, static_cast<std::size_t>(n));
    f->pos += n;
    return n;
}

sf_count_t vioWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t vioTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

[[noreturn]] void soundFailure(const QString& why) {
    throw VbError(kInvalidCall, QStringLiteral("Lecture du son impossible : ") + why);
}

} // namespace

QByteArray LoadWavResource(int id) {
    QFile f(DataFolder() + QStringLiteral("/sound%1.wav").arg(id));
    if (!f.open(QIODevice::ReadOnly)) {
        throw VbError(kResourceMissing);
    }
    return f.readAll();
}

DecodedSound DecodeWav(const QByteArray& wav) {
    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    MemoryFile file{&wav};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> snd(sf_open_virtual(&io, SFM_READ, &info, &file),
                                                      &sf_close);
    if (!snd) {
        soundFailure(QString::fromUtf8(sf_strerror(nullptr)));
    }
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames < 0) {
        soundFailure(QStringLiteral("format non pris en charge"));
    }
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(snd.get(), sound.samples.data(), info.frames);
    sound.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
    return sound;
}

void PlayWav(const QByteArray& wav) {
    const DecodedSound sound = DecodeWav(wav);
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16NE;
    spec.channels = static_cast<std::uint8_t>(sound.channels);
    spec.rate = static_cast<std::uint32_t>(sound.sampleRate);
    int error = 0;
    std::unique_ptr<pa_simple, decltype(&pa_simple_free)> stream(
        pa_simple_new(nullptr, "Tavelo", PA_STREAM_PLAYBACK, nullptr, "Son", &spec, nullptr,
                      nullptr, &error),
        &pa_simple_free);
    if (!stream) {
        soundFailure(QString::fromUtf8(pa_strerror(error)));
    }
    const std::size_t bytes = sound.samples.size() * sizeof(std::int16_t);
    if (pa_simple_write(stream.get(), sound.samples.data(), bytes, &error) < 0 ||
        pa_simple_drain(stream.get(), &error) < 0) {
        soundFailure(QString::fromUtf8(pa_strerror(error)));
    }
}

} // namespace platform
