/*
 * Makes the pages of the plain window's document, each a hidden child of the collection with its
 * owner and user names.
 */
#include "shell/mainwindow/kwplaincollection.h"

#include "shell/mainwindow/kwplainpage.h"

KwPlainCollection::KwPlainCollection(QWidget *parent)
    : KwGraphicCollection(parent)
{
}

KwGraphicBase *KwPlainCollection::createGraphic(const QString &owner, const QString &username)
{
    auto *page = new KwPlainPage(this);
    page->setOwner(owner);
    page->setUsername(username);
    page->hide();
    return page;
}
