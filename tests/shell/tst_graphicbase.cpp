/*
 * Exercises graphics on their own, without a strip or collection: how one gets its identity,
 * renders to an image of bounded size, carries its ID in the picture, goes to a database record
 * and back, and undoes edits. Page sizes are in units of 96 per inch, so they scale by dpi / 96
 * before the border is added. A new graphic has the null ID until setModified(true), which tests
 * that need a real one call first. A function ending in _data supplies the rows for the test of
 * the same name, which runs once per row.
 */
#include "foundation/image/kwimageid.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordtextsubstitution.h"
#include "shell/graphics/kwgraphicbase.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "shell/undo/kwundostack.h"
#include "kwtest.h"
#include "tst_graphicbase_graphic.h"

#include <QtCore/QUuid>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class TstGraphicBase : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Page units are tied to this global, so the sizes expected below hold only at 96.
        currentDpi = 96;
    }

    void identityOnFirstModification()
    {
        KwTestGraphic graphic;
        QCOMPARE(graphic.id(), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
        QCOMPARE(graphic.owner(), QStringLiteral("None"));
        QCOMPARE(graphic.permissions(), QStringLiteral("public"));
        QSignalSpy created(&graphic, &KwGraphicBase::newIDCreated);
        QSignalSpy modified(&graphic, &KwGraphicBase::graphicModified);

        // Clearing the flag on a fresh graphic is no modification: it emits nothing and leaves the
        // null ID in place.
        graphic.setModified(false);
        QCOMPARE(modified.count(), 0);
        QCOMPARE(graphic.id(), KwGraphicBase::nullId());

        graphic.setModified(true);
        const QString id = graphic.id();
        QVERIFY(!QUuid(id).isNull());
        QVERIFY(id.startsWith(QLatin1Char('{')) && id.endsWith(QLatin1Char('}')));
        QCOMPARE(created.count(), 1);
        QCOMPARE(modified.count(), 1);
        // Only the first modification creates an ID; later ones must keep it, or the graphic would
        // lose its identity with each edit.
        graphic.setModified(true);
        QCOMPARE(graphic.id(), id);
        QCOMPARE(created.count(), 1);

        const QDateTime before = graphic.created();
        // An explicit newID replaces even an existing ID and announces it again. The creation time
        // is compared with >= because both calls can fall in the same millisecond.
        graphic.newID();
        QVERIFY(graphic.id() != id);
        QVERIFY(graphic.created() >= before);
        QCOMPARE(created.count(), 2);
    }

    void renderSizeAndResolution()
    {
        KwTestGraphic graphic;
        const QImage image = graphic.render(300, 0, true, true, false, 0);
        // 100 page units at 300/96 plus a border of 2 * 300/15 on each side.
        QCOMPARE(image.size(), QSize(392, 392));
        // 300 dots per inch divided by 0.0254 metres per inch is 11811.02, stored as a whole
        // number.
        QCOMPARE(image.dotsPerMeterX(), 11811);
        QCOMPARE(image.dotsPerMeterY(), 11811);
        QCOMPARE(graphic.renderRect(), QRect(0, 0, 392, 392));
        QVERIFY(!graphic.isRendering());
        // The page starts 20 units (62.5 pixels) in; the square covers units 25..75.
        const int squareStart = int(62.5 + 25 * 3.125);
        const int squareEnd = int(62.5 + 75 * 3.125);
        QCOMPARE(image.pixelColor(200, 200), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(squareStart - 2, 200), QColor(Qt::white));
        QCOMPARE(image.pixelColor(squareEnd + 2, 200), QColor(Qt::white));
        const QRect crop = graphic.lastRenderRect();
        // The crop follows the drawn square and not the page; one pixel of slack allows for
        // rounding at its edges.
        QVERIFY2(qAbs(crop.left() - squareStart) <= 1 && qAbs(crop.right() - squareEnd) <= 1,
                 qPrintable(QStringLiteral("crop %1..%2").arg(crop.left()).arg(crop.right())));
        KwTest::saveImage(image, QStringLiteral("shell_graphicbase_render300"));
    }

    // The resolution a picture is lowered to, for pages of every shape: within 64
    // megapixels and 32,767 pixels a side (Qt's raster painter draws nothing at or past
    // that column or row, so a longer picture lost its end without a word). The expected
    // resolutions are the largest whole ones that fit, found by a brute-force search in
    // python over the same size formula (page units at 96 dpi plus a border of 4 * dpi / 15).
    void fittingResolution_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("fitting");
        // A resolution that already fits is returned unchanged.
        QTest::newRow("small page, kept") << QSize(100, 100) << 300 << 300;
        // Here the side is the limit: at 163 dpi the width is about 32,600 pixels, at 164 about
        // 32,800, which is past 32,767.
        QTest::newRow("2,161-character line at 12 pt") << QSize(19177, 132) << 300 << 163;
        QTest::newRow("the same line at 72 pt") << QSize(112360, 444) << 300 << 27;
        QTest::newRow("397-character line at 1200 dpi") << QSize(3567, 132) << 1200 << 875;
        // At 25 dpi a side is about 7,820 pixels, 61 million in all. At 26 it is about 8,130,
        // which makes 66 million, though the side alone would be far within its bound.
        QTest::newRow("large square: the pixels bound") << QSize(30000, 30000) << 300 << 25;
        // At 43 dpi the picture would be about 3,593 by 17,927 pixels, or 64.4 million, so the
        // area stops it while the long side still has room.
        QTest::newRow("tall page: the pixels bound first") << QSize(8000, 40000) << 600 << 42;
        QTest::newRow("thin line at the screen's resolution") << QSize(40000, 2) << 96 << 78;
        QTest::newRow("page at 999 pt, 600 dpi") << QSize(286797, 2100) << 600 << 10;
        // The width is about 20,833 pixels at 1 dpi and would be 41,667 at 2, so the search has to
        // reach down to 1.
        QTest::newRow("one dot per inch is all that fits") << QSize(2000000, 50) << 300 << 1;
        QTest::newRow("drawing page at 1200 dpi") << QSize(1133, 1133) << 1200 << 663;
    }
    void fittingResolution()
    {
        QFETCH(QSize, page);
        QFETCH(int, asked);
        QFETCH(int, fitting);
        KwTestGraphic graphic;
        graphic.setPageRect(QRect(QPoint(0, 0), page));
        QCOMPARE(graphic.fittingDpi(asked), double(fitting));
        const QSize size = graphic.renderSize(fitting);
        QVERIFY(size.width() <= KwGraphicBase::maxImageSide && size.height() <= KwGraphicBase::maxImageSide);
        QVERIFY(double(size.width()) * size.height() <= KwGraphicBase::maxImagePixels);
        // Only pictures under ten million pixels are really rendered, which spares the test the
        // time and memory of the largest rows. They are rendered at the asked resolution, so
        // render itself must do the lowering and report it in lastRenderDpi.
        if (double(size.width()) * size.height() < 10e6) {
            const QImage image = graphic.render(asked, 0, true, false, false, 0);
            QCOMPARE(image.size(), size);
            QCOMPARE(graphic.lastRenderDpi(), double(fitting));
        }
    }

    void identifierInTheBorder_data()
    {
        QTest::addColumn<bool>("opaque");
        QTest::newRow("opaque") << true;
        QTest::newRow("transparent") << false;
    }

    void identifierInTheBorder()
    {
        QFETCH(bool, opaque);
        KwTestGraphic graphic;
        // Gives the graphic a real ID; without it the decoded value would be compared with the
        // null ID.
        graphic.setModified(true);
        const QImage image = graphic.renderWithID(300, 21, opaque, true, false, 0);
        // The same size as a plain render at 300 dpi: the identifier uses the existing border and
        // adds no pixels.
        QCOMPARE(image.size(), QSize(392, 392));
        const KwImageID decoded = decodeImageID(image);
        QCOMPARE(decoded.id(), QUuid(graphic.id()));
        QCOMPARE(decoded.product(), 0);
        // Through a lossless file as well.
        const QString path = KwTest::saveImage(image, opaque ? QStringLiteral("shell_graphicbase_id_opaque")
                                                             : QStringLiteral("shell_graphicbase_id_transparent"));
        QCOMPARE(decodeImageID(QImage(path)).id(), QUuid(graphic.id()));
    }

    void recordRoundTrip()
    {
        KwTestGraphic source;
        // Quotes and angle brackets are included because a record's own text uses such characters,
        // as in "<|KwTestGraphic=", and they must survive the trip.
        source.text = QStringLiteral("Triangle \"ABC\" <with> 'quotes'");
        source.count = 42;
        source.colour = QColor(10, 200, 30);
        source.setTags(QStringLiteral("geometry"));
        source.setOwner(QStringLiteral("Jo Smith"));
        source.setUsername(QStringLiteral("jsmith"));
        source.setMeta(QStringLiteral("https://example.invalid/g"));
        source.setThumbText(QStringLiteral("iVBOR+w0+KGgo"));
        source.setModified(true);

        const KwGraphicsDatabaseRecord record = source.toGraphicRecord();
        QCOMPARE(record.product, 0);
        QCOMPARE(record.id, source.id());
        // Each '+' of the thumbnail text is stored as '(' and turned back on loading.
        QCOMPARE(record.thumb, QStringLiteral("iVBOR(w0(KGgo"));
        QCOMPARE(record.created, source.created().toMSecsSinceEpoch());
        QVERIFY(record.created != -1);
        QCOMPARE(record.username, QStringLiteral("jsmith"));
        // A copy is taken because expandRecordText changes its argument in place. The stored data
        // is the compact form with substitutions applied, so expanding it must give the compact
        // text exactly.
        QString expanded = record.data;
        expandRecordText(recordTextSubstitutions(), expanded);
        QVERIFY(source.recordText(KwRecord::WriteVerbose).startsWith(QStringLiteral("<|KwTestGraphic=")));
        QCOMPARE(expanded, source.recordText(KwRecord::WriteCompact));

        KwTestGraphic copy;
        QSignalSpy needUpdate(&copy, &KwGraphicBase::needUpdate);
        QVERIFY(copy.fromGraphicRecord(record));
        QCOMPARE(needUpdate.count(), 1);
        QCOMPARE(copy.id(), source.id());
        QCOMPARE(copy.text, source.text);
        QCOMPARE(copy.count, 42);
        QCOMPARE(copy.colour, source.colour);
        QCOMPARE(copy.tags(), source.tags());
        QCOMPARE(copy.owner(), source.owner());
        QCOMPARE(copy.meta(), source.meta());
        QCOMPARE(copy.permissions(), source.permissions());
        QCOMPARE(copy.created(), source.created());
        QCOMPARE(copy.thumbText(), source.thumbText());
        // The user name is written to the record but not taken over on loading, unlike the owner.
        QCOMPARE(copy.username(), QString());
        // Saving the copy again must give identical data, which shows that loading dropped nothing
        // the data holds.
        QCOMPARE(copy.toGraphicRecord().data, record.data);

        // A record of the equation program is refused and changes nothing.
        KwGraphicsDatabaseRecord foreign = record;
        foreign.product = 1;
        // Tags are changed as well, so that a record loaded in part before the refusal would show.
        foreign.tags = QStringLiteral("other");
        KwTestGraphic untouched;
        QSignalSpy foreignUpdate(&untouched, &KwGraphicBase::needUpdate);
        QVERIFY(!untouched.fromGraphicRecord(foreign));
        QCOMPARE(untouched.tags(), QString());
        QCOMPARE(untouched.id(), KwGraphicBase::nullId());
        // needUpdate is emitted even when the record is refused, so a receiver cannot take it as a
        // sign of success.
        QCOMPARE(foreignUpdate.count(), 1);
    }

    void thumbEscapeIsOneWay()
    {
        KwTestGraphic graphic;
        // The record holds "a(b(c", where the original '(' can no longer be told from an escaped
        // '+', so both load as '+'. Base64 text is not affected, since its alphabet has no '('.
        graphic.setThumbText(QStringLiteral("a(b+c"));
        KwTestGraphic copy;
        copy.fromGraphicRecord(graphic.toGraphicRecord());
        QCOMPARE(copy.thumbText(), QStringLiteral("a+b+c"));
    }

    void thumbnailCachedUntilChange()
    {
        KwTestGraphic graphic;
        const QImage first = graphic.thumbnail(112, 75);
        QVERIFY(!first.isNull());
        QVERIFY(first.width() <= 112 && first.height() <= 75);
        // Equal cache keys mean that both calls returned the same shared image and nothing was
        // drawn anew.
        QCOMPARE(graphic.thumbnail(112, 75).cacheKey(), first.cacheKey());
        graphic.colour = Qt::red;
        QSignalSpy needUpdate(&graphic, &KwGraphicBase::needUpdate);
        // The colour was assigned straight to the field, so updateAll is the call that discards
        // the cached thumbnail.
        graphic.updateAll();
        QCOMPARE(needUpdate.count(), 1);
        const QImage second = graphic.thumbnail(112, 75);
        QVERIFY(second.cacheKey() != first.cacheKey());
        QCOMPARE(second.pixelColor(second.width() / 2, second.height() / 2), QColor(Qt::red));

        QCOMPARE(graphic.updateMatchImage().size(), QSize(30, 30));
        graphic.setModified(true);
        QCOMPARE(graphic.matchImage().size(), QSize(30, 30));
        // The modification blanks the match image but keeps its size: the centre pixel is 0,
        // wholly transparent.
        QCOMPARE(graphic.matchImage().pixel(15, 15), 0u);
    }

    void undoAndRedoWholeSteps()
    {
        KwTestGraphic graphic;
        QSignalSpy state(&graphic, &KwGraphicBase::stateChanged);
        KwUndoStack *stack = graphic.undoStack();
        QVERIFY(graphic.ownsUndoStack());
        for (int value : {1, 2}) {
            // One group per value makes each edit a step of its own. The edit is applied by
            // calling redo before it is recorded, so count is 2 when the loop ends.
            stack->beginGroup();
            auto *edit = new KwTestCountEdit(&graphic, value);
            edit->redo();
            stack->addRecord(edit);
            stack->endGroup();
        }
        graphic.undo();
        QCOMPARE(graphic.count, 1);
        graphic.undo();
        QCOMPARE(graphic.count, 0);
        QCOMPARE(state.count(), 2);
        graphic.undo(); // nothing left: beeps, no state change
        QCOMPARE(state.count(), 2);
        graphic.redo();
        QCOMPARE(graphic.count, 1);
        graphic.redo();
        QCOMPARE(graphic.count, 2);
        // Nothing is left to redo, so the total stays at four: two undos and two redos that had an
        // effect.
        graphic.redo();
        QCOMPARE(state.count(), 4);

        // Built with false as its second argument, this graphic must take undo and redo without
        // effect and without a state change.
        KwTestGraphic bare(nullptr, false);
        QSignalSpy bareState(&bare, &KwGraphicBase::stateChanged);
        bare.undo();
        bare.redo();
        QCOMPARE(bareState.count(), 0);
    }

    void pageFollowsWidget()
    {
        KwTestGraphic graphic;
        // Resized before the option is switched on, so the page has to take the present size at
        // once and not wait for the next resize. Both sides come to two thirds of the widget's:
        // 300 gives 200 and 150 gives 100.
        graphic.resize(300, 150);
        graphic.setPageFollowsWidget(true);
        QCOMPARE(graphic.pageRectangle(), QRect(0, 0, 200, 100));
    }
};

KW_TEST_MAIN(TstGraphicBase)
#include "tst_graphicbase.moc"
