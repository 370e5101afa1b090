#include "shell/app/kwapplicationstyle.h"

#include "foundation/widgets/kwfileicon.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

KwApplicationStyle::KwApplicationStyle(QStyle *base)
    : QProxyStyle(base)
{
    setObjectName(baseStyle()->objectName());
}

QIcon KwApplicationStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                       const QWidget *widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The pictures are those of the direction at the time of asking, and of the widget
    // as long as it lives. Should this style be gone by then, the application's answers.
    QStyleOption asked;
    if (option)
        asked = *option;
    else
        asked.direction = QGuiApplication::layoutDirection();
    QPointer<QStyle> base(baseStyle());
    QPointer<const QWidget> asker(widget);
    return KwFileIcon::deferred([which, asked, base, asker] {
        QStyle *style = base ? base.data() : QApplication::style();
        return style->standardIcon(which, &asked, asker.data());
    });
}
