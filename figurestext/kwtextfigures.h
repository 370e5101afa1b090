#pragma once

// Registers the kinds of the text box (types 22 to 26) and the annotation figure (68)
// with the figure factory. The figure families of the lower layers register from
// registerFigureFamilies; these need the text layer, so the program registers them once
// (GADFactory::registerFamiliesOnce) before it makes figures.
void registerTextFigures();
