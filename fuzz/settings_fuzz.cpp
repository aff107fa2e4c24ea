// The settings file from bytes: read every key the text names, write one key of the program,
// read again, within the run and at the next start (the file as the write left it, read afresh).
// The keys the file held keep their values, the key written reads back as written, and removing
// the settings leaves none. The input is the file, optionally followed by a NUL
// byte, the choice of the key written and the value written (UTF-8).
#include "FuzzSupport.h"
#include "platform/Settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <array>

using fuzz::require;

namespace {

struct Name {
    QString section, key;
};

// The keys of the program, one of which is written.
const std::array<Name, 13>& programKeys() {
    static const std::array<Name, 13> keys = {{
        {QStringLiteral("Couleurs de l'interface"), QStringLiteral("Début du dégradé")},
        {QStringLiteral("Couleurs de l'interface"), QStringLiteral("Fin du dégradé")},
        {QStringLiteral("Couleurs de l'interface"), QStringLiteral("Texte des boutons")},
        {QStringLiteral("Couleurs de l'interface"), QStringLiteral("'Lumière' des boutons")},
        {QStringLiteral("Couleurs de l'interface"), QStringLiteral("Autres textes")},
        {QStringLiteral("Couleurs de l'interface"), QStringLiteral("Fond des fenêtres")},
        {QStringLiteral("Couleurs de l'interface"),
         QStringLiteral("Visualisation, dossiers, etc.")},
        {QStringLiteral("Couleur du ciel"), QStringLiteral("Couleur")},
        {QStringLiteral("Couleur des étoiles"), QStringLiteral("Couleur")},
        {QStringLiteral("Année de début"), QStringLiteral("Valeur")},
        {QStringLiteral("Année de fin"), QStringLiteral("Valeur")},
        {QStringLiteral("Style d'affichage au démarrage"), QStringLiteral("Style")},
        {QStringLiteral("Conseils du jour"), QStringLiteral("Conseil au démarrage")},
    }};
    return keys;
}

// The text of the file as an editor would show it: UTF-16 after its byte-order mark, else UTF-8.
QString textOf(const QByteArray& file) {
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        auto decode = QStringDecoder(file.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                 : QStringDecoder::Utf16BE);
        return decode(file.mid(2));
    }
    return QString::fromUtf8(file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file);
}

// Every section and key name the text could hold: "[section]" lines, and "key=value" lines
// under them. A loose reading: names the store doesn't take simply read as missing twice.
QList<Name> namesIn(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QList<Name> names;
    QString section;
    for (const QString& raw : text.split(lineEnd)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0) {
            names.append({section, line.left(eq).trimmed()});
        }
        if (names.size() >= 64) {
            break;
        }
    }
    return names;
}

// Section and key as one path, the way a store by path would see them.
QString pathOf(const Name& n) {
    static const QRegularExpression slashes(QStringLiteral("[/\\\\]+"));
    QString p = n.section + u'/' + n.key;
    p.replace(slashes, QStringLiteral("/"));
    while (p.startsWith(u'/')) {
        p.remove(0, 1);
    }
    while (p.endsWith(u'/')) {
        p.chop(1);
    }
    return p.toCaseFolded();
}

const QString kMissing = QStringLiteral("\x01missing");

// Points the store at a settings folder of its own; the path of its file.
QString useFolder(const QString& home) {
    qputenv("XDG_CONFIG_HOME", home.toUtf8());
    const QString path = platform::SettingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::app();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype nul = input.lastIndexOf('\0');
    const QByteArray file = nul < 0 ? input : input.left(nul);
    const QByteArray tail = nul < 0 ? QByteArray() : input.mid(nul + 1);
    const Name& written =
        programKeys()[tail.isEmpty() ? 0 : static_cast<uchar>(tail[0]) % programKeys().size()];
    const QString value = QString::fromUtf8(tail.mid(1));

    // A folder of its own for each read of the file: what the store keeps of a previous file
    // can't be seen, and the read after the write is that of the next start.
    static int run = 0;
    const QString base = fuzz::scratch() + u'/' + QString::number(++run);
    const QString path = useFolder(base + QStringLiteral("/first"));
    {
        QFile f(path);
        require(f.open(QIODevice::WriteOnly) && f.write(file) == file.size(), "settings file");
    }

    const QList<Name> names = namesIn(textOf(file));
    QStringList before;
    for (const Name& n : names) {
        before << platform::GetSetting(n.section, n.key, kMissing);
    }

    const bool saved = platform::SaveSetting(written.section, written.key, value);
    const QString writtenPath = pathOf(written);
    // Within the run, and at the next start.
    for (const bool nextStart : {false, true}) {
        if (nextStart) {
            require(!QFileInfo::exists(path) ||
                        QFile::copy(path, useFolder(base + QStringLiteral("/next"))),
                    "copy of the settings file");
        }
        if (saved) {
            require(platform::GetSetting(written.section, written.key, kMissing) == value,
                    "the value written reads back", value);
            require(platform::HasSettings(), "settings after a save");
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (pathOf(names[i]) == writtenPath) {
                continue;
            }
            const QString after = platform::GetSetting(names[i].section, names[i].key, kMissing);
            require(after == before[i], "a key kept through a write",
                    names[i].section + u'|' + names[i].key + u'|' + before[i] + u'|' + after);
        }
    }

    if (saved) {
        require(fuzz::vbErrorOf([] { platform::DeleteApplicationSettings(); }) == 0,
                "removing the settings");
        require(!platform::HasSettings(), "no settings after the removal");
        require(platform::GetSetting(written.section, written.key, kMissing) == kMissing,
                "a removed key reads as missing");
    }
    QDir(base).removeRecursively();
    return 0;
}
