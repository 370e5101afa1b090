#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

class QCheckBox;

// Vectors page: automatic recognition, commas as column vectors, double capitals,
// lower-case vector display and recognition, the letters taken as vectors and the
// arrowhead style. The recognition controls store at once so that the enabling follows
// each click.
class KwEOptionsVectorPage : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsVectorPage(KwEOptions *options, QWidget *parent = nullptr);

    QCheckBox *letter(int index) const { return m_letters[index]; }

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    QCheckBox *m_autorecognition = nullptr;
    QCheckBox *m_detectColumnVectors = nullptr;
    QCheckBox *m_letters[26] = {};
};
