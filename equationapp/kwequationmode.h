#pragma once

#include <QtCore/QMetaType>

// The kind of an entry's text: 2 when the whole text is one equation (the "Auto" box is
// on), 0 when it is formatted text whose underlined runs are equations.
using KwEquationMode = int;

namespace KwEquationModes {
constexpr KwEquationMode formatted = 0;
constexpr KwEquationMode automatic = 2;
}
