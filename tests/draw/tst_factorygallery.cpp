#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/gallery/kwgallery.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>

namespace {

using namespace KwDrawTest;

const char *const factoryTitle = "Geometry Constructions";

QString shippedFolder() { return QStringLiteral(KW_SOURCE_DIR "/resources/galleries/"); }

// Ink: pixels that are neither white nor transparent.
int inkOf(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += qAlpha(p) > 0 && (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200);
        }
    return ink;
}

struct Construction
{
    const char *description;
    void (*draw)(QWidget *widget, KwDrawWidget *page);
};

// The drawings of the program's own gallery, made with its tools as a teacher would.
const Construction constructions[] = {
    {"Triangle with its circumscribed circle",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(30);
         drag(widget, QPoint(120, 420), QPoint(420, 420));
         clickAt(widget, QPoint(200, 200));
         // The circle through the three vertices, each click snapped to one.
         page->setTool(10);
         clickAt(widget, QPoint(121, 421));
         clickAt(widget, QPoint(419, 421));
         clickAt(widget, QPoint(201, 201));
     }},
    {"Equilateral triangle on a segment",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(33);
         drag(widget, QPoint(150, 420), QPoint(390, 420));
         clickAt(widget, QPoint(270, 200));
     }},
    {"Parallelogram",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(15);
         drag(widget, QPoint(120, 400), QPoint(360, 400));
         clickAt(widget, QPoint(440, 240));
     }},
    {"Circle with a diameter",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(8);
         drag(widget, QPoint(280, 300), QPoint(400, 300));
         page->setTool(1);
         drag(widget, QPoint(161, 300), QPoint(399, 300));
     }},
};

} // namespace

// The drawings the program ships as its own gallery, read and shown.
// With KW_WRITE_FACTORY_GALLERY set to a folder, writeFactoryGallery draws them anew on
// the real page and saves them there through "Save To Gallery".
class TestFactoryGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::attractionMode = 2;
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs.onExec = nullptr;
        m_dialogs.messages.clear();
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void writeFactoryGallery();
    void shippedGalleryReads();

private:
    KwTestDialogs m_dialogs;
};

void TestFactoryGallery::writeFactoryGallery()
{
    const QString folder = qEnvironmentVariable("KW_WRITE_FACTORY_GALLERY");
    if (folder.isEmpty())
        QSKIP("KW_WRITE_FACTORY_GALLERY names no folder to write the gallery into");
    QSettings settings;
    settings.setValue(QStringLiteral("Galleries/Factory"), KwTest::sandboxPath() + QStringLiteral("/none/"));
    settings.setValue(QStringLiteral("Galleries/User"), folder + QLatin1Char('/'));
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwGalleryCollection *galleries = qobject_cast<KwDrawCollection *>(window->drawCollection())->galleries();
    QVERIFY(galleries);
    galleries->scan(KwTest::sandboxPath() + QStringLiteral("/none/"), folder + QLatin1Char('/'));
    m_dialogs.onExec = [](QDialog *dialog) {
        if (auto *create = qobject_cast<KwGalleryCreateDlg *>(dialog))
            create->lineEdit()->setText(QString::fromLatin1(factoryTitle));
        return int(QDialog::Accepted);
    };
    int made = 0;
    for (const Construction &c : constructions) {
        page->selectAll();
        page->deleteSelection();
        c.draw(widget, page);
        QVERIFY(!page->figures().isEmpty());
        page->clearSelection();
        page->saveToGallery();
        ++made;
        galleries->setCurrent(galleries->lastCreatedGallery() < 0 ? 0 : galleries->lastCreatedGallery(),
                              made - 1);
        galleries->setCurrentFigureDescription(QString::fromLatin1(c.description));
    }
    galleries->setCurrentGalleryDescription(QStringLiteral("Constructions drawn with the program's tools"));
    galleries->saveCurrentGallery();
    KwGallery written;
    written.readHeader(folder + QLatin1Char('/') + QString::fromLatin1(factoryTitle) + QStringLiteral(".gal"), true);
    written.load();
    QVERIFY2(written.figureCount() == made,
             qPrintable(galleries->userFolder() + QLatin1Char(' ') + m_dialogs.messages.join(QLatin1Char('\n'))));
}

void TestFactoryGallery::shippedGalleryReads()
{
    KwGalleryCollection galleries;
    galleries.scan(shippedFolder(), KwTest::sandboxPath() + QStringLiteral("/user/"));
    QCOMPARE(galleries.factoryGalleryCount(), 1);
    KwGallery *gallery = galleries.gallery(0);
    QVERIFY(gallery->isFactory());
    QCOMPARE(gallery->title(), QString::fromLatin1(factoryTitle));
    gallery->load();
    QVERIFY(!gallery->isDamaged());
    QCOMPARE(gallery->figureCount(), int(std::size(constructions)));
    const QList<QImage> thumbnails = gallery->thumbnails();
    QCOMPARE(thumbnails.size(), gallery->figureCount());
    for (int i = 0; i < thumbnails.size(); ++i) {
        QCOMPARE(gallery->description(i), QString::fromLatin1(constructions[i].description));
        QVERIFY2(inkOf(thumbnails.at(i)) > 50, qPrintable(gallery->description(i)));
        KwTest::saveImage(thumbnails.at(i), QStringLiteral("factory-gallery-%1").arg(i));
    }
}

KW_TEST_MAIN(TestFactoryGallery)
#include "tst_factorygallery.moc"
