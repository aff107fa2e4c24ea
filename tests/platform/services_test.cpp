/*
 * Tests the single-instance lock, sound, downloads, random numbers and the clipboard. The lock
 * tests run the instance_probe program from the test binary's folder as a separate process, with
 * XDG_RUNTIME_DIR pointing at a private temporary folder that holds Tavelo.lock. The probe's exit
 * code tells whether it saw another instance: 1 for yes. Sound and download tests check in a fresh
 * death-test process, through /proc/self/maps, that their libraries are loaded only when first
 * used.
 */
#include "TestSupport.h"
#include "platform/Clipboard.h"
#include "platform/Instance.h"
#include "platform/Rnd.h"
#include "platform/Sound.h"
#include "platform/VbError.h"
#include "platform/com/Download.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

QString probePath() {
    // The probe is looked for beside the running test binary.
    return QCoreApplication::applicationDirPath() + "/instance_probe";
}

// A private runtime folder, as the desktop gives one.
struct RuntimeFolder {
    QTemporaryDir dir;
    // dir is declared before env, so the variable is set to a folder that already exists, and it
    // is restored when the folder goes away.
    ScopedEnv env{"XDG_RUNTIME_DIR", dir.path().toUtf8()};
    RuntimeFolder() {
        testApp();
        // Owner-only permissions, as a desktop gives its runtime folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray lock() const { return QFile::encodeName(dir.path() + "/Tavelo.lock"); }
};

} // namespace

// Two copies of one program: the second sees the first, however long it has run, and so does
// a QLockFile, as an earlier version of the program used.
TEST(InstanceTest, TheLockIsSeenByAnotherProcessAndAnotherLock) {
    // The holder answers 0, since it is the first, and keeps the lock while its standard input
    // stays open. Even with the lock aged by 3600 seconds, a second probe answers 1 and a
    // QLockFile cannot take it. Once the holder's input closes it exits, and a new probe answers
    // 0.
    RuntimeFolder runtime;
    EXPECT_EQ(instanceLockPath(), runtime.dir.path() + "/Tavelo.lock");

    QProcess holder;
    holder.start(probePath(), {"hold"});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_EQ(holder.readAll(), "0\n");

    age(runtime.lock(), 3600);
    EXPECT_EQ(QProcess::execute(probePath(), {}), 1);
    QLockFile other(instanceLockPath());
    EXPECT_FALSE(other.tryLock(0));

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(QProcess::execute(probePath(), {}), 0);
}

// The first call takes the lock and keeps it, so a later call in the same process still answers
// false and another lock on the path stays refused.
TEST(InstanceTest, TheFirstCallTakesTheLockForTheWholeRun) {
    RuntimeFolder runtime;
    EXPECT_FALSE(AnotherInstanceRunning()); // first: takes the lock
    EXPECT_FALSE(AnotherInstanceRunning()); // still ours
    QLockFile other(instanceLockPath());
    EXPECT_FALSE(other.tryLock(0));
}

// A lock left behind by a program that died does not count as a running instance.
TEST(InstanceTest, AnAbandonedLockIsTakenOver) {
    // The abandoning probe takes the lock, answers 0 and exits without releasing it. The file
    // remains, yet the next probe answers 0.
    RuntimeFolder runtime;
    EXPECT_EQ(QProcess::execute(probePath(), {"abandon"}), 0);
    EXPECT_TRUE(QFile::exists(runtime.dir.path() + "/Tavelo.lock"));
    EXPECT_EQ(QProcess::execute(probePath(), {}), 0);
}

// A lock that a process holds is alive, whatever it says, and stays; whatever else is left in
// its place, a start takes the lock over.
TEST(InstanceTest, OnlyAHeldLockIsAlive) {
    // The answer is 1 only when a process holds an flock on the lock file. The file's content, its
    // age, the process it names, and a folder or FIFO in its place do not matter. Held locks must
    // keep their inode and size, so they are neither replaced nor rewritten.
    enum What { File, Folder, Fifo };
    struct Case {
        const char* name;
        What what;
        QByteArray content;
        bool held; // a process other than the asking one holds an flock on it
        int ageSeconds;
        int answer;
    };
    // The id of a process that has already finished, written in the lock's content layout.
    const QByteArray deadPid = [] {
        QProcess p;
        p.start("true", {});
        p.waitForStarted();
        const qint64 pid = p.processId();
        p.waitForFinished();
        return QByteArray::number(pid) + "\ninstance_probe\nhost\n";
    }();
    // Names this test process, which is alive, under another program's name.
    const QByteArray otherProgram =
        QByteArray::number(QCoreApplication::applicationPid()) + "\nplatform_services\nhost\n";
    const Case cases[] = {
        {"empty, nobody holds it", File, "", false, 0, 0},
        {"garbage, nobody holds it", File, "\x01\xffzz\n", false, 3600, 0},
        {"naming a process that is gone, nobody holds it", File, deadPid, false, 0, 0},
        {"empty and held, being written", File, "", true, 0, 1},
        {"empty and held, older than a few seconds", File, "", true, 60, 1},
        {"garbage and held, being written", File, "\x01\xffzz\n", true, 0, 1},
        {"garbage and held, old", File, "\x01\xffzz\n", true, 3600, 1},
        {"held, naming a process that is gone", File, deadPid, true, 0, 1},
        {"held, naming a live process of another program", File, otherProgram, true, 0, 1},
        {"a folder just made", Folder, "", false, 0, 0},
        {"an old folder", Folder, "", false, 3600, 0},
        {"a FIFO just made", Fifo, "", false, 0, 0},
        {"an old FIFO", Fifo, "", false, 3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeFolder runtime;
        const QByteArray path = runtime.lock();
        int fd = -1;
        switch (c.what) {
        case File: {
            // O_CLOEXEC keeps this descriptor out of the probe process, so only this test holds
            // the flock the probe has to notice.
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, c.content.constData(), c.content.size()), c.content.size());
            if (c.held) {
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            }
            break;
        }
        case Folder:
            ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
            break;
        case Fifo:
            ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
            break;
        }
        if (c.ageSeconds > 0) {
            age(path, c.ageSeconds);
        }
        struct stat before {};
        ASSERT_EQ(::lstat(path.constData(), &before), 0);
        EXPECT_EQ(QProcess::execute(probePath(), {}), c.answer);
        if (c.held) {
            struct stat after {};
            ASSERT_EQ(::lstat(path.constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
        }
        // Where the start took over the leftover, a holding probe must now be seen by a further
        // probe, proving the lock works again.
        if (c.answer == 0) {
            // The lock was taken over and works as a lock again.
            QProcess holder;
            holder.start(probePath(), {"hold"});
            ASSERT_TRUE(holder.waitForReadyRead(10000));
            EXPECT_EQ(holder.readAll(), "0\n");
            EXPECT_EQ(QProcess::execute(probePath(), {}), 1);
            holder.closeWriteChannel();
            holder.waitForFinished(10000);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// A runtime folder reached through another user's link (on the way to it: Qt takes no link as
// the runtime folder itself): no lock is made where the link leads, the program goes on without
// one, and one line says why.
TEST(InstanceTest, AnotherUsersLinkOnTheWayToTheRuntimeFolderIsNotFollowed) {
    // Giving the link another owner with lchown needs root.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    testApp();
    QTemporaryDir dir;
    const QString elsewhere = dir.path() + "/elsewhere/run";
    const QString link = dir.path() + "/theirs";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere", link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 54321, 54321), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", (link + "/run").toUtf8());
    QProcess probe;
    probe.start(probePath(), {});
    ASSERT_TRUE(probe.waitForFinished(10000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    // Only stderr lines carrying the "Tavelo : " prefix are kept. Exactly one must explain why no
    // lock was made, naming the link.
    const QStringList said = QString::fromLocal8Bit(probe.readAllStandardError())
                                 .split(u'\n')
                                 .filter(QStringLiteral("Tavelo : "));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Tavelo : pas de verrou d'instance : « %1 » est "
                                                  "un lien qui appartient à")
                                       .arg(link)))
        << said[0].toStdString();
}

// Resource 19 must be longer than 44 bytes, the size of a canonical RIFF/WAVE header, and must
// decode as 2 channels at 22050 Hz, lasting about a third of a second.
TEST(SoundTest, ResourceNineteenIsAShortStereoWav) {
    const QByteArray wav = LoadWavResource(19);
    ASSERT_GT(wav.size(), 44);
    EXPECT_TRUE(wav.startsWith("RIFF"));
    const DecodedSound s = DecodeWav(wav);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.sampleRate, 22050);
    EXPECT_NEAR(s.seconds(), 0.33, 0.04);
    // The loudest sample must be loud enough to hear and below full scale.
    int peak = 0;
    for (std::int16_t v : s.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_GT(peak, 3000);  // audible
    EXPECT_LT(peak, 32767); // not clipped
}

// A missing resource raises kResourceMissing. A RIFF header with no proper format data, empty data
// and text that is no WAV all throw.
TEST(SoundTest, MissingResourceAndBadDataAreErrors) {
    try {
        LoadWavResource(18);
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kResourceMissing);
    }
    EXPECT_THROW(DecodeWav(QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)), VbError);
    EXPECT_THROW(DecodeWav(QByteArray()), VbError);
    EXPECT_THROW(PlayWav(QByteArray("not a sound")), VbError);
}

TEST(SoundTest, PlayingWithoutASoundServerFails) {
    QTemporaryDir dir;
    // The server address names a socket in an empty temporary folder, so playback can never
    // connect.
    ScopedEnv server("PULSE_SERVER", ("unix:" + dir.path() + "/no-such-socket").toUtf8());
    EXPECT_THROW(PlayWav(LoadWavResource(19)), VbError);
}

// Whether a library whose file name starts with name is mapped into this process.
bool mapped(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    // Matching '/' + name finds name at the start of a file name in the process's mappings, e.g.
    // "libsndfile.so" matches ".../libsndfile.so.1".
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains('/' + name);
}

// A start that plays nothing must not pay for the sound libraries and the codecs they bring.
TEST(SoundTest, SoundLibrariesAreOpenedByTheFirstSound) {
    // The checks run in a new process, because this one may already have loaded the libraries. The
    // exit code is 0 only if none was mapped at start, decoding maps libsndfile alone, and playing
    // against an unreachable server fails after mapping libpulse-simple.
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: nothing played yet
    EXPECT_EXIT(
        {
            const bool atStart = mapped("libsndfile.so") || mapped("libpulse-simple.so");
            DecodeWav(LoadWavResource(19));
            const bool decoder = mapped("libsndfile.so") && !mapped("libpulse-simple.so");
            QTemporaryDir dir;
            qputenv("PULSE_SERVER", ("unix:" + dir.path() + "/no-such-socket").toUtf8());
            bool failed = false;
            try {
                PlayWav(LoadWavResource(19));
            } catch (const VbError&) {
                failed = true;
            }
            std::exit(!atStart && decoder && failed && mapped("libpulse-simple.so") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Nor for the network libraries: they wait for the first download, which reports its failure.
TEST(DownloadTest, NetworkLibrariesAreOpenedByTheFirstDownload) {
    // The exit code is 0 only if the network library was not mapped at start, the download starts,
    // its callback runs exactly once reporting failure with no body, and the library is mapped
    // afterwards.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testApp();
            const bool atStart = mapped("libQt6Network.so");
            int calls = 0;
            bool ok = true;
            const bool started =
                com::startDownload(QUrl(QStringLiteral("http://127.0.0.1:1/image.png")), 1024,
                                   std::chrono::seconds(10), std::chrono::seconds(20),
                                   [&](const QByteArray& body, bool good) {
                                       ++calls;
                                       // ok stays true only if the callback reports success or
                                       // delivers a body.
                                       ok = good || !body.isEmpty();
                                   });
            for (int i = 0; i < 1000 && calls == 0; ++i) {
                QTest::qWait(10);
            }
            std::exit(!atStart && started && calls == 1 && !ok && mapped("libQt6Network.so") ? 0
                                                                                             : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Seeding with 43200.5 gives 20000 values in [0, 1), with a mean near 0.5 and about 2000 in each
// tenth. Seeding again with the same value repeats the first five, and a different seed changes
// the first value.
TEST(RndTest, UniformInUnitIntervalAndSeeded) {
    Randomize(43200.5);
    std::vector<double> first;
    double sum = 0;
    int buckets[10] = {};
    for (int i = 0; i < 20000; ++i) {
        const double r = Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        if (i < 5) {
            first.push_back(r);
        }
        sum += r;
        // Because r is below 1, r * 10 truncates to an index from 0 to 9.
        ++buckets[static_cast<int>(r * 10)];
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    for (int b : buckets) {
        EXPECT_NEAR(b, 2000, 300);
    }
    Randomize(43200.5);
    for (double r : first) {
        EXPECT_EQ(Rnd(), r);
    }
    Randomize(43201.5);
    EXPECT_NE(Rnd(), first[0]);
}

TEST(ClipboardTest, TextGoesOnTheClipboard) {
    testApp();
    // The newline and the trailing space must survive the round trip through the clipboard
    // unchanged.
    const QString text = QStringLiteral("Dimanche 18 novembre 2001\nLune croissante\n ");
    EXPECT_TRUE(SetClipboardText(text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}
