#pragma once

// A text dump of everything the drawing window offers as an action: the menu bar with
// its sub-menus, every tool bar with its widgets and drop-down buttons, the tool group,
// and every action the window owns, each with its text, tool tip, shortcuts, check
// mode, enabled state, object name and a digest of its icon's pixels. The window test
// compares it with the committed golden/drawwindow-actions.txt.

#include <QtCore/QCryptographicHash>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace KwDrawWindowDump {

inline QString iconDigest(const QIcon &icon)
{
    if (icon.isNull())
        return QStringLiteral("-");
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    const QByteArray bits(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    return QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex().left(12));
}

inline QString describe(const QAction *action)
{
    if (action->isSeparator())
        return QStringLiteral("separator");
    QStringList keys;
    for (const QKeySequence &key : action->shortcuts())
        keys.append(key.toString(QKeySequence::PortableText));
    return QStringLiteral("action \"%1\" tip \"%2\" keys \"%3\" %4%5 icon %6 name \"%7\"")
        .arg(action->text(), action->toolTip(), keys.join(QLatin1Char(';')),
             action->isCheckable() ? QStringLiteral("checkable") : QStringLiteral("plain"),
             action->isEnabled() ? QString() : QStringLiteral(" disabled"),
             iconDigest(action->icon()), action->objectName());
}

inline void dumpMenu(const QMenu *menu, const QString &indent, QStringList &out)
{
    out.append(indent + QStringLiteral("menu \"%1\" name \"%2\"").arg(menu->title(), menu->objectName()));
    for (const QAction *action : menu->actions()) {
        if (action->menu())
            dumpMenu(action->menu(), indent + QStringLiteral("  "), out);
        else
            out.append(indent + QStringLiteral("  ") + describe(action));
    }
}

inline void dumpToolBar(const QMainWindow *window, QToolBar *bar, QStringList &out)
{
    out.append(QStringLiteral("toolbar \"%1\" name \"%2\" area %3")
                   .arg(bar->windowTitle(), bar->objectName())
                   .arg(int(window->toolBarArea(bar))));
    for (QAction *action : bar->actions()) {
        QWidget *widget = bar->widgetForAction(action);
        auto *button = qobject_cast<QToolButton *>(widget);
        if (button && button->menu()) {
            out.append(QStringLiteral("  button popup %1 default \"%2\"")
                           .arg(int(button->popupMode()))
                           .arg(button->defaultAction() ? button->defaultAction()->toolTip() : QString()));
            dumpMenu(button->menu(), QStringLiteral("    "), out);
        } else if (widget && !qobject_cast<QToolButton *>(widget)) {
            out.append(QStringLiteral("  widget %1 name \"%2\" tip \"%3\"")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName(), widget->toolTip()));
        } else {
            out.append(QStringLiteral("  ") + describe(action));
        }
    }
}

// One line per entry; nested entries are indented.
inline QStringList dump(const QMainWindow *window, const QActionGroup *toolGroup)
{
    QStringList out;
    for (const QAction *action : window->menuBar()->actions()) {
        if (action->menu())
            dumpMenu(action->menu(), QString(), out);
        else
            out.append(describe(action));
    }
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        dumpToolBar(window, bar, out);
    out.append(QStringLiteral("tool group"));
    for (const QAction *action : toolGroup->actions())
        out.append(QStringLiteral("  ") + describe(action));
    // Every action the window owns, in text order: the set, wherever it is shown.
    QStringList all;
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (!action->isSeparator() && !action->text().isEmpty())
            all.append(QStringLiteral("  ") + describe(action));
    }
    std::sort(all.begin(), all.end());
    out.append(QStringLiteral("all actions"));
    out.append(all);
    return out;
}

} // namespace KwDrawWindowDump
