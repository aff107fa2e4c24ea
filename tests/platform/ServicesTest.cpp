/*
 * Exercises the platform services: the single-instance lock, the WAV resources and their playback,
 * the seeded Rnd generator and the clipboard. The lock is checked both against a second QLockFile
 * in this process and against instance_probe, a program run from the test's own folder. Each lock
 * test points XDG_RUNTIME_DIR at a temporary folder, where the lock appears as Tavelo.lock.
 */
#include "TestSupport.h"
#include "platform/Clipboard.h"
#include "platform/Instance.h"
#include "platform/Rnd.h"
#include "platform/Sound.h"
#include "platform/VbError.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QProcess>

using namespace platform;

TEST(InstanceTest, TheLockIsSeenByAnotherLockAndAnotherProcess) {
    testApp();
    static QTemporaryDir runtime; // outlives the lock, which is held until the process ends
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(instanceLockPath(), runtime.path() + "/Tavelo.lock");

    EXPECT_FALSE(AnotherInstanceRunning()); // first: takes the lock
    EXPECT_FALSE(AnotherInstanceRunning()); // still ours

    QLockFile other(instanceLockPath());
    // A zero timeout makes tryLock answer at once, and it must fail because AnotherInstanceRunning
    // already holds the lock in this process.
    EXPECT_FALSE(other.tryLock(0));

    // A program that has run for an hour still counts as running.
    QFile lock(instanceLockPath());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    lock.close();
    const QString probe = QCoreApplication::applicationDirPath() + "/instance_probe";
    EXPECT_EQ(QProcess::execute(probe, {}), 1);
}

// A lock left behind by a program that died does not count as a running instance.
TEST(InstanceTest, AnAbandonedLockIsTakenOver) {
    testApp();
    QTemporaryDir runtime;
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString probe = QCoreApplication::applicationDirPath() + "/instance_probe";
    // The "abandon" run leaves its lock file behind and no live owner. A plain run afterwards is
    // expected to exit with 0, the same as when nothing holds the lock.
    EXPECT_EQ(QProcess::execute(probe, {"abandon"}), 0);
    EXPECT_TRUE(QFile::exists(runtime.path() + "/Tavelo.lock"));
    EXPECT_EQ(QProcess::execute(probe, {}), 0);
}

TEST(SoundTest, ResourceNineteenIsAShortStereoWav) {
    const QByteArray wav = LoadWavResource(19);
    // 44 bytes is the size of a plain WAV header, so a larger array holds samples after it.
    ASSERT_GT(wav.size(), 44);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    const DecodedSound s = DecodeWav(wav);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.sampleRate, 22050);
    EXPECT_NEAR(s.seconds(), 0.33, 0.04);
    // The peak is taken over absolute sample values. Staying below 32767 means no sample reached
    // full scale.
    int peak = 0;
    for (std::int16_t v : s.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_GT(peak, 3000);  // audible
    EXPECT_LT(peak, 32767); // not clipped
}

TEST(SoundTest, MissingResourceAndBadDataAreErrors) {
    try {
        LoadWavResource(18);
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 326);
    }
    // The size 16 is passed explicitly so the zero bytes inside the literal stay in the array. The
    // header announces a chunk, but only "junk" follows "WAVE".
    EXPECT_THROW(DecodeWav(QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)), VbError);
    EXPECT_THROW(DecodeWav(QByteArray()), VbError);
    EXPECT_THROW(PlayWav(QByteArray("not a sound")), VbError);
}

TEST(SoundTest, PlayingWithoutASoundServerFails) {
    QTemporaryDir dir;
    // PULSE_SERVER names a socket inside an empty temporary folder, so no sound server can answer.
    ScopedEnv server("PULSE_SERVER", ("unix:" + dir.path() + "/no-such-socket").toUtf8());
    EXPECT_THROW(PlayWav(LoadWavResource(19)), VbError);
}

TEST(RndTest, UniformInUnitIntervalAndSeeded) {
    Randomize(43200.5);
    std::vector<double> first;
    double sum = 0;
    int buckets[10] = {};
    // Over 20000 draws, each of the ten buckets should hold about 2000 values. r * 10 always
    // indexes 0 to 9 because r stays below 1.
    for (int i = 0; i < 20000; ++i) {
        const double r = Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        if (i < 5) {
            first.push_back(r);
        }
        sum += r;
        ++buckets[static_cast<int>(r * 10)];
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    for (int b : buckets) {
        EXPECT_NEAR(b, 2000, 300);
    }
    // Reseeding with the same value must repeat the first five draws exactly. A seed one apart
    // must change the very first draw.
    Randomize(43200.5);
    for (double r : first) {
        EXPECT_EQ(Rnd(), r);
    }
    Randomize(43201.5);
    EXPECT_NE(Rnd(), first[0]);
}

TEST(ClipboardTest, TextGoesOnTheClipboard) {
    testApp();
    // The trailing newline and blank must come back unchanged.
    const QString text = QStringLiteral("Dimanche 18 novembre 2001\nLune croissante\n ");
    EXPECT_TRUE(SetClipboardText(text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}
