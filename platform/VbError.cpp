#include "VbError.h"

namespace platform {

QString vbErrorText(int number) {
    switch (number) {
    case kInvalidCall:
        return QStringLiteral("Argument ou appel de procédure incorrect");
    case kOverflow:
        return QStringLiteral("Dépassement de capacité");
    case kSubscript:
        return QStringLiteral("L'indice n'appartient pas à la sélection");
    case kTypeMismatch:
        return QStringLiteral("Type incompatible");
    case kResourceMissing:
        return QStringLiteral("Ressource introuvable");
    case kCancelled:
        return QStringLiteral("Annuler a été sélectionné");
    default:
        return QStringLiteral("Erreur %1").arg(number);
    }
}

VbError::VbError(int number) : VbError(number, vbErrorText(number)) {}

VbError::VbError(int number, const QString& message)
    : std::runtime_error(message.toStdString()), m_number(number) {}

} // namespace platform
