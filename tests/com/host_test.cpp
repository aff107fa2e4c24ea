#include <platform/com/ClassRegistry.h>
#include <platform/com/ControlHost.h>

#include <QBuffer>
#include <QImage>
#include <QLibrary>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../panel/TestImages.h"

using paneltest::png;

namespace {

const QString kProgId = QStringLiteral("VykPanelControl6.VykPanel");

// Each test registers into its own data folder.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    }
    com::HostedControl* create(const QVariantMap& keys = {}) {
        com::registerLibrariesBeside(QStringLiteral(VYKPANEL_DIR));
        auto* c = com::HostedControl::create(kProgId, QStringLiteral("FondTest"), &window, keys);
        c->resize(60, 30);
        window.show();
        return c;
    }
    QTemporaryDir dir;
    QWidget window;
};

// Serves one fixed answer to every request on 127.0.0.1.
class TinyServer : public QTcpServer {
public:
    QByteArray status = "200 OK";
    QByteArray body;
    TinyServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write(
                        "HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/image.png").arg(serverPort());
    }
};

} // namespace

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
    QTest::mouseClick(c->container(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(events.contains(QStringLiteral("Click")));
    // The panel's image is shown: a gradient set shows at once.
    c->put(QStringLiteral("GradientBackColor"), true);
    c->put(QStringLiteral("BorderStyle"), 7);
    c->put(QStringLiteral("Caption"), QString());
    const QImage shown = c->container()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 10), QColor(131, 131, 131)); // 60 px: 31 entries, step 3.2
}

TEST_F(HostTest, PictureFromFileAndLocalHttpServer) {
    QFile file(dir.filePath(QStringLiteral("rouge.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png(Qt::red));
    file.close();
    com::HostedControl* c = create();
    c->put(QStringLiteral("URLPicture"), QUrl::fromLocalFile(file.fileName()).toString());
    QTRY_VERIFY_WITH_TIMEOUT(c->get(QStringLiteral("Picture")).isValid(), 5000);

    TinyServer server;
    server.body = "pas une image";
    c->put(QStringLiteral("Picture"), QVariant());
    c->put(QStringLiteral("URLPicture"), server.url());
    QTest::qWait(300);
    EXPECT_FALSE(c->get(QStringLiteral("Picture")).isValid());

    server.status = "404 Not Found";
    server.body = png(Qt::blue);
    c->put(QStringLiteral("URLPicture"), server.url() + QStringLiteral("?404"));
    QTest::qWait(300);
    EXPECT_FALSE(c->get(QStringLiteral("Picture")).isValid());

    server.status = "200 OK";
    c->put(QStringLiteral("URLPicture"), server.url() + QStringLiteral("?ok"));
    QTRY_VERIFY_WITH_TIMEOUT(c->get(QStringLiteral("Picture")).isValid(), 5000);
    EXPECT_EQ(c->get(QStringLiteral("Picture")).value<QImage>().pixelColor(0, 0), QColor(Qt::blue));

    // Other schemes are refused: nothing changes.
    c->put(QStringLiteral("URLPicture"), QStringLiteral("ftp://127.0.0.1/x.png"));
    QTest::qWait(100);
    EXPECT_EQ(c->get(QStringLiteral("Picture")).value<QImage>().pixelColor(0, 0), QColor(Qt::blue));
}
