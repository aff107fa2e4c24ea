// layoutgen: turns a window's stored layout into a header of typed controls, one member per
// control, so that window code reaches its controls by member and a control renamed in the
// layout but not in the code fails the build.
//
//   layoutgen <layout> <header> <resource>
//
// The header declares ui::<Name> (Name: the layout's file name without its extension) with the
// window's name, the resource it is loaded from, one pointer per control of the class the form
// layer creates for it, one forms::ControlArray per control array, and bind(), which fills them
// from a loaded window. The header is rewritten only when its text changes.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

// A fault of the layout, reported with its file name.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString& what) {
    throw LayoutError(what.toStdString());
}

struct CppClass {
    const char* name;
    const char* header;
};

// The class the form layer creates for a layout class name: the standard controls and the
// button are built in; any other class comes from the class registry as a hosted control.
std::optional<CppClass> cppClass(const QString& layoutClass) {
    static const std::map<QString, CppClass> builtIn = {
#define TAVELO_CONTROL_CLASS(name, cls, header) {QStringLiteral(name), {#cls, header}},
#include "platform/forms/ControlClasses.def"
#undef TAVELO_CONTROL_CLASS
    };
    const QString key = layoutClass.toLower();
    const auto it = builtIn.find(key);
    if (it != builtIn.end()) {
        return it->second;
    }
    // No standard control outside the list exists: a misspelt one must not pass as hosted.
    if (key.startsWith(QLatin1String("vb."))) {
        return std::nullopt;
    }
    return CppClass{"com::HostedControl", "platform/com/ControlHost.h"};
}

bool isIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Names a control can't take as a member: C++ keywords, Qt's keyword macros and the struct's own
// members.
bool reserved(const QString& name) {
    static const QSet<QString> words = {"alignas",       "alignof",     "and",
                                        "and_eq",        "asm",         "auto",
                                        "bitand",        "bitor",       "bool",
                                        "break",         "case",        "catch",
                                        "char",          "char8_t",     "char16_t",
                                        "char32_t",      "class",       "compl",
                                        "concept",       "const",       "consteval",
                                        "constexpr",     "constinit",   "const_cast",
                                        "continue",      "co_await",    "co_return",
                                        "co_yield",      "decltype",    "default",
                                        "delete",        "do",          "double",
                                        "dynamic_cast",  "else",        "enum",
                                        "explicit",      "export",      "extern",
                                        "false",         "float",       "for",
                                        "friend",        "goto",        "if",
                                        "inline",        "int",         "long",
                                        "mutable",       "namespace",   "new",
                                        "noexcept",      "not",         "not_eq",
                                        "nullptr",       "operator",    "or",
                                        "or_eq",         "private",     "protected",
                                        "public",        "register",    "reinterpret_cast",
                                        "requires",      "return",      "short",
                                        "signed",        "sizeof",      "static",
                                        "static_assert", "static_cast", "struct",
                                        "switch",        "template",    "this",
                                        "thread_local",  "throw",       "true",
                                        "try",           "typedef",     "typeid",
                                        "typename",      "union",       "unsigned",
                                        "using",         "virtual",     "void",
                                        "volatile",      "wchar_t",     "while",
                                        "xor",           "xor_eq",      "signals",
                                        "slots",         "emit",        "foreach",
                                        "forever",       "kName",       "kLayout",
                                        "bind"};
    return words.contains(name);
}

// One member of the struct: a control, or a control array with its indices.
struct Member {
    QString name;
    CppClass cls;
    QString layoutClass;
    QList<int> indices; // empty for a single control
};

QList<Member> readMembers(const QJsonObject& root, const QString& structName) {
    const QJsonValue controls = root.value(QLatin1String("controls"));
    if (!controls.isArray()) {
        fail(QStringLiteral("no \"controls\" array"));
    }
    QList<Member> members;
    QHash<QString, qsizetype> byName; // lower-case name -> position in members
    int position = 0;
    for (const QJsonValue& v : controls.toArray()) {
        ++position;
        const QJsonObject c = v.toObject();
        const QString name = c.value(QLatin1String("name")).toString();
        const QString layoutClass = c.value(QLatin1String("class")).toString();
        const QString where = QStringLiteral("control %1 (%2)").arg(position).arg(name);
        if (name.isEmpty() || layoutClass.isEmpty()) {
            fail(where + QStringLiteral(": a control needs a name and a class"));
        }
        // The window is built in layout order: a container is a single control placed earlier.
        const QString container = c.value(QLatin1String("container")).toString();
        if (!container.isEmpty()) {
            const auto it = byName.constFind(container.toLower());
            if (it == byName.constEnd() || !members[*it].indices.isEmpty()) {
                fail(where + QStringLiteral(": no single control named ") + container +
                     QStringLiteral(" comes before it to contain it"));
            }
        }
        if (!isIdentifier(name) || reserved(name) || name == structName) {
            fail(where + QStringLiteral(": the name can't be a member name"));
        }
        const std::optional<CppClass> cls = cppClass(layoutClass);
        if (!cls) {
            fail(where + QStringLiteral(": unknown standard control class ") + layoutClass);
        }
        const QJsonValue indexValue = c.value(QLatin1String("index"));
        const bool inArray = !indexValue.isUndefined();
        const int index = indexValue.toInt(-1);
        if (inArray && (!indexValue.isDouble() || index < 0 || indexValue.toDouble() != index)) {
            fail(where + QStringLiteral(": an index is a whole number from 0"));
        }

        const auto known = byName.constFind(name.toLower());
        if (known == byName.constEnd()) {
            byName.insert(name.toLower(), members.size());
            members.append({name, *cls, layoutClass, inArray ? QList<int>{index} : QList<int>{}});
            continue;
        }
        Member& m = members[*known];
        if (!inArray || m.indices.isEmpty()) {
            fail(where + QStringLiteral(": the name is taken by another control"));
        }
        if (m.name != name) {
            fail(where + QStringLiteral(": the elements of an array are spelt ") + m.name);
        }
        if (m.layoutClass.toLower() != layoutClass.toLower()) {
            fail(where + QStringLiteral(": the elements of an array are of class ") +
                 m.layoutClass);
        }
        if (m.indices.contains(index)) {
            fail(where + QStringLiteral(": index %1 is taken").arg(index));
        }
        m.indices.append(index);
    }
    for (Member& m : members) {
        std::sort(m.indices.begin(), m.indices.end());
        for (qsizetype i = 1; i < m.indices.size(); ++i) {
            if (m.indices[i] != m.indices[i - 1] + 1) {
                fail(QStringLiteral("control array %1 has no element %2")
                         .arg(m.name)
                         .arg(m.indices[i - 1] + 1));
            }
        }
    }
    return members;
}

// A C++ string literal of UTF-8 text.
QString literal(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') {
            out += QLatin1Char('\\');
        }
        out += c;
    }
    return out + QLatin1Char('"');
}

QString header(const QString& structName, const QString& layoutFile, const QString& resource,
               const QList<Member>& members) {
    QStringList includes = {QStringLiteral("platform/forms/Form.h")};
    for (const Member& m : members) {
        const QString h = QString::fromLatin1(m.cls.header);
        if (!includes.contains(h)) {
            includes.append(h);
        }
    }
    includes.sort();

    QString out;
    out +=
        QStringLiteral("// Generated by layoutgen from %1: the typed controls of the window %2.\n"
                       "// Do not edit: change the layout.\n#pragma once\n\n")
            .arg(layoutFile, structName);
    for (const QString& h : includes) {
        out += QStringLiteral("#include \"%1\"\n").arg(h);
    }
    out += QStringLiteral("\nnamespace ui {\n\nstruct %1 {\n").arg(structName);
    out +=
        QStringLiteral("    static constexpr const char* kName = %1;\n").arg(literal(structName));
    out +=
        QStringLiteral("    static constexpr const char* kLayout = %1;\n\n").arg(literal(resource));
    for (const Member& m : members) {
        const QString cls = QString::fromLatin1(m.cls.name);
        if (m.indices.isEmpty()) {
            out += QStringLiteral("    %1* %2 = nullptr;\n").arg(cls, m.name);
        } else {
            out += QStringLiteral("    forms::ControlArray<%1, %2, %3> %4{\"%4\"};\n")
                       .arg(cls)
                       .arg(m.indices.first())
                       .arg(m.indices.last())
                       .arg(m.name);
        }
    }
    out += QStringLiteral(
        "\n    // Fills the members from the loaded window; throws forms::ControlNotFound "
        "when a\n    // control is missing or of another class.\n"
        "    void bind(const forms::Form& form) {\n");
    for (const Member& m : members) {
        if (m.indices.isEmpty()) {
            out += QStringLiteral("        forms::bindControl(form, %1, \"%1\");\n").arg(m.name);
        } else {
            out += QStringLiteral("        %1.bind(form);\n").arg(m.name);
        }
    }
    out += QStringLiteral("    }\n};\n\n} // namespace ui\n");
    return out;
}

void writeIfChanged(const QString& path, const QByteArray& text) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text) {
        return;
    }
    existing.close();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        throw std::runtime_error(path.toStdString() + ": " + out.errorString().toStdString());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: layoutgen <layout> <header> <resource>\n", stderr);
        return 2;
    }
    const QString layoutPath = QString::fromLocal8Bit(argv[1]);
    const QString headerPath = QString::fromLocal8Bit(argv[2]);
    const QString resource = QString::fromUtf8(argv[3]);
    try {
        QFile file(layoutPath);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(file.errorString());
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (!doc.isObject()) {
            fail(doc.isNull() ? error.errorString() : QStringLiteral("not a JSON object"));
        }
        const QFileInfo info(layoutPath);
        const QString structName = info.completeBaseName();
        if (!isIdentifier(structName)) {
            fail(QStringLiteral("the file name can't be a struct name"));
        }
        const QList<Member> members = readMembers(doc.object(), structName);
        writeIfChanged(headerPath, header(structName, info.fileName(), resource, members).toUtf8());
    } catch (const LayoutError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(layoutPath), e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layoutgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
