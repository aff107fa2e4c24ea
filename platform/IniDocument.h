// A settings file held as its bytes. Reading finds the "[section]" and "key=value" lines; an
// edit rewrites only the value of the key it sets, or adds lines, and every other byte stays as
// it was read: comments, lines before the first section, lines that are not ours, bytes that are
// not UTF-8, the byte-order mark and the line ends. Reads UTF-8 with or without a byte-order mark
// and UTF-16 with one; lines end with LF, CRLF or CR.
//
// Parsing only finds where the sections are; the keys of a section are looked at when one of
// them is first asked for, so that a large file costs one search for "[" over its bytes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

class IniDocument {
public:
    enum class Encoding : quint8 { Utf8, Utf16LE, Utf16BE };

    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    IniDocument() = default;
    // Never fails: a line that is neither a section nor a key is kept as it is.
    static IniDocument parse(const QByteArray& bytes);

    // False for data that is no text this reader can edit line by line: NUL characters (binary
    // data, or UTF-16 or UTF-32 without a byte-order mark), or UTF-16 of an odd length. Such a
    // document holds no keys and takes no edits.
    bool isText() const { return m_text; }
    // Whether a file that starts with these bytes is no text, whatever follows them: a NUL
    // character among them.
    static bool noTextFrom(QByteArrayView first);
    const QByteArray& bytes() const { return m_bytes; }

    // The value of a key; for a key written twice in a section, the last one.
    std::optional<QString> value(const QString& section, const QString& key) const;
    bool hasKeys() const { return m_hasKeys; }
    // Every key line in file order, duplicates included.
    std::vector<Entry> entries() const;

    // Sets a key: rewrites the value part of the line that holds it (what comes before the value
    // stays), or adds a line after the last key of its section, or a new section at the end of
    // the document. False, and nothing changes, for a document that is no text or for names that
    // would not read back the same from a line.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    // A key line: where its value starts and where its content ends (byte offsets).
    struct KeyLine {
        qsizetype value = 0;
        qsizetype end = 0;
    };
    // The lines under one "[name]" line, up to the next section line (byte offsets).
    struct Block {
        qsizetype body = 0;
        qsizetype end = 0;
        int section = -1; // index in m_sections
    };
    struct Section {
        QByteArray name;                                        // UTF-8
        std::vector<int> blocks;                                // indexes in m_blocks
        mutable std::optional<QHash<QByteArray, KeyLine>> keys; // UTF-8 key; filled when asked
    };

    // Calls f(begin, contentEnd, next) for each line in [from, to).
    template <class F> void forEachLine(qsizetype from, qsizetype to, F&& f) const;
    // Records the line as a section's "[name]" line when it is one.
    void addSection(qsizetype begin, qsizetype end, qsizetype next);
    void findSectionsUtf8();
    std::optional<KeyLine> keyLine(qsizetype begin, qsizetype end, QByteArray* name) const;
    const QHash<QByteArray, KeyLine>& keysOf(const Section& section) const;
    QByteArray encode(const QString& text) const;
    QByteArray newLineEnd() const;
    int unitSize() const { return m_encoding == Encoding::Utf8 ? 1 : 2; }
    void splice(qsizetype at, qsizetype removed, const QByteArray& inserted);

    QByteArray m_bytes;
    qsizetype m_bomSize = 0;
    Encoding m_encoding = Encoding::Utf8;
    bool m_text = true;
    bool m_hasKeys = false;
    bool m_hasCr = true; // UTF-8 text with a CR somewhere
    QString m_firstEnd;  // the file's first line end, for new lines (LF when it has none)
    std::vector<Block> m_blocks;
    std::vector<Section> m_sections;
    QHash<QByteArray, int> m_sectionIndex; // UTF-8 name -> index in m_sections
};

} // namespace platform
