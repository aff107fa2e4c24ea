// A bare Qt Widgets program whose seven numbers (labels in Impact 24 pt with a transparent
// background, placed as the lottery places them) change every 100 ms: the yardstick for what
// the lottery's spin costs on a machine, whatever the program draws around its numbers.
#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <array>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline_lottery"));
    window.resize(232, 420);
    // The lottery's labels in pixels: 615 x 555 twips at 300, 270 (left column), 1380, 270
    // (right column), rows 1080 twips apart, the seventh in the middle.
    constexpr std::array<std::array<int, 2>, 7> kAt{
        {{60, 58}, {132, 58}, {60, 130}, {132, 130}, {60, 202}, {132, 202}, {96, 266}}};
    std::array<QLabel*, 7> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        auto* label = new QLabel(QStringLiteral("1"), &window);
        label->setGeometry(kAt[i][0], kAt[i][1], 41, 37);
        label->setFont(QFont(QStringLiteral("Impact"), 24));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        numbers[i] = label;
    }
    QTimer spin;
    spin.setInterval(100);
    QObject::connect(&spin, &QTimer::timeout, [&numbers] {
        for (QLabel* label : numbers) {
            label->setText(QString::number(QRandomGenerator::global()->bounded(1, 50)));
        }
    });
    spin.start();
    window.show();
    return app.exec();
}
