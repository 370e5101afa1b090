#include "figurestext/kwtextfigures.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"

namespace {

// The type chooses the equation mode (22 detects equations, 24 and 26 start in one);
// every text box is stored as type 23.
KwFigure *makeTextBox(int type)
{
    auto *box = new KwFigText;
    box->editStyle()->setEquationMode(type == KwFigureType::Autoquate ? 2
                              : (type == KwFigureType::Equation || type == KwFigureType::EquationFilled) ? 1
                                                                                                         : 0);
    return box;
}

namespace T = KwFigureType;
using K = KwFigureKind;
constexpr int unframed = K::NoFill | K::NoPen;
constexpr int typed = 12;
constexpr KwToolGroup TextTools = KwToolGroup::Text;

// type, class, maker, style, creation mode, properties, tool, stored type. The text box and
// the annotation run their own properties: the text editor and the annotation panel.
const KwFigureKind textKinds[] = {
    {T::Autoquate, "KwFigText", makeTextBox, unframed, typed, &ownPropertiesDialog,
     {"toolAutoquate", KW_TOOL_TEXT("Auto Text/Equation Box"), nullptr, TextTools}, T::Text},
    {T::Text, "KwFigText", makeTextBox, unframed, typed, &ownPropertiesDialog,
     {"toolText", KW_TOOL_TEXT("Text Box"), nullptr, TextTools}},
    {T::Equation, "KwFigText", makeTextBox, unframed, typed, &ownPropertiesDialog,
     {"toolEquation", KW_TOOL_TEXT("Equation Box"), KW_TOOL_TEXT("Text Box Preselected for Equations"), TextTools},
     T::Text},
    // The filled boxes keep the current style's pen and fill; they have no tool.
    {T::TextFilled, "KwFigText", makeTextBox, K::Plain, typed, &ownPropertiesDialog, K::noTool, T::Text},
    {T::EquationFilled, "KwFigText", makeTextBox, K::Plain, typed, &ownPropertiesDialog, K::noTool, T::Text},
    // Made by the page's Add Annotation.
    {T::Annotation, "KwFigAnnotation", makeKind<KwFigAnnotation>, K::Plain, 11, &ownPropertiesDialog, K::noTool},
};

} // namespace

void registerTextFigures()
{
    GADFactory::registerKinds(textKinds);
}
