// The tests of this folder run on the screens TAVELO_ECRANS describes, at the scale
// QT_SCALE_FACTOR gives, or, on two screens, at 1 on the left and 1.5 on the right.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TAVELO_ECRANS);
#ifdef TAVELO_DEUX_ECRANS
    qputenv("QT_SCREEN_SCALE_FACTORS", "gauche=1;droite=1.5");
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
