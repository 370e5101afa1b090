// 3-D objects on the real drawing page: the tool places the current gallery object, a
// drag on a vertex turns the view, the properties dialog shows the galleries' thumbnails
// and puts another solid in the frame, and the page draws the hidden edges dotted.
#include "kwtest.h"
#include "kwdrawtestgalleries.h"
#include "kwdrawtestpage.h"
#include "kwtestgraph.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/page/kw3dgalleryloader.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kw3dobjectproperties.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"
#include "figures/objects3d/kw3dgallery.h"
#include "figures/objects3d/kwfig3dobject.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace {

using namespace KwDrawTest;

// Pixels darker than the page's grid lines.
int darkPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 120;
    return n;
}

// The record text without the figure's unique id, which the file numbers as it writes.
QString withoutId(QString record)
{
    record.remove(QRegularExpression(QStringLiteral("<\\|m_UniqueID=\\d+\\|>")));
    return record;
}

} // namespace

class TestDraw3DObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs.onExec = nullptr;
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void placeTurnAndChooseSolids();
    void turnedViewReopensAsSaved();

private:
    KwTestDialogs m_dialogs;
};

void TestDraw3DObject::placeTurnAndChooseSolids()
{
    auto window = makeWindow();
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    useFactoryGalleries(window.get());

    // The tool places the first object of the first gallery: the cube.
    window->toolAction(QStringLiteral("tool3DObject"))->trigger();
    QCOMPARE(page->tool(), int(KwFigureType::Object3D));
    drag(widget, QPoint(100, 100), QPoint(400, 400));
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFig3DObject *>(page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->solid().sourceObjectDescription().guid(), QStringLiteral("cube"));
    QCOMPARE(figure->solid().points().size(), 8);
    QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("object3d-page-cube"));
    // Shaded faces inside the frame; the hidden edges dotted over them.
    QVERIFY(darkPixels(shot, QRect(110, 110, 280, 280)) > 5000);
    QCOMPARE(darkPixels(shot, QRect(450, 450, 100, 100)), 0);

    // Select it, then drag its top vertex: the view turns and the vertex follows.
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(widget, QPoint(250, 250));
    QCOMPARE(page->selection().size(), 1);
    const KwSpace3D &space = figure->space();
    const int top = figure->solid().nearestVertex(&space, QPoint(250, 100));
    QVERIFY(top >= 0);
    const QPoint from = space.project(figure->solid().points().at(top)).toQPoint();
    const QPoint to = from + QPoint(60, 20);
    const KwVector3D before = figure->style().spaceOptions().vPlaneX();
    const KwVector corner = figure->controlPoints().position(0);
    drag(widget, from, to);
    const QPoint now = space.project(figure->solid().points().at(top)).toQPoint();
    QVERIFY2(QLineF(now, to).length() < QLineF(from, to).length() - 30,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(now.x()).arg(now.y()).arg(to.x()).arg(to.y())));
    QVERIFY(std::fabs(figure->style().spaceOptions().vPlaneX().x - before.x) > 1e-3);
    // The frame did not move.
    QCOMPARE(figure->controlPoints().position(0).x, corner.x);
    QCOMPARE(figure->controlPoints().position(0).y, corner.y);
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("object3d-page-turned"));

    // The properties dialog: the galleries and their thumbnails; the cylinder chosen.
    bool shown = false;
    m_dialogs.onExec = [&](QDialog *dialog) {
        auto *properties = qobject_cast<Kw3DObjectProperties *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        dialog->resize(700, 600);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        QComboBox *galleries = properties->galleryCombo();
        if (galleries->count() != 2 || properties->display()->images().size() != 7)
            return int(QDialog::Rejected);
        galleries->setCurrentIndex(galleries->findText(QStringLiteral("Round Solids")));
        if (properties->display()->images().size() != 4)
            return int(QDialog::Rejected);
        QTest::mouseClick(properties->display(), Qt::LeftButton, {}, QPoint(50, 50));
        KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("object3d-page-dialog"));
        shown = properties->nameLabel()->text() == QLatin1String("Cylinder");
        return int(QDialog::Accepted);
    };
    page->setSelection({figure});
    page->editFigureProperties();
    QVERIFY(shown);
    QCOMPARE(figure->solid().sourceObjectDescription().guid(), QStringLiteral("cylinder"));
    QCOMPARE(figure->solid().frustums().size(), 1);
    page->update();
    shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("object3d-page-cylinder"));
    QVERIFY(darkPixels(shot, QRect(110, 110, 280, 280)) > 3000);
    // The thumbnail cache beside the gallery holds the images.
    QVERIFY(QFile::exists(factoryFolder() + QStringLiteral("Round Solids.3dthumb")));
}

// A view turned by a drag holds whatever the turns made of it: Save and Open give it back
// as it was, so the drawing reopens as the window showed it.
void TestDraw3DObject::turnedViewReopensAsSaved()
{
    auto window = makeWindow();
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    useFactoryGalleries(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("tool3DObject"))->trigger();
    drag(widget, QPoint(100, 100), QPoint(400, 400));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(widget, QPoint(250, 250));
    auto *figure = qobject_cast<KwFig3DObject *>(pageOf(window.get())->figures().at(0));
    QVERIFY(figure);
    const int top = figure->solid().nearestVertex(&figure->space(), QPoint(250, 100));
    QVERIFY(top >= 0);
    const QPoint from = figure->space().project(figure->solid().points().at(top)).toQPoint();
    drag(widget, from, from + QPoint(70, 25));
    clickAt(widget, QPoint(700, 700));
    const QString numbers = spaceViewNumbers(figure->style().spaceOptions());
    const QString record = figure->toRecordText(KwRecord::WriteVerbose);
    const QImage shown = widget->grab().toImage();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.kwd"));
    QVERIFY(window->saveFile(path));
    window->openFile(path);
    auto *read = qobject_cast<KwFig3DObject *>(pageOf(window.get())->figures().at(0));
    QVERIFY(read && read != figure);
    QCOMPARE(spaceViewNumbers(read->style().spaceOptions()), numbers);
    QCOMPARE(withoutId(read->toRecordText(KwRecord::WriteVerbose)), withoutId(record));
    const QImage reopened = widget->grab().toImage();
    KwTest::saveImage(reopened, QStringLiteral("object3d-page-turned-reopened"));
    QCOMPARE(reopened, shown);
}

KW_TEST_MAIN(TestDraw3DObject)
#include "tst_draw3dobject.moc"
