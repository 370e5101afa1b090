/*
 * Answers annotation requests for a program without annotation figures: placing fails, the pen
 * text is empty and the menu annotation is null. Placing and the menu request also log the reason.
 */
#include "draw/canvas/kwannotationrelay.h"

#include <QtCore/QDebug>

KwAnnotationRelay::~KwAnnotationRelay() = default;

bool KwNoAnnotationFigures::placeAt(KwFigure *, KwFigureAnnotation *, KwFigure *)
{
    qInfo("KwNoAnnotationFigures::placeAt: this program has no annotation figures");
    return false;
}

void KwNoAnnotationFigures::reloadOptions(KwFigure *)
{
}

QString KwNoAnnotationFigures::rectanglePenText(const KwFigure *) const
{
    return QString();
}

KwFigureAnnotation *KwNoAnnotationFigures::menuAnnotation()
{
    qInfo("KwNoAnnotationFigures::menuAnnotation: this program has no annotations");
    return nullptr;
}
