#pragma once

// Names the instrument families (ruler, protractors, unit circle, clock) to the factory.
void registerInstrumentFigures();
