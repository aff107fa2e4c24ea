#include "Demarre2.h"
#include "Fenetres.h"
#include "General.h"
#include "platform/Translations.h"
#include "platform/com/ClassRegistry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installQtTranslations();
    com::registerLibrariesBeside(QCoreApplication::applicationDirPath());
    app::brancherFenetres();
    app::Demarre2::instance().Load();
    // The answer No to the instance question ends the run before the loop starts.
    if (const auto statut = app::statutDeFin()) {
        return *statut;
    }
    const int statut = QApplication::exec();
    return app::statutDeFin().value_or(statut);
}
