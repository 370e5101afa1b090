#pragma once

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QWidget>

// Small builders the equation dialogs and option pages share: named widgets, boxes with
// the given spacing (margins 11 when set on a widget, none when nested) and the usual
// spacers of 20 x 40 and 40 x 20.
namespace KwEDialogForm {

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline QBoxLayout *box(QBoxLayout::Direction direction, const char *name, QWidget *on = nullptr,
                       int spacing = 6)
{
    auto *layout = new QBoxLayout(direction, on);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(on ? QMargins(11, 11, 11, 11) : QMargins());
    return layout;
}

inline QBoxLayout *vertical(const char *name, QWidget *on = nullptr)
{
    return box(QBoxLayout::TopToBottom, name, on);
}

inline QBoxLayout *horizontal(const char *name, QWidget *on = nullptr)
{
    return box(QBoxLayout::LeftToRight, name, on);
}

inline QSpacerItem *horizontalSpacer(int width = 40)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

inline QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

}
