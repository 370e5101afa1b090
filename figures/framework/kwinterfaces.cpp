/*
 * Defines the defaulted destructors of two classes outside their headers.
 */
#include "figures/framework/kwfigureannotation.h"
#include "figures/framework/kwfigurepage.h"

KwFigureAnnotation::~KwFigureAnnotation() = default;

KwFigurePage::~KwFigurePage() = default;
