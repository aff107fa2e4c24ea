/*
 * Exercises the hosting of a registered control library. It covers registration into a class
 * registry under the XDG data folder, and what that registry does when its folder can't be written
 * or is reached through a link. It also covers late-bound property access and events on the hosted
 * control, and picture loading from file: and http: addresses within size and time limits.
 * HostTest gives each test fresh data and config folders and builds controls through create(),
 * which first registers the libraries beside VYKPANEL_DIR. TinyServer and StreamServer answer
 * downloads on the loopback address, while PeakMemory and ScopedLimits let each case bound its
 * memory growth and the read limits in force.
 */
#include <platform/com/ClassRegistry.h>
#include <platform/com/ControlHost.h>

#include <QBuffer>
#include <QImage>
#include <QLibrary>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../StderrCapture.h"
#include "../panel/TestImages.h"

using paneltest::png;

namespace {

// The ProgID every test creates; it is registered from the library beside VYKPANEL_DIR.
const QString kProgId = QStringLiteral("VykPanelControl6.VykPanel");

// Each test registers into its own data folder.
class HostTest : public ::testing::Test {
protected:
    // Both XDG folders point into the temporary directory, so registration stays out of the user's
    // own folders. Every test therefore starts unregistered, which RegistrationRoundTrip relies on
    // when its first create throws.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    }
    // Registers before each creation; a second registration within one test adds nothing and
    // returns 0, as RegistrationRoundTrip expects. The control gets 60 by 30 pixels and its window
    // is shown before the control is returned.
    com::HostedControl* create(const QVariantMap& keys = {}) {
        com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR));
        auto* c = com::HostedControl::create(kProgId, QStringLiteral("FondTest"), &window, keys);
        c->resize(60, 30);
        window.show();
        return c;
    }
    // Removed with the fixture, together with the registry written into it.
    QTemporaryDir dir;
    QWidget window;
};

// Serves one fixed answer to every request on 127.0.0.1.
class TinyServer : public QTcpServer {
public:
    // Read at each request, so a test can change the status and body between requests to the same
    // server.
    QByteArray status = "200 OK";
    QByteArray body;
    TinyServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The request is discarded unread. Each readyRead gets the full answer, then
                    // the connection is closed, matching the Connection: close header.
                    s->readAll();
                    s->write(
                        "HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
        // Listens on the loopback address with a port the system picks; url() reads that port
        // back.
        listen(QHostAddress::LocalHost);
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/image.png").arg(serverPort());
    }
};

// Answers every request with a header, then a body in pieces of 64 kB as fast as the client
// takes them: endless, or bodyBytes long and then silent with the connection kept open. With
// trickleMs, the body comes one byte at a time, a byte every trickleMs.
class StreamServer : public QTcpServer {
public:
    // The default header gives no Content-Length, so the client only learns the size by reading. A
    // case can swap in its own header before its request arrives.
    QByteArray header = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n";
    // -1 means an endless body. Otherwise the body stops at this many bytes and the connection
    // stays open.
    qint64 bodyBytes = -1;
    int trickleMs = 0;
    // Counted over all connections. The tests keep it under 256 MB to show that the client stopped
    // reading.
    qint64 sent = 0;
    // Set when any connection closes; the tests wait on it as the sign that the client gave up.
    bool closed = false;
    StreamServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write(header);
                    if (trickleMs > 0) {
                        // Parented to the socket, so the timer is deleted with it.
                        auto* tick = new QTimer(s);
                        connect(tick, &QTimer::timeout, s, [this, s] {
                            if (s->state() == QAbstractSocket::ConnectedState &&
                                (bodyBytes < 0 || sent < bodyBytes)) {
                                // Writes one byte per tick while connected, stopping at bodyBytes
                                // when that is set.
                                sent += s->write("x", 1);
                            }
                        });
                        tick->start(trickleMs);
                        // A trickling body never goes through pump.
                        return;
                    }
                    pump(s);
                });
                // Each drained write refills the queue, so the body goes out only as fast as the
                // client reads it.
                connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                    if (trickleMs == 0) {
                        pump(s);
                    }
                });
                connect(s, &QTcpSocket::disconnected, s, [this] { closed = true; });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/image.png").arg(serverPort());
    }

private:
    // Writes 64 kB chunks while less than 1 MB waits to go out, which keeps the server's own queue
    // small. With bodyBytes at 100, the first chunk is cut to 100 bytes and the loop ends with
    // sent at 100. kGuard stops the loop at 512 MB whatever the client does.
    void pump(QTcpSocket* s) {
        static const QByteArray chunk(64 * 1024, 'x');
        constexpr qint64 kGuard = 512LL * 1024 * 1024; // a client that never stops
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 1024 * 1024 &&
               (bodyBytes < 0 || sent < bodyBytes) && sent < kGuard) {
            const qint64 n = bodyBytes < 0 ? chunk.size() : qMin(chunk.size(), bodyBytes - sent);
            sent += s->write(chunk.constData(), n);
        }
    }
};

// The peak of resident memory from the moment of construction, in kB above what it was then.
class PeakMemory {
public:
    PeakMemory() {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly)) {
            reset.write("5"); // the peak starts again from the current size
        }
        // The starting point is the resident size just after the reset, so growthKb is how far the
        // peak rose above it.
        m_start = field("VmRSS:");
    }
    qint64 growthKb() const { return field("VmHWM:") - m_start; }

private:
    // Reads a line such as "VmHWM:   12345 kB" from /proc/self/status and returns 12345. The text
    // after the name is trimmed and its first space-separated word is taken. An unreadable file or
    // a missing line gives 0.
    static qint64 field(const char* name) {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) {
            return 0;
        }
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith(name)) {
                return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return 0;
    }
    qint64 m_start = 0;
};

// Bounds set for one test.
struct ScopedLimits {
    // Initialised before the constructor body runs, so it holds the limits that were in force
    // before this test's own. The destructor puts them back even when an assertion ends the test
    // early.
    com::AsyncReadLimits saved = com::asyncReadLimits();
    explicit ScopedLimits(const com::AsyncReadLimits& limits) { com::setAsyncReadLimits(limits); }
    ~ScopedLimits() { com::setAsyncReadLimits(saved); }
};

// Gives the colour of the top-left pixel of the control's picture, read through the late-bound
// Picture property.
QColor pictureColour(com::HostedControl* c) {
    return c->get(QStringLiteral("Picture")).value<QImage>().pixelColor(0, 0);
}

// Lets every file read still running end and hand its answer to the control.
void finishFileReads() {
    // The 20-second wait bounds a read that never ends. Posted events are sent next, so answers
    // queued from the pool's threads reach the control before the checks.
    QThreadPool::globalInstance()->waitForDone(20000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Walks registration end to end. Creation fails before registering; the first registration counts
// one library and a second counts none; the class and its registry entry can be found. The library
// reports it can't unload while a control lives and can once it is deleted. After unregistering,
// creation fails with REGDB_E_CLASSNOTREG and a French message.
TEST_F(HostTest, RegistrationRoundTrip) {
    EXPECT_THROW(com::HostedControl::create(kProgId, QStringLiteral("X"), &window, {}), com::Error);
    EXPECT_EQ(com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR)), 1);
    EXPECT_EQ(com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR)), 0);
    const auto cls = com::findClass(kProgId);
    ASSERT_TRUE(cls.has_value());
    EXPECT_EQ(cls->clsid, com::Guid(QStringLiteral("{C90B1DE1-FDDF-4521-B042-76CDA4F2D4A8}")));
    const QVariantMap entry =
        com::readRegistryEntry(QStringLiteral("CLSID/{C90B1DE1-FDDF-4521-B042-76CDA4F2D4A8}"));
    EXPECT_TRUE(entry.value(QStringLiteral("Control")).toBool());
    EXPECT_TRUE(entry.value(QStringLiteral("ToolboxBitmap32"))
                    .toString()
                    .endsWith(QStringLiteral(",30000")));

    auto* c = com::HostedControl::create(kProgId, QStringLiteral("FondLoterie"), &window, {});
    EXPECT_EQ(c->objectName(), QStringLiteral("FondLoterie"));
    EXPECT_NE(c->container(), nullptr);
    // The library path comes from the registry entry; DllCanUnloadNow and DllUnregisterServer are
    // then resolved from that library directly.
    QLibrary lib(cls->library);
    auto canUnload = reinterpret_cast<com::DllCanUnloadNowFn>(lib.resolve("DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), com::S_FALSE);
    delete c;
    EXPECT_EQ(canUnload(), com::S_OK);

    auto unreg = reinterpret_cast<com::DllUnregisterServerFn>(lib.resolve("DllUnregisterServer"));
    EXPECT_EQ(unreg(), com::S_OK);
    try {
        com::HostedControl::create(kProgId, QStringLiteral("X"), &window, {});
        FAIL() << "created after unregistration";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::REGDB_E_CLASSNOTREG);
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("classe non enregistrée")),
                  -1);
    }
}

// A data folder that can't be written: the registry lives in memory for the run, for the program
// and the library it registers alike, and one line says why, once; nothing is written there.
TEST_F(HostTest, ARegistryThatCantBeWrittenIsKeptInMemoryForTheRun) {
    const QString data = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // With mode 0555 the owner can read the folder but not write to it.
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0555), 0);
    StderrCapture err;
    // Registration still counts one library and then none, because the registry is kept in memory
    // for the rest of the run.
    EXPECT_EQ(com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR)), 1);
    EXPECT_EQ(com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR)), 0);
    delete com::HostedControl::create(kProgId, QStringLiteral("X"), &window, {});
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    // Exactly one line: the second registration and the creation add nothing more to it.
    EXPECT_EQ(err.text().toStdString(),
              QStringLiteral("Tavelo : le registre des classes « %1 » n'est pas enregistré : le "
                             "dossier « %2 » ne peut pas être écrit (%3) ; il est gardé en mémoire "
                             "pour cette exécution.\n")
                  .arg(com::classRegistryPath(), data, qt_error_string(EACCES))
                  .toStdString());
    ::chmod(QFile::encodeName(data).constData(), 0755);
}

// The registry follows a link only when it is ours or root's: another user's link, at the file or
// at its folder, is neither read nor written (root's file behind it stays whole, nothing is made
// where it leads), the registry lives in memory and one line says so. Our own link is written
// through.
TEST_F(HostTest, TheRegistryFollowsOnlyOurLinks) {
    // An arbitrary user id that is not ours, used as the owner of the links the registry must not
    // follow.
    constexpr uid_t kOther = 54321;
    const struct {
        const char* name;
        const char* link; // under the data folder
        const char* to;   // under the test's folder
        uid_t owner;
        mode_t folderMode; // of the folder that holds the link
    } rows[] = {
        {"another user's link at the file, in a 0755 folder", "Tavelo/classes.ini", "etc/root.conf",
         kOther, 0755},
        {"another user's link at the file, in a 0777 folder", "Tavelo/classes.ini", "etc/root.conf",
         kOther, 0777},
        {"another user's link at the folder", "Tavelo", "elsewhere", kOther, 0755},
        {"our link at the file", "Tavelo/classes.ini", "dotfiles/classes.ini", ::geteuid(), 0755},
    };
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Giving a link to another user needs root, so those rows are skipped otherwise; without
        // root only the last row runs.
        if (r.owner != ::geteuid() && ::geteuid() != 0) {
            std::printf("skipped, another owner needs root: %s\n", r.name);
            continue;
        }
        // Each row gets its own data folder (data1, data2 and so on) and a target folder under the
        // same number, so rows never share files.
        const QString data = dir.filePath(QStringLiteral("data%1").arg(++n));
        qputenv("XDG_DATA_HOME", data.toUtf8());
        const QString to = dir.filePath(QStringLiteral("%1/%2").arg(n).arg(r.to));
        // Only the row whose target is named elsewhere links the Tavelo folder itself; the other
        // rows link the classes.ini file. The root.conf target is filled first, so any write
        // through the link would show.
        const bool toFolder = QFileInfo(to).fileName() == QStringLiteral("elsewhere");
        ASSERT_TRUE(QDir().mkpath(toFolder ? to : QFileInfo(to).absolutePath()));
        if (QFileInfo(to).fileName() == QStringLiteral("root.conf")) {
            QFile f(to);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("root's\n");
        }
        const QString link = data + u'/' + QString::fromUtf8(r.link);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
        ASSERT_TRUE(QFile::link(to, link));
        // lchown changes the owner of the link itself, not of what it points to.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), r.owner, r.owner), 0);
        ::chmod(QFile::encodeName(QFileInfo(link).absolutePath()).constData(), r.folderMode);

        StderrCapture err;
        // Every row still counts one registered library, whether the registry lands behind our
        // link or stays in memory.
        EXPECT_EQ(com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR)), 1);
        delete com::HostedControl::create(kProgId, QStringLiteral("X"), &window, {});
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        QFile target(toFolder ? to + QStringLiteral("/classes.ini") : to);
        const QByteArray bytes = target.open(QIODevice::ReadOnly) ? target.readAll() : QByteArray();
        // Through our own link the registry is written into the target, and nothing goes to
        // stderr.
        if (r.owner == ::geteuid()) {
            EXPECT_TRUE(bytes.contains("[ProgID/VykPanelControl6.VykPanel]"));
            EXPECT_EQ(err.text(), QByteArray());
            continue;
        }
        // Behind another user's link the file keeps its single line, and a linked folder stays
        // empty.
        EXPECT_EQ(bytes, toFolder ? QByteArray() : QByteArray("root's\n"));
        if (toFolder) {
            EXPECT_EQ(QDir(to).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        }
        const QByteArray said = err.text();
        // Exactly one line, naming the link, whatever the registration and the creation did.
        EXPECT_EQ(said.count('\n'), 1);
        EXPECT_TRUE(said.contains(
            QStringLiteral("« %1 » est un lien qui appartient à l'utilisateur").arg(link).toUtf8()))
            << said.toStdString();
    }
}

// The keys given at creation are read back under the properties' own names. Left and Visible act
// on the hosted widget, while ToolTipText is held by the host and left out of save(). An unknown
// name throws, and a value too large for BorderStyle throws DISP_E_OVERFLOW.
TEST_F(HostTest, LateBoundAccessExtenderAndClick) {
    com::HostedControl* c = create({{QStringLiteral("caption"), QStringLiteral("Boules")},
                                    {QStringLiteral("mousepointer"), QStringLiteral("2")}});
    EXPECT_EQ(c->get(QStringLiteral("Caption")).toString(), QStringLiteral("Boules"));
    EXPECT_EQ(c->get(QStringLiteral("MousePointer")).toInt(), 2);
    c->put(QStringLiteral("Left"), 7);
    EXPECT_EQ(c->x(), 7);
    c->put(QStringLiteral("Visible"), false);
    EXPECT_FALSE(c->get(QStringLiteral("Visible")).toBool());
    c->put(QStringLiteral("Visible"), true);
    c->put(QStringLiteral("ToolTipText"), QStringLiteral("Aide"));
    EXPECT_EQ(c->toolTipText(), QStringLiteral("Aide"));
    EXPECT_FALSE(c->save().contains(QStringLiteral("ToolTipText")));
    EXPECT_THROW(c->put(QStringLiteral("Inconnue"), 1), com::Error);
    try {
        c->put(QStringLiteral("BorderStyle"), 100000);
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.code(), com::DISP_E_OVERFLOW);
    }
    QStringList events;
    QObject::connect(c, &com::HostedControl::controlEvent,
                     [&events](const QString& name, QVariantList&) { events << name; });
    // A click at (5, 5) on the container reaches the control, which reports Click through
    // controlEvent.
    QTest::mouseClick(c->container(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(events.contains(QStringLiteral("Click")));
    // The panel's image is shown: a gradient set shows at once.
    c->put(QStringLiteral("GradientBackColor"), true);
    c->put(QStringLiteral("BorderStyle"), 7);
    c->put(QStringLiteral("Caption"), QString());
    const QImage shown = c->container()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 10), QColor(131, 131, 131)); // 60 px: 31 entries, step 3.2
}

// Loads a picture from a file, then from a local server. A body that is not an image leaves no
// picture, and so does a 404 carrying a valid PNG. A 200 with the PNG loads it, and an ftp address
// changes nothing.
TEST_F(HostTest, PictureFromFileAndLocalHttpServer) {
    QFile file(dir.filePath(QStringLiteral("rouge.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::red));
    file.close();
    com::HostedControl* c = create();
    c->put(QStringLiteral("URLPicture"), QUrl::fromLocalFile(file.fileName()).toString());
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->get(QStringLiteral("Picture")).isValid(); }, 5000));

    TinyServer server;
    server.body = "pas une image";
    // Cleared first, so a failed load shows as an invalid picture rather than the red one from the
    // file.
    c->put(QStringLiteral("Picture"), QVariant());
    c->put(QStringLiteral("URLPicture"), server.url());
    // A fixed wait, since a failed load gives nothing to wait for.
    QTest::qWait(300);
    EXPECT_FALSE(c->get(QStringLiteral("Picture")).isValid());

    server.status = "404 Not Found";
    server.body = png(Qt::blue);
    // The query only makes this address differ from the previous one; TinyServer answers every
    // path alike.
    c->put(QStringLiteral("URLPicture"), server.url() + QStringLiteral("?404"));
    QTest::qWait(300);
    EXPECT_FALSE(c->get(QStringLiteral("Picture")).isValid());

    server.status = "200 OK";
    c->put(QStringLiteral("URLPicture"), server.url() + QStringLiteral("?ok"));
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->get(QStringLiteral("Picture")).isValid(); }, 5000));
    EXPECT_EQ(c->get(QStringLiteral("Picture")).value<QImage>().pixelColor(0, 0), QColor(Qt::blue));

    // Other schemes are refused: nothing changes.
    c->put(QStringLiteral("URLPicture"), QStringLiteral("ftp://127.0.0.1/x.png"));
    QTest::qWait(100);
    EXPECT_EQ(c->get(QStringLiteral("Picture")).value<QImage>().pixelColor(0, 0), QColor(Qt::blue));
}

// file: addresses read regular files only, and none larger than the limit; anything else fails
// without blocking the window's thread or filling the memory, and changes nothing.
TEST_F(HostTest, FileAddressesReadRegularFilesUpToTheLimit) {
    // Writes a one-colour PNG into the test folder and returns its path.
    auto writePng = [this](const QString& name, QColor colour) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(colour));
        return f.fileName();
    };
    const QString red = writePng(QStringLiteral("rouge.png"), Qt::red);
    const QString blue = writePng(QStringLiteral("bleu.png"), Qt::blue);
    // The same content as the blue file under another name; it is loaded last, at the exact limit.
    const QString sameBlue = writePng(QStringLiteral("bleu2.png"), Qt::blue);
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The size of each blue file. The last failure row sets the limit one byte below it.
    const qint64 blueSize = QFileInfo(blue).size();

    com::HostedControl* c = create();
    c->put(QStringLiteral("URLPicture"), QUrl::fromLocalFile(red).toString());
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->get(QStringLiteral("Picture")).isValid(); }, 5000));

    struct Case {
        const char* name;
        QString path;
        qint64 limit;
    };
    // The default byte limit, used by the rows that should fail for a reason other than size.
    const qint64 usual = com::AsyncReadLimits().maxBytes;
    const Case failures[] = {
        {"an endless device", QStringLiteral("/dev/zero"), usual},
        {"a FIFO nobody writes", fifo, usual},
        {"a folder", dir.path(), usual},
        {"a missing file", dir.filePath(QStringLiteral("absent.png")), usual},
        {"a file one byte over the limit", blue, blueSize - 1},
    };
    for (const Case& f : failures) {
        SCOPED_TRACE(f.name);
        // Each row gets its own byte limit with a 30-second duration, so it fails on the file's
        // kind or size rather than on time.
        ScopedLimits limits({f.limit, std::chrono::seconds(30)});
        PeakMemory memory;
        c->put(QStringLiteral("URLPicture"), QUrl::fromLocalFile(f.path).toString());
        finishFileReads();
        EXPECT_EQ(pictureColour(c), QColor(Qt::red));
        // Peak growth under 16 MB shows that no row read without end into memory.
        EXPECT_LT(memory.growthKb(), 16 * 1024);
    }
    // A limit equal to the file's size lets it through, so the limit is inclusive: blueSize - 1
    // refused the blue file, and blueSize accepts the same bytes.
    ScopedLimits exact({blueSize, std::chrono::seconds(30)});
    c->put(QStringLiteral("URLPicture"), QUrl::fromLocalFile(sameBlue).toString());
    finishFileReads();
    EXPECT_EQ(pictureColour(c), QColor(Qt::blue));
}

// http: a body over the limit is not read past it, whether announced or endless, and a download
// that stalls ends, as does one that goes on too long however steadily; each fails and changes
// nothing.
TEST_F(HostTest, DownloadsStopAtTheLimitAndWhenTheyStall) {
    // Red is loaded first from a server that behaves, so each failing case below must leave it in
    // place.
    TinyServer good;
    good.body = png(Qt::red);
    com::HostedControl* c = create();
    c->put(QStringLiteral("URLPicture"), good.url());
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->get(QStringLiteral("Picture")).isValid(); }, 5000));

    struct Case {
        const char* name;
        com::AsyncReadLimits limits;
        std::function<void(StreamServer&)> setUp;
    };
    const Case cases[] = {
        {"an endless body", {1024 * 1024, std::chrono::seconds(30)}, [](StreamServer&) {}},
        {"a body announced larger than the limit",
         {},
         [](StreamServer& s) {
             // Default limits apply here and the announced length is larger than they allow; pump
             // keeps sending until the client stops reading.
             s.header = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 104857600"
                        "\r\n\r\n";
         }},
        {"a body that stops coming",
         {1024 * 1024, std::chrono::milliseconds(300)},
         [](StreamServer& s) {
             s.header =
                 "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 4096\r\n\r\n";
             // Sends 100 of the 4096 announced bytes, then goes silent on an open connection, so
             // only the 300 ms duration can end the read.
             s.bodyBytes = 100;
         }},
        {"a body that trickles, a byte at a time",
         {1024 * 1024, std::chrono::seconds(5), std::chrono::seconds(1)},
         [](StreamServer& s) {
             s.header =
                 "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 4096\r\n\r\n";
             // One byte every 50 ms never leaves a gap near 5 s, and 4096 bytes would take about
             // 205 s, so the 1 s duration is what ends it.
             s.trickleMs = 50;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Restored at the end of each row, so every case starts from the limits saved before it.
        ScopedLimits limits(k.limits);
        StreamServer server;
        k.setUp(server);
        PeakMemory memory;
        c->put(QStringLiteral("URLPicture"), server.url());
        // The server's closed flag is the sign that the client gave up; 20 s bounds a client that
        // never does.
        ASSERT_TRUE(QTest::qWaitFor([&server] { return server.closed; }, 20000));
        // A short wait lets the failure reach the control before the picture is read.
        QTest::qWait(50);
        EXPECT_EQ(pictureColour(c), QColor(Qt::red));
        EXPECT_LT(memory.growthKb(), 24 * 1024);
        // Far below pump's 512 MB guard, so the client stopped reading on its own.
        EXPECT_LT(server.sent, 256LL * 1024 * 1024);
    }
}
