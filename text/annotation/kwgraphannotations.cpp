/*
 * Supplies function graphs with lists and single annotations that start in the saved style,
 * through one factory object.
 */
#include "text/annotation/kwgraphannotations.h"

#include "text/annotation/kwannotationlist.h"

namespace {

const QString styleGroup = QStringLiteral("Annotation");

class TextGraphAnnotations : public KwGraphAnnotationFactory
{
public:
    std::unique_ptr<KwGraphAnnotationList> makeList() override
    {
        auto list = std::make_unique<KwAnnotationList>();
        list->style().loadDefaults(styleGroup);
        return list;
    }
    std::unique_ptr<KwGraphAnnotation> makeAnnotation() override
    {
        KwOptionsAnnotation style;
        style.loadDefaults(styleGroup);
        return std::make_unique<KwAnnotation>(&style);
    }
};

} // namespace

// The first factory installed stays in place, so a repeated call, or one after another factory was
// installed, changes nothing.
void installGraphAnnotations()
{
    if (!KwGraphAnnotationFactory::installed())
        KwGraphAnnotationFactory::install(std::make_unique<TextGraphAnnotations>());
}
