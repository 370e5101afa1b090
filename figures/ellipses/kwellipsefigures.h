#pragma once

// Name the ellipse classes (types 41, 42, 43) and the parabolic arc (type 78) with the
// figure factory; called from registerFigureFamilies().
void registerEllipseFigures();
void registerParabolicArcFigures();
