#pragma once

#include <QtCore/QString>

class QImage;

// Test programs start through KW_TEST_MAIN: it points HOME, the XDG folders, TMPDIR
// and the INI settings at a fresh temporary folder before the application object
// exists, so no test reads or writes the user's own files.
namespace KwTest {
void prepareEnvironment();
void prepareApplication();
// The folder the fresh environment lives in (removed when the program ends).
QString sandboxPath();
// Folder of the test's source file, for committed fixtures.
QString dataPath(const QString &name = QString());
// Saves a rendered picture under <build>/test-output/<name>.png for a person to look at;
// returns the path written.
QString saveImage(const QImage &image, const QString &name);
}

#define KW_TEST_MAIN(TestObject) \
    int main(int argc, char **argv) \
    { \
        KwTest::prepareEnvironment(); \
        QApplication app(argc, argv); \
        KwTest::prepareApplication(); \
        TestObject tc; \
        return QTest::qExec(&tc, argc, argv); \
    }
