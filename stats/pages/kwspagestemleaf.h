#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class KwFontControls;
class QCheckBox;
class QLineEdit;

// The "Stem and Leaf" page: sorting and rounding of the leaves, the most stems (1 to
// 47), split stems with their high and low marks, stem order, spaces, and the font and
// colour of the plot's text; one value each for the whole graph. The options are not
// owned (null: nothing is loaded or stored).
class KwSPageStemLeaf : public KwPropertiesPage
{
    Q_OBJECT

public:
    enum { FewestStems = 1, MostStems = 47 };

    explicit KwSPageStemLeaf(KwOptionStat3 *options, QWidget *parent = nullptr);
    ~KwSPageStemLeaf() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    QCheckBox *m_sortLeft = nullptr;
    QCheckBox *m_sortRight = nullptr;
    QCheckBox *m_roundData = nullptr;
    QLineEdit *m_maxStems = nullptr;
    QCheckBox *m_allowSplit = nullptr;
    QLineEdit *m_highMark = nullptr;
    QLineEdit *m_lowMark = nullptr;
    QCheckBox *m_reverse = nullptr;
    QCheckBox *m_addSpaces = nullptr;
    std::unique_ptr<KwFontControls> m_font;
};
