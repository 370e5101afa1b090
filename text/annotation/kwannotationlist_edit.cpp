// The list's edit operation: the properties dialog on a copy of one annotation.
#include "text/annotation/kwannotationlist.h"

#include "text/dialogs/kwannotation3properties.h"

#include "foundation/seams/kwdialogs.h"

namespace {

// The dialog on a copy of a; an accepted dialog gives the copy back. True when "Set As
// Default" was pressed, *chosen then holding the copy's style.
bool runDialog(KwAnnotation *a, KwOptionsAnnotation *chosen)
{
    KwAnnotation copy(*a);
    KwAnnotation3Properties dialog(&copy, nullptr);
    dialog.loadDefaults(QStringLiteral("Annotation"));
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted)
        *a = copy;
    if (!dialog.defaultsSaved())
        return false;
    if (chosen)
        *chosen = copy.options();
    return true;
}

} // namespace

void KwAnnotationList::editAnnotation(int i, KwOptionsAnnotation *defaults)
{
    if (i >= 0 && i < size())
        runDialog(at(i), defaults);
}

KwUndoRec *KwAnnotationList::editAnnotation(int i)
{
    if (i < 0 || i >= size())
        return nullptr;
    auto *record = new KwUndoAnnotationEdit(this, at(i));
    if (runDialog(at(i), &style()))
        style().saveDefaults(QStringLiteral("Annotation"));
    return record;
}
