/*
 * Makes pages, joins their signals to its own and shares one zoom, one clipboard and the galleries
 * among them. Construction lists the figure galleries and completes the global drawing style from
 * the settings. The 3-D load runs on a worker thread that uses the loader by raw pointer, so the
 * loader is replaced or destroyed only after waiting for that thread.
 */
#include "draw/page/kwsimpledrawcollection.h"

#include "draw/gallery/kwgallerycollection.h"
#include "draw/page/kw3dgalleryloader.h"
#include "draw/page/kwsimpledrawpage.h"

#include "figures/framework/kwdrawingstyle.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QSettings>

KwSimpleDrawCollection::KwSimpleDrawCollection(QWidget *parent)
    : KwDrawPageCollection(parent)
    , m_loader(std::make_unique<KwNo3DGalleries>())
    , m_galleries(std::make_unique<KwGalleryCollection>())
{
    m_galleries->scan(KwGalleryCollection::factoryFolderSetting(),
                      KwGalleryCollection::userFolderSetting());
    // New figures take the style last stored in "Current"; a first run starts with blue
    // solid one-point lines and no fill.
    KwDrawingStyle &style = currentDrawingStyle();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Current"));
    // A valid colour means that the style was already set, for instance by an earlier collection,
    // and it is kept. The line style has no unset value of its own here, so it goes with the
    // colour.
    if (!style.lineColor.isValid()) {
        style.lineColor = settings.value(QStringLiteral("LineColor"), QColor(Qt::blue)).value<QColor>();
        style.lineStyle = settings.value(QStringLiteral("LineStyle"), int(Qt::SolidLine)).toInt();
    }
    if (style.thickness.isEmpty())
        style.thickness = settings.value(QStringLiteral("LineThickness"), QStringLiteral("1pt")).toString();
    if (!style.fillColor.isValid()) {
        style.fillColor = settings.value(QStringLiteral("FillColor"), QColor(Qt::blue)).value<QColor>();
        style.fillStyle = settings.value(QStringLiteral("FillStyle"), int(Qt::NoBrush)).toInt();
    }
    settings.endGroup();
}

KwSimpleDrawCollection::~KwSimpleDrawCollection()
{
    // The worker uses the loader, which goes with this object.
    m_load.waitForFinished();
}

KwGraphicBase *KwSimpleDrawCollection::createGraphic(const QString &owner, const QString &username)
{
    // The page is not in the collection yet; its signals are relayed once it is passed to
    // addGraphic().
    auto *page = new KwSimpleDrawPage(this);
    page->setOwner(owner);
    page->setUsername(username);
    page->hide();
    return page;
}

void KwSimpleDrawCollection::addGraphic(KwGraphicBase *graphic)
{
    KwDrawPageCollection::addGraphic(graphic);
    relay(graphic);
}

void KwSimpleDrawCollection::relay(KwGraphicBase *graphic)
{
    auto *page = qobject_cast<KwDrawPage *>(graphic);
    if (!page)
        return;
    // Unique connections keep a page that is relayed twice from sending each signal twice.
    connect(page, &KwDrawPage::toolChanged, this, &KwDrawPageCollection::toolChanged,
            Qt::UniqueConnection);
    connect(page, &KwDrawPage::transientPropertiesChanged, this,
            &KwDrawPageCollection::transientPropertiesChanged, Qt::UniqueConnection);
    connect(page, &KwDrawPage::selectionChanged, this,
            QOverload<>::of(&KwDrawPageCollection::selectionChanged), Qt::UniqueConnection);
    page->setViewScale(currentZoom());
}

void KwSimpleDrawCollection::start3DGalleryLoad()
{
    if (m_loadStarted || !m_loader)
        return;
    m_loadStarted = true;
    // The worker gets the plain pointer, not this object; m_loader keeps ownership.
    Kw3DGalleryLoader *loader = m_loader.get();
    m_load = QtConcurrent::run([loader] { loader->load(); });
}

void KwSimpleDrawCollection::load3DGalleries()
{
    start3DGalleryLoad();
    // Returns at once when the load has finished or there is no loader to run.
    m_load.waitForFinished();
}

void KwSimpleDrawCollection::set3DGalleryLoader(std::unique_ptr<Kw3DGalleryLoader> loader)
{
    // The old loader may still be running and is destroyed by the next line.
    m_load.waitForFinished();
    m_loader = std::move(loader);
    // Lets the new loader run once in its turn.
    m_loadStarted = false;
}

void KwSimpleDrawCollection::updateWidgetZoom(double zoom)
{
    // A zero or negative factor leaves the pages and the current zoom as they are.
    if (zoom <= 0)
        return;
    setCurrentZoom(zoom);
    for (KwGraphicBase *graphic : qAsConst(m_graphics))
        graphic->setViewScale(zoom);
    update();
}
