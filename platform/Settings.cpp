#include "Settings.h"

#include "VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kApplication = QStringLiteral("Tavelo");

// Values: backslash, line ends and quotes escaped; quoted when blanks around would be lost, or
// when asked (a line that would otherwise read as a section).
QString escapeValue(const QString& v, bool quote = false) {
    QString e;
    for (QChar c : v) {
        if (c == u'\\') {
            e += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            e += QStringLiteral("\\n");
        } else if (c == u'\r') {
            e += QStringLiteral("\\r");
        } else if (c == u'"') {
            e += QStringLiteral("\\\"");
        } else {
            e += c;
        }
    }
    quote = quote || v.trimmed() != v || v.startsWith(u'"');
    return quote ? u'"' + e + u'"' : e;
}

QString unescapeValue(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) {
        v = v.mid(1, v.size() - 2);
    }
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar n = v[++i];
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

// Section and key names inside the store's paths: the path separators and the escape itself
// are escaped, so that every name is written back as it was read.
QString encodeName(const QString& name) {
    QString e = name;
    return e.replace(u'%', QStringLiteral("%25"))
        .replace(u'/', QStringLiteral("%2F"))
        .replace(u'\\', QStringLiteral("%5C"));
}

QString decodeName(const QString& name) {
    QString d;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QStringView code = QStringView(name).mid(i, 3);
        if (code == u"%25" || code == u"%2F" || code == u"%5C") {
            d += code == u"%25" ? u'%' : code == u"%2F" ? u'/' : u'\\';
            i += 2;
        } else {
            d += name[i];
        }
    }
    return d;
}

QString settingsKey(const QString& section, const QString& key) {
    return encodeName(section) + u'/' + encodeName(key);
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map) {
    const QString text = QString::fromUtf8(device.readAll());
    QString section;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || section.isEmpty()) {
            continue;
        }
        const QString key = line.left(eq).trimmed();
        map.insert(settingsKey(section, key), unescapeValue(line.mid(eq + 1)));
    }
    return true;
}

bool writeIni(QIODevice& device, const QSettings::SettingsMap& map) {
    QString text;
    QString current;
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        if (slash < 0) {
            continue;
        }
        const QString section = decodeName(it.key().left(slash));
        if (first || section != current) {
            text +=
                (first ? QString() : QStringLiteral("\n")) + u'[' + section + QStringLiteral("]\n");
            current = section;
            first = false;
        }
        const QString key = decodeName(it.key().mid(slash + 1));
        const QString value = it.value().toString();
        const bool lookLikeSection = key.startsWith(u'[') && value.endsWith(u']');
        text += key + u'=' + escapeValue(value, lookLikeSection) + u'\n';
    }
    return device.write(text.toUtf8()) >= 0;
}

} // namespace

QSettings::Format readableIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readIni, writeIni);
    return format;
}

QString SettingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + u'/' + kApplication + u'/' + kApplication + QStringLiteral(".ini");
}

QString GetSetting(const QString& section, const QString& key, const QString& deflt) {
    QSettings s(SettingsFilePath(), readableIniFormat());
    return s.value(settingsKey(section, key), deflt).toString();
}

bool SaveSetting(const QString& section, const QString& key, const QString& value) {
    const QString path = SettingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, readableIniFormat());
    s.setValue(settingsKey(section, key), value);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool HasSettings() {
    QSettings s(SettingsFilePath(), readableIniFormat());
    return !s.allKeys().isEmpty();
}

void DeleteApplicationSettings() {
    const QString path = SettingsFilePath();
    {
        QSettings s(path, readableIniFormat());
        if (s.allKeys().isEmpty()) {
            throw VbError(kInvalidCall);
        }
        s.clear();
        s.sync();
    }
    QFile::remove(path);
}

} // namespace platform
