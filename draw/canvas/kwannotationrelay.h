#pragma once

#include <QtCore/QString>

class KwFigure;
class KwFigureAnnotation;

// What the drawing page asks of its annotation figures (type 68) when it attaches one to
// the selected figure. The annotation figure and the annotation it shows belong to layers
// the canvas does not include; the program installs a relay that knows them on the
// collection.
class KwAnnotationRelay
{
public:
    virtual ~KwAnnotationRelay();

    // The annotation figure shows annotation where its creation point lies; false when it
    // cannot.
    virtual bool placeAt(KwFigure *annotationFigure, KwFigureAnnotation *annotation) = 0;
    // The figure's annotation options from the settings group "Annotation".
    virtual void reloadOptions(KwFigure *annotationFigure) = 0;
    // The rectangle pen's description and style, for the log.
    virtual QString rectanglePenText(const KwFigure *annotationFigure) const = 0;
    // The annotation the context menu's "Add Annotation" edits; none without one.
    virtual KwFigureAnnotation *menuAnnotation() = 0;
};

// The relay while the program has no annotation figures: it places nothing and says so.
class KwNoAnnotationFigures : public KwAnnotationRelay
{
public:
    bool placeAt(KwFigure *annotationFigure, KwFigureAnnotation *annotation) override;
    void reloadOptions(KwFigure *annotationFigure) override;
    QString rectanglePenText(const KwFigure *annotationFigure) const override;
    KwFigureAnnotation *menuAnnotation() override;
};
