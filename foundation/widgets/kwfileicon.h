#pragma once

#include <QtGui/QIcon>

#include <functional>

class QString;

// An icon of an image file (a resource such as ":/ToolButtons/toolSymbols.png") that reads
// the file when it is first drawn, sized or asked about, instead of when it is made as
// QIcon(path) does: the windows make several hundred tool-bar and menu icons at start-up,
// most of them in menus that are not open. It gives the same sizes and pixmaps as
// QIcon(path). With Qt::AA_UseHighDpiPixmaps set (these programs do not set it) the icon
// is QIcon(path) itself.
namespace KwFileIcon {
QIcon fromFile(const QString &path);
// The icon make gives, made at the first question about it (whether it is null included)
// and answering as that icon does; with Qt::AA_UseHighDpiPixmaps set it is make() itself.
QIcon deferred(std::function<QIcon()> make);
}
