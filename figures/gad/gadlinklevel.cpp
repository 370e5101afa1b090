/*
 * Turns a numeric link level into its enumerator's name by using the level as an index into a
 * table, so the order of the names must follow the values of KwLinkLevel.
 */
#include "figures/gad/gadlinklevel.h"

#include <QtCore/QString>

namespace {
const char *const linkLevelNames[] = {
    "KwLL_FREE",
    "KwLL_ONFIGURE",
    "KwLL_ONLINEPERP",
    "KwLL_ONEQUALLENGTH",
    "KwLL_ONANGLEBISECT",
    "KwLL_ONLINEPARA",
    "KwLL_ONCIRCLECENTRELINE",
    "KwLL_ONLINETANGENT",
    "KwLL_LOCKEDTOPOINT",
    "KwLL_LOCKEDTOINTERSECTION",
    "KwLL_LOCKEDTOTANGENTPOINT",
    "KwLL_LOCKEDTOCOT",
    "KwLL_FIGINTPERP",
    "KwLL_FIGINTPARA",
    "KwLL_FIGINTBISECT",
    "KwLL_FIGINTCIRCLECENTRELINE",
    "KwLL_FLOATINGANNOTATION",
};
// Counted from the table, 17 names for levels 0 to 16, so the range check follows when names are
// added.
constexpr int linkLevelCount = int(sizeof(linkLevelNames) / sizeof(linkLevelNames[0]));
}

QString linkLevelName(int level)
{
    if (level < 0 || level >= linkLevelCount)
        return QStringLiteral("INVALID LINKLEVEL");
    return QString::fromLatin1(linkLevelNames[level]);
}
