#pragma once

// Names the line and rectangle classes with the figure factory.
void registerLineFigures();
void registerRectangleFigures();
