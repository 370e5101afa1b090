/*
 * Gives the test programs a throwaway environment and the checks they share. The environment
 * functions hang on one temporary folder, created on first use, whose path the environment
 * variables, the settings paths and caseFile() all build on. Order matters: prepareEnvironment()
 * runs before the application object exists and prepareApplication() after it, before any
 * QSettings is made. The remaining functions check shown numbers, compare or measure pictures,
 * time a thread and damage bytes for fuzzing.
 */
#include "kwtest.h"

#include <cmath>
#include <limits>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {
QTemporaryDir *sandbox()
{
    // The folder is placed by the TMPDIR in force at the first call, which prepareEnvironment()
    // makes before it changes that variable. Being static, the folder is removed at program exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kwtest-XXXXXX"));
    return &dir;
}

void setEnv(const char *name, const QString &value)
{
    QDir().mkpath(value);
    qputenv(name, QFile::encodeName(value));
}
}

namespace KwTest {

qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Fractions are cut off: 2 s and 345678901 ns give 2345. Only the difference between two calls
    // on the same thread says what a computation cost.
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void prepareEnvironment()
{
    const QString root = sandbox()->path();
    setEnv("HOME", root + QStringLiteral("/home"));
    setEnv("USERPROFILE", root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    setEnv("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    // A runtime folder is expected to be open to its owner only; Qt warns about other permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // CTest's limit per program (600 s) is the one that counts: QtTest's own 300 s per
    // function would cut the corpus tests short on a loaded machine.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "600000");
    setEnv("TMPDIR", root + QStringLiteral("/tmp"));
    setEnv("TEMP", root + QStringLiteral("/tmp"));
}

void prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("KwTest"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kwtest.invalid"));
    QCoreApplication::setApplicationName(QStringLiteral("KwTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // setPath() does not reach QSettings objects that already exist, so this has to come before
    // the first one. The system scope is moved as well because QSettings falls back to it for keys
    // the user scope lacks.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, sandboxPath() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, sandboxPath() + QStringLiteral("/system"));
}

QString sandboxPath()
{
    return sandbox()->path();
}

QString caseFile(const QString &name, const QByteArray &bytes)
{
    QDir folder(sandboxPath());
    // The folder follows from the name, so asking again for the same name gives the same path. New
    // bytes then replace the file, while empty bytes leave an existing one alone.
    const QString sub = QStringLiteral("named-") + QString::number(qHash(name));
    folder.mkpath(sub);
    folder.cd(sub);
    const QString path = folder.filePath(name);
    if (!bytes.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    return path;
}

QString dataPath(const QString &name)
{
    // KW_TEST_DATA has to be set by whatever starts the test program.
    const QString dir = QString::fromLocal8Bit(qgetenv("KW_TEST_DATA"));
    return name.isEmpty() ? dir : dir + QLatin1Char('/') + name;
}

QString rowTag()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool shownDigitsAreRight(const QString &shown, double truth, int *held)
{
    QString text = shown.trimmed();
    text.replace(QChar(0x2013), QLatin1Char('-'));
    bool read = false;
    const double value = text.toDouble(&read);
    if (!read)
        return false;
    const int point = text.indexOf(QLatin1Char('.'));
    // The power of ten of the last shown digit: "12.50" gives -2, a whole number starts at 0.
    int place = point < 0 ? 0 : -(text.size() - point - 1);
    QString digits = QString(text).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0')) && digits.size() > 1)
        digits.remove(0, 1);
    // Zeros are dropped only without a decimal point, where they may be mere placeholders: "1200"
    // becomes digits "12" with place 2, so the truth may lie 50 away. In "12.50" the last zero is
    // a shown digit and counts, giving 4 held.
    if (point < 0) {
        while (digits.endsWith(QLatin1Char('0')) && digits.size() > 1) {
            digits.chop(1);
            ++place;
        }
    }
    // A plain zero holds no digits, whether shown as "0" or "0.00". Text that is not a number
    // returns earlier and leaves held untouched.
    if (held)
        *held = digits == QLatin1String("0") ? 0 : digits.size();
    // A truth halfway between two shown values (33.65380859375 to ten places) may
    // show either, whichever way its double falls.
    return std::fabs(value - truth)
            <= std::pow(10.0, place) / 2 * (1 + 1e-9) + 4 * std::numeric_limits<double>::epsilon() * std::fabs(truth);
}

QString saveImage(const QImage &image, const QString &name)
{
    const QString dir = QStringLiteral(KW_SOURCE_DIR "/test-output");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path, "PNG");
    return path;
}

bool matchesGolden(const QImage &image, const QString &name, QString *why,
                   int channelTolerance, double maxShare)
{
    const QString path = dataPath(QStringLiteral("golden/") + name + QStringLiteral(".png"));
    // In update mode nothing is compared; the result tells whether the picture was written, and
    // why stays untouched.
    if (qEnvironmentVariableIntValue("KW_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return image.save(path, "PNG");
    }
    const QImage golden(path);
    if (golden.isNull()) {
        *why = QStringLiteral("no golden picture at ") + path;
        return false;
    }
    if (golden.size() != image.size()) {
        *why = QStringLiteral("size differs from ") + path;
        return false;
    }
    // One common 32-bit format lets the scan lines be read as QRgb, whatever format the picture
    // was rendered or loaded in.
    const QImage a = image.convertToFormat(QImage::Format_ARGB32);
    const QImage b = golden.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The largest difference of the four channels decides, alpha included. With the
            // default tolerance 64 still passes and 65 counts.
            const int d = qMax(qMax(qAbs(qRed(pa[x]) - qRed(pb[x])), qAbs(qGreen(pa[x]) - qGreen(pb[x]))),
                               qMax(qAbs(qBlue(pa[x]) - qBlue(pb[x])), qAbs(qAlpha(pa[x]) - qAlpha(pb[x]))));
            if (d > channelTolerance)
                ++differing;
        }
    }
    // With the default share of 0.003 an 800 by 600 picture may have 1440 differing pixels.
    const double share = double(differing) / (double(a.width()) * a.height());
    if (share > maxShare) {
        *why = QStringLiteral("%1 pixels differ from %2").arg(differing).arg(path);
        return false;
    }
    return true;
}

QRect inkBox(const QImage &image, const QRect &area, int threshold)
{
    // Clipping keeps pixel() inside the image; an area wholly outside leaves nothing to search and
    // gives a null box.
    const QRect searched = area.isNull() ? image.rect() : area & image.rect();
    QRect box;
    for (int y = searched.top(); y <= searched.bottom(); ++y) {
        for (int x = searched.left(); x <= searched.right(); ++x) {
            if (qGray(image.pixel(x, y)) < threshold)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QByteArray mutateBytes(QByteArray bytes, QRandomGenerator &random)
{
    const int edits = 1 + int(random.bounded(4));
    // A removal can empty the array, and there is no position left to draw then, so the edits stop
    // early. The same seed and bytes give the same edits.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const int at = int(random.bounded(bytes.size()));
        switch (random.bounded(3)) {
        case 0:
            bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.insert(at, char(random.bounded(256)));
            break;
        default:
            // Removes 1 to 4 bytes, fewer when the end of the array comes first.
            bytes.remove(at, 1 + int(random.bounded(4)));
        }
    }
    return bytes;
}
}
