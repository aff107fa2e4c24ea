/*
 * Reads and edits an INI text held as raw bytes, in UTF-8 or in UTF-16 named by a byte-order mark,
 * without rewriting lines it does not touch. parse() finds the mark, refuses text holding a NUL,
 * and records each section header as a block of byte offsets, grouping repeated headers under one
 * section name. Keys are read per section on first use by keysOf() and cached on that section;
 * value() and entries() decode and unescape them. setValue() checks the names, builds the new
 * bytes and hands them to splice(), which reparses the whole text so every offset and cache is
 * rebuilt.
 */
#include "IniDocument.h"

#include <cstring>
#include <tuple>
#include <utility>

namespace platform {

namespace {

using Encoding = IniDocument::Encoding;

// The UTF-16 order of QString's own memory, so that Units over a QStringView reads its characters
// through the same at() as file text.
constexpr Encoding kNativeUtf16 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? Encoding::Utf16LE : Encoding::Utf16BE;

// The code units of a piece of text in one encoding: bytes for UTF-8, 16-bit units for UTF-16.
struct Units {
    const uchar* p = nullptr;
    qsizetype n = 0;
    Encoding e = Encoding::Utf8;

    // For UTF-16, n counts whole 16-bit units: an odd trailing byte is left out, so 7 bytes give 3
    // units.
    Units(QByteArrayView bytes, Encoding encoding)
        : p(reinterpret_cast<const uchar*>(bytes.data())),
          n(encoding == Encoding::Utf8 ? bytes.size() : bytes.size() / 2), e(encoding) {}
    explicit Units(QStringView text)
        : p(reinterpret_cast<const uchar*>(text.utf16())), n(text.size()), e(kNativeUtf16) {}

    // A UTF-8 unit is its raw byte, so a byte of a multibyte character (0x80 or above) never
    // equals any ASCII mark the parser looks for; UTF-16 units join two bytes in the encoding's
    // order, bytes 41 00 giving u'A' in little-endian.
    char16_t at(qsizetype i) const {
        switch (e) {
        case Encoding::Utf8:
            return p[i];
        case Encoding::Utf16LE:
            return static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
        case Encoding::Utf16BE:
            return static_cast<char16_t>(p[2 * i] << 8 | p[2 * i + 1]);
        }
        return 0;
    }
    int unitSize() const { return e == Encoding::Utf8 ? 1 : 2; }

    // The first line end: LF, CRLF or CR; a null string when there is none.
    QString firstLineEnd() const {
        for (qsizetype i = 0; i < n; ++i) {
            if (at(i) == u'\n') {
                return QStringLiteral("\n");
            }
            // A CR counts as CRLF only when an LF follows it directly: "a\r\nb" gives CRLF, "a\rb"
            // gives CR.
            if (at(i) == u'\r') {
                return i + 1 < n && at(i + 1) == u'\n' ? QStringLiteral("\r\n")
                                                       : QStringLiteral("\r");
            }
        }
        return {};
    }

    // begin and end are unit indices; UTF-8 is decoded as a whole, UTF-16 units are copied one by
    // one.
    QString decode(qsizetype begin, qsizetype end) const {
        if (e == Encoding::Utf8) {
            return QString::fromUtf8(reinterpret_cast<const char*>(p + begin), end - begin);
        }
        QString s(end - begin, Qt::Uninitialized);
        for (qsizetype i = begin; i < end; ++i) {
            s[i - begin] = QChar(at(i));
        }
        return s;
    }
};

// CR and LF are never blanks here: lines are already split on them.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// What one line holds, in units of the line.
struct Parsed {
    // Other covers empty lines, comments and any line that is neither a header nor a key with a
    // name.
    enum Kind { Other, Section, Key } kind = Other;
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0; // key lines: the value runs from here to the end of the line
};

Parsed analyse(const Units& u) {
    qsizetype b = 0;
    qsizetype e = u.n;
    while (b < e && isBlank(u.at(b))) {
        ++b;
    }
    while (e > b && isBlank(u.at(e - 1))) {
        --e;
    }
    // Offsets are checked after trimming blanks at both ends; an empty line or one starting with
    // ';' or '#' is Other.
    if (b == e || u.at(b) == u';' || u.at(b) == u'#') {
        return {};
    }
    // Names lose blanks at both ends: "  [ Main ]  " gives the section name "Main".
    auto trimmed = [&u](Parsed p) {
        while (p.nameBegin < p.nameEnd && isBlank(u.at(p.nameBegin))) {
            ++p.nameBegin;
        }
        while (p.nameEnd > p.nameBegin && isBlank(u.at(p.nameEnd - 1))) {
            --p.nameEnd;
        }
        return p;
    };
    // A header needs "[" first and "]" last after trimming, so "[a=b]" is the section "a=b" while
    // "[a]=b" is a key.
    if (u.at(b) == u'[' && e - b >= 2 && u.at(e - 1) == u']') {
        return trimmed({Parsed::Section, b + 1, e - 1, 0});
    }
    // The first '=' splits name from value, so "a=b=c" is the key "a" with value "b=c"; a line
    // without '=' is Other.
    qsizetype eq = b;
    while (eq < e && u.at(eq) != u'=') {
        ++eq;
    }
    if (eq == e) {
        return {};
    }
    Parsed key = trimmed({Parsed::Key, b, eq, eq + 1});
    // A key with an empty name, as in "=x", is Other.
    if (key.nameBegin == key.nameEnd) {
        return {};
    }
    // The value keeps its trailing blanks, running to the true end of the line; unescapeValue()
    // trims them.
    while (key.valueBegin < u.n && isBlank(u.at(key.valueBegin))) {
        ++key.valueBegin;
    }
    return key;
}

// Values: backslash, quotes and control characters escaped; quoted when blanks around would be
// lost.
QString escapeValue(const QString& v) {
    QString e;
    e.reserve(v.size());
    for (QChar c : v) {
        if (c == u'\\') {
            e += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            e += QStringLiteral("\\n");
        } else if (c == u'\r') {
            e += QStringLiteral("\\r");
        } else if (c == u'"') {
            e += QStringLiteral("\\\"");
        } else if (c.unicode() < 0x20 && c != u'\t') {
            e += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            e += c;
        }
    }
    // Whitespace at either end would be trimmed on reading, so such a value, or one starting with
    // a quote, is wrapped in quotes that unescapeValue() then removes.
    const bool quote = v.trimmed() != v || v.startsWith(u'"');
    return quote ? u'"' + e + u'"' : e;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    // (u | 0x20) folds 'A' to 'F' onto 'a' to 'f', so both cases read as 10 to 15.
    if ((u | 0x20) >= u'a' && (u | 0x20) <= u'f') {
        return (u | 0x20) - u'a' + 10;
    }
    return -1;
}

QString unescapeValue(QString v) {
    // Outer whitespace is trimmed first, then one pair of surrounding quotes dropped, so blanks
    // inside the quotes survive.
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) {
        v = v.mid(1, v.size() - 2);
    }
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash that ends the value is kept as it stands.
        if (v[i] != u'\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const QChar n = v[++i];
        if (n == u'x' && i + 2 < v.size() && hexDigit(v[i + 1]) >= 0 && hexDigit(v[i + 2]) >= 0) {
            out += QChar(hexDigit(v[i + 1]) * 16 + hexDigit(v[i + 2]));
            i += 2;
        } else {
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        }
    }
    return out;
}

// Whether a line made of text reads back as a section or a key of exactly that name.
bool readsBack(const QString& line, Parsed::Kind kind, const QString& name) {
    // The line goes through the same analyse() as the file, so a name with blanks at its ends, a
    // key starting with ';' or '#', or a key holding '=' fails: the key "a=b" makes "a=b=", read
    // back as key "a".
    const Units u(line);
    const Parsed p = analyse(u);
    return p.kind == kind && u.decode(p.nameBegin, p.nameEnd) == name;
}

// CR, LF or NUL would split or end the line; lone surrogates are refused because names are looked
// up by their UTF-8 form.
bool fitsOnALine(const QString& name) {
    for (QChar c : name) {
        if (c == u'\n' || c == u'\r' || c.isNull()) {
            return false;
        }
    }
    return QStringView(name).isValidUtf16();
}

// A section or key name as UTF-8: for UTF-8 text its bytes as they stand.
QByteArray nameOf(const Units& line, qsizetype begin, qsizetype end) {
    if (line.e == Encoding::Utf8) {
        return QByteArray(reinterpret_cast<const char*>(line.p) + begin, end - begin);
    }
    return line.decode(begin, end).toUtf8();
}

} // namespace

// Calls f(begin, end, next) for each line of the byte range: end excludes the line end and next is
// where the following line starts; a last line without line end gets end and next equal to to, and
// a text ending with a line end reports no empty line after it.
template <class F> void IniDocument::forEachLine(qsizetype from, qsizetype to, F&& f) const {
    if (m_encoding == Encoding::Utf8 && !m_hasCr) {
        // Line feeds only: found the fast way.
        const char* p = m_bytes.constData();
        while (from < to) {
            const auto* lf = static_cast<const char*>(std::memchr(p + from, '\n', to - from));
            const qsizetype end = lf ? lf - p : to;
            f(from, end, lf ? end + 1 : to);
            from = lf ? end + 1 : to;
        }
        return;
    }
    // Otherwise CR, LF and CRLF each end a line and unit indices become byte offsets: UTF-16LE
    // "a\r\nb" from byte 2 gives f(2, 4, 8) then f(8, 10, 10).
    const int us = unitSize();
    const Units u(QByteArrayView(m_bytes).sliced(from, to - from), m_encoding);
    qsizetype start = 0;
    for (qsizetype i = 0; i < u.n; ++i) {
        const char16_t c = u.at(i);
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        const qsizetype end = i;
        if (c == u'\r' && i + 1 < u.n && u.at(i + 1) == u'\n') {
            ++i;
        }
        f(from + start * us, from + end * us, from + (i + 1) * us);
        start = i + 1;
    }
    if (start < u.n) {
        f(from + start * us, to, to);
    }
}

namespace {

// The encoding that the byte-order mark at the start of bytes names, and the mark's size.
std::pair<Encoding, qsizetype> markOf(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        return {Encoding::Utf8, 3};
    }
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        return {Encoding::Utf16LE, 2};
    }
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        return {Encoding::Utf16BE, 2};
    }
    return {Encoding::Utf8, 0};
}

// Whether the whole code units after the mark hold a NUL.
bool holdsNul(QByteArrayView bytes, Encoding encoding, qsizetype mark) {
    // For UTF-8 the mark's bytes are searched too, which changes nothing since none of them is
    // zero.
    if (encoding == Encoding::Utf8) {
        return std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
    }
    const Units all(bytes.sliced(mark), encoding);
    for (qsizetype i = 0; i < all.n; ++i) {
        if (all.at(i) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// Looks only at the bytes given: a NUL in any whole unit after the mark means they are not text,
// while an odd trailing UTF-16 byte is left out, unlike in parse().
bool IniDocument::noTextFrom(QByteArrayView first) {
    const auto [encoding, mark] = markOf(first);
    return holdsNul(first, encoding, mark);
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
    IniDocument d;
    d.m_bytes = bytes;
    const qsizetype n = bytes.size();
    std::tie(d.m_encoding, d.m_bomSize) = markOf(bytes);
    const Units all(QByteArrayView(bytes).sliced(d.m_bomSize), d.m_encoding);
    // A NUL, or UTF-16 with an odd byte count after the mark, leaves m_text false and no sections,
    // so value() finds nothing and setValue() refuses.
    const bool nul =
        (n - d.m_bomSize) % all.unitSize() != 0 || holdsNul(bytes, d.m_encoding, d.m_bomSize);
    if (d.m_encoding == Encoding::Utf8) {
        // m_hasCr, set only for UTF-8, decides whether lines may be split on LF alone.
        d.m_hasCr = std::memchr(bytes.constData(), '\r', n) != nullptr;
    }
    if (nul) {
        d.m_text = false;
        return d;
    }
    if (d.m_encoding == Encoding::Utf8) {
        d.findSectionsUtf8();
    } else {
        d.forEachLine(d.m_bomSize, n, [&d](qsizetype begin, qsizetype end, qsizetype next) {
            d.addSection(begin, end, next);
        });
    }
    d.m_firstEnd = all.firstLineEnd();
    // Keys count from the first section on; the first block with a key line ends the search.
    for (const Block& block : d.m_blocks) {
        // Once m_hasKeys is true, the || skips keyLine() for the rest of the block.
        d.forEachLine(block.body, block.end, [&d](qsizetype begin, qsizetype end, qsizetype) {
            d.m_hasKeys = d.m_hasKeys || d.keyLine(begin, end, nullptr).has_value();
        });
        if (d.m_hasKeys) {
            break;
        }
    }
    return d;
}

// A header line opens a block whose body starts at next and runs, for now, to the end of the
// bytes, and the previous block is cut at this header's start; a repeated header adds a block to
// its section, so "[a]…[b]…[a]" gives a the blocks 0 and 2.
void IniDocument::addSection(qsizetype begin, qsizetype end, qsizetype next) {
    const Units line(QByteArrayView(m_bytes).sliced(begin, end - begin), m_encoding);
    const Parsed h = analyse(line);
    if (h.kind != Parsed::Section) {
        return;
    }
    const QByteArray name = nameOf(line, h.nameBegin, h.nameEnd);
    auto it = m_sectionIndex.constFind(name);
    if (it == m_sectionIndex.constEnd()) {
        it = m_sectionIndex.insert(name, static_cast<int>(m_sections.size()));
        m_sections.push_back({name, {}, std::nullopt});
    }
    if (!m_blocks.empty()) {
        m_blocks.back().end = begin;
    }
    m_blocks.push_back({next, m_bytes.size(), *it});
    m_sections[*it].blocks.push_back(static_cast<int>(m_blocks.size()) - 1);
}

// A section line is one whose first character other than a blank is "[": only the lines where
// a "[" stands are looked at, so that a large file costs little more than a search for "[".
void IniDocument::findSectionsUtf8() {
    const char* p = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    qsizetype from = m_bomSize;
    while (from < n) {
        const auto* bracket = static_cast<const char*>(std::memchr(p + from, '[', n - from));
        if (!bracket) {
            break;
        }
        const qsizetype at = bracket - p;
        qsizetype begin = at;
        // The '[' opens a header only if blanks alone separate it from a line end or the start of
        // text after the mark, so "a=[x]" is skipped.
        while (begin > m_bomSize && isBlank(static_cast<uchar>(p[begin - 1]))) {
            --begin;
        }
        if (begin > m_bomSize && !isLineEnd(p[begin - 1])) {
            from = at + 1;
            continue;
        }
        qsizetype end = at;
        if (m_hasCr) {
            while (end < n && !isLineEnd(p[end])) {
                ++end;
            }
        } else {
            const auto* lf = static_cast<const char*>(std::memchr(p + at, '\n', n - at));
            end = lf ? lf - p : n;
        }
        const qsizetype next =
            end == n ? n : end + (p[end] == '\r' && end + 1 < n && p[end + 1] == '\n' ? 2 : 1);
        // addSection() may still reject the line, as with "[x"; the search goes on from the next
        // line, since no later '[' on this one can open a header.
        addSection(begin, end, next);
        from = next;
    }
}

std::optional<IniDocument::KeyLine> IniDocument::keyLine(qsizetype begin, qsizetype end,
                                                         QByteArray* name) const {
    const Units line(QByteArrayView(m_bytes).sliced(begin, end - begin), m_encoding);
    const Parsed p = analyse(line);
    if (p.kind != Parsed::Key) {
        return std::nullopt;
    }
    if (name) {
        *name = nameOf(line, p.nameBegin, p.nameEnd);
    }
    // Unit offsets within the line become bytes: a UTF-16 value at unit 4 starts 8 bytes after
    // begin.
    return KeyLine{begin + p.valueBegin * line.unitSize(), end};
}

// Blocks are read in file order and QHash::insert replaces an earlier entry, so a key written
// twice, even under two headers of one name, is found at its last place; the cache lasts until
// splice() replaces the document.
const QHash<QByteArray, IniDocument::KeyLine>& IniDocument::keysOf(const Section& section) const {
    if (!section.keys) {
        QHash<QByteArray, KeyLine> keys;
        QByteArray name;
        for (int b : section.blocks) {
            const Block& block = m_blocks[b];
            forEachLine(block.body, block.end, [&](qsizetype begin, qsizetype end, qsizetype) {
                if (const auto k = keyLine(begin, end, &name)) {
                    keys.insert(name, *k);
                }
            });
        }
        section.keys = std::move(keys);
    }
    return *section.keys;
}

// UTF-16 gets the high byte second or first as the order asks, 'A' being 41 00 little-endian and
// 00 41 big-endian; no mark is added.
QByteArray IniDocument::encode(const QString& text) const {
    if (m_encoding == Encoding::Utf8) {
        return text.toUtf8();
    }
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    auto* o = reinterpret_cast<uchar*>(out.data());
    const int high = m_encoding == Encoding::Utf16LE ? 1 : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        o[2 * i + high] = static_cast<uchar>(c >> 8);
        o[2 * i + 1 - high] = static_cast<uchar>(c & 0xFF);
    }
    return out;
}

// New lines copy the text's first line end, or LF when it has none.
QByteArray IniDocument::newLineEnd() const {
    return encode(m_firstEnd.isEmpty() ? QStringLiteral("\n") : m_firstEnd);
}

// Names match through their UTF-8 bytes; the value runs from its first non-blank unit to the line
// end and is unescaped, so "k = a\x41" gives "aA".
std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const auto s = m_sectionIndex.constFind(section.toUtf8());
    if (s == m_sectionIndex.constEnd()) {
        return std::nullopt;
    }
    const auto& keys = keysOf(m_sections[*s]);
    const auto k = keys.constFind(key.toUtf8());
    if (k == keys.constEnd()) {
        return std::nullopt;
    }
    const Units u(QByteArrayView(m_bytes).sliced(k->value, k->end - k->value), m_encoding);
    return unescapeValue(u.decode(0, u.n));
}

// Every key line of every block in file order, repeats included, whereas value() sees only a
// repeated key's last line.
std::vector<IniDocument::Entry> IniDocument::entries() const {
    std::vector<Entry> out;
    for (const Block& block : m_blocks) {
        const QString section = QString::fromUtf8(m_sections[block.section].name);
        forEachLine(block.body, block.end, [&](qsizetype begin, qsizetype end, qsizetype) {
            const Units line(QByteArrayView(m_bytes).sliced(begin, end - begin), m_encoding);
            const Parsed p = analyse(line);
            if (p.kind == Parsed::Key) {
                out.push_back({section, line.decode(p.nameBegin, p.nameEnd),
                               unescapeValue(line.decode(p.valueBegin, line.n))});
            }
        });
    }
    return out;
}

// Returns false only for a non-text document or names that would not read back as written;
// otherwise it replaces an existing value in place, adds the key to an existing section, or
// appends a new section at the end.
bool IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    if (!m_text || !fitsOnALine(section) || !fitsOnALine(key) ||
        !readsBack(u'[' + section + u']', Parsed::Section, section) ||
        !readsBack(key + u'=', Parsed::Key, key)) {
        return false;
    }
    const QString text = escapeValue(value);
    const QByteArray end = newLineEnd();
    const Units all(QByteArrayView(m_bytes).sliced(m_bomSize), m_encoding);
    // Only the last unit is checked, so a text ending in a lone CR counts too.
    const bool endsWithLineEnd =
        all.n > 0 && (all.at(all.n - 1) == u'\n' || all.at(all.n - 1) == u'\r');
    const auto s = m_sectionIndex.constFind(section.toUtf8());
    if (s == m_sectionIndex.constEnd()) {
        // At the end, after a blank line unless the document is empty or ends with one.
        QByteArray added;
        // "a=1" gets a line end and a blank line, "a=1\n" only the blank line, giving
        // "a=1\n\n[s]\nk=v\n"; an empty text gets "[s]\nk=v\n" after its mark.
        if (all.n > 0) {
            added += endsWithLineEnd ? QByteArray() : end;
            qsizetype last = 0; // where the last line begins
            forEachLine(m_bomSize, m_bytes.size(),
                        [&last](qsizetype begin, qsizetype, qsizetype) { last = begin; });
            const Units lastLine(QByteArrayView(m_bytes).sliced(last), m_encoding);
            bool blank = true;
            for (qsizetype i = 0; i < lastLine.n && blank; ++i) {
                const char16_t c = lastLine.at(i);
                blank = isBlank(c) || c == u'\n' || c == u'\r';
            }
            added += blank ? QByteArray() : end;
        }
        splice(m_bytes.size(), 0,
               added + encode(u'[' + section + u']') + end + encode(key + u'=' + text) + end);
        return true;
    }
    const Section& sec = m_sections[*s];
    const auto& keys = keysOf(sec);
    const auto k = keys.constFind(key.toUtf8());
    // Only the value's bytes are swapped; the name, blanks before the value and line end stay.
    if (k != keys.constEnd()) {
        splice(k->value, k->end - k->value, encode(text));
        return true;
    }
    // After the last key of the section's last block, or after its "[name]" line.
    const Block& block = m_blocks[sec.blocks.back()];
    // at starts just after the header line and moves past each key line, so comments or blank
    // lines after the last key stay below the new key.
    qsizetype at = block.body;
    forEachLine(block.body, block.end, [&](qsizetype begin, qsizetype e, qsizetype next) {
        if (keyLine(begin, e, nullptr)) {
            at = next;
        }
    });
    // A header or last key ending the text without a line end needs one first: "[s]" becomes
    // "[s]\nk=v\n".
    const bool needsEnd = at == m_bytes.size() && all.n > 0 && !endsWithLineEnd;
    splice(at, 0, (needsEnd ? end : QByteArray()) + encode(key + u'=' + text) + end);
    return true;
}

// Every edit rebuilds the bytes and runs a full parse(), so all offsets, blocks and cached keys
// from before are replaced.
void IniDocument::splice(qsizetype at, qsizetype removed, const QByteArray& inserted) {
    QByteArray bytes;
    bytes.reserve(m_bytes.size() - removed + inserted.size());
    bytes.append(QByteArrayView(m_bytes).first(at))
        .append(inserted)
        .append(QByteArrayView(m_bytes).sliced(at + removed));
    *this = parse(bytes);
}

} // namespace platform
