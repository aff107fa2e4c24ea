/*
 * Checks reachFile and reachFolder, which walk a path and follow symbolic links owned by this user
 * (or, as the test name says, by root). A link owned by another user stops the walk and is
 * reported in `foreign` with its path and owner; other failures give an errno. A successful walk
 * yields a place that holds an open descriptor on the folder together with the folder's path and
 * the file's name. Later opens, creates and renames go through that descriptor, so they land where
 * the walk ended even if the path is changed afterwards.
 */
#include "platform/OpenAt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// A user id other than the test's own, given to links with lchown. Changing a link's owner this
// way needs root, so the cases that use it are skipped otherwise.
constexpr uid_t kOther = 54321;

class OpenAtTest : public ::testing::Test {
protected:
    // Joins rel to base. The first test moves base to a fresh subfolder per case, and every helper
    // follows it.
    QByteArray at(const char* rel) const { return base + '/' + rel; }
    void folder(const char* rel) const { ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(at(rel)))); }
    void file(const char* rel, const QByteArray& bytes) const {
        QFile f(QString::fromUtf8(at(rel)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A link at rel saying text, of this owner.
    void link(const char* rel, const QByteArray& text, uid_t owner) const {
        // The link is created first and then given its owner with lchown, which changes the link
        // itself and not its target.
        ASSERT_EQ(::symlink(text.constData(), at(rel).constData()), 0) << rel;
        ASSERT_EQ(::lchown(at(rel).constData(), owner, owner), 0) << rel;
    }
    QByteArray bytes(const char* rel) const {
        QFile f(QString::fromUtf8(at(rel)));
        // "(none)" stands for a file that could not be opened, so a missing file compares unequal
        // to any real content, including empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    QTemporaryDir dir;
    // dir is declared before base, so the temporary folder exists before base reads its path.
    QByteArray base = QFile::encodeName(dir.path());
};

} // namespace

// Links at folders and at the file: this user's are followed (the place is the folder and name
// the file really lies at), another user's stop the way, as does anything that is no folder.
TEST_F(OpenAtTest, LinksAreFollowedOnlyWhenTheyAreOursOrRoots) {
    // Cases that end with no place give the errno and, where a foreign link stopped the walk, its
    // path. Traced relative case: a/f says ../l/g, which from folder a names l/g; l leads to b, so
    // the file is g in b.
    const uid_t me = ::geteuid();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* reach;
        const char* folderPath; // the place reached; nullptr when none
        const char* fileName;
        int error = 0;
        const char* foreignAt = nullptr;
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"plain folders", [&] { folder("a"); }, "a/f", "a", "f"},
        {"our link at a folder",
         [&] {
             folder("a");
             link("l", "a", me);
         },
         "l/f", "a", "f"},
        {"our relative link at the file, through a folder link of ours",
         [&] {
             folder("a");
             folder("b");
             link("a/f", "../l/g", me);
             link("l", at("b"), me);
         },
         "a/f", "b", "g"},
        {"our link at the file to nothing",
         [&] {
             folder("a");
             link("a/f", "g", me);
         },
         "a/f", "a", "g"},
        {"a link that leads to itself",
         [&] {
             folder("a");
             link("a/f", "f", me);
         },
         "a/f", nullptr, nullptr, ELOOP},
        {"a file where a folder should be", [&] { file("a", "x"); }, "a/f", nullptr, nullptr,
         ENOTDIR},
        {"a missing folder", [] {}, "a/f", nullptr, nullptr, ENOENT},
        {"another user's link at a folder",
         [&] {
             folder("a");
             link("l", "a", kOther);
         },
         "l/f", nullptr, nullptr, EPERM, "l", true},
        {"another user's link at the file, behind ours",
         [&] {
             folder("a");
             link("a/f", "g", me);
             link("a/g", at("etc"), kOther);
         },
         "a/f", nullptr, nullptr, EPERM, "a/g", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && me != 0) {
            std::printf("skipped, another owner needs root: %s\n", c.name);
            continue;
        }
        // Each case gets its own subfolder, so links and files from earlier cases cannot change
        // the outcome.
        base = QFile::encodeName(dir.path()) + "/case" + QByteArray::number(++n);
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(base)));
        c.setUp();
        const Reached r = reachFile(at(c.reach));
        if (!c.folderPath) {
            EXPECT_FALSE(r.place);
            EXPECT_EQ(r.error, c.error);
            EXPECT_EQ(r.foreign.has_value(), c.foreignAt != nullptr);
            if (r.foreign && c.foreignAt) {
                EXPECT_EQ(r.foreign->path, at(c.foreignAt));
                EXPECT_EQ(r.foreign->owner, kOther);
            }
            continue;
        }
        // On failure, the walk's error and the path it had reached are printed.
        ASSERT_TRUE(r.place) << r.error << ' ' << r.at.constData();
        EXPECT_EQ(r.place->folderPath, at(c.folderPath));
        EXPECT_EQ(r.place->name, c.fileName);
        struct stat seen {};
        struct stat real {};
        // Comparing inode numbers proves the descriptor held by the place is the folder at the
        // expected path, not only that the path strings match.
        ASSERT_EQ(::fstat(r.place->folder.get(), &seen), 0);
        ASSERT_EQ(::stat(at(c.folderPath).constData(), &real), 0);
        EXPECT_EQ(seen.st_ino, real.st_ino);
    }
}

// Missing folders are made on the way, through our links too, never past another user's link.
TEST_F(OpenAtTest, MissingFoldersAreMadeOnlyAlongLinksThatAreFollowed) {
    // The config link points at dotfiles/config, which does not exist yet. With Folders::Made, the
    // walk follows our link and makes both dotfiles/config and Tavelo beneath it.
    folder("dotfiles");
    link("config", "dotfiles/config", ::geteuid());
    const Reached made = reachFolder(at("config/Tavelo"), Folders::Made);
    ASSERT_TRUE(made.place);
    EXPECT_EQ(made.place->folderPath, at("dotfiles/config/Tavelo"));
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(at("dotfiles/config/Tavelo"))).isDir());
    if (::geteuid() != 0) {
        GTEST_SKIP() << "another owner needs root";
    }
    // Past another user's link nothing is made: the walk reports the link and elsewhere stays
    // without a Tavelo folder.
    folder("elsewhere");
    link("theirs", "elsewhere", kOther);
    const Reached refused = reachFolder(at("theirs/Tavelo"), Folders::Made);
    EXPECT_FALSE(refused.place);
    ASSERT_TRUE(refused.foreign);
    EXPECT_EQ(refused.foreign->path, at("theirs"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(at("elsewhere/Tavelo"))));
}

// What is done through a place happens where the place was reached, whatever stands at its path
// since: a link put at the file is not opened, a rename replaces the link and not what it leads
// to, and a folder moved away and replaced by a link keeps the new file.
TEST_F(OpenAtTest, APlaceStaysWhereItWasReachedWhateverIsSwappedIn) {
    // The place is reached first, and the path is tampered with afterwards.
    folder("a");
    folder("evil");
    file("root.conf", "root's\n");
    const Reached r = reachFile(at("a/f"));
    ASSERT_TRUE(r.place);

    link("a/f", at("root.conf"), ::geteuid());
    // A link now stands at the file's name, and opening through the place fails with ELOOP instead
    // of writing into root.conf, so the final name is not followed.
    EXPECT_EQ(r.place->open(O_WRONLY | O_CREAT | O_TRUNC, 0644), -1);
    EXPECT_EQ(errno, ELOOP);
    QByteArray temp;
    // create makes a new file in the place's folder named from this prefix and suffix, and returns
    // its name in temp. renameOver then moves it over the place's name, replacing the link itself.
    const int fd = r.place->create(".f.", ".tmp", temp);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(writeAll(fd, "new\n"));
    ::close(fd);
    ASSERT_EQ(r.place->renameOver(temp), 0);
    EXPECT_EQ(bytes("root.conf"), "root's\n");
    EXPECT_EQ(bytes("a/f"), "new\n");
    EXPECT_FALSE(QFileInfo(QString::fromUtf8(at("a/f"))).isSymLink());

    // Folder a is moved to moved and a link to evil is put at its old path. The place's descriptor
    // still refers to the moved folder, so the new empty file lands at moved/f and evil stays
    // empty.
    ASSERT_EQ(::rename(at("a").constData(), at("moved").constData()), 0);
    link("a", "evil", ::geteuid());
    const int again = r.place->create(".f.", ".tmp", temp);
    ASSERT_GE(again, 0);
    ::close(again);
    ASSERT_EQ(r.place->renameOver(temp), 0);
    EXPECT_EQ(QDir(QString::fromUtf8(at("evil")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(bytes("moved/f"), "");
}
