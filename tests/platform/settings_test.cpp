#include "../StderrCapture.h"
#include "TestSupport.h"
#include "platform/Settings.h"
#include "platform/TestSeam.h"
#include "platform/VbError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

QString fileText() {
    QFile f(SettingsFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes text into the file at path, making its folder when missing.
void writeAt(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

void writeFile(const QByteArray& text) {
    writeAt(SettingsFilePath(), text);
}

// The file's bytes, as a string that failure messages show whole.
std::string fileBytes(const QString& path = SettingsFilePath()) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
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
    EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
}

TEST_F(SettingsTest, AwkwardValuesSurviveTheFile) {
    const QStringList values{" lead",
                             "trail ",
                             "a=b",
                             "line\nfeed",
                             "back\\slash",
                             "\"quoted\"",
                             "",
                             QStringLiteral("déjà"),
                             "ctl\x01\x1b",
                             QString(QChar(0)) + "nul",
                             "\ttab",
                             "\\x41"};
    for (int i = 0; i < values.size(); ++i) {
        SaveSetting("Test", QString::number(i), values[i]);
    }
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(GetSetting("Test", QString::number(i), "missing"), values[i]) << i;
    }
    EXPECT_EQ(fileText().count(u'\n'), values.size() + 1); // one line per key
}

// Names and values that a rewrite turned into other lines. Each file is
// rewritten by a save of another key and read again as the next start reads it.
TEST_F(SettingsTest, EveryKeyReadsTheSameAfterARewrite) {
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
        ASSERT_TRUE(SaveSetting(kColours, kLight, "0"));
        EXPECT_EQ(GetSetting(section, key, "missing"), value) << c.file;

        QTemporaryDir next;
        const QString written = SettingsFilePath();
        ScopedEnv nextStart("XDG_CONFIG_HOME", next.path().toUtf8());
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        ASSERT_TRUE(QFile::copy(written, SettingsFilePath()));
        EXPECT_EQ(GetSetting(section, key, "missing"), value) << c.file << "\n"
                                                              << fileText().toStdString();
        EXPECT_EQ(GetSetting(kColours, kLight, "missing"), "0") << c.file;
    }
}

TEST_F(SettingsTest, AnEditByHandIsSeenAtOnce) {
    SaveSetting("Style d'affichage au démarrage", "Style", "Normal");
    EXPECT_EQ(GetSetting("Style d'affichage au démarrage", "Style"), "Normal");
    writeFile("; edited\n[Style d'affichage au démarrage]\n  Style = AfficheCompteur  \n"
              "[Année de fin]\nValeur=12000\n");
    EXPECT_EQ(GetSetting("Style d'affichage au démarrage", "Style"), "AfficheCompteur");
    EXPECT_EQ(GetSetting(QStringLiteral("Année de fin"), "Valeur"), "12000");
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
    EXPECT_NE(st1.st_ino, st2.st_ino);
    EXPECT_EQ(QString::fromUtf8(before.readAll()), "[A]\nk=old\n");
    EXPECT_EQ(GetSetting("A", "k"), "new value, longer than before");
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath()).absolutePath()).entryList(QDir::Files),
              QStringList{"Tavelo.ini"});
}

// Several settings saved together give the file that saving them one after the other gives;
// one that can't be written saves none of them.
TEST_F(SettingsTest, SettingsSavedTogetherAreSavedInTurn) {
    const QList<SettingText> settings{
        {"B", "x", "1"}, {"A", "k", "2"}, {"B", "y", "3"}, {"A", "k", "4"}};
    writeFile("[A]\r\nk=0\r\n");
    for (const SettingText& s : settings) {
        ASSERT_TRUE(SaveSetting(s.section, s.key, s.value));
    }
    const std::string inTurn = fileBytes();
    writeFile("[A]\r\nk=0\r\n");
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(fileBytes(), inTurn);
    EXPECT_TRUE(SaveSettings(settings));
    EXPECT_EQ(fileBytes(), inTurn);

    EXPECT_FALSE(SaveSettings({{"C", "z", "5"}, {"C", "deux\nlignes", "6"}}));
    EXPECT_EQ(fileBytes(), inTurn);
    EXPECT_EQ(GetSetting("C", "z", "absent"), "absent");
}

TEST_F(SettingsTest, DeleteRemovesEverythingAndFailsWhenEmpty) {
    SaveSetting(kColours, kLight, "1");
    SaveSetting("Conseils du jour", QStringLiteral("Conseil au démarrage"), "Oui");
    DeleteApplicationSettings();
    EXPECT_FALSE(HasSettings());
    EXPECT_EQ(GetSetting(kColours, kLight, "def"), "def");
    EXPECT_EQ(GetSetting("Conseils du jour", QStringLiteral("Conseil au démarrage")), "");
    try {
        DeleteApplicationSettings();
        FAIL() << "a second deletion must fail";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), kInvalidCall);
    }
    SaveSetting("Conseils du jour", QStringLiteral("Conseil au démarrage"), "Non");
    EXPECT_EQ(GetSetting("Conseils du jour", QStringLiteral("Conseil au démarrage")), "Non");
}

// Text written with "\n" line ends, as a file would hold it with another line end and encoding.
struct FileForm {
    const char* name;
    const char* end;
    std::function<QByteArray(const QString&)> encode;
};

QByteArray utf16(const QString& text, bool littleEndian) {
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        out.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return out;
}

TEST_F(SettingsTest, LineEndsAndEncodingsAreReadAndKeptOnRewrite) {
    const FileForm forms[] = {
        {"UTF-8, LF", "\n", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8, CRLF", "\r\n", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8, CR only", "\r", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8 with BOM, CRLF", "\r\n",
         [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
        {"UTF-16 LE with BOM, CRLF", "\r\n", [](const QString& t) { return utf16(t, true); }},
        {"UTF-16 BE with BOM, CR only", "\r", [](const QString& t) { return utf16(t, false); }},
    };
    const QString before = QStringLiteral("; mes réglages\n[Couleur du ciel]\nCouleur=1 2 3\n"
                                          "[Année de fin]\nValeur=2100\n");
    const QString after = QStringLiteral(
        "; mes réglages\n[Couleur du ciel]\nCouleur=4 5 6\n[Année de fin]\nValeur=2100\n"
        "Autre=x\n\n[Neuve]\nk=v\n");
    for (const FileForm& form : forms) {
        SCOPED_TRACE(form.name);
        auto inForm = [&form](QString t) { return form.encode(t.replace(u'\n', form.end)); };
        writeFile(inForm(before));
        EXPECT_EQ(GetSetting("Couleur du ciel", "Couleur"), "1 2 3");
        EXPECT_EQ(GetSetting(QStringLiteral("Année de fin"), "Valeur"), "2100");

        EXPECT_TRUE(SaveSetting("Couleur du ciel", "Couleur", "4 5 6"));
        EXPECT_TRUE(SaveSetting(QStringLiteral("Année de fin"), "Autre", "x"));
        EXPECT_TRUE(SaveSetting("Neuve", "k", "v"));
        EXPECT_EQ(fileBytes(), inForm(after).toStdString());
        EXPECT_EQ(GetSetting(QStringLiteral("Année de fin"), "Valeur"), "2100");
        EXPECT_EQ(GetSetting("Neuve", "k"), "v");
    }
}

// A section starts on a line whose first character other than a blank is "[" and that ends with
// "]"; a "[" anywhere else starts nothing, and keys count only under a section.
TEST_F(SettingsTest, SectionsAreTheLinesInBrackets) {
    struct Lookup {
        const char* section;
        const char* key;
        const char* value; // nullptr: not found
    };
    const struct {
        const char* name;
        QByteArray file;
        std::vector<Lookup> lookups;
        bool hasKeys;
    } cases[] = {
        {"brackets inside keys and values",
         "[A]\nk=[B]\nx[C]=1\n y [D]\n[B]\nk=2\n",
         {{"A", "k", "[B]"}, {"A", "x[C]", "1"}, {"B", "k", "2"}, {"C", "k", nullptr}},
         true},
        {"blanks around the brackets",
         " \t\v\f[A] \t\nk=1\n  [ B ]  \nk=2\n",
         {{"A", "k", "1"}, {"B", "k", "2"}},
         true},
        {"first line after a byte-order mark, no last line end",
         "\xEF\xBB\xBF[A]\nk=1",
         {{"A", "k", "1"}},
         true},
        {"CR only", "[A]\rk=1\r[B]\rk=2", {{"A", "k", "1"}, {"B", "k", "2"}}, true},
        {"CRLF and a blank first",
         "[A]\r\nk=1\r\n\t[B]\r\nk=2\r\n",
         {{"A", "k", "1"}, {"B", "k", "2"}},
         true},
        {"an unclosed bracket is a key line or nothing",
         "[A]\n[not a section\n[x=1\nk=2\n",
         {{"A", "[x", "1"}, {"A", "k", "2"}, {"not a section", "k", nullptr}},
         true},
        {"a section met twice, the last key wins",
         "[A]\nk=1\n[B]\nj=2\n[A]\nk=3\n",
         {{"A", "k", "3"}, {"B", "j", "2"}},
         true},
        {"sections without keys", "k=1\n[A]\n; k=1\n[B]\n\n", {{"A", "k", nullptr}}, false},
        {"only a key before every section", "k=1\n", {{"", "k", nullptr}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.file);
        for (const Lookup& l : c.lookups) {
            SCOPED_TRACE(std::string(l.section) + "/" + l.key);
            EXPECT_EQ(GetSetting(l.section, l.key, "none"), l.value ? l.value : "none");
        }
        EXPECT_EQ(HasSettings(), c.hasKeys);
    }
}

// Comments, lines before the first section, lines of no use to the store, bytes that are not
// UTF-8, blanks around a key, a repeated section and a last line without its line end.
TEST_F(SettingsTest, ARewriteChangesOnlyTheLinesOfTheKeysItWrites) {
    writeFile("# written by hand\n"
              "orphan=before any section\n"
              "\n"
              "[Couleurs de l'interface]\n"
              "; \xff\xfe not UTF-8\n"
              "  Autres textes = 255  \n"
              "Texte des boutons=\xe9t\xe9\n"
              "[A/B]\n"
              "c/d=1\n"
              "[Couleurs de l'interface]\n"
              "Fond des fen\xc3\xaatres=&H808000\n"
              "a line of no use\n"
              "[Style d'affichage au d\xc3\xa9marrage]\n"
              "Style=Normal");
    EXPECT_EQ(GetSetting("A/B", "c/d"), "1");
    EXPECT_EQ(GetSetting(kColours, "Autres textes"), "255");
    EXPECT_EQ(GetSetting(kColours, QStringLiteral("Fond des fenêtres")), "&H808000");
    EXPECT_EQ(GetSetting("", "orphan", "none"), "none");

    EXPECT_TRUE(SaveSetting(kColours, "Autres textes", "0"));
    EXPECT_TRUE(SaveSetting("A/B", "c/d", "2"));
    EXPECT_TRUE(SaveSetting(kColours, QStringLiteral("Début du dégradé"), "1"));
    EXPECT_TRUE(
        SaveSetting(QStringLiteral("Style d'affichage au démarrage"), "Style", "AfficheCompteur"));
    EXPECT_TRUE(SaveSetting("Nouvelle", "k", "v"));
    EXPECT_EQ(fileBytes(), std::string("# written by hand\n"
                                       "orphan=before any section\n"
                                       "\n"
                                       "[Couleurs de l'interface]\n"
                                       "; \xff\xfe not UTF-8\n"
                                       "  Autres textes = 0\n"
                                       "Texte des boutons=\xe9t\xe9\n"
                                       "[A/B]\n"
                                       "c/d=2\n"
                                       "[Couleurs de l'interface]\n"
                                       "Fond des fen\xc3\xaatres=&H808000\n"
                                       "D\xc3\xa9"
                                       "but du d\xc3\xa9grad\xc3\xa9=1\n"
                                       "a line of no use\n"
                                       "[Style d'affichage au d\xc3\xa9marrage]\n"
                                       "Style=AfficheCompteur\n"
                                       "\n"
                                       "[Nouvelle]\n"
                                       "k=v\n"));
    EXPECT_EQ(GetSetting("A/B", "c/d"), "2");
    EXPECT_EQ(GetSetting(kColours, "Autres textes"), "0");
}

// Data that is no text the store can edit (NUL bytes: binary data, UTF-16 without its mark)
// reads as an empty store and is never replaced: the first save keeps it under another name.
TEST_F(SettingsTest, AFileThatMakesNoSenseIsKeptBesideTheNewOne) {
    const QByteArray binary("[A]\nk=1\n\0\x01\x02\xff", 12);
    const QByteArray utf16NoMark("[\0A\0]\0\n\0k\0=\0\x31\0\n\0", 16);
    StderrCapture err;

    writeFile(binary);
    EXPECT_EQ(GetSetting("A", "k", "def"), "def");
    EXPECT_FALSE(HasSettings());
    EXPECT_TRUE(SaveSetting("B", "v", "1"));
    EXPECT_EQ(fileBytes(), "[B]\nv=1\n");
    EXPECT_EQ(fileBytes(SettingsFilePath() + ".illisible"), binary.toStdString());
    const QByteArray said = err.text();
    EXPECT_TRUE(said.contains("Tavelo.ini.illisible")) << said.toStdString();
    EXPECT_EQ(said.count('\n'), 1);

    writeFile(utf16NoMark);
    EXPECT_EQ(GetSetting("B", "v", "def"), "def");
    EXPECT_TRUE(SaveSetting("B", "v", "2"));
    EXPECT_EQ(fileBytes(), "[B]\nv=2\n");
    EXPECT_EQ(fileBytes(SettingsFilePath() + ".illisible"), binary.toStdString());
    EXPECT_EQ(fileBytes(SettingsFilePath() + ".illisible.2"), utf16NoMark.toStdString());
    EXPECT_EQ(err.text(), said); // said once
}

// Only a regular file is read or written: anything else in its place (which could block an
// open() for ever, or never end) reads as an empty store and takes no saves.
TEST_F(SettingsTest, SomethingElseInPlaceOfTheFileIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        std::function<int(const QByteArray&)> make;
    };
    const Case cases[] = {
        {"FIFO", [](const QByteArray& p) { return ::mkfifo(p.constData(), 0600); }},
        {"folder", [](const QByteArray& p) { return ::mkdir(p.constData(), 0700); }},
        {"link to /dev/zero",
         [](const QByteArray& p) { return ::symlink("/dev/zero", p.constData()); }},
    };
    QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
    const QByteArray path = QFile::encodeName(SettingsFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.make(path), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.constData(), &before), 0);

        EXPECT_EQ(GetSetting(kColours, kLight, "&HDEFF6C"), "&HDEFF6C");
        EXPECT_FALSE(HasSettings());
        EXPECT_FALSE(SaveSetting(kColours, kLight, "1"));
        EXPECT_EQ(errorOf([] { DeleteApplicationSettings(); }), kInvalidCall);

        struct stat after {};
        ASSERT_EQ(::stat(path.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        ASSERT_TRUE(::unlink(path.constData()) == 0 || ::rmdir(path.constData()) == 0);
    }
}

// The file is parsed once; a change on disk is still seen at the next read, even one that keeps
// the file's size and comes at once.
TEST_F(SettingsTest, ChangesInPlaceAreSeenAtOnce) {
    ASSERT_TRUE(SaveSetting("A", "k", "1"));
    EXPECT_EQ(GetSetting("A", "k"), "1");
    for (const char* v : {"2", "3", "4"}) {
        QFile f(SettingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray("[A]\nk=") + v + "\n");
        f.close();
        EXPECT_EQ(GetSetting("A", "k"), v);
    }
}

// Another process's save lock makes a save wait a while, then give up without writing and say
// so once; reading goes on, and saving works again once the lock is gone.
TEST_F(SettingsTest, AHeldSaveLockEndsTheSaveAfterAWhile) {
    ASSERT_TRUE(SaveSetting("A", "k", "1"));
    QLockFile other(SettingsFilePath() + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    StderrCapture err;
    EXPECT_FALSE(SaveSetting("A", "k", "2"));
    EXPECT_FALSE(SaveSetting("A", "j", "3"));
    EXPECT_EQ(fileBytes(), "[A]\nk=1\n");
    EXPECT_EQ(GetSetting("A", "k"), "1");
    const QByteArray said = err.text();
    EXPECT_TRUE(said.contains("Tavelo.ini.lock")) << said.toStdString();
    EXPECT_EQ(said.count('\n'), 1);

    other.unlock();
    EXPECT_TRUE(SaveSetting("A", "k", "2"));
    EXPECT_EQ(GetSetting("A", "k"), "2");
}

// A settings file that is a link stays one: the file it points to takes the change.
TEST_F(SettingsTest, ALinkedFileIsWrittenThroughTheLink) {
    const QString target = dir.path() + "/dotfiles/tavelo.ini";
    QDir().mkpath(QFileInfo(target).absolutePath());
    QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("[A]\nk=1\n");
    t.close();
    ASSERT_TRUE(QFile::link(target, SettingsFilePath()));
    EXPECT_EQ(GetSetting("A", "k"), "1");
    EXPECT_TRUE(SaveSetting("A", "k", "2"));
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isSymLink());
    EXPECT_EQ(fileBytes(target), "[A]\nk=2\n");
}

namespace {

const QByteArray kSaid = "Tavelo : les paramètres ne sont pas enregistrés : ";

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Everything under a folder as lstat sees it: each entry's kind, inode, mode, owner, size, time
// and bytes, and the time of a folder that its owner may not write (a save must not even make a
// file in one and remove it again).
std::map<QString, std::string> listing(const QString& root) {
    std::map<QString, std::string> entries;
    auto add = [&entries](const QString& path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            return;
        }
        std::string& e = entries[path];
        e = std::to_string(st.st_ino) + ' ' + std::to_string(st.st_mode) + ' ' +
            std::to_string(st.st_uid) + ' ' + std::to_string(st.st_gid) + ' ' +
            std::to_string(st.st_size);
        if (!S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) {
            e += ' ' + std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec);
        }
        if (S_ISREG(st.st_mode)) {
            e += ' ' + fileBytes(path);
        }
    };
    add(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        add(it.next());
    }
    return entries;
}

// Gives the owner back the right to write every folder under root, so that it can be removed.
void unlock(const QString& root) {
    ::chmod(QFile::encodeName(root).constData(), 0700);
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    }
}

// What f does in a child process: its exit code (-1 when it did not exit) and what it wrote on
// stderr.
struct ChildRun {
    int code = -1;
    QByteArray said;
};
ChildRun inAChild(const std::function<int()>& f) {
    QTemporaryFile err;
    if (!err.open()) {
        return {};
    }
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err.handle(), STDERR_FILENO);
        const int code = f();
        std::fflush(stderr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    err.seek(0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.readAll()};
}

// Owners other than the test's.
constexpr uid_t kOwner = 54321;
constexpr uid_t kSaver = 54322;
constexpr gid_t kOwnerGroup = 54321;
constexpr gid_t kSaverGroup = 54322;
constexpr gid_t kShared = 54323;

// How the store names a user: by name, or by number when the system knows none.
QString userShown(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return QStringLiteral("l'utilisateur « %1 »")
        .arg(pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid));
}

// Gives what is at path (a link itself) to uid and its group, with this mode when not a link.
void giveTo(const QString& path, uid_t uid, mode_t mode, gid_t gid = kOwnerGroup) {
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::lchown(native.constData(), uid, gid), 0) << path.toStdString();
    if (!QFileInfo(path).isSymLink()) {
        setMode(path, mode);
    }
}

// Root's file outside the settings folder, and another user's link to it as the settings file,
// in the settings folder of that user, of this mode.
void foreignLink(const QString& file, const QString& config, const QByteArray& bytes,
                 mode_t folderMode) {
    const QString outside = config + "/etc/tavelo.conf";
    writeAt(outside, bytes);
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::link(outside, file));
    giveTo(file, kOwner, 0);
    giveTo(folder, kOwner, folderMode);
}

QString foreignLinkSaid(const QString& file) {
    return QStringLiteral("« %1 » est un lien qui appartient à %2 ; Tavelo ne suit que les "
                          "liens de l'utilisateur qui le lance ou de root")
        .arg(file, userShown(kOwner));
}

// Makes this process the root of a user namespace of its own, with a mount namespace.
bool ownUserNamespace() {
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray gid = QByteArray::number(::getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    const auto put = [](const char* path, const QByteArray& text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    return put("/proc/self/setgroups", "deny") && put("/proc/self/uid_map", "0 " + uid + " 1") &&
           put("/proc/self/gid_map", "0 " + gid + " 1");
}

// Mounts a file system of 64 kB at path, which only this process and its children see.
bool smallDisk(const QByteArray& path) {
    return (::unshare(CLONE_NEWNS) == 0 || ownUserNamespace()) &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tavelo-disk", path.constData(), "tmpfs", 0, "size=64k") == 0;
}

// A run of the settings probe with these arguments, in a process of its own.
ChildRun probe(std::vector<const char*> args) {
    args.insert(args.begin(), SETTINGS_PROBE);
    args.push_back(nullptr);
    return inAChild([&args] {
        ::execv(SETTINGS_PROBE, const_cast<char* const*>(args.data()));
        return 127;
    });
}

} // namespace

// A save that can't be made fails and changes nothing: not the file's bytes or inode, nothing
// in the folders; the program goes on, and one line on stderr says why, once in a run (the
// probe's run: it saves twice).
TEST_F(SettingsTest, ASaveThatCantBeMadeChangesNothingAndSaysWhyOnce) {
    struct Case {
        const char* name;
        // Prepares the config folder; returns what the line must say.
        std::function<QString(const QString& file, const QString& config)> setUp;
        const char* probe = "";
        bool needsRoot = false; // files of another owner
    };
    const auto dotfiles = [](const QString& config, const QByteArray& text, mode_t mode) {
        const QString target = config + "/dotfiles/tavelo.ini";
        writeAt(target, text);
        setMode(target, mode);
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        EXPECT_TRUE(QFile::link(target, SettingsFilePath()));
        return target;
    };
    // Root leaves alone the folder or the file of another user that its mode doesn't let others
    // write, and says so.
    const auto anotherUsers = [](bool folder) {
        return [folder](const QString& file, const QString&) {
            writeFile("[A]\nk=1\n");
            const QString path = folder ? QFileInfo(file).absolutePath() : file;
            giveTo(path, kOwner, folder ? 0755 : 0644);
            return QStringLiteral("%1« %2 » appartient à %3 et ses droits ne laissent pas les "
                                  "autres utilisateurs %4 ; Tavelo les respecte, même pour root")
                .arg(folder ? "le dossier " : "", path, userShown(kOwner),
                     folder ? "y écrire" : "l'écrire");
        };
    };
    const Case cases[] = {
        {"a read-only file",
         [](const QString& file, const QString&) {
             writeFile("[A]\nk=1\n");
             setMode(file, 0444);
             return QStringLiteral("« %1 » est en lecture seule").arg(file);
         }},
        {"a file in a read-only folder",
         [](const QString& file, const QString&) {
             writeFile("[A]\nk=1\n");
             setMode(QFileInfo(file).absolutePath(), 0555);
             return QStringLiteral("le dossier « %1 » est en lecture seule")
                 .arg(QFileInfo(file).absolutePath());
         }},
        {"no file yet, in a read-only folder",
         [](const QString& file, const QString&) {
             QDir().mkpath(QFileInfo(file).absolutePath());
             setMode(QFileInfo(file).absolutePath(), 0555);
             return QStringLiteral("le dossier « %1 » est en lecture seule")
                 .arg(QFileInfo(file).absolutePath());
         }},
        {"no folder yet, in a read-only folder",
         [](const QString&, const QString& config) {
             setMode(config, 0555);
             return QStringLiteral("le dossier « %1 » est en lecture seule").arg(config);
         }},
        {"a link to a read-only file",
         [dotfiles](const QString&, const QString& config) {
             return QStringLiteral("« %1 » est en lecture seule")
                 .arg(dotfiles(config, "[A]\nk=1\n", 0444));
         }},
        {"a link to a file in a read-only folder",
         [dotfiles](const QString&, const QString& config) {
             dotfiles(config, "[A]\nk=1\n", 0644);
             setMode(config + "/dotfiles", 0555);
             return QStringLiteral("le dossier « %1 » est en lecture seule")
                 .arg(config + "/dotfiles");
         }},
        {"a link to nothing",
         [](const QString& file, const QString& config) {
             QDir().mkpath(QFileInfo(file).absolutePath());
             EXPECT_TRUE(QFile::link(config + "/absent.ini", file));
             return QStringLiteral("« %1 » est un lien vers « %2 », qui n'existe pas")
                 .arg(file, config + "/absent.ini");
         }},
        {"a folder in its place",
         [](const QString& file, const QString&) {
             QDir().mkpath(file);
             return QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(file);
         }},
        {"a FIFO in its place",
         [](const QString& file, const QString&) {
             QDir().mkpath(QFileInfo(file).absolutePath());
             EXPECT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
             return QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(file);
         }},
        {"a link to a device",
         [](const QString& file, const QString&) {
             QDir().mkpath(QFileInfo(file).absolutePath());
             EXPECT_TRUE(QFile::link("/dev/null", file));
             return QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(file);
         }},
        {"a disk without room (a limit on the size of files)",
         [](const QString& file, const QString&) {
             writeFile("[A]\nk=1\n");
             return QStringLiteral("« %1 » ne peut pas être écrit").arg(file);
         },
         "full"},
        {"another user's folder, as root", anotherUsers(true), "", true},
        {"another user's file, as root", anotherUsers(false), "", true},
        {"another user's link to root's file, in a folder everyone may write",
         [](const QString& file, const QString& config) {
             foreignLink(file, config, "[A]\nk=1\n", 0777);
             return foreignLinkSaid(file);
         },
         "", true},
        {"another user's link to root's file of NUL bytes, in a sticky folder",
         [](const QString& file, const QString& config) {
             foreignLink(file, config, QByteArray("[A]\nk=1\n\0\0", 10), 01777);
             return foreignLinkSaid(file);
         },
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::printf("skipped, another owner needs root: %s\n", c.name);
            continue;
        }
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString why = c.setUp(SettingsFilePath(), config.path());
        const auto before = listing(config.path());

        const ChildRun run = probe({c.probe});
        EXPECT_EQ(run.code, 0) << "saved";
        EXPECT_EQ(run.said.count('\n'), 1) << run.said.toStdString();
        EXPECT_TRUE(run.said.startsWith(kSaid + why.toUtf8()))
            << run.said.toStdString() << "\nnot: " << why.toStdString();
        EXPECT_EQ(listing(config.path()), before);
        unlock(config.path());
    }
}

// Whether a file or folder is read-only is read from its mode: the class of the mode that
// applies to this process (owner, else group, else other) has no write bit. Root, too, leaves
// it alone. A file written keeps its mode and owner.
TEST_F(SettingsTest, ReadOnlyIsTheWriteBitOfTheClassThatAppliesToUs) {
    const uid_t otherUid = ::geteuid() + 4242;
    const gid_t otherGid = ::getegid() + 4242;
    const struct {
        const char* name;
        bool folder; // the mode and owner are the folder's, the file's being 0644 and ours
        mode_t mode;
        bool ourOwner;
        bool ourGroup;
        bool saved;
    } rows[] = {
        {"0444, ours", false, 0444, true, true, false},
        {"0644, ours", false, 0644, true, true, true},
        {"0464, ours: the owner's bits, not the group's", false, 0464, true, true, false},
        {"0664, another owner, our group", false, 0664, false, true, true},
        {"0646, another owner, our group: the group's bits", false, 0646, false, true, false},
        {"0646, another owner and group", false, 0646, false, false, true},
        {"0664, another owner and group", false, 0664, false, false, false},
        {"folder 0555, ours", true, 0555, true, true, false},
        {"folder 0755, another owner and group", true, 0755, false, false, false},
        {"folder 0757, another owner and group", true, 0757, false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        writeFile("[A]\nk=1\n");
        const QString file = SettingsFilePath();
        const QString target = r.folder ? QFileInfo(file).absolutePath() : file;
        const QByteArray native = QFile::encodeName(target);
        if (::chown(native.constData(), r.ourOwner ? ::geteuid() : otherUid,
                    r.ourGroup ? ::getegid() : otherGid) != 0) {
            std::printf("skipped, another owner needs root: %s\n", r.name);
            continue;
        }
        setMode(target, r.mode);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

        EXPECT_EQ(SaveSetting("A", "k", "2"), r.saved);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
        EXPECT_EQ(fileBytes(), r.saved ? "[A]\nk=2\n" : "[A]\nk=1\n");
        EXPECT_EQ(after.st_ino == before.st_ino, !r.saved);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        unlock(config.path());
    }
}

// The store's temporary files are named as no other file is; at the first use in a run, the
// ones older than a minute that no save holds are removed, and nothing else.
TEST_F(SettingsTest, OnlyTheStoresOwnLeftoversAreRemovedAtTheFirstUse) {
    enum Kind { File, Folder, Link, Fifo };
    const struct {
        const char* name;
        Kind kind;
        int age;
        bool held;
        bool removed;
    } entries[] = {
        {".Tavelo.ini.tavelo-save.k3j2h1.tmp", File, 120, false, true},
        {".Tavelo.ini.tavelo-save.0.tmp", File, 86400, false, true},
        {".Tavelo.ini.tavelo-save.3w5e11264sgsf.tmp", File, 120, false, true},
        {".Tavelo.ini.tavelo-save.y7.tmp", File, 30, false, false},
        {".Tavelo.ini.tavelo-save.h4.tmp", File, 120, true, false},
        {".Tavelo.ini.tavelo-save.d1.tmp", Folder, 120, false, false},
        {".Tavelo.ini.tavelo-save.l1.tmp", Link, 120, false, false},
        {".Tavelo.ini.tavelo-save.f1.tmp", Fifo, 120, false, false},
        {".Tavelo.ini.k3j2h1.tmp", File, 120, false, false},
        {".Tavelo.ini.tavelo-save.K3.tmp", File, 120, false, false},
        {".Tavelo.ini.tavelo-save.k-3.tmp", File, 120, false, false},
        {".Tavelo.ini.tavelo-save..tmp", File, 120, false, false},
        {".Tavelo.ini.tavelo-save.k3.tmp~", File, 120, false, false},
        {"Tavelo.ini.tavelo-save.k3.tmp", File, 120, false, false},
        {".Autre.ini.tavelo-save.k3.tmp", File, 120, false, false},
    };
    writeFile("[A]\nk=1\n");
    const QString folder = QFileInfo(SettingsFilePath()).absolutePath();
    const QString outside = dir.path() + "/outside.tmp";
    ASSERT_TRUE(QFile(outside).open(QIODevice::WriteOnly));
    int held = -1;
    for (const auto& e : entries) {
        const QString path = folder + '/' + e.name;
        const QByteArray native = QFile::encodeName(path);
        switch (e.kind) {
        case File: {
            const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "[A]\nk=", 6), 6);
            if (e.held) {
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                held = fd;
            } else {
                ::close(fd);
            }
            break;
        }
        case Folder:
            ASSERT_EQ(::mkdir(native.constData(), 0700), 0);
            break;
        case Link:
            ASSERT_TRUE(QFile::link(outside, path));
            age(QFile::encodeName(outside), e.age);
            break;
        case Fifo:
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
            break;
        }
        age(native, e.age);
    }

    EXPECT_EQ(GetSetting("A", "k"), "1");
    for (const auto& e : entries) {
        EXPECT_NE(QFileInfo::exists(folder + '/' + e.name) ||
                      QFileInfo(folder + '/' + e.name).isSymLink(),
                  e.removed)
            << e.name;
    }
    EXPECT_TRUE(QFile::exists(outside));

    // Once a run: a file that has come of age since stays.
    age(QFile::encodeName(folder + "/.Tavelo.ini.tavelo-save.y7.tmp"), 120);
    EXPECT_TRUE(SaveSetting("A", "k", "2"));
    EXPECT_TRUE(QFile::exists(folder + "/.Tavelo.ini.tavelo-save.y7.tmp"));
    ::close(held);
}

namespace {
int g_toParent = -1;
int g_toSaver = -1;
} // namespace

// A save killed half-way leaves its temporary file beside the file it writes: the settings
// file, or the one its link leads to. Another start leaves it while the save runs; a start after
// the save's end removes it once it is older than a minute.
TEST_F(SettingsTest, ATemporaryFileLeftByAKilledSaveGoesAtALaterStart) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "a plain file");
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString file = linked ? config.path() + "/dotfiles/tavelo.ini" : SettingsFilePath();
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (linked) {
            ASSERT_TRUE(QFile::link(file, SettingsFilePath()));
        }
        writeFile("[A]\nk=1\n");
        const QString folder = QFileInfo(file).absolutePath();
        int toParent[2];
        int toSaver[2];
        ASSERT_EQ(::pipe(toParent), 0);
        ASSERT_EQ(::pipe(toSaver), 0);
        std::fflush(stderr);
        const pid_t saver = ::fork();
        if (saver == 0) {
            // The save stops at its file's size limit, says so and waits to be killed.
            g_toParent = toParent[1];
            g_toSaver = toSaver[0];
            std::signal(SIGXFSZ, [](int) {
                char c = 'w';
                if (::write(g_toParent, &c, 1) == 1) {
                    [[maybe_unused]] const ssize_t killed = ::read(g_toSaver, &c, 1);
                }
                ::_exit(3);
            });
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            SaveSetting("A", "k", QString(65536, u'x'));
            ::_exit(0);
        }
        ::close(toParent[1]);
        ::close(toSaver[0]);
        char c = 0;
        ASSERT_EQ(::read(toParent[0], &c, 1), 1) << "the save was not stopped half-way";
        const QString pattern = '.' + QFileInfo(file).fileName() + ".tavelo-save.*.tmp";
        const QStringList temps =
            QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
        ASSERT_EQ(temps.size(), 1) << temps.join(' ').toStdString();
        EXPECT_TRUE(QRegularExpression("^\\.[A-Za-z]+\\.ini\\.tavelo-save\\.[0-9a-z]+\\.tmp$")
                        .match(temps[0])
                        .hasMatch())
            << temps[0].toStdString();
        const QString temp = folder + '/' + temps[0];
        age(QFile::encodeName(temp), 3600);

        const ChildRun meanwhile = inAChild([] { return GetSetting("A", "k") == "1" ? 0 : 1; });
        EXPECT_EQ(meanwhile.code, 0);
        EXPECT_TRUE(QFile::exists(temp));

        ASSERT_EQ(::write(toSaver[1], "k", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        ::close(toParent[0]);
        ::close(toSaver[1]);
        EXPECT_TRUE(QFile::exists(temp));
        EXPECT_EQ(fileBytes(file), "[A]\nk=1\n");

        EXPECT_EQ(GetSetting("A", "k"), "1");
        EXPECT_FALSE(QFile::exists(temp));
        EXPECT_EQ(QDir(folder).entryList({"*.tmp"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList());
    }
}

// Removing the settings writes into their folder: never into a read-only one, root included.
TEST_F(SettingsTest, RemovalNeverWritesIntoAReadOnlyFolder) {
    ASSERT_TRUE(SaveSetting("A", "k", "1"));
    const QString folder = QFileInfo(SettingsFilePath()).absolutePath();
    setMode(folder, 0555);
    const auto before = listing(dir.path());
    EXPECT_EQ(errorOf([] { DeleteApplicationSettings(); }), kPathFileAccess);
    EXPECT_EQ(listing(dir.path()), before);
    EXPECT_TRUE(HasSettings());
    setMode(folder, 0755);
    DeleteApplicationSettings();
    EXPECT_FALSE(HasSettings());
}

// A file read through a link gets the care of a plain file: bytes the store can't edit are kept
// beside the file the link leads to, the link stays, and the message says where they are.
TEST_F(SettingsTest, AFileThatMakesNoSenseThroughALinkIsKeptBesideTheRealFile) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"NUL bytes", QByteArray("[A]\nk=1\n\0\x01\x02\xff", 12)},
        {"UTF-16 without its mark", QByteArray("[\0A\0]\0\n\0k\0=\0\x31\0\n\0", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString target = config.path() + "/dotfiles/tavelo.ini";
        writeAt(target, c.bytes);
        QDir().mkpath(QFileInfo(SettingsFilePath()).absolutePath());
        ASSERT_TRUE(QFile::link(target, SettingsFilePath()));

        const ChildRun run = probe({"set", "B", "v", "1"});
        EXPECT_EQ(run.code, 1) << "not saved";
        EXPECT_TRUE(QFileInfo(SettingsFilePath()).isSymLink());
        EXPECT_EQ(fileBytes(target), "[B]\nv=1\n");
        EXPECT_EQ(fileBytes(target + ".illisible"), c.bytes.toStdString());
        EXPECT_EQ(run.said.count('\n'), 1);
        EXPECT_TRUE(run.said.contains(QFile::encodeName(target + ".illisible")))
            << run.said.toStdString();
    }
}

// Another user's link is not followed, for reading either: root's file it leads to stays as it
// is, and the store reads as empty.
TEST_F(SettingsTest, AnotherUsersLinkIsNeitherReadNorWritten) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    const QString outside = dir.path() + "/etc/tavelo.conf";
    foreignLink(SettingsFilePath(), dir.path(), "[A]\nk=1\n", 01777);
    EXPECT_EQ(GetSetting("A", "k", "def"), "def");
    EXPECT_FALSE(HasSettings());
    EXPECT_FALSE(SaveSetting("A", "k", "2"));
    EXPECT_EQ(errorOf([] { DeleteApplicationSettings(); }), kInvalidCall);
    EXPECT_EQ(fileBytes(outside), "[A]\nk=1\n");
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isSymLink());
}

// Another user's link at a folder on the way to the file (the settings folder, or the config
// folder itself) is not followed either: nothing is read from or made in the folder it leads
// to, and one line says why.
TEST_F(SettingsTest, AnotherUsersLinkAtAFolderIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    const struct {
        const char* name;
        const char* link; // under the test's folder
        const char* config;
    } rows[] = {
        {"at the settings folder", "config/Tavelo", "config"},
        {"at the config folder", "config", "config"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir root;
        const QString chosen = root.path() + "/chosen";
        writeAt(chosen + "/Tavelo/Tavelo.ini", "[A]\nk=1\n");
        writeAt(chosen + "/Tavelo.ini", "[A]\nk=1\n");
        const QString link = root.path() + '/' + r.link;
        QDir().mkpath(QFileInfo(link).absolutePath());
        ASSERT_TRUE(QFile::link(chosen, link));
        giveTo(link, kOwner, 0);
        ScopedEnv home("XDG_CONFIG_HOME", (root.path() + '/' + r.config).toUtf8());
        const auto before = listing(chosen);

        const ChildRun run = probe({"set", "A", "k", "2"});
        EXPECT_EQ(run.code, 0) << "saved";
        EXPECT_EQ(run.said.toStdString(),
                  (kSaid + foreignLinkSaid(link).toUtf8() + ".\n").toStdString());
        EXPECT_EQ(GetSetting("A", "k", "def"), "def");
        EXPECT_EQ(listing(chosen), before);
    }
}

namespace {

// What a test does at a point between two steps of the store.
std::function<void(const char*)> g_atSeam;
void atSeam(const char* step) {
    if (g_atSeam) {
        g_atSeam(step);
    }
}

} // namespace

// Nothing stands between looking at the file and using it: another user who swaps a link in at
// the file or at its folder between two steps of the store (a test seam) gets neither read nor
// written root's file, nor a file made in the folder the link leads to.
TEST_F(SettingsTest, ALinkSwappedInBetweenTwoStepsIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    const struct {
        const char* name;
        const char* step;
        bool folder; // the settings folder swapped, else the file
    } rows[] = {
        {"the file, before it is read", "settings: read", false},
        {"the file, before it is written", "settings: write", false},
        {"the folder, before the file is written", "settings: write", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString file = SettingsFilePath();
        const QString folder = QFileInfo(file).absolutePath();
        const QString rootsFile = config.path() + "/etc/tavelo.conf";
        writeAt(rootsFile, "[A]\nk=root\n");
        const QString theirs = config.path() + "/theirs";
        QDir().mkpath(theirs);
        const bool reading = std::strcmp(r.step, "settings: read") == 0;
        if (reading) {
            writeFile("[A]\nk=mine\n");
        }
        QDir().mkpath(folder);
        setMode(folder, 0777);
        bool swapped = false;
        g_atSeam = [&](const char* step) {
            if (swapped || std::strcmp(step, r.step) != 0) {
                return;
            }
            swapped = true;
            if (r.folder) {
                ASSERT_EQ(::rename(QFile::encodeName(folder).constData(),
                                   QFile::encodeName(config.path() + "/moved").constData()),
                          0);
                ASSERT_TRUE(QFile::link(theirs, folder));
                giveTo(folder, kOwner, 0);
            } else {
                QFile::remove(file);
                ASSERT_TRUE(QFile::link(rootsFile, file));
                giveTo(file, kOwner, 0);
            }
        };
        const SeamHook old = setSeamHook(atSeam);
        if (reading) {
            EXPECT_EQ(GetSetting("A", "k", "def"), "def");
        } else {
            SaveSetting("A", "k", "2");
        }
        setSeamHook(old);
        g_atSeam = nullptr;
        EXPECT_TRUE(swapped);
        EXPECT_EQ(fileBytes(rootsFile), "[A]\nk=root\n");
        EXPECT_EQ(QDir(theirs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}

// Removing every setting follows the owner rule of saves: root leaves another user's file that
// its mode doesn't let others write, in a folder everyone may write too, and says so once; one
// that its mode lets others write goes.
TEST_F(SettingsTest, RootRemovesAnotherUsersFileOnlyWhenItsModeLetsOthersWrite) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    // The file's mode, and whether it goes.
    for (const auto& r : {std::pair{mode_t(0644), false}, std::pair{mode_t(0666), true}}) {
        SCOPED_TRACE(r.first);
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        writeFile("[A]\nk=1\n");
        const QString file = SettingsFilePath();
        giveTo(QFileInfo(file).absolutePath(), kOwner, 01777);
        giveTo(file, kOwner, r.first);

        const ChildRun run = inAChild([] {
            const int first = errorOf([] { DeleteApplicationSettings(); });
            const int second = errorOf([] { DeleteApplicationSettings(); });
            return first == 0 ? 0 : first == kPathFileAccess && second == first ? 1 : 2;
        });
        EXPECT_EQ(run.code, r.second ? 0 : 1);
        EXPECT_EQ(QFileInfo::exists(file), !r.second);
        const QByteArray said =
            r.second ? QByteArray()
                     : QStringLiteral("Tavelo : les paramètres ne sont pas supprimés : « %1 » "
                                      "appartient à %2 et ses droits ne laissent pas les autres "
                                      "utilisateurs l'écrire ; Tavelo les respecte, même pour "
                                      "root.\n")
                           .arg(file, userShown(kOwner))
                           .toUtf8();
        EXPECT_EQ(run.said.toStdString(), said.toStdString());
    }
}

// A user who may write a file shared with others but can't give a new file its owner and group
// rewrites it in place: it keeps its owner, group, mode and inode, and nothing is left beside it.
// A change without room for it leaves the file as it was.
TEST_F(SettingsTest, AnotherUsersSaveKeepsTheSharedFilesOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        gid_t group;
    } rows[] = {
        {"a group's folder", 02775, 0664, kShared},
        {"a sticky folder everyone may write", 01777, 0666, kOwnerGroup},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir config;
        ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
        setMode(config.path(), 0755);
        writeFile("[A]\nk=1\n; shared\n");
        const QString file = SettingsFilePath();
        const QString folder = QFileInfo(file).absolutePath();
        giveTo(folder, kOwner, r.folderMode, r.group);
        giveTo(file, kOwner, r.fileMode, r.group);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

        const ChildRun run = inAChild([] {
            const gid_t groups[] = {kShared};
            if (::setgroups(1, groups) != 0 ||
                ::setresgid(kSaverGroup, kSaverGroup, kSaverGroup) != 0 ||
                ::setresuid(kSaver, kSaver, kSaver) != 0) {
                return 2;
            }
            // A change that finds no room leaves the old bytes whole.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit small{1024, limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
            if (SaveSetting("A", "k", QString(8192, u'x'))) {
                return 3;
            }
            ::setrlimit(RLIMIT_FSIZE, &limit);
            return SaveSetting("A", "k", "2") ? 0 : 1;
        });
        EXPECT_EQ(run.code, 0) << "1: not saved, 3: saved without room\n" << run.said.toStdString();
        EXPECT_EQ(fileBytes(file), "[A]\nk=2\n; shared\n");
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
        EXPECT_EQ(after.st_uid, kOwner);
        EXPECT_EQ(after.st_gid, r.group);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Tavelo.ini"});
    }
}

// A disk without room is named as the cause, whether the save lock or the file can't be
// written. A small file system of its own stands for the disk, in a mount namespace of the
// child's.
TEST_F(SettingsTest, AFullDiskIsNamedAsTheCause) {
    const struct {
        const char* name;
        off_t left; // bytes freed once the disk is full
    } rows[] = {
        {"no room for the lock", 0},
        {"room for the lock only", 4096},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString disk = dir.path() + "/disk";
        ASSERT_TRUE(QDir().mkpath(disk));
        const QString file = disk + "/Tavelo/Tavelo.ini";
        const ChildRun run = inAChild([&] {
            if (!smallDisk(QFile::encodeName(disk))) {
                return 77;
            }
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk));
            writeFile("[A]\nk=1\n");
            const int filler = ::open(QFile::encodeName(disk + "/filler").constData(),
                                      O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const QByteArray page(4096, 'f');
            off_t size = 0;
            for (ssize_t n = 0; (n = ::write(filler, page.constData(), page.size())) > 0;) {
                size += n;
            }
            if (errno != ENOSPC || ::ftruncate(filler, size - r.left) != 0) {
                return 78;
            }
            ::close(filler);
            const ChildRun saves = probe({""});
            std::fprintf(stderr, "%s", saves.said.constData());
            return saves.code != 0 ? 10 : fileBytes() == "[A]\nk=1\n" ? 0 : 11;
        });
        if (run.code == 77) {
            GTEST_SKIP() << "no file system of its own can be mounted here";
        }
        EXPECT_EQ(run.code, 0) << "10: saved, 11: changed, 78: not filled";
        EXPECT_EQ(run.said.count('\n'), 1) << run.said.toStdString();
        EXPECT_EQ(
            run.said.toStdString(),
            (kSaid + QStringLiteral("il n'y a plus de place sur le disque qui porte « %1 ».\n")
                         .arg(file)
                         .toUtf8())
                .toStdString());
    }
}
