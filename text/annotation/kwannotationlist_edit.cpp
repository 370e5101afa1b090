// The list's edit operation: the properties dialog on a copy of one annotation.
#include "text/annotation/kwannotationlist.h"

#include "text/dialogs/kwannotation3properties.h"

#include "foundation/seams/kwdialogs.h"

void KwAnnotationList::editAnnotation(int i, KwOptionsAnnotation *defaults)
{
    if (i < 0 || i >= size())
        return;
    KwAnnotation copy(*at(i));
    KwAnnotation3Properties dialog(&copy, nullptr);
    dialog.loadDefaults(QStringLiteral("Annotation"));
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted)
        *at(i) = copy;
    if (dialog.defaultsSaved() && defaults)
        *defaults = copy._options;
}
