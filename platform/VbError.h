// The run-time errors of the platform, by number, as the program's handlers catch them.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// Every run-time error number the program raises or tests for; code names them, never the
// numbers.
enum VbErrorNumber : int {
    kInvalidCall = 5,            // invalid procedure call or argument
    kOverflow = 6,               // overflow
    kSubscript = 9,              // subscript out of range
    kDivisionByZero = 11,        // division by zero
    kTypeMismatch = 13,          // type mismatch
    kFileNotFound = 53,          // file not found
    kPathFileAccess = 75,        // path/file access error
    kResourceMissing = 326,      // resource with this identifier not found
    kInvalidPropertyValue = 380, // invalid property value
    kCancelled = 32755,          // a common dialog cancelled by the user
};

class VbError : public std::runtime_error {
public:
    explicit VbError(VbErrorNumber number);
    VbError(VbErrorNumber number, const QString& message);
    VbErrorNumber number() const { return m_number; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    VbErrorNumber m_number;
};

// The standard French text of an error number.
QString vbErrorText(VbErrorNumber number);

} // namespace platform
