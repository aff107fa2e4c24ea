// The program's colour values, from the settings store to the paint: the interface colours, and
// the "R V B" colours of the sky and of the moon and stars.
#pragma once

#include "platform/OleColor.h"

#include <QString>
#include <array>
#include <variant>

namespace app {

template <class T> struct ReglageDe;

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
    static CouleurInterface de(qint32 n) {
        CouleurInterface c;
        c.setNumber(n);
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

    // The same held value: a text and the number it stands for differ.
    bool operator==(const CouleurInterface&) const = default;

private:
    std::variant<QString, qint32> m_held;
};

// The seven interface colours, in the order of their keys in the store.
enum class Coul { Deb, Fin, Txt, Lumiere, AutrTxt, FondFen, Visu };
inline constexpr std::array<Coul, 7> kCouls{Coul::Deb,     Coul::Fin,     Coul::Txt, Coul::Lumiere,
                                            Coul::AutrTxt, Coul::FondFen, Coul::Visu};

// One T for each interface colour, by name or by Coul.
template <class T> struct ParCouleur {
    T CoulDeb{}, CoulFin{}, CoulTxt{}, CoulLumiere{}, CoulAutrTxt{}, CoulFondFen{}, CoulVisu{};

    T& operator[](Coul c) { return this->*membre(c); }
    const T& operator[](Coul c) const { return this->*membre(c); }

    bool operator==(const ParCouleur&) const = default;

private:
    static T ParCouleur::*membre(Coul c) {
        static constexpr T ParCouleur::*membres[] = {
            &ParCouleur::CoulDeb,     &ParCouleur::CoulFin,     &ParCouleur::CoulTxt,
            &ParCouleur::CoulLumiere, &ParCouleur::CoulAutrTxt, &ParCouleur::CoulFondFen,
            &ParCouleur::CoulVisu};
        return membres[static_cast<int>(c)];
    }
};

// The seven interface colours of the program's scheme.
struct CouleursInterface : ParCouleur<CouleurInterface> {
    // The setting colour c is stored under, with its default.
    static const ReglageDe<CouleurInterface>& reglage(Coul c);
    // The reset's scheme: each default as a number.
    static CouleursInterface parDefaut();

    bool operator==(const CouleursInterface&) const = default;
};

// A colour stored as red, green and blue, three decimal texts separated by single blanks
// ("119 119 119"), held as three whole numbers 0..255.
class CouleurRVB {
public:
    CouleurRVB() = default;
    // Each part limited to 0..255.
    static CouleurRVB de(int rouge, int vert, int bleu);
    // The stored text read: cut at the first two blanks (missing parts are empty), each part read
    // as the nearest whole number (a half to the even neighbour) limited to 0..255. A part that is
    // no number throws a type mismatch, which the main window's load reports.
    static CouleurRVB lue(const QString& texte);
    // The parts joined by single blanks.
    QString texte() const;

    int rouge() const { return m_rouge; }
    int vert() const { return m_vert; }
    int bleu() const { return m_bleu; }
    platform::OLE_COLOR ole() const { return platform::rgb(m_rouge, m_vert, m_bleu); }

    bool operator==(const CouleurRVB&) const = default;

private:
    int m_rouge = 0, m_vert = 0, m_bleu = 0;
};

} // namespace app
