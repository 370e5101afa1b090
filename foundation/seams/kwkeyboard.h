#pragma once

#include <QtCore/Qt>

// The keyboard modifiers held down now (as QGuiApplication::queryKeyboardModifiers
// reports them); tests set them, since the offscreen platform has no keyboard.
class KwKeyboard
{
public:
    static Qt::KeyboardModifiers modifiers();
    static void setOverride(Qt::KeyboardModifiers modifiers);
    static void clearOverride();
};
