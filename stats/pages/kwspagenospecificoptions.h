#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwOptionStat3;

// The page of the graph kind without options of its own (the dot plot): one label. It
// keeps no record and stores nothing.
class KwSPageNoSpecificOptions : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPageNoSpecificOptions(KwOptionStat3 *options, QWidget *parent = nullptr);
};
