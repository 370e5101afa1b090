#pragma once

// Names the conic-section classes (types 74 to 77) with the figure factory.
void registerConicFigures();
