/*
 * Checks the settings store, a UTF-8 INI file that SaveSetting writes and GetSetting reads.
 * FreshConfig gives each test its own XDG_CONFIG_HOME, so the file lies in a private Tavelo
 * folder. fileText and writeFile go around the API: they check the exact text on disk, or plant
 * hand-made content and see how the next read or save treats it.
 */
#include "platform/Settings.h"
#include "TestSupport.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace platform;

namespace {

QString fileText() {
    QFile f(SettingsFilePath());
    // Returns an empty string when the file cannot be opened, for example before any save.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QByteArray& text) {
    // The folder is created first, since a fresh test's config folder does not contain it yet.
    QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

const QString kColours = QStringLiteral("Couleurs de l'interface");
const QString kLight = QStringLiteral("'Lumière' des boutons");

} // namespace

using SettingsTest = FreshConfig;

TEST_F(SettingsTest, FileLiesInTheUsersConfigFolder) {
    EXPECT_EQ(SettingsFilePath(), dir.path() + "/Tavelo/Tavelo.ini");
    EXPECT_FALSE(HasSettings());
}

TEST_F(SettingsTest, DefaultsComeBackAndAreNotStored) {
    // Reads alone never create the file. A missing key asked for without a default gives an empty
    // string.
    EXPECT_EQ(GetSetting(kColours, kLight, "&HDEFF6C"), "&HDEFF6C");
    EXPECT_EQ(GetSetting(QStringLiteral("Année de début"), "Valeur"), "");
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    EXPECT_FALSE(HasSettings());
}

TEST_F(SettingsTest, RoundTripIsPlainReadableUtf8) {
    EXPECT_TRUE(SaveSetting(kColours, kLight, "14614380"));
    EXPECT_TRUE(SaveSetting(QStringLiteral("Année de début"), "Valeur", "1700"));
    EXPECT_TRUE(SaveSetting(kColours, QStringLiteral("Visualisation, dossiers, etc."), "&HD2D200"));
    EXPECT_TRUE(SaveSetting("Couleur du ciel", "Couleur", "119 119 119"));
    EXPECT_EQ(GetSetting(kColours, kLight, "x"), "14614380");
    EXPECT_EQ(GetSetting(QStringLiteral("Année de début"), "Valeur"), "1700");
    EXPECT_EQ(GetSetting("Couleur du ciel", "Couleur"), "119 119 119");
    EXPECT_TRUE(HasSettings());

    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("[Couleurs de l'interface]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("'Lumière' des boutons=14614380\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Visualisation, dossiers, etc.=&HD2D200\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Année de début]\nValeur=1700\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Couleur=119 119 119\n")));
    // Names with spaces, apostrophes, commas and accents must appear as written, with no percent
    // escapes.
    EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
}

TEST_F(SettingsTest, AwkwardValuesSurviveTheFile) {
    const QStringList values{" lead",       "trail ",     "a=b", "line\nfeed",
                             "back\\slash", "\"quoted\"", "",    QStringLiteral("déjà")};
    for (int i = 0; i < values.size(); ++i) {
        SaveSetting("Test", QString::number(i), values[i]);
    }
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(GetSetting("Test", QString::number(i), "missing"), values[i]) << i;
    }
    // Eight values under one section give one header line plus eight key lines, so nine newlines.
    // The value "line\nfeed" must therefore be stored without a raw line break.
    EXPECT_EQ(fileText().count(u'\n'), values.size() + 1); // one line per key
}

// Names and values that a rewrite turned into other lines. Each file is
// rewritten by a save of another key and read again as the next start reads it.
TEST_F(SettingsTest, EveryKeyReadsTheSameAfterARewrite) {
    // Each file is a hand-made case. In the first, the line "[a= "x]"" belongs to section s as key
    // "[a", and its value x] loses the quotes. "A/B" with key k and "A" with key "B/k" are two
    // separate entries. "%" in names is kept literally.
    const struct {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"[s]\n[a= \"x]\"\n", "s", "[a", "x]"},
        {"[Couleur /u ciel]\nCouleer=11Autres ile6\n", "Couleur /u ciel", "Couleer",
         "11Autres ile6"},
        {"[A/B]\nk=1\n[A]\nB/k=2\n", "A/B", "k", "1"},
        {"[A/B]\nk=1\n[A]\nB/k=2\n", "A", "B/k", "2"},
        {"[s]\nx\\y=1\n", "s", "x\\y", "1"},
        {"[s/]\n/k/=1\n", "s/", "/k/", "1"},
        {"[100%]\nk%2F=1\n", "100%", "k%2F", "1"},
    };
    for (const auto& c : cases) {
        writeFile(c.file);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(GetSetting(section, key, "missing"), value) << c.file;
        // Saving an unrelated key rewrites the whole file, so each case is read again after that
        // save.
        ASSERT_TRUE(SaveSetting(kColours, kLight, "0"));
        EXPECT_EQ(GetSetting(section, key, "missing"), value) << c.file;

        QTemporaryDir next;
        // The path is taken before XDG_CONFIG_HOME changes, because SettingsFilePath follows that
        // variable.
        const QString written = SettingsFilePath();
        ScopedEnv nextStart("XDG_CONFIG_HOME", next.path().toUtf8());
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        ASSERT_TRUE(QFile::copy(written, SettingsFilePath()));
        EXPECT_EQ(GetSetting(section, key, "missing"), value) << c.file << "\n"
                                                              << fileText().toStdString();
        // The copied file must also keep the key saved by the rewrite.
        EXPECT_EQ(GetSetting(kColours, kLight, "missing"), "0") << c.file;
    }
}

TEST_F(SettingsTest, AnEditByHandIsSeenAtOnce) {
    SaveSetting("Style d'affichage au démarrage", "Style", "Normal");
    EXPECT_EQ(GetSetting("Style d'affichage au démarrage", "Style"), "Normal");
    // The line starting with ";" is ignored, and blanks around the name and the value are trimmed.
    // The next read sees the edit without any restart.
    writeFile("; edited\n[Style d'affichage au démarrage]\n  Style = AfficheCompteur  \n"
              "[Année de fin]\nValeur=12000\n");
    EXPECT_EQ(GetSetting("Style d'affichage au démarrage", "Style"), "AfficheCompteur");
    EXPECT_EQ(GetSetting(QStringLiteral("Année de fin"), "Valeur"), "12000");
    // A later save must keep the section added by hand.
    SaveSetting("Conseils du jour", QStringLiteral("Conseil au démarrage"), "Non");
    EXPECT_EQ(GetSetting(QStringLiteral("Année de fin"), "Valeur"), "12000");
}

// The file is replaced whole: a reader that opened the old file keeps reading the old text.
TEST_F(SettingsTest, WritesReplaceTheFileAtomically) {
    SaveSetting("A", "k", "old");
    QFile before(SettingsFilePath());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    struct stat st1 {};
    ASSERT_EQ(::stat(SettingsFilePath().toLocal8Bit().constData(), &st1), 0);

    SaveSetting("A", "k", "new value, longer than before");
    struct stat st2 {};
    ASSERT_EQ(::stat(SettingsFilePath().toLocal8Bit().constData(), &st2), 0);
    // A new inode shows that the file was replaced by another, not overwritten in place. That is
    // why the handle opened before still reads the old text.
    EXPECT_NE(st1.st_ino, st2.st_ino);
    EXPECT_EQ(QString::fromUtf8(before.readAll()), "[A]\nk=old\n");
    EXPECT_EQ(GetSetting("A", "k"), "new value, longer than before");
    // Only Tavelo.ini remains, so no temporary file is left in the folder.
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath()).absolutePath()).entryList(QDir::Files),
              QStringList{"Tavelo.ini"});
}

TEST_F(SettingsTest, DeleteRemovesEverythingAndFailsWhenEmpty) {
    SaveSetting(kColours, kLight, "1");
    SaveSetting("Conseils du jour", QStringLiteral("Conseil au démarrage"), "Oui");
    DeleteApplicationSettings();
    EXPECT_FALSE(HasSettings());
    EXPECT_EQ(GetSetting(kColours, kLight, "def"), "def");
    EXPECT_EQ(GetSetting("Conseils du jour", QStringLiteral("Conseil au démarrage")), "");
    try {
        // With nothing left to delete, a second call is expected to throw error 5.
        DeleteApplicationSettings();
        FAIL() << "a second deletion must fail";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    // Saving works again after a deletion.
    SaveSetting("Conseils du jour", QStringLiteral("Conseil au démarrage"), "Non");
    EXPECT_EQ(GetSetting("Conseils du jour", QStringLiteral("Conseil au démarrage")), "Non");
}
