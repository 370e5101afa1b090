#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

class QImage;
class QRandomGenerator;

// Test programs start through KW_TEST_MAIN: it points HOME, the XDG folders, TMPDIR
// and the INI settings at a fresh temporary folder before the application object
// exists, so no test reads or writes the user's own files.
namespace KwTest {
void prepareEnvironment();
void prepareApplication();
// The folder the fresh environment lives in (removed when the program ends).
QString sandboxPath();
// A path in a folder of its own in the sandbox, for one case of a data-driven test named
// by its file; the file holds the bytes given, or is left for the test to write.
QString caseFile(const QString &name, const QByteArray &bytes = QByteArray());
// Folder of the test's source file, for committed fixtures.
QString dataPath(const QString &name = QString());
// Saves a rendered picture under <source>/test-output/<name>.png for a person to look at;
// returns the path written.
QString saveImage(const QImage &image, const QString &name);
// The current data row's tag with its blanks as underscores, for picture names.
QString rowTag();
// Whether every digit of a shown number (the program's own text, "-" or the long minus
// for its sign) is the true value's rounded: the number lies within half a unit of its
// last place of the truth. A whole number's trailing zeros stand for places it does not
// hold (1446257064000 for 1446257064291.48). The digits it holds, not counting leading
// zeros nor those trailing ones, go to held when given.
bool shownDigitsAreRight(const QString &shown, double truth, int *held = nullptr);
// Bounding box of the pixels whose grey level (qGray) is below threshold, searched in area
// (the whole image when area is null); null when there are none. 255 counts every
// pixel that is not white.
QRect inkBox(const QImage &image, const QRect &area = QRect(), int threshold = 200);
// Compares a rendered picture with the committed tests/<folder>/golden/<name>.png: same
// size, and at most maxShare of the pixels differing by more than channelTolerance in a
// colour channel (antialiasing and font hinting move edges by a pixel). With
// KW_UPDATE_GOLDEN=1 in the environment the picture becomes the golden one. why gets the
// reason of a mismatch.
bool matchesGolden(const QImage &image, const QString &name, QString *why,
                   int channelTolerance = 64, double maxShare = 0.003);
// CPU time of the calling thread in milliseconds: what a computation costs, however busy
// the machine is with other work (a wall clock counts the waits for a processor too).
qint64 threadCpuMs();
// One to four random edits of bytes (a byte changed, inserted, or up to four removed),
// for seeded fuzzing of stream readers.
QByteArray mutateBytes(QByteArray bytes, QRandomGenerator &random);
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
