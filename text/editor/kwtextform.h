#pragma once

#include "foundation/widgets/kwfileicon.h"

#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>

// Small builders the text widgets' forms share.
namespace KwTextForm {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A style-row button of the given side with its icon.
inline QPushButton *styleButton(const char *name, const char *icon, bool checkable, QSize size)
{
    auto *button = named(new QPushButton, name);
    button->setIcon(KwFileIcon::fromFile(QString::fromLatin1(icon)));
    button->setCheckable(checkable);
    button->setFixedSize(size);
    return button;
}

}
