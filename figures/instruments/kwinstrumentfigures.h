#pragma once

// Names the instrument families (ruler, protractors, unit circle, clock, grid and
// dot paper, number line, normal curves) to the factory.
void registerInstrumentFigures();
