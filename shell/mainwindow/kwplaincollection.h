#pragma once

#include "shell/graphics/kwgraphiccollection.h"

// The document of the plain window: a collection of plain pages.
class KwPlainCollection : public KwGraphicCollection
{
    Q_OBJECT

public:
    explicit KwPlainCollection(QWidget *parent = nullptr);

    KwGraphicBase *createGraphic(const QString &owner, const QString &username) override;
};
