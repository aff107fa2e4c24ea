// The run-time errors of the platform, by number, as the program's handlers catch them.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

enum VbErrorNumber : int {
    kInvalidCall = 5,   // invalid procedure call or argument
    kOverflow = 6,      // overflow
    kSubscript = 9,     // subscript out of range
    kTypeMismatch = 13, // type mismatch
    kResourceMissing = 326,
    kCancelled = 32755, // a common dialog cancelled by the user
};

class VbError : public std::runtime_error {
public:
    explicit VbError(int number);
    VbError(int number, const QString& message);
    int number() const { return m_number; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int m_number;
};

// The standard French text of an error number.
QString vbErrorText(int number);

} // namespace platform
