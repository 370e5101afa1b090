#pragma once

#include "figures/framework/kwgallerythumbnail.h"
#include "figures/groups/kwfiggroup.h"

// A group kept in a figure gallery (type 65), placed again with the proportions it was
// saved with. It adds the frame's height-to-width ratio, a creation drag that keeps
// the ratio while Shift is held, and its 100 x 100 thumbnail. Undo is the group's
// record, so the ratio is not part of it.
class KwFigGallery : public KwFigGroup, public KwGalleryThumbnail
{
    Q_OBJECT

public:
    KwFigGallery();
    ~KwFigGallery() override;

    double aspectRatio() const { return m_AspectRatio; }
    // Ratios of 0, below 0 or not finite are kept; with one of them the Shift drag
    // places the frame as dragged.
    void setAspectRatio(double ratio) override { m_AspectRatio = ratio; }

    // A copy with new member figures and source's ratio; the copies take no context.
    KwFigGallery *assign(const KwFigGallery &source);
    using KwFigGroup::assign;
    // Overwrites the frame with the 100-pixel cell's (the gallery's own figures only).
    QImage thumbnail();
    QImage galleryThumbnail() override { return thumbnail(); }

    // The group's copy; from another gallery figure the ratio too, so that a figure
    // copied out of a gallery is placed with its proportions.
    KwFigure *copyFrom(const KwFigure *other) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool write(QDataStream &stream) override;
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;

private:
    bool hasUsableRatio() const;

    double m_AspectRatio = 1.0;
};
