#include "Demarre2.h"
#include "Fenetres.h"
#include "platform/Folders.h"
#include "platform/Look.h"
#include "platform/com/ClassRegistry.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setDesktopFileName(QStringLiteral(TAVELO_APP_ID));
    platform::useOneLook();
    QApplication::setQuitOnLastWindowClosed(false);
    com::registerLibrariesBeside(platform::LibraryFolder());
    app::brancherFenetres();
    app::Demarre2::instance().Load();
    return QApplication::exec();
}
