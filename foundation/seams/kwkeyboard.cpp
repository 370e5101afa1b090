/*
 * Answers from a stored set of modifiers while an override is active, otherwise from Qt's live
 * query.
 */
#include "foundation/seams/kwkeyboard.h"

#include <QtGui/QGuiApplication>

namespace {
// Kept apart from the value because "no modifiers held" is itself a valid override.
bool s_overridden = false;
Qt::KeyboardModifiers s_modifiers;
}

Qt::KeyboardModifiers KwKeyboard::modifiers()
{
    return s_overridden ? s_modifiers : QGuiApplication::queryKeyboardModifiers();
}

void KwKeyboard::setOverride(Qt::KeyboardModifiers modifiers)
{
    s_overridden = true;
    s_modifiers = modifiers;
}

void KwKeyboard::clearOverride()
{
    s_overridden = false;
}
