#pragma once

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
};

// The loader while 3-D objects do not exist: it finds nothing and says so in the log.
class KwNo3DGalleries : public Kw3DGalleryLoader
{
public:
    void load() override;
    int galleryCount() const override { return 0; }
};
