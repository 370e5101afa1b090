#pragma once

// Names the circle and arc classes with the figure factory.
void registerCircleFigures();
void registerArcFigures();
