// main() of every widget test: one QApplication for the whole run, on the
// offscreen platform unless the environment chose another (the test list is
// also read at build time, where nothing sets it and there is no display).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    int qargc = 1;
    char* qargv[] = {argv[0], nullptr};
    QApplication app(qargc, qargv);
    return RUN_ALL_TESTS();
}
