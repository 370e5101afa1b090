#pragma once

#include <memory>

class Kw3DGalleryCollection;

// Loads the 3-D object galleries for a drawing collection. load() runs on a worker
// thread, so it touches no widget and nothing the GUI thread reads before the
// collection has joined the load.
class Kw3DGalleryLoader
{
public:
    virtual ~Kw3DGalleryLoader();
    virtual void load() = 0;
    // Galleries found by the last load.
    virtual int galleryCount() const = 0;
    // What the load filled; read only after the collection has joined the load.
    virtual Kw3DGalleryCollection *galleries() { return nullptr; }
};

// The program's loader: the galleries of the folders "Galleries/Factory" (the program's
// "Galleries/" beside it) and "Galleries/User" ("Kw Draw Galleries/" in the home
// folder), with the selection "Galleries/3DGallery" and "3DFigure" (0 and 0). Thumbnails
// are made later, on the GUI thread, when a gallery is first shown.
class KwFolder3DGalleries : public Kw3DGalleryLoader
{
public:
    KwFolder3DGalleries();
    ~KwFolder3DGalleries() override;
    void load() override;
    int galleryCount() const override;
    Kw3DGalleryCollection *galleries() override { return m_galleries.get(); }

private:
    std::unique_ptr<Kw3DGalleryCollection> m_galleries;
};
