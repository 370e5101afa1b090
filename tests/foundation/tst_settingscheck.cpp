/*
 * Compares the settings checker with Qt's own INI reader and shows that entries with damaged
 * values are removed while the rest of the text stays as it was. One test feeds random texts to
 * both readers and compares the strings they find. The others build serialised pens, brushes,
 * fonts and colours, overwrite counts or numbers inside them, and pass the result through the
 * checker as text or as a file. QSettings then reads back what was kept, so a text counts as good
 * when Qt finds the expected values in it.
 */
#include "foundation/record/kwsettingscheck.h"
#include "kwtest.h"
#include "kwtestinivalues.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPen>
#include <QtTest/QtTest>

#include <limits>

namespace {

using namespace KwTestIni;

QString writeTemporary(const QByteArray &bytes)
{
    // The counter gives each call a file name of its own, so a QSettings opened on one text does
    // not meet the bytes of another. The file is closed when the function returns, which puts the
    // bytes on disk before the caller opens the path.
    static int n = 0;
    const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("check-%1.ini").arg(++n));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QPen dashedPen()
{
    QPen pen(Qt::red, 2.5, Qt::DashLine);
    // Setting a pattern turns the style into Qt::CustomDashLine. The four entries are also what
    // puts a dash count into the serialised pen for the tests to overwrite.
    pen.setDashPattern({1, 2, 3, 4});
    return pen;
}

} // namespace

class TstSettingsCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void valuesCutAsQtCutsThem();
    void damagedValuesLeftOut_data();
    void damagedValuesLeftOut();
    void settingsFileWrittenWithoutThem();
};

// Qt Test calls this slot by its name before the others, so the filter holds for the whole run. It
// names one category of Qt's, and leaves alone the checker's warnings that later tests wait for.
void TstSettingsCheck::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.qsettings=false"));
}

// Random INI texts of quotes, escapes, commas, comments, line ends and bytes beyond ASCII:
// every entry's strings as Qt's own INI reader gives them (a plain text, or a list).
void TstSettingsCheck::valuesCutAsQtCutsThem()
{
    // The fixed seed yields the same 1500 texts on every run, so a failure can be repeated.
    QRandomGenerator random(2024);
    const QList<QByteArray> fragments = {
        "a", "b c", " ", "\t", ",", ", ", "\"", "\\\"", "\\\\", "\\n", "\\x41", "\\x4a5",
        "\\x", "\\101", "\\7", "\\q", "\\\n", "\\\r\n", ";", "=", "\n", "\r\n", "\xe9", "\xc3\xa9",
        "@@x", "%", "[", "]", "\\0", "\\a",
    };
    // Fragments can break a line and form keys or headers of their own. These patterns pick out
    // the names the loop itself wrote, k or S with a number, for which both readers must agree on
    // the spelling.
    const QRegularExpression plainKey(QStringLiteral("^k\\d+$"));
    const QRegularExpression plainSection(QStringLiteral("^(S\\d+)?$"));
    const QRegularExpression header(QStringLiteral("(^|[\\r\\n])[ \\t]*\\["));
    const QRegularExpression plainName(QStringLiteral("^(S\\d+/)?k\\d+$"));
    for (int round = 0; round < 1500; ++round) {
        QByteArray ini;
        const int lines = 1 + int(random.bounded(6));
        for (int line = 0; line < lines; ++line) {
            if (random.bounded(5) == 0)
                ini += "[S" + QByteArray::number(line) + "]\n";
            // The line number in the key keeps the generated names apart within one text, so no
            // comparison depends on which of two equal keys wins.
            ini += "k" + QByteArray::number(line) + "=";
            // Zero pieces is a case too: it leaves an empty value, as in "k0=".
            const int pieces = int(random.bounded(8));
            for (int i = 0; i < pieces; ++i)
                ini += fragments.at(int(random.bounded(fragments.size())));
            ini += '\n';
        }
        const QString path = writeTemporary(ini);
        QSettings qt(path, QSettings::IniFormat);
        QStringList checked;
        QStringList seen; // every entry found, compared or not
        for (const KwSettingsCheck::Entry &entry : KwSettingsCheck::entries(ini)) {
            // Keys and sections that Qt's key unescaping leaves as they are.
            const QString key = entry.section.isEmpty() ? QString::fromLatin1(entry.key)
                                                        : QString::fromLatin1(entry.section + '/' + entry.key);
            // Noted before the filters below, because the closing loop asks whether the checker
            // found the entry at all, not whether its value was compared.
            seen << key;
            if (!plainKey.match(QString::fromLatin1(entry.key)).hasMatch()
                || !plainSection.match(QString::fromLatin1(entry.section)).hasMatch())
                continue;
            // A header of no name ("[") names the keys after it "/key" in Qt.
            if (entry.section.isEmpty()
                && header.match(QString::fromLatin1(ini.left(entry.start))).hasMatch())
                continue;
            QStringList mine;
            // INI text doubles a leading @ to tell plain text from a typed value. Qt drops one of
            // the two while reading, so "@@x" is compared as "@x".
            for (const QString &s : entry.strings)
                mine << (s.startsWith(QLatin1String("@@")) ? s.mid(1) : s);
            const QVariant value = qt.value(key);
            // Qt gives a list for a value cut at commas and a single string otherwise; a list of
            // one makes the two comparable.
            const QStringList theirs = value.userType() == QMetaType::QStringList
                ? value.toStringList()
                : QStringList{value.toString()};
            QVERIFY2(mine == theirs, qPrintable(QStringLiteral("%1 in %2: %3 against %4")
                                                     .arg(key, QString::fromLatin1(ini.toPercentEncoding()),
                                                          mine.join(QLatin1Char('|')), theirs.join(QLatin1Char('|')))));
            checked << key;
        }
        // The other direction: a plainly named key that Qt reports must have been seen by the
        // checker, or a value could get past it unexamined.
        for (const QString &key : qt.allKeys()) {
            if (plainName.match(key).hasMatch())
                QVERIFY2(seen.contains(key), qPrintable(key + QLatin1String(" in ") + QString::fromLatin1(ini)));
        }
        QFile::remove(path);
    }
}

// Each row is the text after the equals sign and whether the entry must be kept.
void TstSettingsCheck::damagedValuesLeftOut_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("sound");

    const QByteArray pen = variantBytes(dashedPen());
    QTest::newRow("pen") << variantValue(pen) << true;
    // The count claims over two thousand million dashes where the data holds four, so it must be
    // checked against the bytes that are left.
    QTest::newRow("pen, dash count beyond the data") << variantValue(withCountAt(pen, penDashCountAt, 0x7fffffff)) << false;
    // Nothing is cut or overwritten here: the pen is whole, but 300 dashes are more than the
    // checker accepts.
    QTest::newRow("pen, 300 dashes") << variantValue(variantBytes([] {
        QPen many(Qt::red);
        many.setDashPattern(QVector<qreal>(300, 1.0));
        return many;
    }())) << false;
    QTest::newRow("pen, width not a number")
        << variantValue(withNumberAt(pen, penWidthAt, std::numeric_limits<double>::quiet_NaN())) << false;
    QTest::newRow("pen cut short") << variantValue(pen.left(30)) << false;
    // The same damaged pen spelt with an escaped "@", and as the second item of a list.
    QTest::newRow("pen spelt \\x40") << "\\x40" + variantValue(withCountAt(pen, penDashCountAt, 0x7fffffff)).mid(1) << false;
    // One damaged item condemns the whole entry. The next row has a sound pen in the same place
    // and is kept, so being in a list is no reason for refusal.
    QTest::newRow("damaged pen in a list") << "a, " + variantValue(withCountAt(pen, penDashCountAt, 0x7fffffff)) << false;
    QTest::newRow("sound pen in a list") << "a, " + variantValue(pen) << true;

    QLinearGradient gradient(0, 0, 10, 10);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    const QByteArray brush = variantBytes(QBrush(gradient));
    // Type, style, colour, gradient type; then the stop count.
    QTest::newRow("gradient brush") << variantValue(brush) << true;
    // The count starts at byte 20: 4 bytes of type, 1 of style, 11 of colour and 4 of gradient
    // type come before it.
    QTest::newRow("gradient stop count beyond the data")
        << variantValue(withCountAt(brush, 4 + 1 + 11 + 4, 0x10000000)) << false;
    QTest::newRow("texture brush") << variantValue(variantBytes(QBrush(QPixmap(4, 4)))) << false;

    // The offset below depends on this family name: 16 letters take 32 bytes, so the point size
    // starts at 4 + 4 + 32 = 40. Another name needs another offset.
    const QByteArray font = variantBytes(QFont(QStringLiteral("Liberation Serif"), 12));
    // Type, family (length and two bytes a letter), then the point size.
    const int pointSizeAt = 4 + 4 + 2 * 16;
    QTest::newRow("font") << variantValue(font) << true;
    QTest::newRow("font of no size") << variantValue(withNumberAt(font, pointSizeAt, std::numeric_limits<double>::quiet_NaN())) << false;
    QTest::newRow("font of 1e300 points") << variantValue(withNumberAt(font, pointSizeAt, 1e300)) << false;

    const QByteArray colour = variantBytes(QColor(10, 20, 30, 40));
    QTest::newRow("colour") << variantValue(colour) << true;
    QByteArray noModel = colour;
    // Byte 4 is the first after the type and holds the colour model.
    noModel[4] = char(0x7f);
    QTest::newRow("colour of no colour model") << variantValue(noModel) << false;

    QTest::newRow("date") << variantValue(variantBytes(QDate(2024, 2, 29))) << true;
    QTest::newRow("list of a billion items")
        << variantValue(withCountAt(variantBytes(QVariantList{1, 2}), 4, 1000000000)) << false;
    // The length is given because the data begins with a zero byte, which would end a C string: 4
    // bytes of type, 4 of name length and 5 letters make 13.
    QTest::newRow("user type") << variantValue(QByteArray("\0\0\0\x7f\0\0\0\5KwPen", 13)) << false;
    // Texts that only look like values.
    QTest::newRow("text beginning with @") << QByteArray("@@Variant(\\0\\0\\0M\\xff)") << true;
    QTest::newRow("quoted text") << QByteArray("\"x, @Variant(\\0\\0\\0M)\"") << true;
    // Without the closing bracket the text is no typed value, so it is kept as plain text.
    QTest::newRow("no closing bracket") << QByteArray("@Variant(\\0\\0\\0M\\x7f\\xff") << true;
}

// The entry of a refused value leaves the text and is reported with its key; the entries
// around it stay byte for byte, and QSettings then reads the text whole, the sound
// values as they were written.
void TstSettingsCheck::damagedValuesLeftOut()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, sound);
    // The tested entry goes between two others of the Dimensions section, so a cut that is too
    // long or too short shows in a neighbour.
    const QByteArray before = "[General]\nzoom=2\n\n[Dimensions]\nArrowSize=7\n";
    const QByteArray after = "ShowExtensionLines=false\n\n[Line]\nFont=@Variant(\\0\\0\\0@\\0\\0\\0\\x2\\0x@(\\0\\0\\0\\0\\0\\0\\xff\\xff\\xff\\xff\\x5\\x1\\0\\x32\\x10)\n";
    const QByteArray ini = before + "DimensionPen=" + value + "\n" + after;
    QStringList refused;
    // This has to be set before the call. It also demands the warning: Qt Test fails the row if
    // the message never comes.
    if (!sound)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("test place: the value of Dimensions/DimensionPen is damaged"));
    const QByteArray kept = KwSettingsCheck::withoutDamagedValues(ini, QStringLiteral("test place"), &refused);
    QCOMPARE(kept, sound ? ini : before + after);
    QCOMPARE(refused, sound ? QStringList() : QStringList{QStringLiteral("Dimensions/DimensionPen")});

    QSettings settings(writeTemporary(kept), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("zoom")).toInt(), 2);
    QCOMPARE(settings.value(QStringLiteral("Dimensions/ArrowSize")).toInt(), 7);
    QCOMPARE(settings.value(QStringLiteral("Line/Font")).value<QFont>().family(), QStringLiteral("x"));
    QCOMPARE(settings.contains(QStringLiteral("Dimensions/DimensionPen")), sound);
    // Only in this row is the value the dashed pen by itself, so it can be compared whole.
    if (QTest::currentDataTag() == QLatin1String("pen"))
        QCOMPARE(settings.value(QStringLiteral("Dimensions/DimensionPen")).value<QPen>(), dashedPen());
}

// The settings file with a damaged value is written again without it, as one whole
// file; a sound file is not touched.
void TstSettingsCheck::settingsFileWrittenWithoutThem()
{
    QByteArray pen = variantBytes(dashedPen());
    // The line ends are CR LF here, and the rewritten file must keep them for the entry that
    // stays.
    const QByteArray damaged = "[Dimensions]\r\nDimensionPen="
        + variantValue(withCountAt(pen, penDashCountAt, 0xffffffff)) + "\r\nArrowSize=7\r\n";
    const QString path = writeTemporary(damaged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the value of Dimensions/DimensionPen is damaged"));
    QStringList refused;
    QVERIFY(KwSettingsCheck::refuseDamagedValuesInFile(path, &refused));
    QCOMPARE(refused, QStringList{QStringLiteral("Dimensions/DimensionPen")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Dimensions]\r\nArrowSize=7\r\n"));
    file.close();
    // Taken after the rewriting, so an equal time after the second call means that a sound file
    // was not written again.
    const QDateTime written = QFileInfo(path).lastModified();
    QVERIFY(KwSettingsCheck::refuseDamagedValuesInFile(path));
    QCOMPARE(QFileInfo(path).lastModified(), written);
    // A file that does not exist counts as success, as there is nothing in it to refuse.
    QVERIFY(KwSettingsCheck::refuseDamagedValuesInFile(path + QStringLiteral(".none")));
}

KW_TEST_MAIN(TstSettingsCheck)
#include "tst_settingscheck.moc"
