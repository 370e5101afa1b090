#pragma once

#include "draw/page/kwdrawpagecollection.h"

#include <QtCore/QFuture>
#include <QtCore/QList>

#include <memory>

class Kw3DGalleryLoader;
class KwFigure;
class KwGalleryCollection;

// The document of KwSimpleDrawPage pages until the canvas's KwDrawCollection replaces
// it: relays its pages' signals, keeps the figure clipboard, and runs the 3-D gallery
// load once in the background through its loader.
class KwSimpleDrawCollection : public KwDrawPageCollection
{
    Q_OBJECT

public:
    explicit KwSimpleDrawCollection(QWidget *parent = nullptr);
    ~KwSimpleDrawCollection() override;

    KwGraphicBase *createGraphic(const QString &owner, const QString &username) override;
    void addGraphic(KwGraphicBase *graphic) override;

    // Starts the background load once; later calls do nothing.
    void start3DGalleryLoad();
    // Waits for the background load, starting it first when it never ran; afterwards
    // the galleries may be used on the GUI thread.
    void load3DGalleries() override;
    void set3DGalleryLoader(std::unique_ptr<Kw3DGalleryLoader> loader);
    Kw3DGalleryLoader *galleryLoader3D() const { return m_loader.get(); }
    bool is3DGalleryLoadStarted() const { return m_loadStarted; }

    void updateWidgetZoom(double zoom) override;

    // The program's figure galleries, listed from the "Galleries" folders at construction.
    KwGalleryCollection *galleries() const { return m_galleries.get(); }

    // Copies of the copied figures; the factory owns them.
    const QList<KwFigure *> &figureClipboard() const { return m_clipboard; }
    void setFigureClipboard(const QList<KwFigure *> &figures) { m_clipboard = figures; }

private:
    void relay(KwGraphicBase *graphic);

    std::unique_ptr<Kw3DGalleryLoader> m_loader;
    std::unique_ptr<KwGalleryCollection> m_galleries;
    QFuture<void> m_load;
    bool m_loadStarted = false;
    QList<KwFigure *> m_clipboard;
};
