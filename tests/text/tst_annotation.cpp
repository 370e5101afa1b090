// The annotation model, its record and stream forms, and the annotation list: pairs and
// anchors, record and stream written and read back byte for byte, the block decoded by
// an independent reader (python3 with PyQt5), older layouts from fixtures built here,
// cut and mutated streams, and the list's undo and ownership.
#include "text/annotation/kwannotation.h"
#include "text/annotation/kwannotationlist.h"
#include "tests/text/tst_annotation_bytes.h"

#include "foundation/record/kwfileversion.h"
#include "shell/undo/kwundostack.h"

#include "kwtest.h"
#include "kwtestfieldtable.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

namespace {

// An absolute path, so the interpreter found does not depend on PATH. pythonDecodesBlock skips
// itself when nothing exists there.
const char *python = "/usr/bin/python3";

// Gives the fields distinct values that differ from one another, so a dropped or swapped field
// shows up in a comparison. Several tests repeat these values as literals: pythonDecodesBlock
// expects nearly all of them, recordRoundTrip looks for three pairs and two decimal places, and
// streamRoundTrip searches for the margin as bytes. Changing a value here means changing it there
// as well.
KwAnnotation sample()
{
    KwAnnotation a;
    a.setItemKind(7);
    a.setItemReference(3);
    a.setParam(0.25);
    a.setAnchorScreen(QPointF(120, 80));
    a.setBoxCorner(KwVector(30, -40));
    a.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 14));
    a.setFontColor(QColor(10, 20, 30));
    a.setAnchorLogical(KwVector(1.5, -2.5));
    a.setAnchored(true);
    a.setItemSource(QStringLiteral("KwG4"));
    a.setEquationType(2);
    a.addReplacement(QStringLiteral("$length"), QStringLiteral("5"));
    a.addReplacement(QStringLiteral("$angle"), QStringLiteral("30`"));
    // The "<" is there to be escaped: the pair is kept as "a&lt;b", which recordRoundTrip and
    // pythonDecodesBlock both expect to find.
    a.addReplacement(QStringLiteral("$x"), QStringLiteral("a<b"));
    a.setAnchorShown(true);
    a.setActive(true);
    // 16 is 00 00 00 10 as a big-endian 32-bit number, part of the byte pattern that
    // streamRoundTrip searches for.
    a.setMargin(16);
    a.setRectShown(true);
    a.setRectCentre(KwVector(4, 5));
    a.setAnchorOffset(KwVector(6, 7));
    a.setZoom(1.5);
    a.setTextHTML(QStringLiteral("<p>Length $length</p>"));
    a.setNumLines(1);
    a.setItemText(QStringLiteral("POI4,1,2"));
    a.setDisplayedFlag(true);
    // The options are changed in a copy and take effect only when the whole copy is handed back
    // with setOptions below.
    KwOptionsAnnotation changed = a.options();
    changed.setAnchorType(4);
    changed.setDecimalPoint(2);
    {
        KwPen pen = changed.rectPen();
        pen.setColor(QColor(200, 0, 0));
        changed.setRectPen(pen);
    }
    {
        // Reads the pen back from the changed options, so the colour set in the step before is
        // kept when the width is added.
        KwPen pen = changed.rectPen();
        pen.setWidthText(QStringLiteral("2pt"));
        changed.setRectPen(pen);
    }
    changed.setRectBrush(QBrush(QColor(255, 255, 0, 128), Qt::SolidPattern));
    a.setOptions(changed);
    return a;
}

// The block exactly as write() puts it on a fresh stream. Tests compare these bytes to tell
// whether two annotations hold the same streamed state, cut them short, patch single bytes in
// them, or give them to another reader.
QByteArray streamed(const KwAnnotation &a)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    a.write(out);
    return bytes;
}

// The verbose record text serves as a fingerprint of an annotation: tests compare two of these
// strings instead of going through the fields one by one.
QString recordOf(KwAnnotation &a)
{
    return a.toRecordText(KwRecord::WriteVerbose);
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. Because the Q_OBJECT class is defined in a .cpp file, the
// generated moc file has to be included after it, at the end.
class TestAnnotation : public QObject
{
    Q_OBJECT

private slots:
    // The pairs column is a flat list of code, value, code, value, in the order in which the pairs
    // are added. That order matters, because replacements are applied one after another.
    void replacements_data()
    {
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("twice") << QStringList{"$a", "1"} << "$a+$a" << "1+1";
        QTest::newRow("absent") << QStringList{"$a", "1"} << "x" << "x";
        // Here "$a" is applied first and turns "$ab" into "1b", so the later code "$ab" finds
        // nothing left to match. The next row adds the longer code first and both are replaced.
        QTest::newRow("shorter code first wins") << QStringList{"$a", "1", "$ab", "2"} << "$ab"
                                                 << "1b";
        QTest::newRow("longer code first") << QStringList{"$ab", "2", "$a", "1"} << "$ab $a"
                                           << "2 1";
        // Only the angle brackets of a value are escaped. The row after it shows that an ampersand
        // passes through unchanged, so a value may carry entities of its own.
        QTest::newRow("escaped") << QStringList{"$x", "a<b>c"} << "$x" << "a&lt;b&gt;c";
        QTest::newRow("ampersand kept") << QStringList{"$x", "a&b"} << "$x" << "a&b";
        QTest::newRow("case matters") << QStringList{"$A", "1"} << "$a" << "$a";
    }
    void replacements()
    {
        QFETCH(QStringList, pairs);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        KwAnnotation a;
        // Takes the list two entries at a time; the test on i + 1 keeps a code without a value
        // from being read past the end.
        for (int i = 0; i + 1 < pairs.size(); i += 2)
            a.addReplacement(pairs.at(i), pairs.at(i + 1));
        // applyReplacements edits the string it is given, so it works on a copy and the original
        // text stays available for the second half.
        QString t = text;
        a.applyReplacements(t);
        QCOMPARE(t, shown);
        // The same replacement through the annotation's own text: shownHtml gives the replaced
        // form while textHTML still returns the codes, so the values can change later without
        // losing them.
        a.setTextHTML(text);
        QCOMPARE(a.shownHtml(), shown);
        QCOMPARE(a.textHTML(), text);
    }

    // Adding a code twice keeps both pairs. Lookup by code stops at the first match, so setting
    // "$x" to 9 leaves the second pair at 2. Setting an unknown code adds nothing, and an unknown
    // code or an index of -1 or 2 yields an empty string.
    void duplicateCodesAndLookups()
    {
        KwAnnotation a;
        a.addReplacement(QStringLiteral("$x"), QStringLiteral("1"));
        a.addReplacement(QStringLiteral("$x"), QStringLiteral("2"));
        QCOMPARE(a.replacementCount(), 2);
        a.setReplacement(QStringLiteral("$x"), QStringLiteral("9"));
        QCOMPARE(a.replacements().at(0).replace, QStringLiteral("9"));
        QCOMPARE(a.replacements().at(1).replace, QStringLiteral("2"));
        a.setReplacement(QStringLiteral("$none"), QStringLiteral("7"));
        QCOMPARE(a.replacementCount(), 2);
        QCOMPARE(a.replacementFor(QStringLiteral("$none")), QString());
        QCOMPARE(a.codeAt(1), QStringLiteral("$x"));
        QCOMPARE(a.codeAt(2), QString());
        QCOMPARE(a.codeAt(-1), QString());
    }

    void anchorsAndMoveWithPoint()
    {
        KwAnnotation a;
        KwOptionsAnnotation changed = a.options();
        changed.setAnchorType(3);
        a.setOptions(changed);
        // Passing 9 keeps the anchor type chosen before, here 3, and leaves the annotation
        // anchored.
        a.setAnchor(KwVector(1, 2), QPointF(10, 20), 9, false);
        QCOMPARE(a.options().anchorType(), 3);
        QVERIFY(a.isActive() && a.isAnchored());
        QVERIFY(!a.options().moveWithPoint());
        // Type 8 makes the annotation active but not anchored, which is the case that
        // listDeleteUndoRedo uses for its floating annotation.
        a.setAnchor(KwVector(1, 2), QPointF(10, 20), 8, true);
        QVERIFY(a.isActive() && !a.isAnchored());

        // The screen point is divided by the zoom, so (100, 40) at zoom 2 is kept as (50, 20). The
        // result is false for type 8, which does not anchor.
        QVERIFY(!a.setAnchorAtZoom(KwVector(), QPointF(100, 40), 8, 2.0));
        QCOMPARE(a.anchorScreen(), QPointF(50, 20));
        // A zoom of 0 must not be divided by: the point stays (100, 40). Unlike the first
        // setAnchor call above, this one stores 9 itself as the type.
        QVERIFY(a.setAnchorAtZoom(KwVector(), QPointF(100, 40), 9, 0.0));
        QCOMPARE(a.options().anchorType(), 9);
        QCOMPARE(a.anchorScreen(), QPointF(100, 40));

        KwAnnotation b;
        // Moving with the point is switched off first, so that the setMoveWithPoint(true) below is
        // a real change and converts the corner.
        KwOptionsAnnotation unmoved = b.options();
        unmoved.setMoveWithPoint(false);
        b.setOptions(unmoved);
        b.setBoxCorner(KwVector(300, 600));
        b.setAnchorScreen(QPointF(100, 100));
        // Switching on makes the box corner relative to the anchor: (300, 600) less (100, 100)
        // gives (200, 500). Repeating the call must not subtract again, and switching off adds the
        // anchor back to give (300, 600).
        b.setMoveWithPoint(true);
        QCOMPARE(b.boxCorner().x, 200.0);
        QCOMPARE(b.boxCorner().y, 500.0);
        b.setMoveWithPoint(true);
        QCOMPARE(b.boxCorner().x, 200.0);
        b.setMoveWithPoint(false);
        QCOMPARE(b.boxCorner().x, 300.0);
        QCOMPARE(b.boxCorner().y, 600.0);
    }

    void clearAndDisplay()
    {
        for (bool withPairs : {false, true}) {
            KwAnnotation a = sample();
            // clear reports whether it changed anything, hence true the first time and false the
            // second. Its argument decides whether the replacement pairs go too; pairs that are
            // kept do not count as something left to clear.
            QVERIFY(a.clear(withPairs));
            QCOMPARE(a.replacementCount(), withPairs ? 0 : 3);
            QVERIFY(a.textHTML().isEmpty());
            QVERIFY(!a.isDisplayed() && !a.isActive());
            QVERIFY(!a.clear(withPairs));
        }
        KwAnnotation b;
        // Displaying an annotation also activates it, and the result is true only when the state
        // changed.
        QVERIFY(b.setDisplayed(true));
        QVERIFY(b.isActive());
        QVERIFY(!b.setDisplayed(true));
    }

    // Assignment is not a full copy: the target keeps its own default font, font colour and
    // rectangle centre, and takes over the text rectangle, equation mode, pairs and options. Code
    // that needs those three fields as well has to set them itself.
    void assignmentKeepsOwnFontAndDrawing()
    {
        KwAnnotation source = sample();
        source.setRect(QRectF(1, 2, 3, 4));
        source.setEquationMode(EquationModeText);
        KwAnnotation target;
        target.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        target.setFontColor(QColor(Qt::green));
        target.setRectCentre(KwVector(99, 99));
        target = source;
        QCOMPARE(target.defaultFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(target.fontColor(), QColor(Qt::green));
        QCOMPARE(target.rectCentre().x, 99.0);
        QCOMPARE(target.rect(), QRectF(1, 2, 3, 4));
        QCOMPARE(target.equationMode(), EquationModeText);
        QCOMPARE(target.replacementCount(), 3);
        QCOMPARE(target.options().anchorType(), 4);

        // copyContent takes less than assignment does: the target keeps its margin, its anchor
        // visibility and its equation mode, while the text comes from the source.
        KwAnnotation content;
        content.setMargin(30);
        content.setAnchorShown(false);
        content.copyContent(source);
        QCOMPARE(content.margin(), 30);
        QVERIFY(!content.isAnchorShown());
        QCOMPARE(content.equationMode(), EquationModeAuto);
        QCOMPARE(content.textHTML(), source.textHTML());
    }

    void plainTextTakesDefaultFont()
    {
        QSettings settings;
        // These keys hold the font and colour that new plain text takes. They are written before
        // setPlainText is called, as that call puts both into the HTML.
        settings.setValue(QStringLiteral("Default Annotation Font/Font"),
                          QFont(QStringLiteral("Liberation Sans"), 15));
        settings.setValue(QStringLiteral("Default Annotation Font/FontColor"), QColor(0, 0, 200));
        KwAnnotation a;
        // The line feed gives a line count of 2. The colour (0, 0, 200) appears in the HTML as
        // #0000c8, since 200 is c8 in hexadecimal.
        a.setPlainText(QStringLiteral("one\ntwo"), true);
        QCOMPARE(a.numLines(), 2);
        QVERIFY(a.textHTML().contains(QLatin1String("Liberation Sans")));
        QVERIFY(a.textHTML().contains(QLatin1String("#0000c8")));
        // The two flags choose what is applied: true for the font and false for the colour. The
        // family and size change, but the red is ignored and #0000c8 remains.
        a.applyFont(QFont(QStringLiteral("DejaVu Serif"), 20), QColor(Qt::red), true, false);
        QVERIFY(a.textHTML().contains(QLatin1String("DejaVu Serif")));
        QVERIFY(a.textHTML().contains(QLatin1String("20pt")));
        QVERIFY(a.textHTML().contains(QLatin1String("#0000c8")));
        // Removing the group name drops both keys beneath it, so later tests start from the
        // built-in defaults again.
        settings.remove(QStringLiteral("Default Annotation Font"));
    }

    void recordRoundTrip()
    {
        KwAnnotation a = sample();
        const QString text = recordOf(a);
        QVERIFY(text.startsWith(QLatin1String("<|KwAnnotation=")));
        QVERIFY(text.contains(QLatin1String("<|Size=3|>")));
        // The pairs are written as numbered entries from 0, next to the Size entry that gives
        // their count.
        for (const char *key : {"<|~AR0=<|~AR0=", "<|~AR1=<|~AR1=", "<|~AR2=<|~AR2="})
            QVERIFY2(text.contains(QLatin1String(key)), key);
        QVERIFY(text.contains(QLatin1String("<|_options=<|KwOptionsAnnotation=")));
        QVERIFY(text.contains(QLatin1String("<|dp=2|>")));

        KwAnnotation b;
        b.fromRecordText(text);
        // Equal text after a round trip also shows that an escaped value is not escaped a second
        // time: "a&lt;b" comes back as it was, and not as "a&amp;lt;b".
        QCOMPARE(recordOf(b), text);
        QCOMPARE(b.replacementCount(), 3);
        QCOMPARE(b.codeAt(2), QStringLiteral("$x"));
        QCOMPARE(b.replacementFor(QStringLiteral("$x")), QStringLiteral("a&lt;b"));

        const QString compact = a.toRecordText(KwRecord::WriteCompact);
        QVERIFY(compact.contains(QLatin1String("~AR1")));
        KwAnnotation c;
        c.fromRecordText(compact);
        QCOMPARE(c.toRecordText(KwRecord::WriteCompact), compact);
        // The compact form must lose nothing: an annotation read from it gives the same verbose
        // text as the one it came from.
        QCOMPARE(recordOf(c), text);
    }

    void recordRefusesDamage()
    {
        KwAnnotation a = sample();
        QString text = recordOf(a);
        // A count in the text cannot be relied on. The reader has to end up with the three pairs
        // that are present, whatever the Size entry claims, rather than make room for two billion.
        text.replace(QLatin1String("<|Size=3|>"), QLatin1String("<|Size=2000000000|>"));
        KwAnnotation b;
        b.fromRecordText(text);
        QCOMPARE(b.replacementCount(), 3);
        // An out-of-range number of decimal places is brought to the upper limit, so 99 becomes
        // 10, and the rest of the record is still read.
        text.replace(QLatin1String("<|dp=2|>"), QLatin1String("<|dp=99|>"));
        b.fromRecordText(text);
        QCOMPARE(b.options().decimalPoint(), 10);
    }

    void streamRoundTrip()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        const KwAnnotation a = sample();
        const QByteArray bytes = streamed(a);
        KwAnnotation b;
        QDataStream in(bytes);
        QVERIFY(b.read(in, fileVersion));
        QCOMPARE(in.status(), QDataStream::Ok);
        // Reaching the end matters as much as success: a reader that left bytes behind would put
        // whatever follows on the same stream out of step.
        QVERIFY(in.atEnd());
        QCOMPARE(streamed(b), bytes);
        QCOMPARE(b.defaultFont().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(b.options().rectPen().widthText(), QStringLiteral("2pt"));

        // A frame flag of older writers turns into a hidden frame; blocks written now
        // keep their frame.
        KwAnnotation c = sample();
        c.setRectShown(false);
        // The flag is switched off to show that reading a block switches it on again, as checked
        // for d at the end of this part.
        c.setDisplayedFlag(false);
        QByteArray older = streamed(c);
        KwAnnotation kept;
        QDataStream inKept(older);
        QVERIFY(kept.read(inKept, fileVersion));
        QCOMPARE(kept.options().rectPen().widthText(), QStringLiteral("2pt"));
        // anchorshow, active, margin 16, rectshow, selected
        const QByteArray flags = QByteArray::fromHex("01010000001001") + QByteArray(1, '\0');
        // The pattern is one byte each for the first two flags, four for the margin, then the
        // frame flag and the selection flag, so the frame flag sits at offset 6. It is 1 even
        // though setRectShown(false) was called, because the writer puts 1 there regardless.
        const int at = older.indexOf(flags);
        QVERIFY(at > 0);
        // Imitates an older writer that stored a hidden frame as 0. On reading, the flag comes
        // back as shown and the pen width becomes 0, so the frame is hidden by its pen alone.
        older[at + 6] = 0;
        KwAnnotation d;
        QDataStream in2(older);
        QVERIFY(d.read(in2, fileVersion));
        QVERIFY(d.isRectShown());
        QCOMPARE(d.options().rectPen().points(), 0.0);
        QVERIFY(d.isDisplayed());

        // Older generations are left to the raw readers.
        fileVersion = KwFileVersion::ofGeneration(4);
        KwAnnotation e;
        QDataStream in3(bytes);
        // Refusing must not consume anything: the position is still 0, so the same stream can be
        // handed on to readVersion4 or readVersion3.
        QVERIFY(!e.read(in3, fileVersion));
        QCOMPARE(in3.device()->pos(), 0);
    }

    void pythonDecodesBlock()
    {
        if (!QFile::exists(QString::fromLatin1(python)))
            QSKIP("/usr/bin/python3 is missing");
        QProcess probe;
        // Having python3 is not enough, so a one-line import is run first. A machine without PyQt5
        // skips the test instead of failing it.
        probe.start(QString::fromLatin1(python), {QStringLiteral("-c"), QStringLiteral("import PyQt5.QtGui")});
        probe.waitForFinished(20000);
        if (probe.exitCode() != 0)
            QSKIP("python3 has no PyQt5");
        const QString path = KwTest::sandboxPath() + QStringLiteral("/annotation.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(streamed(sample()));
        // Closing flushes the buffered bytes to disk before the decoder, a separate process, opens
        // the file.
        file.close();
        QProcess decoder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets Qt start in the decoder on a machine with no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        decoder.setProcessEnvironment(environment);
        decoder.start(QString::fromLatin1(python),
                      {KwTest::dataPath(QStringLiteral("decode_annotation.py")), path});
        QVERIFY(decoder.waitForFinished(30000));
        // The decoder's error output becomes the failure message, so a Python traceback shows up
        // in the test log.
        QVERIFY2(decoder.exitCode() == 0, decoder.readAllStandardError().constData());
        const QStringList lines = QString::fromUtf8(decoder.readAllStandardOutput()).split(QLatin1Char('\n'));
        // Looks up the first output line of the form name=value. A name that was not printed
        // yields "<missing>", so it cannot pass for a field that is empty.
        auto field = [&lines](const QString &name) {
            for (const QString &line : lines) {
                if (line.startsWith(name + QLatin1Char('=')))
                    return line.mid(name.size() + 1);
            }
            return QStringLiteral("<missing>");
        };
        QCOMPARE(field("tag"), QStringLiteral("KwAnnotation"));
        QCOMPARE(field("version"), QStringLiteral("5"));
        QCOMPARE(field("type"), QStringLiteral("7"));
        QCOMPARE(field("ref"), QStringLiteral("3"));
        QCOMPARE(field("param"), QStringLiteral("0.25"));
        QCOMPARE(field("anchorscreen"), QStringLiteral("120.0,80.0"));
        QCOMPARE(field("anchorvector"), QStringLiteral("30.0,-40.0"));
        QCOMPARE(field("font"), QStringLiteral("Liberation Serif,14"));
        QCOMPARE(field("fontcolor"), QStringLiteral("10,20,30,255"));
        QCOMPARE(field("source"), QStringLiteral("KwG4"));
        QCOMPARE(field("pairs"), QStringLiteral("$length=5;$angle=30`;$x=a&lt;b"));
        QCOMPARE(field("margin"), QStringLiteral("16"));
        QCOMPARE(field("html"), QStringLiteral("<p>Length $length</p>"));
        QCOMPARE(field("paramstr"), QStringLiteral("POI4,1,2"));
        QCOMPARE(field("options"), QStringLiteral("KwOptionsAnnotation,5"));
        QCOMPARE(field("rectpen"), QStringLiteral("200,0,0,2.0,2pt"));
        QCOMPARE(field("brush"), QStringLiteral("255,255,0,128"));
        QCOMPARE(field("anchortype"), QStringLiteral("4"));
        QCOMPARE(field("decimalpoint"), QStringLiteral("2"));
        QCOMPARE(field("displayed"), QStringLiteral("True"));
        QCOMPARE(field("end"), QStringLiteral("/KwAnnotation/"));
        QCOMPARE(field("left"), QStringLiteral("0"));
    }

    // Writes a version 4 block by hand, since write() now produces version 5. The order of the
    // values below is the stored layout itself and must not follow later changes to the class.
    void recordVersion4Block()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QStringLiteral("KwAnnotation") << qint8(4);
        // A line count, then each line of text followed by a number. The reader joins the lines
        // into the HTML.
        out << qint32(2) << QStringLiteral("first") << qint32(0) << QStringLiteral("second")
            << qint32(0);
        out << qint32(1) << QStringLiteral("$a") << QStringLiteral("12");
        // The two integers after the text are the item kind, 5, and the reference, 6.
        out << QStringLiteral("p") << qint32(5) << qint32(6) << 0.5;
        out << true << true << false << true;
        out << QPointF(40, 50) << 1.0 << 2.0;
        out << qint32(6);
        out << 10.0 << 20.0;
        out << qint32(18) << false << true << 0.0 << 0.0 << 0.0 << 0.0;
        out << QPen(QColor(Qt::blue)) << QPen(QColor(Qt::red)) << QBrush(QColor(Qt::yellow));
        out << QFont(QStringLiteral("DejaVu Sans"), 11) << QColor(Qt::darkGreen);
        out << qint32(1) << false << QStringLiteral("KwG4");
        out << QStringLiteral("/KwAnnotation/");
        KwAnnotation a;
        QDataStream in(bytes);
        QVERIFY(a.read(in, fileVersion));
        QVERIFY(in.atEnd());
        QCOMPARE(a.replacementFor(QStringLiteral("$a")), QStringLiteral("12"));
        QCOMPARE(a.itemKind(), 5);
        QCOMPARE(a.ref(), 6);
        QVERIFY(a.isDisplayed());
        QCOMPARE(a.anchorScreen(), QPointF(40, 50));
        QCOMPARE(a.options().anchorType(), 6);
        QCOMPARE(a.margin(), 18);
        QVERIFY(!a.options().moveWithPoint());
        QCOMPARE(a.options().anchorPen().color(), QColor(Qt::blue));
        QCOMPARE(a.source(), QStringLiteral("KwG4"));
        // The lines joined, the final two characters cut.
        QVERIFY(a.textHTML().contains(QLatin1String("first")));
        QVERIFY(a.textHTML().contains(QLatin1String("seco")));
        QVERIFY(!a.textHTML().contains(QLatin1String("second")));
        QVERIFY(a.textHTML().contains(QLatin1String("DejaVu Sans")));
    }

    void rawVersion4Fixture()
    {
        // The raw layout of generation 4 is built byte by byte with RawAnnotationBytes, as its
        // fonts, pens and points are not stored the way QDataStream stores Qt's types.
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(4, false);
        RawAnnotationBytes raw;
        raw.text(QStringLiteral("KwAnnotation")).i16(3);
        raw.i32(2).text(QStringLiteral("Angle")).i32(0).text(QStringLiteral("$angle")).i32(0);
        raw.i32(1).text(QStringLiteral("$angle")).text(QStringLiteral("45"));
        raw.text(QStringLiteral("param")).i32(2).i32(9).f64(0.75);
        raw.u8(1).u8(1).u8(0).u8(1);
        raw.point(220, -440).vector(3, 4).i32(3).vector(440, -660).i32(350);
        raw.u8(1).u8(0).vector(0, 0).vector(0, 0);
        raw.pen(0, QColor(0, 0, 255), 35).pen(0, QColor(255, 0, 0), 35).brush(0, QColor(255, 255, 255));
        raw.textFont(12, QStringLiteral("Liberation Serif"), QColor(0, 128, 0)).i32(1);
        raw.u8(1).text(QStringLiteral("KwG4")).text(QStringLiteral("/KwAnnotation/"));
        KwAnnotation a;
        QDataStream in(raw.bytes());
        QVERIFY(a.readVersion4(in, fileVersion));
        QVERIFY(in.atEnd());
        // Stored coordinates are 22 times the screen ones with the vertical axis reversed: 220 /
        // 22 = 10 and -(-440) / 22 = 20. The box corner follows the same rule, from (440, -660) to
        // (20, 30).
        QCOMPARE(a.anchorScreen(), QPointF(10, 20));
        QCOMPARE(a.boxCorner().x, 20.0);
        QCOMPARE(a.boxCorner().y, 30.0);
        // The margin has a scale of its own: 350 / 25 = 14.
        QCOMPARE(a.margin(), 14);
        QCOMPARE(a.options().anchorType(), 3);
        QCOMPARE(a.ref(), 9);
        QVERIFY(a.isDisplayed());
        QVERIFY(a.options().moveWithPoint());
        QCOMPARE(a.source(), QStringLiteral("KwG4"));
        QCOMPARE(a.defaultFont().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(a.replacementFor(QStringLiteral("$angle")), QStringLiteral("45"));
        QVERIFY(a.textHTML().contains(QLatin1String("Angle")));

        fileVersion = KwFileVersion::ofGeneration(7);
        KwAnnotation b;
        QDataStream in2(raw.bytes());
        // The counterpart of read() refusing generation 4: each reader accepts only its own
        // generations, so callers can try one after the other.
        QVERIFY(!b.readVersion4(in2, fileVersion));
    }

    void version3TipAndGraphAnnotation()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(3, false);
        // Writes the start of a tip block, which both layouts below share. What follows it
        // differs, so each caller adds the remaining fields and the closing tag.
        auto tip = [](RawAnnotationBytes &raw) {
            raw.text(QStringLiteral("KwTipInfo")).i16(1).rect(10, 20, 30, 60);
            raw.text(QStringLiteral("top")).i32(0).text(QStringLiteral("bottom")).i32(0);
            // The block has a fixed ten slots for lines. Two are filled above and the remaining
            // eight are written empty, as the reader expects them all.
            for (int i = 2; i < 10; ++i)
                raw.text(QString()).i32(0);
        };
        RawAnnotationBytes raw;
        tip(raw);
        raw.i32(0).text(QStringLiteral("x")).i32(4).f64(1.25).text(QStringLiteral("/KwTipInfo/"));
        KwAnnotation a;
        QDataStream in(raw.bytes());
        QVERIFY(a.readVersion3(in, fileVersion));
        QVERIFY(in.atEnd());
        QCOMPARE(a.ref(), 4);
        // The rectangle is given by its edges, so its centre is (10 + 30) / 2 = 20.
        QCOMPARE(a.rectCentre().x, 20.0);
        QVERIFY(a.isDisplayed() && a.isActive());
        QVERIFY(a.textHTML().contains(QLatin1String("bottom")));
        // The empty slots after the last used line must not turn into trailing line breaks.
        QVERIFY(!a.textHTML().contains(QLatin1String("bottom\r\n")));

        RawAnnotationBytes graph;
        graph.text(QStringLiteral("KwGAnnotation")).i16(1);
        tip(graph);
        // Inside a graph annotation the tip block closes right after this number, without the
        // text, reference and parameter that the free-standing tip above has.
        graph.i32(0).text(QStringLiteral("/KwTipInfo/"));
        graph.u8(0).u8(0).i32(0).i32(0).i32(0).i32(0).text(QString()).i32(0);
        graph.textFont(20, QStringLiteral("Liberation Sans"), QColor(Qt::black)).zeros(48);
        graph.zeros(92).f64(2.5).f64(-1.5).text(QStringLiteral("/KwGAnnotation/"));
        KwAnnotation g;
        QDataStream in2(graph.bytes());
        QVERIFY(g.readGraphAnnotation(in2, fileVersion));
        QVERIFY(in2.atEnd());
        // The font size is stored doubled here: 20 is read as 10 points.
        QCOMPARE(g.defaultFont().pointSizeF(), 10.0);
        QCOMPARE(g.anchorLogical().x, 2.5);
        QCOMPARE(g.anchorLogical().y, -1.5);
        QVERIFY(g.textHTML().contains(QLatin1String("top")));

        KwAnnotationList list;
        RawAnnotationBytes frame;
        // The list frame holds its own tag and a count of 1, then the very bytes read above, so
        // one fixture serves both readers.
        frame.text(QStringLiteral("KwGAnnotationList")).i16(1).i32(1).raw(graph.bytes());
        frame.text(QStringLiteral("/KwGAnnotationList/"));
        QDataStream in3(frame.bytes());
        QVERIFY(list.readLegacyGraphList(in3, fileVersion));
        QCOMPARE(list.size(), 1);
    }

    // Reading is all or nothing. A stream cut at any length, even one byte short of the end, must
    // leave the annotation as it was, so a reader has to collect the values first and take them
    // over only after the closing tag.
    void cutStreamsChangeNothing()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        const QByteArray bytes = streamed(sample());
        KwAnnotation original;
        original.setTextHTML(QStringLiteral("kept"));
        const QString before = recordOf(original);
        for (int cut = 0; cut < bytes.size(); ++cut) {
            // Each cut starts from a fresh copy, so a change made by one cut cannot hide behind
            // the next.
            KwAnnotation a = original;
            QDataStream in(bytes.left(cut));
            a.read(in, fileVersion);
            QVERIFY2(recordOf(a) == before, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }

        KwAnnotationList list;
        list.add(new KwAnnotation(sample()));
        QByteArray listBytes;
        QDataStream out(&listBytes, QIODevice::WriteOnly);
        list.write(out);
        for (int cut = 0; cut < listBytes.size(); cut += 7) {
            KwAnnotationList other;
            other.add(new KwAnnotation);
            QDataStream in(listBytes.left(cut));
            // A cut list must report failure and keep the single annotation it had, not the ones
            // that were read before the cut.
            QVERIFY(!other.read(in, fileVersion));
            QCOMPARE(other.size(), 1);
        }
    }

    void optionsBlockVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("places");
        // Blocks before version 5 carry no number of decimal places, so the default of 3 stands.
        // Version 5 writes 6, which differs from the default and shows that it was really read.
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 3;
        QTest::newRow("5") << 5 << 6;
    }
    void optionsBlockVersions()
    {
        QFETCH(int, version);
        QFETCH(int, places);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        KwPen red{QColor(Qt::red)};
        red.setWidthText(QStringLiteral("3pt"));
        out << QStringLiteral("KwOptionsAnnotation") << quint8(version);
        // Version 3 stored plain Qt pens, and later versions store the pen with its width text.
        // The text "3pt" is expected for all three, so for version 3 the reader has to derive it
        // from the pen's width.
        if (version == 3)
            out << red.pen() << red.pen();
        else
            out << red << red;
        out << QBrush(Qt::green) << qint32(7);
        if (version >= 5)
            out << qint32(6);
        out << QStringLiteral("/KwOptionsAnnotation/");
        KwOptionsAnnotation o;
        QDataStream in(bytes);
        QVERIFY(o.read(in));
        QVERIFY(in.atEnd());
        QCOMPARE(o.anchorType(), 7);
        QCOMPARE(o.decimalPoint(), places);
        QCOMPARE(o.rectPen().color(), QColor(Qt::red));
        QCOMPARE(o.rectPen().widthText(), QStringLiteral("3pt"));
    }

    // Each field of the options' table reaches the stream block and the settings group
    // and reads back; the record text holds the table's keys in table order.
    void optionsFieldTable()
    {
        const auto &table = KwOptionsAnnotation::fieldTable();
        KwTest::checkEveryFieldStreamed(
            table, KwOptionsAnnotation(), [](QDataStream &s, const KwOptionsAnnotation &o) { o.write(s); },
            [](QDataStream &s, KwOptionsAnnotation &o) { return o.read(s); });
        const QString group = QStringLiteral("Annotation");
        KwTest::checkEverySettingReadBack(
            table, KwOptionsAnnotation(), [&](const KwOptionsAnnotation &o) { o.saveDefaults(group); },
            [&](KwOptionsAnnotation &o) { o.loadDefaults(group); });

        KwOptionsAnnotation o;
        // Pins the compact keys, their order and the default values in one string. Stored records
        // depend on them, so a new field or a changed default has to be reflected here on purpose.
        QCOMPARE(o.toRecordText(KwRecord::WriteCompact),
                 QStringLiteral("<|Rec=<|B=0.25pt,1,0,0,0,255|><|D=0|><|C=0,255,255,255,220|>"
                                "<|A=0.25pt,1,0,0,0,255|><|E=3|>|>"));
        QSettings settings;
        // Clears what the settings check above left behind, so that loadDefaults sees only the two
        // bad values below.
        settings.clear();
        settings.setValue(QStringLiteral("Annotation/decimalPoint"), 99);
        settings.setValue(QStringLiteral("Annotation/RectPen"), QStringLiteral("no pen"));
        o.loadDefaults(group);
        QCOMPARE(o.decimalPoint(), KwOptionsAnnotation::maxDecimalPoint);
        // A pen that cannot be parsed comes out 1 point wide, not with the default 0.25pt. The
        // brush has no setting at all and keeps its default.
        QCOMPARE(o.rectPen().points(), 1.0);
        QCOMPARE(o.rectBrush(), QBrush(QColor(255, 255, 255, 220), Qt::SolidPattern));
    }

    void listStreamAndRecord()
    {
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        KwAnnotationList list;
        for (int i = 0; i < 3; ++i) {
            auto *a = new KwAnnotation(sample());
            // The kind doubles as a serial number, so back.at(2) shows that the order survived.
            a->setItemKind(i);
            // Reading switches the display flag on, yet writing the list again gives equal bytes,
            // so the flag's state does not reach the block.
            a->setDisplayedFlag(false);
            list.add(a);
        }
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        list.write(out);
        KwAnnotationList back;
        QDataStream in(bytes);
        QVERIFY(back.read(in, fileVersion));
        QCOMPARE(back.size(), 3);
        QCOMPARE(back.at(2)->itemKind(), 2);
        QVERIFY(back.at(0)->isDisplayed());
        QByteArray again;
        QDataStream out2(&again, QIODevice::WriteOnly);
        back.write(out2);
        QCOMPARE(again, bytes);

        const QString text = list.toRecordText(KwRecord::WriteVerbose);
        QVERIFY(text.contains(QLatin1String("<|~1=<|~1=")));
        KwAnnotationList fromText;
        fromText.fromRecordText(text);
        QCOMPARE(fromText.size(), 3);
        QCOMPARE(fromText.toRecordText(KwRecord::WriteVerbose), text);
    }

    void listDeleteUndoRedo()
    {
        KwAnnotationList list;
        KwAnnotation *a[3];
        for (int i = 0; i < 3; ++i) {
            a[i] = new KwAnnotation;
            a[i]->setItemKind(i);
            a[i]->setAnchor(KwVector(), QPointF(), 2, true);
            list.add(a[i]);
        }
        QVERIFY(a[0]->isAnchorShown());
        KwUndoStack stack;
        stack.beginGroup();
        // With nothing selected the call still succeeds, and a group that stays empty leaves no
        // step on the undo stack.
        QVERIFY(list.deleteSelected(&stack));
        stack.endGroup();
        QCOMPARE(stack.undoList().size(), 0);

        a[1]->setSelected(true);
        stack.beginGroup();
        QVERIFY(list.deleteSelected(&stack));
        stack.endGroup();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1), a[2]);
        stack.beginUndo();
        // Undo is a walk: nextUndo hands out the records of the step one at a time and returns
        // null at the end, between beginUndo and endUndo.
        while (KwUndoRec *r = stack.nextUndo())
            r->undo();
        stack.endUndo();
        QCOMPARE(list.size(), 3);
        // The very same object comes back, so deleting only took it out of the list. It is
        // appended at the end, at index 2, and does not return to index 1.
        QCOMPARE(list.at(2), a[1]);
        stack.beginRedo();
        while (KwUndoRec *r = stack.nextRedo())
            r->redo();
        stack.endRedo();
        QCOMPARE(list.size(), 2);

        // Emptied while a record names the deleted one: it is held until the record goes.
        list.clear();
        QCOMPARE(list.size(), 0);
        QCOMPARE(list.holdCount(), 1);
        stack.clearAll();
        QCOMPARE(list.holdCount(), 0);

        KwAnnotation floating;
        floating.setAnchor(KwVector(), QPointF(), 8, true);
        // An annotation of type 8 has no anchor to show, so adding it leaves the anchor hidden,
        // unlike a[0] above, but it is displayed all the same.
        auto *unanchored = new KwAnnotation(floating);
        list.add(unanchored);
        QVERIFY(!unanchored->isAnchorShown());
        QVERIFY(unanchored->isDisplayed());
    }

    void recordsOutliveTheirList()
    {
        // The stack is declared outside the inner block, so its record still names the list and
        // the annotation after the list is destroyed. Describing, undoing and clearing that record
        // must then work without touching either of them.
        KwUndoStack stack;
        {
            KwAnnotationList list;
            auto *a = new KwAnnotation;
            list.add(a);
            stack.beginGroup();
            stack.addRecord(new KwUndoCreate<KwAnnotation, KwAnnotationList>(&list, a));
            stack.endGroup();
        }
        QString text;
        for (KwUndoRec *r : stack.undoList())
            r->describe(text);
        QVERIFY(text.startsWith(QLatin1String("UndoCreate ")));
        stack.beginUndo();
        while (KwUndoRec *r = stack.nextUndo())
            r->undo();
        stack.endUndo();
        stack.clearAll();
    }

    // There is no check on the results: the test passes when no reader crashes or hangs on 3000
    // damaged inputs.
    void seededFuzz()
    {
        // Damaged data can make Qt print warnings by the thousand. The handler drops them, and the
        // previous one is put back at the end.
        QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                              const QString &) {});
        // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
        QRandomGenerator random(59);
        KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
        const QByteArray block = streamed(sample());
        KwAnnotationList list;
        list.add(new KwAnnotation(sample()));
        QByteArray listBytes;
        QDataStream out(&listBytes, QIODevice::WriteOnly);
        list.write(out);
        RawAnnotationBytes raw;
        raw.text(QStringLiteral("KwAnnotation")).i16(3).i32(1).text(QStringLiteral("x")).i32(0);
        raw.i32(1).text(QStringLiteral("$a")).text(QStringLiteral("1")).zeros(200);
        const QByteArray old = raw.bytes();
        for (int round = 0; round < 3000; ++round) {
            // The rounds take turns: 0 damages a single annotation, 1 a list, and 2 a raw
            // generation 4 block.
            const QByteArray mutated = KwTest::mutateBytes(round % 3 == 0 ? block : round % 3 == 1 ? listBytes : old, random);
            {
                KwFileVersion fileVersion = KwFileVersion::ofGeneration(round % 3 == 2 ? 4 : 7, round % 3 != 2);
                KwAnnotation a;
                QDataStream in(mutated);
                // The fallback runs only when read() returned false, the way a caller would try
                // both readers. The generation chosen above matches the kind of input, so that the
                // damage gets past the version check.
                a.read(in, fileVersion) || a.readVersion4(in, fileVersion);
                KwAnnotationList l;
                QDataStream in2(mutated);
                l.read(in2, fileVersion);
            }
            KwFileVersion fileVersion = KwFileVersion::ofGeneration(3, false);
            KwAnnotation b;
            // Each input also goes through the generation 3 readers, although it was not made for
            // them. A new stream is needed each time because the readers before may have moved the
            // position.
            QDataStream in3(mutated);
            b.readVersion3(in3, fileVersion);
            QDataStream in4(mutated);
            b.readGraphAnnotation(in4, fileVersion);
        }
        qInstallMessageHandler(previous);
    }
};

KW_TEST_MAIN(TestAnnotation)
#include "tst_annotation.moc"
