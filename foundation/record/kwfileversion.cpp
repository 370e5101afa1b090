/*
 * Decides version order by the first number that differs; equal triples are not newer.
 */
#include "foundation/record/kwfileversion.h"

bool KwFileVersion::isNewerThan(int a, int b, int c) const
{
    if (major != a)
        return major > a;
    if (minor != b)
        return minor > b;
    return third > c;
}
