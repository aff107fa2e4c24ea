// Where the program finds its files: relative to its own folder, so that the build folder runs as
// an installed tree does, and a moved tree registers and loads its own panel library.
#include "platform/Folders.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ControlHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kProgId = QStringLiteral("VykPanelControl6.VykPanel");
const QString kLibrary = QStringLiteral("libVykPanel6.so");

TEST(Dossiers, TheBuildFolderHoldsWhatAnInstallHolds) {
    for (const QString& fichier : {QStringLiteral("Tavelo.html"), QStringLiteral("Conseils.txt"),
                                   QStringLiteral("sound19.wav")}) {
        EXPECT_TRUE(QFile::exists(platform::DataFolder() + QLatin1Char('/') + fichier))
            << fichier.toStdString();
    }
    EXPECT_TRUE(QFile::exists(platform::LibraryFolder() + QLatin1Char('/') + kLibrary));
    // Neither lies beside the program.
    EXPECT_NE(platform::DataFolder(), platform::ProgramFolder());
    EXPECT_NE(platform::LibraryFolder(), platform::ProgramFolder());
}

// The files a process has mapped.
QString cartes() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

TEST(Dossiers, AMovedTreeRegistersAndLoadsItsOwnLibrary) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
    const QString avant = tmp.filePath(QStringLiteral("avant"));
    const QString apres = tmp.filePath(QStringLiteral("apres"));
    ASSERT_TRUE(QDir().mkpath(avant));
    ASSERT_TRUE(QFile::copy(platform::LibraryFolder() + QLatin1Char('/') + kLibrary,
                            avant + QLatin1Char('/') + kLibrary));

    EXPECT_EQ(com::registerLibrariesBeside(avant), 1);
    ASSERT_TRUE(com::findClass(kProgId).has_value());
    EXPECT_EQ(com::findClass(kProgId)->library, avant + QLatin1Char('/') + kLibrary);

    // The tree moves (the next run of the program sees a new file): the registered library is
    // gone, the one now beside the program counts.
    const QString charge = apres + QLatin1Char('/') + kLibrary;
    ASSERT_TRUE(QDir().mkpath(apres));
    ASSERT_TRUE(QFile::copy(avant + QLatin1Char('/') + kLibrary, charge));
    ASSERT_TRUE(QDir(avant).removeRecursively());
    EXPECT_EQ(com::registerLibrariesBeside(apres), 1);
    ASSERT_TRUE(com::findClass(kProgId).has_value());
    EXPECT_EQ(com::findClass(kProgId)->library, charge);

    QWidget fenetre;
    std::unique_ptr<com::HostedControl> panneau(
        com::HostedControl::create(kProgId, QStringLiteral("Fond"), &fenetre, {}));
    EXPECT_TRUE(cartes().contains(charge));
    panneau.reset();

    // Another copy of the library, registered elsewhere meanwhile, gives way again at the next
    // start of the program.
    const QString ailleurs = tmp.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(ailleurs));
    ASSERT_TRUE(QFile::copy(charge, ailleurs + QLatin1Char('/') + kLibrary));
    EXPECT_EQ(com::registerLibrariesBeside(ailleurs), 1);
    EXPECT_EQ(com::registerLibrariesBeside(apres), 1);
    ASSERT_TRUE(com::findClass(kProgId).has_value());
    EXPECT_EQ(com::findClass(kProgId)->library, charge);
    EXPECT_EQ(com::registerLibrariesBeside(apres), 0);
}

// A library whose file went away after it was loaded can't say where it lies: it registers
// nothing rather than an empty path.
TEST(Dossiers, ALibraryWithoutItsFileRegistersNothing) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
    const QString avant = tmp.filePath(QStringLiteral("avant"));
    ASSERT_TRUE(QDir().mkpath(avant));
    ASSERT_TRUE(QFile::copy(platform::LibraryFolder() + QLatin1Char('/') + kLibrary,
                            avant + QLatin1Char('/') + kLibrary));
    EXPECT_EQ(com::registerLibrariesBeside(avant), 1);
    // Renamed while loaded: the loader knows the file only by its old name.
    const QString apres = tmp.filePath(QStringLiteral("apres"));
    ASSERT_TRUE(QDir().rename(avant, apres));
    EXPECT_EQ(com::registerLibrariesBeside(apres), 0);
    const QVariantMap cls =
        com::readRegistryEntry(QStringLiteral("CLSID/{C90B1DE1-FDDF-4521-B042-76CDA4F2D4A8}"));
    EXPECT_EQ(cls.value(QStringLiteral("InprocServer32")).toString(),
              avant + QLatin1Char('/') + kLibrary);
}

} // namespace
