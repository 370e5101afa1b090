/*
 * Creates the one settings object on the first instance() call.
 */
#include "foundation/util/kwstatcompatibility.h"

KwStatCompatibility *KwStatCompatibility::instance()
{
    static KwStatCompatibility compatibility;
    return &compatibility;
}
