// The equation program started on a settings file with a damaged pen or colour among the
// entries' default options (which Qt's own readers would take down with the first read
// of their section): the window starts, the damaged entry is reported and left out of the
// file, and a typed entry draws with its default while the sound values beside it are used.
#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestinivalues.h"
#include "kwtestofficewindow.h"

#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QPen>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

using namespace KwTestIni;

QString settingsPath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                     QStringLiteral("Kw Equation 6"))
        .fileName();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pixels near a colour in an image.
int pixelsNear(const QImage &image, const QColor &target)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - target.red()) < 50 && std::abs(c.green() - target.green()) < 50
                             && std::abs(c.blue() - target.blue()) < 50
                         ? 1
                         : 0;
        }
    }
    return count;
}

} // namespace

class TestEquationDamagedSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwTestEquations::startDamagedEquations(m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void damagedValuesKeepTheirDefaults_data();
    void damagedValuesKeepTheirDefaults();

private:
    KwTestDialogs m_dialogs;
};

void TestEquationDamagedSettings::damagedValuesKeepTheirDefaults_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QPen dashed(Qt::magenta, 2, Qt::DashLine);
    dashed.setDashPattern({3, 1});
    const QByteArray pen = variantBytes(dashed);
    QTest::newRow("pen of 2^31 dashes") << QByteArray("GeneralPen")
                                        << variantValue(withCountAt(pen, penDashCountAt, 0x80000000));
    QTest::newRow("pen of no width") << QByteArray("GeneralPen")
                                     << variantValue(withNumberAt(pen, penWidthAt, std::nan("")));
    QByteArray colour = variantBytes(QColor(Qt::magenta));
    colour[4] = char(0x7f);
    QTest::newRow("colour of no colour model") << QByteArray("VariableColor") << variantValue(colour);
}

void TestEquationDamagedSettings::damagedValuesKeepTheirDefaults()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    const QByteArray ini = "[General]\nuserName=Jo\n\n[Default%20Equation%20Options]\nFractionGap=4\nUseOneFont=false\n" + key + "="
        + value + "\nFunctionColor=" + variantValue(variantBytes(QColor(Qt::red))) + "\n";
    const QString path = settingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "Kw Equation 6.ini: the value of Default.*Equation.*Options/%1 is damaged").arg(QString::fromLatin1(key))));
    auto window = KwTestEquations::start();
    window->resize(900, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!fileBytes(path).contains(key + "="));
    QVERIFY(fileBytes(path).contains("FractionGap=4"));

    QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("x/2+sin x"));
    KwEquationWidget *entry = window->equationCollection()->currentEntry();
    QVERIFY(entry);
    // The defaults of the damaged entry, the stored values beside it.
    const KwEOptions &options = entry->options();
    QCOMPARE(options.generalPen().pen().color(), QColor(Qt::black));
    QCOMPARE(options.generalPen().pen().style(), Qt::SolidLine);
    QCOMPARE(options.variableColor(), QColor(Qt::black));
    QCOMPARE(options.functionColor(), QColor(Qt::red));
    QCOMPARE(options.fractionGap(), 4);
    QVERIFY(!options.useOneFont());

    // On the screen: the entry drawn, its fraction bar with the default pen and its
    // variables in the default black, no magenta anywhere.
    const QImage shot = window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("equationdamagedsettings-")
                                + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    const QWidget *shown = window->equationCollection();
    const QImage entryArea = shot.copy(QRect(shown->mapTo(window.get(), QPoint(0, 0)), shown->size()));
    QVERIFY2(pixelsNear(entryArea, QColor(Qt::black)) > 20, "the entry is not drawn");
    QCOMPARE(pixelsNear(shot, QColor(Qt::magenta)), 0);
}

KW_TEST_MAIN(TestEquationDamagedSettings)
#include "tst_equationdamagedsettings.moc"
