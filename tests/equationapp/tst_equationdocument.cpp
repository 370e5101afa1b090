/*
 * Drives an equation collection and its entries through the text edit, the button bar, a scroll
 * area and a binary stream, and checks what reaches the other side. The Document helper puts the
 * collection, its text bar and the scroll area into one host widget; its add() makes an entry,
 * fills it and hands it to the collection. Other helpers turn a collection into bytes and read
 * bytes back, and two byte writers build blocks in older layouts for the same reader. A refused
 * block has to leave the open document untouched. QSettings is the state that outlives a single
 * test, so it is emptied before each one.
 */
#include "kwtest.h"
#include "kwteststreams.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
// Writers of the older program's raw structures.
void legacyString(QDataStream &stream, const QByteArray &bytes)
{
    // The length goes into one byte, so a string may hold at most 255 bytes; 256 would be written
    // as a length of 0. "x=1" becomes the byte 3 and then its three characters, with no
    // terminator.
    stream << quint8(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
}

// Puts the low byte first, whatever byte order the stream is set to; QDataStream's own operator
// would write the high byte first by default. 3 gives the bytes 3 and 0, and -1 gives 255 twice.
void rawInt16(QDataStream &stream, qint16 value)
{
    const char bytes[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    stream.writeRawData(bytes, 2);
}

// Options in the older layout that the reader refuses after its tag and version: the
// entry keeps its own options and the reader goes on after them.
void refusedOptions(QDataStream &stream)
{
    // Nothing follows the version 0, so the next bytes in the stream are the caller's "end" tag,
    // and the reader has to find it right there.
    legacyString(stream, "KwEOptions");
    rawInt16(stream, 0);
}

// The layout has 20 line slots however many lines are given: two lines make two filled strings and
// eighteen of length zero, and a line past the twentieth is left out.
QByteArray version3Document(const QList<QByteArray> &lines)
{
    return KwTest::streamBytes([&](QDataStream &s) {
        legacyString(s, "KwE3DOC");
        rawInt16(s, 1);
        for (int i = 0; i < 20; ++i)
            legacyString(s, i < lines.size() ? lines.at(i) : QByteArray());
        refusedOptions(s);
        legacyString(s, "end");
    });
}

// Differs from the version 3 layout in its tag, in a second 16-bit number in the head and in eight
// more bytes after each of the 20 strings.
QByteArray version4Document(const QList<QByteArray> &lines)
{
    return KwTest::streamBytes([&](QDataStream &s) {
        legacyString(s, "KwE");
        rawInt16(s, 3);
        rawInt16(s, 1);
        for (int i = 0; i < 20; ++i) {
            legacyString(s, i < lines.size() ? lines.at(i) : QByteArray());
            // The lengths are given by hand because these arrays contain zero bytes, at which a
            // write up to the terminator would stop.
            s.writeRawData("\1\0\0\1", 4);
            s.writeRawData("\x10\x20\x30\0", 4);
        }
        refusedOptions(s);
        legacyString(s, "end");
    });
}

// Entry text is HTML, and the same words can come with different markup. Parsing it in a text edit
// leaves the characters alone, with paragraph ends as line feeds, so tests can compare what was
// typed.
QString plainOf(const QString &html)
{
    QTextEdit edit;
    edit.setHtml(html);
    return edit.toPlainText();
}

// A collection in a scroll area, with its bars, as the window shows it.
struct Document
{
    Document()
    {
        host.resize(700, 500);
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(collection.textBar());
        area = new QScrollArea;
        layout->addWidget(area);
        collection.setScrollArea(area);
        // setWidget() makes the scroll area the parent and owner of the collection, although the
        // collection is a member here and was not made with new. The destructor has to undo this.
        area->setWidget(&collection);
        area->setWidgetResizable(true);
    }
    ~Document()
    {
        // The members die in reverse order, so the host goes before the collection and deletes its
        // child widgets. The collection is taken out of the area and the text bar out of the host
        // first; otherwise the host would delete a member object and a bar it does not own.
        area->takeWidget();
        collection.textBar()->setParent(nullptr);
    }
    // Text and mode are set before addGraphic(), so the entry is complete when the collection
    // takes it over and loads it into the bars. With an empty text setText() is not called at all,
    // since the HTML of an empty document is itself not an empty string.
    KwEquationWidget *add(const QString &plain = QString(), KwEquationMode mode = 2)
    {
        auto *entry = static_cast<KwEquationWidget *>(collection.createGraphic("me", "me"));
        if (!plain.isEmpty()) {
            QTextEdit edit;
            edit.setPlainText(plain);
            entry->setText(edit.toHtml());
        }
        entry->setMode(mode);
        collection.addGraphic(entry);
        return entry;
    }
    QTextEdit *edit() { return collection.textEdit(); }

    KwEquationCollection collection;
    QWidget host;
    QScrollArea *area = nullptr;
};

QByteArray blockOf(const KwEquationCollection &collection)
{
    return KwTest::streamBytes([&](QDataStream &s) { collection.writeBlock(s); });
}

// The bytes are taken by value because QBuffer works on a non-const array that has to outlive it;
// the caller's array stays as it was.
KwEquationCollection::ReadResult readInto(KwEquationCollection &collection, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    // The stream version settles how Qt's types are laid out, so reading and writing have to agree
    // on it.
    in.setVersion(12);
    return collection.readBlock(in);
}
} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row it added.
class TestEquationDocument : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too, not only before each test function. sync() writes the emptied
    // settings out at once.
    void init()
    {
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    void typedTextReachesEntry()
    {
        Document doc;
        doc.host.show();
        KwEquationWidget *entry = doc.add();
        QVERIFY(doc.collection.buttonBar()->autoBox()->isChecked());
        QTest::keyClicks(doc.edit(), QStringLiteral("x"));
        QCOMPARE(entry->mode(), 2);
        // The entry keeps the HTML of the text edit without its line feeds, so they are taken out
        // here before the two are compared.
        QString html = doc.edit()->toHtml();
        html.remove(QLatin1Char('\n'));
        QCOMPARE(entry->text(), html);
        QVERIFY(!entry->text().contains(QLatin1Char('\n')));

        // With the box checked the entry had mode 2. Once it is unchecked, the next key leaves the
        // entry in mode 0, and the letter typed earlier has to survive the change.
        QTest::mouseClick(doc.collection.buttonBar()->autoBox(), Qt::LeftButton);
        QTest::keyClicks(doc.edit(), QStringLiteral("y"));
        QCOMPARE(entry->mode(), 0);
        QCOMPARE(plainOf(entry->text()), QStringLiteral("xy"));
    }

    void entryLoadsIntoBars()
    {
        Document doc;
        doc.add(QStringLiteral("a+b"));
        QCOMPARE(doc.edit()->toPlainText(), QStringLiteral("a+b"));
        // An empty entry empties the text edit: the last entry's text left there would go
        // into it with the next key.
        KwEquationWidget *empty = doc.add();
        QCOMPARE(doc.edit()->toPlainText(), QString());
        // Compared by address: the bars work on the options of the entry itself, not on a copy, so
        // a change made there reaches the entry.
        QCOMPARE(doc.collection.currentOptions(), &empty->options());
        KwEquationWidget *formatted = doc.add(QStringLiteral("c"), 0);
        QVERIFY(!doc.collection.buttonBar()->autoBox()->isChecked());
        QCOMPARE(doc.edit()->toPlainText(), QStringLiteral("c"));
        // Loading does not write one entry's text into another.
        QCOMPARE(plainOf(formatted->text()), QStringLiteral("c"));
        // By now an empty and a formatted entry have been loaded after the first one, and neither
        // may have changed its text.
        QCOMPARE(doc.collection.entryAt(0)->text().isEmpty(), false);
        QCOMPARE(plainOf(doc.collection.entryAt(0)->text()), QStringLiteral("a+b"));
    }

    void entryRectangle()
    {
        // With a margin of 20 both sides grow by 60: the width from 200 to 260, the height from 50
        // to 110.
        QCOMPARE(KwEquationWidget::entryRect(20, 200, 50), QRect(0, 0, 260, 110));
        Document doc;
        KwEquationWidget *entry = doc.add(QStringLiteral("x=1"));
        QCOMPARE(entry->markMargin(), 20);
        // A width of 0 would let the comparison below pass for an entry that was not measured.
        QVERIFY(entry->measured().width > 0);
        QCOMPARE(entry->pageRectangle(),
                 KwEquationWidget::entryRect(20, entry->measured().width, entry->measured().height));
    }

    void streamRoundTrip()
    {
        Document doc;
        doc.add(QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)"));
        // The middle entry differs from its neighbours in mode and options and is made the current
        // one, so a reader that mixes entries up or falls back to the first index is noticed.
        KwEquationWidget *second = doc.add(QStringLiteral("a^2+b^2=c^2\ny=mx+c"), 0);
        second->editOptions().setAlignEquals(false);
        second->editOptions().setTabWidth(40);
        doc.add(QStringLiteral("sum(i=1,n) i"));
        doc.collection.setCurrentIndex(1);
        const QByteArray bytes = blockOf(doc.collection);

        Document other;
        QCOMPARE(readInto(other.collection, bytes), KwEquationCollection::ReadResult::Read);
        QCOMPARE(other.collection.count(), 3);
        QCOMPARE(other.collection.currentIndex(), 1);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(other.collection.entryAt(i)->text(), doc.collection.entryAt(i)->text());
            QCOMPARE(other.collection.entryAt(i)->mode(), doc.collection.entryAt(i)->mode());
        }
        QCOMPARE(other.collection.entryAt(1)->options().tabWidth(), 40);
        QVERIFY(!other.collection.entryAt(1)->options().alignEquals());
        QCOMPARE(other.edit()->toPlainText(), QStringLiteral("a^2+b^2=c^2\ny=mx+c"));
        // Writing the collection that was read must give the same bytes again, which also covers
        // stored values not compared one by one above.
        QCOMPARE(blockOf(other.collection), bytes);
    }

    void recordRoundTrip()
    {
        Document doc;
        KwEquationWidget *entry = doc.add(QStringLiteral("y=x^2"));
        entry->editOptions().setMultiplyStyle(1);
        const QString text = entry->recordText(0);
        QVERIFY(text.contains(QStringLiteral("html")));
        // The copy is the current entry and still empty, so reading the record into it has to fill
        // the text edit as well as the entry.
        KwEquationWidget *copy = doc.add();
        copy->fromRecordText(text);
        QCOMPARE(copy->text(), entry->text());
        QCOMPARE(copy->options().multiplyStyle(), 1);
        QCOMPARE(doc.edit()->toPlainText(), QStringLiteral("y=x^2"));
    }

    // The store tells the two programs' graphics apart by the product number.
    void storedRecordsCarryTheEquationProduct()
    {
        Document doc;
        KwEquationWidget *entry = doc.add(QStringLiteral("a+b"));
        KwGraphicsDatabaseRecord record = entry->toGraphicRecord();
        QCOMPARE(record.product, 1);
        KwEquationWidget *copy = doc.add();
        QVERIFY(copy->fromGraphicRecord(record));
        QCOMPARE(copy->text(), entry->text());
        // Nothing but the number changes, so the refusal can only come from the product: 1 was
        // accepted a moment ago, 0 is not.
        record.product = 0;
        QVERIFY(!doc.add()->fromGraphicRecord(record));
    }

    void olderDocuments_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("plain");
        QTest::newRow("version 3, trailing empty lines")
            << version3Document({"x=1", "y=2"}) << QStringLiteral("x=1\ny=2");
        // The empty line between a and b stays, while the empty fourth line and the sixteen unused
        // slots behind it are dropped.
        QTest::newRow("version 3, inner empty line")
            << version3Document({"a", "", "b", ""}) << QStringLiteral("a\n\nb");
        // Byte 0xBB in the older text becomes a tab. The literal is split after it because b is a
        // hex digit and would be taken into the escape.
        QTest::newRow("version 4, tab mark")
            << version4Document({"a\xBB" "b", "c"}) << QStringLiteral("a\tb\nc");
    }

    void olderDocuments()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, plain);
        Document doc;
        // The block has to replace this entry, not join it, which is why the count is 1 and the
        // index 0 afterwards.
        doc.add(QStringLiteral("kept"));
        QCOMPARE(readInto(doc.collection, bytes), KwEquationCollection::ReadResult::Read);
        QCOMPARE(doc.collection.count(), 1);
        QCOMPARE(doc.collection.currentIndex(), 0);
        KwEquationWidget *entry = doc.collection.currentEntry();
        QCOMPARE(plainOf(entry->text()), plain);
        // The options' font at the view zoom: 12 pt at 1.5.
        QVERIFY2(entry->text().contains(QStringLiteral("font-size:18pt")), qPrintable(entry->text()));
    }

    void refusedBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        // Damaged is expected where a known tag is followed by content that fails, NotFound where
        // no tag is recognised. The results travel as int, a type addColumn() takes as it stands.
        const int damaged = int(KwEquationCollection::ReadResult::Damaged);
        const int notFound = int(KwEquationCollection::ReadResult::NotFound);
        // The largest qint32 with no entry behind it: a reader that reserved memory or looped by
        // this count before checking the stream would not come back in time.
        QTest::newRow("hostile count") << KwTest::streamBytes([](QDataStream &s) {
            s << QStringLiteral("KwEquationCollection") << quint8(1) << qint32(0x7FFFFFFF);
        }) << damaged;
        QTest::newRow("negative count") << KwTest::streamBytes([](QDataStream &s) {
            s << QStringLiteral("KwEquationCollection") << quint8(1) << qint32(-3);
        }) << damaged;
        QTest::newRow("entry cut short") << KwTest::streamBytes([](QDataStream &s) {
            s << QStringLiteral("KwEquationCollection") << quint8(1) << qint32(2)
              << QStringLiteral("KwEquationWidget") << quint8(1) << QStringLiteral("<html>");
        }) << damaged;
        QTest::newRow("no index") << KwTest::streamBytes([](QDataStream &s) {
            s << QStringLiteral("KwEquationCollection") << quint8(1) << qint32(0);
        }) << damaged;
        // The tag takes 8 bytes, the version 2 and "x" another 2, so 30 bytes end after eighteen
        // of the nineteen empty slots.
        QTest::newRow("version 3 cut short") << version3Document({"x"}).left(30) << damaged;
        // The length 16 is passed because the array begins with zero bytes. Read as a string, the
        // first four bytes announce 2 bytes, which give one character and no tag.
        QTest::newRow("no tag at all") << QByteArray("\0\0\0\2nothing here", 16) << notFound;
    }

    void refusedBlocks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        Document doc;
        doc.add(QStringLiteral("kept"));
        const QString before = doc.collection.currentEntry()->text();
        QCOMPARE(int(readInto(doc.collection, bytes)), result);
        QCOMPARE(doc.collection.count(), 1);
        QCOMPARE(doc.collection.currentEntry()->text(), before);
    }

    // Mutated and cut copies of a sound block: each reads whole or is refused with the
    // open document left as it was; nothing hangs or crashes.
    void fuzzedBlocks()
    {
        Document source;
        source.add(QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)"));
        source.add(QStringLiteral("a\nb"), 0);
        const QByteArray sound = blockOf(source.collection);
        const QList<QByteArray> olderSeeds = {version3Document({"x", "y"}),
                                              version4Document({"p\xBBq"})};
        // The fixed seed draws the same 300 blocks in each run, so a failing round can be
        // repeated.
        QRandomGenerator random(20261215);
        Document doc;
        doc.add(QStringLiteral("kept"));
        const QString before = doc.collection.currentEntry()->text();
        for (int round = 0; round < 300; ++round) {
            // Rounds 2, 5, 8 and so on take an older layout, chosen by parity: round 2 the version
            // 3 block, round 5 the version 4 one. The other two thirds start from the current
            // format.
            QByteArray bytes = round % 3 == 2 ? olderSeeds.at(round % 2) : sound;
            // One to six bytes are overwritten. A byte may draw its old value, so a block can stay
            // sound and be read.
            const int flips = 1 + int(random.bounded(6));
            for (int i = 0; i < flips; ++i)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            // About one round in four is cut as well, to any length from zero to one byte short.
            if (random.bounded(4) == 0)
                bytes.truncate(int(random.bounded(bytes.size())));
            const auto result = readInto(doc.collection, bytes);
            if (result != KwEquationCollection::ReadResult::Read) {
                QCOMPARE(doc.collection.count(), 1);
                QCOMPARE(doc.collection.currentEntry()->text(), before);
            } else {
                // Start the next round from the one-entry document again.
                doc.collection.clear();
                // Made from the same text in the same way, so the text saved in "before" still
                // holds for later rounds.
                doc.add(QStringLiteral("kept"));
            }
        }
    }

    // Display 30 with lines at 0, 30, 60, 90 is inside line 2, whose block starts at 32;
    // display 60 names line 3, which the text edit has no block for.
    void scrollFollowsDisplay()
    {
        Document doc;
        doc.host.show();
        KwEquationWidget *entry = doc.add();
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("line %1").arg(i);
        doc.edit()->setPlainText(lines.join(QLatin1Char('\n')));
        entry->setLinePositions({0, 30, 60, 90});
        doc.collection.setBlockPositions({0, 16, 32});
        // While the edited flag is up, the next scroll measures the blocks anew, so it has to be
        // down for the positions set by hand to be used.
        doc.collection.setTextEdited(false);
        QScrollBar *textScroll = doc.edit()->verticalScrollBar();
        // A scroll bar clamps its value to its maximum; without enough range the value 32 could
        // not be reached at all.
        QVERIFY(textScroll->maximum() > 32);

        doc.collection.scrollValueChanged(0);
        QVERIFY(doc.collection.textFollowsDisplay());
        doc.collection.scrollValueChanged(30);
        QCOMPARE(textScroll->value(), 32);
        doc.collection.scrollValueChanged(60);
        QCOMPARE(textScroll->value(), 32);
        QCOMPARE(doc.collection.blockPositions(), (QList<int> {0, 16, 32}));

        // After an edit the block positions are measured anew from the layout.
        doc.collection.textEditChanged();
        doc.collection.scrollValueChanged(0);
        // One position for each of the 40 blocks has replaced the three set by hand, and the flag
        // is down again.
        QCOMPARE(doc.collection.blockPositions().size(), 40);
        QVERIFY(!doc.collection.isTextEdited());
    }

    void clickMovesCaretToLine()
    {
        Document doc;
        doc.host.show();
        KwEquationWidget *entry = doc.add(QStringLiteral("x=1\ny=2\nz=3"));
        QVERIFY(QTest::qWaitForWindowExposed(&doc.host));
        // grab() paints the collection at once, so the test does not depend on when the window
        // system asks for it.
        doc.collection.grab();
        const QList<int> lines = entry->linePositions();
        // Three lines have four positions: line i runs from position i to position i + 1, and the
        // last one closes the third line.
        QCOMPARE(lines.size(), 4);
        // The middle of the third line. Positions count from the top of the equation and the click
        // from the top of the widget, so the margin is added: 60 and 90 with a margin of 20 would
        // give 95.
        const int y = entry->markMargin() + (lines.at(2) + lines.at(3)) / 2;
        QTest::mouseClick(&doc.collection, Qt::LeftButton, {}, QPoint(40, y));
        QCOMPARE(doc.edit()->textCursor().blockNumber(), 2);
        QCOMPARE(doc.edit()->textCursor().positionInBlock(), 0);
        // The text has blocks 0 to 2. A block that does not exist sends the caret to the start of
        // the text, away from position 8, where the click had put it.
        doc.collection.moveCursorToBlock(7);
        QCOMPARE(doc.edit()->textCursor().position(), 0);
    }

    void wheelStep_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        QTest::newRow("nothing to scroll") << 0 << 0;
        QTest::newRow("one pixel") << 1 << 0;
        // The rows fit 40 times the natural logarithm of the maximum, cut to a whole number: 184.2
        // for 100, 276.3 for 1000 and 0 for 1. A maximum of 0 has no logarithm and needs a case of
        // its own.
        QTest::newRow("100") << 100 << 184;
        QTest::newRow("1000") << 1000 << 276;
    }

    void wheelStep()
    {
        QFETCH(int, maximum);
        QFETCH(int, step);
        QCOMPARE(KwEquationCollection::wheelStep(maximum), step);
    }

    void wheelOnShortEntry()
    {
        Document doc;
        doc.host.show();
        doc.add(QStringLiteral("x"));
        QVERIFY(QTest::qWaitForWindowExposed(&doc.host));
        // One notch downwards, sent straight to the collection. The local and the global position
        // name the same point.
        QWheelEvent wheel(QPointF(10, 10), doc.collection.mapToGlobal(QPoint(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&doc.collection, &wheel);
        QCOMPARE(doc.area->verticalScrollBar()->value(), 0);
    }

    void standardFontOnlyWithoutStandardOption()
    {
        Document doc;
        KwEquationWidget *entry = doc.add();
        doc.collection.applyStandardFont(QStringLiteral("Arial"), 10);
        QCOMPARE(doc.collection.buttonBar()->standardFont().family(), QStringLiteral("Arial"));
        // From here on the entry asks for the standard font, so the second call must leave the bar
        // at Arial.
        entry->editOptions().setUseStandardFont(true);
        doc.collection.applyStandardFont(QStringLiteral("Times New Roman"), 10);
        QCOMPARE(doc.collection.buttonBar()->standardFont().family(), QStringLiteral("Arial"));
    }

    void deletedEntryUnbindsOptions()
    {
        Document doc;
        doc.add(QStringLiteral("x"));
        QVERIFY(doc.collection.buttonBar()->entryOptions());
        doc.collection.clear();
        QVERIFY(!doc.collection.buttonBar()->entryOptions());
        // The bar is updated with no options bound, the state clear() leaves behind; it must not
        // reach for those of the deleted entry.
        doc.collection.buttonBar()->updateToolbar();
    }
};

KW_TEST_MAIN(TestEquationDocument)
#include "tst_equationdocument.moc"
