#pragma once

class QString;

// How a control point is tied to its parent figures; stored in GADDependency::m_Level
// and saved with drawings, so the values must never change.
enum KwLinkLevel : int {
    KwLL_FREE = 0,
    KwLL_ONFIGURE = 1,
    KwLL_ONLINEPERP = 2,
    KwLL_ONEQUALLENGTH = 3,
    KwLL_ONANGLEBISECT = 4,
    KwLL_ONLINEPARA = 5,
    KwLL_ONCIRCLECENTRELINE = 6,
    KwLL_ONLINETANGENT = 7,
    KwLL_LOCKEDTOPOINT = 8,
    KwLL_LOCKEDTOINTERSECTION = 9,
    KwLL_LOCKEDTOTANGENTPOINT = 10,
    KwLL_LOCKEDTOCOT = 11,
    KwLL_FIGINTPERP = 12,
    KwLL_FIGINTPARA = 13,
    KwLL_FIGINTBISECT = 14,
    KwLL_FIGINTCIRCLECENTRELINE = 15,
    KwLL_FLOATINGANNOTATION = 16
};

// "KwLL_FREE" .. "KwLL_FLOATINGANNOTATION"; "INVALID LINKLEVEL" for any other value.
QString linkLevelName(int level);
