// A bare Qt Widgets program showing a QCalendarWidget: the yardstick for the program's start-up.
#include <QApplication>
#include <QCalendarWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCalendarWidget calendar;
    calendar.setWindowTitle(QStringLiteral("baseline_startup"));
    calendar.show();
    return app.exec();
}
