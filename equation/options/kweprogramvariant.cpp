/*
 * Keeps one file-private flag, false until the setter runs, behind two functions.
 */
#include "equation/options/kweprogramvariant.h"

namespace {
bool reverseImplies = false;
}

namespace KwEProgramVariant {

void setReverseImplies(bool on)
{
    reverseImplies = on;
}

bool hasReverseImplies()
{
    return reverseImplies;
}

}
