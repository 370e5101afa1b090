/*
 * Keeps the installed factory in a function-local static, made on first use; installing another
 * destroys the one before, and installing null leaves none.
 */
#include "graph/scene/kwgraphannotationlist.h"

namespace {

std::unique_ptr<KwGraphAnnotationFactory> &factorySlot()
{
    static std::unique_ptr<KwGraphAnnotationFactory> factory;
    return factory;
}

} // namespace

KwGraphAnnotationList::~KwGraphAnnotationList() = default;

KwGraphAnnotationFactory::~KwGraphAnnotationFactory() = default;

void KwGraphAnnotationFactory::install(std::unique_ptr<KwGraphAnnotationFactory> factory)
{
    factorySlot() = std::move(factory);
}

KwGraphAnnotationFactory *KwGraphAnnotationFactory::installed()
{
    return factorySlot().get();
}
