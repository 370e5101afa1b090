// The drawing program started on a settings file with damaged pen, brush, font or colour
// values (which Qt's own readers would take down with the first read of their section):
// the window starts, each damaged entry is reported and left out of the file, and the
// figures drawn take their defaults while the sound values around them stay in use.
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwtestglobals.h"
#include "kwtestinivalues.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/marks/kwfigdimension.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPen>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <cmath>

namespace {

using namespace KwDrawTest;
using namespace KwTestIni;

QString settingsPath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                     QStringLiteral("Kw Draw 7"))
        .fileName();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDamagedSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void damagedValuesKeepTheirDefaults_data();
    void damagedValuesKeepTheirDefaults();

private:
    SilentDialogs m_dialogs;
};

void TestDamagedSettings::damagedValuesKeepTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QPen dashed(Qt::magenta, 2, Qt::DashLine);
    dashed.setDashPattern({3, 1});
    const QByteArray pen = variantBytes(dashed);
    QTest::newRow("pen of 2^31 dashes") << QByteArray("DimensionPen")
                                        << variantValue(withCountAt(pen, penDashCountAt, 0x80000000));
    QTest::newRow("pen of no width") << QByteArray("DimensionPen")
                                     << variantValue(withNumberAt(pen, penWidthAt, std::nan("")));
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, Qt::red);
    // A brush where the dimension's pen stands: Qt reads it whole before it is found no pen.
    QTest::newRow("brush of 2^28 gradient stops")
        << QByteArray("DimensionPen")
        << variantValue(withCountAt(variantBytes(QBrush(gradient)), 4 + 1 + 11 + 4, 0x10000000));
    QTest::newRow("font of 1e300 points")
        << QByteArray("Font")
        << variantValue(withNumberAt(variantBytes(QFont(QStringLiteral("Carlito"), 30)), 4 + 4 + 2 * 7, 1e300));
    QByteArray colour = variantBytes(QColor(Qt::magenta));
    colour[4] = char(0x7f);
    QTest::newRow("colour of no colour model") << QByteArray("FontColor") << variantValue(colour);
}

void TestDamagedSettings::damagedValuesKeepTheirDefaults()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const QPen red(Qt::red, 3);
    const QByteArray ini = "[General]\nuserName=Jo\n\n[Dimensions]\nArrowSize=9\n" + key + "=" + value
        + "\nExtensionPen=" + variantValue(variantBytes(red)) + "\n";
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "Kw Draw 7.ini: the value of Dimensions/%1 is damaged").arg(QString::fromLatin1(key))));
    auto window = makeWindow();
    window->resize(900, 650);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!fileBytes(path).contains(key + "="));
    QVERIFY(fileBytes(path).contains("ArrowSize=9"));

    KwDrawWidget *page = pageOf(window.get());
    window->toolAction(QStringLiteral("toolDimension"))->trigger();
    // The measured stretch by a drag, then the dimension line's place by a click above it.
    drag(window->drawCollection(), QPoint(150, 260), QPoint(450, 260));
    clickAt(window->drawCollection(), QPoint(300, 200));
    QCOMPARE(page->figures().size(), 1);
    auto *dimension = dynamic_cast<KwFigDimension *>(page->figures().at(0));
    QVERIFY(dimension);
    const KwEditDataDimension &r = dimension->style();
    // The defaults of the damaged entry, the stored values beside it.
    QCOMPARE(r.dimensionPen().pen().color(), QColor(Qt::black));
    QCOMPARE(r.dimensionPen().pen().style(), Qt::SolidLine);
    QCOMPARE(r.dimensionPen().points(), 0.75);
    QCOMPARE(r.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(r.fontColor(), QColor(Qt::black));
    QCOMPARE(r.extensionPen().pen().color(), QColor(Qt::red));
    QCOMPARE(int(r.arrowSize()), 9);

    // On the page: the dimension line in the default black, no magenta anywhere.
    page->setSelection({});
    const QImage shot = window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("damagedsettings-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    const QPoint mid = window->drawCollection()->mapTo(window.get(), QPoint(300, 200));
    int dark = 0;
    int magenta = 0;
    for (int dy = -12; dy <= 12; ++dy) {
        const QColor c = shot.pixelColor(mid + QPoint(0, dy));
        dark += c.red() < 90 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
    }
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            magenta += c.red() > 200 && c.blue() > 200 && c.green() < 60 ? 1 : 0;
        }
    }
    QVERIFY2(dark > 0, "no dark dimension line across the middle of the drag");
    QCOMPARE(magenta, 0);
}

KW_TEST_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
