#include "Sound.h"

#include "Folders.h"
#include "VbError.h"

#include <QFile>
#include <QLibrary>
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

// A system library, opened by the first function taken from it and kept for the run: a run that
// plays no sound never loads the sound libraries (nor the codecs and the sound server's client
// they bring). Each function keeps the type its header gives it.
class Library {
public:
    Library(const char* name, int version) : m_lib(QString::fromLatin1(name), version) {}
    template <class F> bool take(F& f, const char* symbol) {
        f = reinterpret_cast<F>(m_lib.resolve(symbol));
        return f != nullptr;
    }
    QString error() const { return m_lib.errorString(); }

private:
    QLibrary m_lib;
};

// libsndfile; its major version is part of its file name.
struct SndFile {
    decltype(&sf_open_virtual) open = nullptr;
    decltype(&sf_readf_short) readShort = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_strerror) strerror = nullptr;
    QString error;

    static constexpr const char* kName = "sndfile";
    static constexpr int kVersion = 1;
    bool take(Library& lib) {
        return lib.take(open, "sf_open_virtual") && lib.take(readShort, "sf_readf_short") &&
               lib.take(close, "sf_close") && lib.take(strerror, "sf_strerror");
    }
};

// The PulseAudio simple API; libpulse-simple brings libpulse, where pa_strerror lives.
struct PulseSimple {
    decltype(&pa_simple_new) open = nullptr;
    decltype(&pa_simple_write) write = nullptr;
    decltype(&pa_simple_drain) drain = nullptr;
    decltype(&pa_simple_free) free = nullptr;
    decltype(&pa_strerror) strerror = nullptr;
    QString error;

    static constexpr const char* kName = "pulse-simple";
    static constexpr int kVersion = 0;
    bool take(Library& lib) {
        return lib.take(open, "pa_simple_new") && lib.take(write, "pa_simple_write") &&
               lib.take(drain, "pa_simple_drain") && lib.take(free, "pa_simple_free") &&
               lib.take(strerror, "pa_strerror");
    }
};

// The functions of a library, opened at the first call; a library that can't be opened, or
// lacks one of them, fails this call and every later one.
template <class Functions> const Functions& opened() {
    static const Functions f = [] {
        Functions s;
        Library lib(Functions::kName, Functions::kVersion);
        if (!s.take(lib)) {
            s.error = lib.error();
        }
        return s;
    }();
    if (!f.error.isEmpty()) {
        soundFailure(f.error);
    }
    return f;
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
    const auto& sf = opened<SndFile>();
    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    MemoryFile file{&wav};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> snd(sf.open(&io, SFM_READ, &info, &file),
                                                      sf.close);
    if (!snd) {
        soundFailure(QString::fromUtf8(sf.strerror(nullptr)));
    }
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames < 0) {
        soundFailure(QStringLiteral("format non pris en charge"));
    }
    DecodedSound sound;
    sound.channels = info.channels;
    sound.sampleRate = info.samplerate;
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf.readShort(snd.get(), sound.samples.data(), info.frames);
    sound.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
    return sound;
}

void PlayWav(const QByteArray& wav) {
    const DecodedSound sound = DecodeWav(wav);
    const auto& pa = opened<PulseSimple>();
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16NE;
    spec.channels = static_cast<std::uint8_t>(sound.channels);
    spec.rate = static_cast<std::uint32_t>(sound.sampleRate);
    int error = 0;
    std::unique_ptr<pa_simple, decltype(&pa_simple_free)> stream(
        pa.open(nullptr, "Tavelo", PA_STREAM_PLAYBACK, nullptr, "Son", &spec, nullptr, nullptr,
                &error),
        pa.free);
    if (!stream) {
        soundFailure(QString::fromUtf8(pa.strerror(error)));
    }
    const std::size_t bytes = sound.samples.size() * sizeof(std::int16_t);
    if (pa.write(stream.get(), sound.samples.data(), bytes, &error) < 0 ||
        pa.drain(stream.get(), &error) < 0) {
        soundFailure(QString::fromUtf8(pa.strerror(error)));
    }
}

} // namespace platform
