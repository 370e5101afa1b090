/*
 * Keeps one replaceable function for each dialog and forwards the run calls to it, so callers need
 * not know the dialog classes.
 */
#include "stats/window/kwsgraphdialogs.h"

#include <utility>

namespace {

// Being local to the function, the static is built on first use, so a dialog can be installed even
// while other files' statics are being initialised. The two functions below work the same way.
KwSGraphDialogs::TypeChooser &typeChooser()
{
    static KwSGraphDialogs::TypeChooser chooser;
    return chooser;
}

KwSGraphDialogs::OptionsDialog &optionsDialog()
{
    static KwSGraphDialogs::OptionsDialog dialog;
    return dialog;
}

KwSGraphDialogs::TitleDialog &titleDialog()
{
    static KwSGraphDialogs::TitleDialog dialog;
    return dialog;
}

} // namespace

namespace KwSGraphDialogs {

void setTypeChooser(TypeChooser chooser)
{
    typeChooser() = std::move(chooser);
}

void setOptionsDialog(OptionsDialog dialog)
{
    optionsDialog() = std::move(dialog);
}

void setTitleDialog(TitleDialog dialog)
{
    titleDialog() = std::move(dialog);
}

bool hasTypeChooser()
{
    return bool(typeChooser());
}

bool hasOptionsDialog()
{
    return bool(optionsDialog());
}

bool hasTitleDialog()
{
    return bool(titleDialog());
}

bool runTypeChooser(QWidget *parent, KwStatData3 *data, TypeRequest &request)
{
    // Calling an empty std::function throws, so the test must come first.
    return typeChooser() && typeChooser()(parent, data, request);
}

bool runOptionsDialog(QWidget *parent, KwStatData3 *data, KwUndoStack *undo,
                      const OptionsRequest &request)
{
    return optionsDialog() && optionsDialog()(parent, data, undo, request);
}

bool runTitleDialog(QWidget *parent, KwStatData3 *data, int region)
{
    return titleDialog() && titleDialog()(parent, data, region);
}

} // namespace KwSGraphDialogs
