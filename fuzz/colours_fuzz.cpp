// Colour texts: an interface colour as stored ("&H" hexadecimal or decimal), a colour of a
// stored layout, and a sky or moon colour as "R V B". Each reads or fails with the platform's
// error; a colour written as text reads back as the same number.
#include "FuzzSupport.h"
#include "app/Couleurs.h"
#include "platform/OleColor.h"
#include "platform/forms/StoredValue.h"

#include <cstring>
#include <optional>

using fuzz::oneOf;
using fuzz::require;
using fuzz::vbErrorOf;

namespace {

qint32 numberOf(const QString& text) {
    app::CouleurInterface c;
    c.setText(text);
    qint32 n = 0;
    require(vbErrorOf([&] { n = c.number(); }) == 0, "colour text", text);
    return n;
}

// Every text the program writes for a number, read back.
void checkNumber(quint32 u) {
    const auto n = static_cast<qint32>(u);
    app::CouleurInterface held;
    held.setNumber(n);
    require(numberOf(held.text()) == n, "decimal colour", held.text());
    const QString hex = QString::number(u, 16);
    require(numberOf(QStringLiteral("&H") + hex.toUpper()) == n, "hexadecimal colour", hex);
    require(numberOf(QStringLiteral("&h") + hex) == n, "hexadecimal colour", hex);

    for (const QString& t : {QStringLiteral("&H") + hex, QString::number(u), QString::number(n)}) {
        const auto c = forms::storedColor(QVariant(t));
        require(c.has_value() && *c == u, "stored colour", t);
    }
    const QColor rgb = platform::translateColor(u);
    require(rgb.isValid(), "translated colour");
    if ((u & 0xFF000000u) == 0) {
        require(platform::fromQColor(rgb) == u, "plain colour", QString::number(u));
    }
}

// The main window's reading: a colour 0..255 a part, or the platform's error.
std::optional<app::CouleurRVB> rvbLue(const QString& text) {
    std::optional<app::CouleurRVB> c;
    const int e = vbErrorOf([&] { c = app::CouleurRVB::lue(text); });
    require(oneOf(e, {0, platform::kTypeMismatch, platform::kOverflow}), "R V B error", text);
    if (c) {
        require(c->ole() <= 0xFFFFFFu, "R V B colour", text);
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));

    app::CouleurInterface c;
    c.setText(text);
    require(c.text() == text, "a colour text is written unchanged", text);
    qint32 n = 0;
    const int e = vbErrorOf([&] { n = c.number(); });
    require(oneOf(e, {0, platform::kTypeMismatch, platform::kOverflow}), "colour error", text);
    if (e == 0) {
        checkNumber(static_cast<quint32>(n));
    }
    if (size >= 4) {
        quint32 u = 0;
        std::memcpy(&u, data, sizeof u);
        checkNumber(u);
    }

    if (const auto stored = forms::storedColor(QVariant(text))) {
        require(platform::translateColor(*stored).isValid(), "stored colour", text);
    }

    // A colour read is written back as a text that reads as the same colour.
    if (const auto lue = rvbLue(text)) {
        require(rvbLue(lue->texte()) == lue, "R V B text read back", text);
    }
    return 0;
}
