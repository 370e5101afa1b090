#pragma once

// How a formatted text holds its equations; carried by the text editor's needUpdate and
// stored by text boxes and annotations. The same alias the figures' updateData takes.
using KwEquationMode = int;

// Formatted text whose underlined runs are equations.
constexpr KwEquationMode EquationModeText = 0;
// The whole text is one equation.
constexpr KwEquationMode EquationModeEquation = 1;
// The equation parts are found automatically.
constexpr KwEquationMode EquationModeAuto = 2;
