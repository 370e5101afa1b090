#pragma once

// The equation program knows one relation more than the drawing program: reverse
// implies (U+21D0), typed "<==". The engine, the factory options and the LaTeX and
// StarMath writers read this process-wide switch; the equation program turns it on
// once at start-up, before any options are built.
namespace KwEProgramVariant {
void setReverseImplies(bool on);
bool hasReverseImplies();
}
