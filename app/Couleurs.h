// The program's colour values, from the settings store to the paint: the interface colours, and
// the "R V B" colours of the sky and of the moon and stars.
#pragma once

#include "platform/OleColor.h"

#include <QString>
#include <variant>

namespace app {

// An interface colour: it holds the text read from the store until a confirmed colour dialog or
// the reset puts a number in it.
class CouleurInterface {
public:
    CouleurInterface() = default;
    static CouleurInterface lue(const QString& text) {
        CouleurInterface c;
        c.setText(text);
        return c;
    }
    void setText(const QString& text) { m_held = text; }
    void setNumber(qint32 n) { m_held = n; }
    // The colour as a number: decimal text, or "&H" followed by hexadecimal digits; any other text
    // throws a type mismatch, a number beyond 32 bits an overflow.
    qint32 number() const;
    platform::OLE_COLOR ole() const { return static_cast<platform::OLE_COLOR>(number()); }
    // What is written to the store: a number as its decimal digits, a text unchanged.
    QString text() const;

private:
    std::variant<QString, qint32> m_held;
};

// A colour stored as red, green and blue, three decimal texts separated by single blanks
// ("119 119 119"). The parts are kept as the texts read; each use reads a part as a whole number
// (the nearest, a half to the even neighbour) limited to 0..255, and a part that is no number
// throws a type mismatch.
struct CouleurRVB {
    QString R, V, B;

    // Cut at the first two blanks: the text before the first, the text between the first and
    // the second, the rest. Missing parts are empty.
    static CouleurRVB lue(const QString& texte);
    static CouleurRVB de(int rouge, int vert, int bleu);
    // The parts joined by single blanks.
    QString texte() const;

    int rouge() const;
    int vert() const;
    int bleu() const;
    platform::OLE_COLOR ole() const;
    // The same colour, its parts written as plain decimal numbers 0..255.
    CouleurRVB bornee() const { return de(rouge(), vert(), bleu()); }
    // Whether the parts are three whole numbers 0..255 without blanks around them.
    bool valide() const;

    bool operator==(const CouleurRVB&) const = default;
};

} // namespace app
