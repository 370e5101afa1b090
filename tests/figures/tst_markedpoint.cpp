/*
 * Exercises the marked point figure through its style record, its two control points, its painting
 * and its properties dialog, and the function that steps a label to the next one. Control point 0
 * is the point itself and control point 1 the centre of its label. The style record is written and
 * read back as a stream and as a keyed record, and is also fed hand-built bytes in the layouts of
 * file generations 3 and 4. The dialog test depends on the application settings, because a new
 * point takes its defaults from them.
 */
#include "kwtest.h"
#include "kwtestofficewindow.h"

#include "figures/dialogs/kwnextlabel.h"
#include "figures/framework/gadfactory.h"
#include "figures/marks/kwfigannotatedpoint.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include "shell/undo/kwundorec.h"

#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <memory>

namespace {
// Compares by distance, so rounding in the floating-point coordinates does not fail a test.
bool same(const KwVector &a, const KwVector &b)
{
    return (a - b).length() < 1e-9;
}

// A marked point's record as the old files hold it: the old style part, the record
// version, mark and size, and unless stopAfterSize the label and its 52-byte font.
QByteArray oldPointRecord(qint16 version, qint32 mark, qint32 size, const QByteArray &text,
                          bool stopAfterSize = false)
{
    QByteArray bytes;
    QDataStream raw(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise; the old layout has the low byte first.
    raw.setByteOrder(QDataStream::LittleEndian);
    // Four 4-byte zeros and two single bytes: 18 bytes before the version.
    raw << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint8(0) << quint8(0);
    raw << version;
    // A record of version 0 ends right after its version, at 20 bytes.
    if (version <= 0)
        return bytes;
    raw << mark << size;
    if (stopAfterSize)
        return bytes;
    // The length is a single byte, so the text can hold at most 255 bytes.
    raw << quint8(text.size());
    // Written raw because streaming a QByteArray would put a 4-byte count in front of it.
    raw.writeRawData(text.constData(), text.size());
    QByteArray font(52, '\0');
    font[0] = 20;                  // height
    font[4] = char(0x90);          // weight 400
    font[5] = 0x01;
    font[9] = 1;                   // underlined
    // Five bytes replace five, which keeps the block at 52 bytes; another name needs its own
    // length here.
    font.replace(12, 5, "Arial");
    font[46] = char(255);          // blue
    // This goes past the stream, whose position stays before the font, so nothing may be written
    // through raw afterwards.
    bytes.append(font);
    return bytes;
}
} // namespace

// The marked point figure and the successor of its labels.
class TestMarkedPoint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: nextLabel_data() fills the table, then nextLabel() runs
    // once for each row.
    void nextLabel_data();
    void nextLabel();
    void recordRoundTrip();
    void pointTakesItsLabelAlong();
    void drawsMarkAndLabel();
    void propertiesDialog_data();
    void propertiesDialog();
    void oldFileRecords_data();
    void oldFileRecords();
};

void TestMarkedPoint::nextLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("greek");
    QTest::addColumn<QString>("next");
    QTest::newRow("A") << "A" << false << "B";
    // The carry out of the first character is dropped, so a label does not grow.
    QTest::newRow("Z wraps") << "Z" << false << "A";
    // Z becomes A and carries into the A before it, which becomes B.
    QTest::newRow("AZ carries") << "AZ" << false << "BA";
    // The carry passes from a digit to a letter: 9 becomes 0 and P becomes Q.
    QTest::newRow("P9") << "P9" << false << "Q0";
    QTest::newRow("P1") << "P1" << false << "P2";
    QTest::newRow("a9") << "a9" << false << "b0";
    QTest::newRow("99 keeps its length") << "99" << false << "00";
    // Counting starts at the last letter or digit, so signs after it are left alone.
    QTest::newRow("prime stays") << "A'" << false << "B'";
    QTest::newRow("brackets stay") << "(A)" << false << "(B)";
    // 9 turns to 0, but the carry meets the underscore and is lost, so P does not change.
    QTest::newRow("underscore stops the carry") << "P_9" << false << "P_0";
    QTest::newRow("no letters") << "'" << false << "'";
    QTest::newRow("empty") << "" << false << "";
    // With greek set, a label that is a letter code steps to the code of the next Greek letter, so
    // its length can change.
    QTest::newRow("greek B") << "B" << true << "GA";
    QTest::newRow("greek PS") << "PS" << true << "OM";
    QTest::newRow("greek OM wraps") << "OM" << true << "A";
    QTest::newRow("greek om wraps") << "om" << true << "al";
    QTest::newRow("greek Z") << "Z" << true << "H";
    QTest::newRow("greek O") << "O" << true << "PI";
    // P2 is no letter code, so the plain rule applies even with greek set.
    QTest::newRow("no code") << "P2" << true << "P3";
    // The codes are all capitals or all small letters; the mixed Ga counts as plain text, and its
    // a becomes b.
    QTest::newRow("case matters") << "Ga" << true << "Gb";
}

void TestMarkedPoint::nextLabel()
{
    QFETCH(QString, label);
    QFETCH(bool, greek);
    QFETCH(QString, next);
    const QString before = label;
    // The :: is needed because the slot of the same name hides the global function here.
    QCOMPARE(::nextLabel(label, greek), next);
    QCOMPARE(label, before);
}

void TestMarkedPoint::recordRoundTrip()
{
    KwFigAnnotatedPoint point;
    // A reference into the figure's own style, so the setters below change the point itself.
    KwEditDataAnnotatedPoint &r = *point.editStyle();
    r.setText(QStringLiteral("P_1"));
    r.setCentreMark(4);
    r.setSize(9);
    r.setMode(2);
    r.setFontColor(Qt::red);
    QByteArray bytes;
    {
        // The inner scope ends the writing stream before the bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(r.write(out));
    }
    KwEditDataAnnotatedPoint back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, KwFileVersion()));
    // The reader must use up exactly what write() produced; a byte left over would shift whatever
    // follows the record in a file.
    QVERIFY(in.atEnd());
    QCOMPARE(back.text(), r.text());
    QCOMPARE(back.centreMark(), 4);
    QCOMPARE(back.size(), 9);
    QCOMPARE(back.mode(), 2);
    QCOMPARE(back.fontColor(), QColor(Qt::red));

    // A cut record is refused, and the values read so far are not taken.
    KwEditDataAnnotatedPoint cut;
    // The stream keeps its own copy of the shortened array, so passing a temporary is fine.
    QDataStream shortIn(bytes.left(bytes.size() - 3));
    QVERIFY(!cut.read(shortIn, KwFileVersion()));
    QVERIFY(cut.text().isEmpty());

    KwRecord record(QStringLiteral("KwEditDataAnnotatedPoint"));
    // exchangeValues() serves both directions: its second argument decides whether the record is
    // filled from the values or the values from the record.
    r.exchangeValues(record, KwRecord::WriteVerbose);
    KwEditDataAnnotatedPoint fromRecord;
    fromRecord.exchangeValues(record, KwRecord::Read);
    QCOMPARE(fromRecord.text(), r.text());
    QCOMPARE(fromRecord.size(), 9);
    QCOMPARE(fromRecord.mode(), 2);

    // Type 69 is the same figure, marked as a plain point.
    KwFigure *plain = GADFactory::global().createFigure(69, false, 0);
    auto *plainPoint = qobject_cast<KwFigAnnotatedPoint *>(plain);
    // The cast gives null for any other class, and the pointer is used just below.
    QVERIFY(plainPoint);
    QCOMPARE(plain->type(), 69);
    QVERIFY(plainPoint->style().isPlainPoint());
}

void TestMarkedPoint::pointTakesItsLabelAlong()
{
    KwFigAnnotatedPoint point;
    point.setControlPointPosition(0, KwVector(1000, 1000));
    point.setControlPointPosition(1, KwVector(1600, 1600));
    point.UpdateGeometryInfo();
    point.ModifyCP(0, GADAttractedPoint(KwVector(3000, 2000)), KwVector(3000, 2000), true, false);
    QVERIFY(same(point.controlPoints().position(0), KwVector(3000, 2000)));
    // The point moved by (2000, 1000), so its label goes from (1600, 1600) to (3600, 2600).
    QVERIFY(same(point.controlPoints().position(1), KwVector(3600, 2600)));
    point.ModifyCP(1, GADAttractedPoint(KwVector(2000, 2000)), KwVector(2000, 2000), true, false);
    // Moving the label leaves the point where it was.
    QVERIFY(same(point.controlPoints().position(0), KwVector(3000, 2000)));
    QVERIFY(same(point.controlPoints().position(1), KwVector(2000, 2000)));

    // A point read with only its point gets the label beside it.
    KwFigAnnotatedPoint single;
    single.resizeControlPoints(1);
    single.setControlPointPosition(0, KwVector(500, 700));
    single.UpdateGeometryInfo();
    // UpdateGeometryInfo() adds the missing label position 600 units from the point in both
    // directions: (500 + 600, 700 + 600).
    QCOMPARE(single.controlPoints().size(), 2);
    QVERIFY(same(single.controlPoints().position(1), KwVector(1100, 1300)));
}

void TestMarkedPoint::drawsMarkAndLabel()
{
    KwFigAnnotatedPoint point;
    // Ten page units to a pixel: (500, 1000) is drawn at (50, 100) and (1500, 1000) at (150, 100).
    point.setScale(10);
    point.setControlPointPosition(0, KwVector(500, 1000));
    point.setControlPointPosition(1, KwVector(1500, 1000));
    point.editStyle()->setSize(8);
    point.setLabelText(QStringLiteral("AB"));
    point.UpdateGeometryInfo();
    QImage image(200, 200, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would count as ink.
    image.fill(Qt::white);
    {
        // The painter has to finish before the image is saved and measured.
        QPainter painter(&image);
        point.paintScaled(&painter, false, nullptr);
    }
    KwTest::saveImage(image, QStringLiteral("marked-point"));
    // The mark round (50, 100), the label centred on (150, 100).
    const QRect mark = KwTest::inkBox(image, QRect(30, 80, 40, 40), 128);
    QVERIFY(!mark.isNull());
    // QRect::center() rounds to whole pixels, for example to 49 for a box from 46 to 53, so a
    // small tolerance is needed.
    QVERIFY(qAbs(mark.center().x() - 50) <= 2 && qAbs(mark.center().y() - 100) <= 2);
    const QRect label = KwTest::inkBox(image, QRect(100, 60, 100, 80), 128);
    QVERIFY(!label.isNull());
    QVERIFY(qAbs(label.center().x() - 150) <= 3);
    QVERIFY(point.labelSize().width() > 10);
    // The extent holds the point and the label in page units.
    const QRect extent = point.extent(1);
    QVERIFY(extent.contains(QPoint(500, 1000)));
    // The label is centred on x = 1500, so an extent made from the control points alone would stop
    // short of its right half.
    QVERIFY(extent.right() > 1500);
}

void TestMarkedPoint::propertiesDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestMarkedPoint::propertiesDialog()
{
    QFETCH(bool, accept);
    // A stored default mode, size or mark from an earlier row would otherwise reach the new point.
    QSettings().clear();
    KwTestDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    KwFigAnnotatedPoint point;
    point.setControlPointPosition(0, KwVector(1000, 1000));
    point.setControlPointPosition(1, KwVector(1600, 1600));
    point.setLabelText(QStringLiteral("A"));
    point.editStyle()->setMode(0);
    point.editStyle()->setSize(5);
    point.editStyle()->setCentreMark(2);
    // Stands in for the user while the dialog would be running; the returned number is taken as
    // the dialog's result.
    dialogs.onExec = [accept](QDialog *dialog) {
        // Widgets have to be shown before they can take the keyboard focus.
        dialog->show();
        auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("text"));
        auto *equation = dialog->findChild<QRadioButton *>(QStringLiteral("textEquation"));
        auto *plain = dialog->findChild<QRadioButton *>(QStringLiteral("textPlain"));
        auto *size = dialog->findChild<QSlider *>(QStringLiteral("pointSize"));
        auto *style = dialog->findChild<KwPointStyleCombo *>(QStringLiteral("pointStyle"));
        auto *asDefault = dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault"));
        // QVERIFY cannot be used here because it returns without a value. The codes -1 and -2
        // differ from both Accepted and Rejected.
        if (!text || !equation || !plain || !size || !style || !asDefault)
            return -1;
        if (text->text() != QLatin1String("A") || !plain->isChecked() || size->value() != 5)
            return -2;
        // With the old text selected, typing replaces the A instead of adding to it.
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("x^2"));
        QTest::mouseClick(equation, Qt::LeftButton);
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Home); // the slider starts at 0
        style->setCurrentIndex(style->count() - 1);
        QTest::mouseClick(asDefault, Qt::LeftButton);
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // The page takes the undo copy before it opens the dialog.
    std::unique_ptr<KwUndoRec> undo(point.makeUndoCopy());
    // The result is 0 for OK and for Cancel alike.
    QCOMPARE(point.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    // The shared pointer must not outlive the local dialogs object.
    KwDialogs::setInstance(nullptr);
    QVERIFY(dialogs.messages.contains(QStringLiteral("beep")));
    const KwEditDataAnnotatedPoint &r = point.style();
    QSettings settings;
    if (!accept) {
        QCOMPARE(r.text(), QStringLiteral("A"));
        QCOMPARE(r.mode(), 0);
        QCOMPARE(r.size(), 5);
        // Set As Default was clicked in this row too; its values are stored only when the dialog
        // is accepted.
        QVERIFY(!settings.contains(QStringLiteral("Point/Mode")));
        return;
    }
    QCOMPARE(r.text(), QStringLiteral("x^2"));
    QCOMPARE(r.mode(), 1);
    QCOMPARE(r.size(), 0);
    QVERIFY(r.centreMark() != 2);
    // Set As Default stored exactly the applied values.
    QCOMPARE(settings.value(QStringLiteral("Point/Mode")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("Point/Size")).toInt(), 0);
    QCOMPARE(settings.value(QStringLiteral("Point/CentreMark")).toInt(), r.centreMark());
    // A point made now starts from the defaults just stored.
    KwFigAnnotatedPoint fresh;
    QCOMPARE(fresh.style().mode(), 1);
    // One undo step gives the point back as it was.
    undo->undo();
    QCOMPARE(point.style().text(), QStringLiteral("A"));
    QCOMPARE(point.style().mode(), 0);
}

void TestMarkedPoint::oldFileRecords_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("plainPoint");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    // 25 / 5 = 5 here and 50 / 10 = 5 in the next row: the same size in two units.
    QTest::newRow("v4 sizes in fifths") << 4 << false << oldPointRecord(1, 3, 25, "P") << true
                                        << 5 << "P" << 2;
    QTest::newRow("v3 sizes in tenths") << 3 << false << oldPointRecord(1, 3, 50, "Q") << true
                                        << 5 << "Q" << 2;
    // In generation 4 the text is taken out of the RTF, and underlining decides the mode: 1 with
    // it, 0 without.
    QTest::newRow("v4 underlined RTF")
        << 4 << false
        << oldPointRecord(1, 3, 25, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\ul x^2\\ulnone }")
        << true << 5 << "x^2" << 1;
    QTest::newRow("v4 plain RTF")
        << 4 << false << oldPointRecord(1, 3, 25, "{\\rtf1\\ansi\\f0 AB\\par}") << true << 5
        << "AB" << 0;
    // Generation 3 also drops the RTF codes but leaves the mode at the preset 2 in spite of the
    // underline.
    QTest::newRow("v3 RTF keeps the mode")
        << 3 << false << oldPointRecord(1, 3, 50, "{\\rtf1\\ansi\\f0 \\ul C}") << true << 5
        << "C" << 2;
    QTest::newRow("v4 plain point") << 4 << true << oldPointRecord(1, 3, 25, "", true) << true
                                    << 5 << "" << 2;
    // Nothing follows the version, so the preset size 7 and mode 2 remain.
    QTest::newRow("v4 version 0") << 4 << false << oldPointRecord(0, 0, 0, "") << true << 7
                                  << "" << 2;
    // The font starts at byte 30 (18 + 2 + 8 + 1 + 1), so 40 bytes hold just 10 of its 52. The
    // size before it was complete, yet 7 must remain.
    QTest::newRow("v4 cut font") << 4 << false << oldPointRecord(1, 3, 25, "P").left(40)
                                 << false << 7 << "" << 2;
}

void TestMarkedPoint::oldFileRecords()
{
    QFETCH(int, generation);
    QFETCH(bool, plainPoint);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(int, mode);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    KwEditDataAnnotatedPoint record;
    // Set before reading, because a plain point's record ends after the size, with no label or
    // font.
    record.setPlainPoint(plainPoint);
    // The presets differ from the size in the records, so a value that was not taken shows up as
    // 7.
    record.setSize(7);
    record.setMode(2);
    QDataStream in(bytes);
    QCOMPARE(record.read(in, fileVersion), read);
    QCOMPARE(record.size(), size);
    QCOMPARE(record.text(), text);
    QCOMPARE(record.mode(), mode);
    // After a refusal, neither the stream's position nor the font is of interest.
    if (!read)
        return;
    QVERIFY(in.atEnd());
    // The rows without a text hold no font either.
    if (!text.isEmpty()) {
        QCOMPARE(record.font().family(), QStringLiteral("Arial"));
        // The stored font is underlined: version 4 switches that off, version 3 keeps it.
        QCOMPARE(record.font().underline(), generation == 3);
        QCOMPARE(record.fontColor(), QColor(0, 0, 255));
    }
}

KW_TEST_MAIN(TestMarkedPoint)
#include "tst_markedpoint.moc"
