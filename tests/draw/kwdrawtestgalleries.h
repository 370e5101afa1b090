#pragma once
// The shipped 3-D galleries on a drawing window, as the program reads its own at start-up.

#include "kwtest.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/page/kw3dgalleryloader.h"
#include "draw/window/kwdraw.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <memory>

namespace KwDrawTest {

// The shipped 3-D galleries copied into the sandbox: their thumbnails are written there.
inline QString factoryFolder()
{
    const QString folder = KwTest::sandboxPath() + QStringLiteral("/Galleries/");
    QDir().mkpath(folder);
    for (const char *name : {"Prisms and Pyramids.3Dgal", "Round Solids.3Dgal"})
        QFile::copy(QStringLiteral(KW_SOURCE_DIR "/resources/galleries3d/") + QLatin1String(name),
                    folder + QLatin1String(name));
    return folder;
}

// The galleries of the sandbox's folders, loaded by the window's collection.
inline void useFactoryGalleries(KwDraw *window)
{
    QSettings().setValue(QStringLiteral("Galleries/Factory"), factoryFolder());
    QSettings().setValue(QStringLiteral("Galleries/User"), KwTest::sandboxPath() + QStringLiteral("/nouser/"));
    auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
    collection->set3DGalleryLoader(std::make_unique<KwFolder3DGalleries>());
    collection->start3DGalleryLoad();
}

} // namespace KwDrawTest
