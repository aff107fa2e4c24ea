/*
 * Gives each error number its French message and builds VbError exceptions that carry the number
 * and a message, which is the standard text unless one is given.
 */
#include "VbError.h"

namespace platform {

QString vbErrorText(VbErrorNumber number) {
    switch (number) {
    case kInvalidCall:
        return QStringLiteral("Argument ou appel de procédure incorrect");
    case kOverflow:
        return QStringLiteral("Dépassement de capacité");
    case kSubscript:
        return QStringLiteral("L'indice n'appartient pas à la sélection");
    case kDivisionByZero:
        return QStringLiteral("Division par zéro");
    case kTypeMismatch:
        return QStringLiteral("Type incompatible");
    case kFileNotFound:
        return QStringLiteral("Fichier introuvable");
    case kPathFileAccess:
        return QStringLiteral("Erreur d'accès au chemin/fichier");
    case kResourceMissing:
        return QStringLiteral("Ressource introuvable");
    case kInvalidPropertyValue:
        return QStringLiteral("Valeur de propriété non valide");
    case kCancelled:
        return QStringLiteral("Annuler a été sélectionné");
    }
    // Any number the switch does not name, such as an int cast to the enum, gets a generic "Erreur
    // <n>" text with its numeric value.
    return QStringLiteral("Erreur %1").arg(static_cast<int>(number));
}

VbError::VbError(VbErrorNumber number) : VbError(number, vbErrorText(number)) {}

// The message is kept as UTF-8 in the runtime_error base; message() decodes it back with fromUtf8.
VbError::VbError(VbErrorNumber number, const QString& message)
    : std::runtime_error(message.toStdString()), m_number(number) {}

} // namespace platform
