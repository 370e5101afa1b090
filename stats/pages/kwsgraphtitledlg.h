#pragma once

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcheckeddialog.h"

class KwStatData3;
class QDialogButtonBox;

// "Edit Title": the text, equation flag, font and colour of the chart title (hit-region
// code 0) or of an axis's mid or end title (8 and 9 the x axis, 13 and 14 the y axis) of
// a statistics graph, written into its options only on OK. For any other code the form
// stays empty and OK changes nothing.
class KwSGraphTitleDlg : public KwCheckedDialog
{
    Q_OBJECT

public:
    KwSGraphTitleDlg(KwStatData3 *data, int region, QWidget *parent = nullptr);

    // True when the code names a title the dialog edits.
    bool editsTitle() const { return m_text != nullptr || m_axis != nullptr; }

    // The form's widgets, by the names the form gives them.
    const KwPageTitleControls &title() const { return m_title; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    void accept() override;

private:
    KwStatData3 *m_data = nullptr;
    int m_region = -1;
    QString *m_text = nullptr;
    bool *m_equation = nullptr;
    QFont *m_font = nullptr;
    QColor *m_colour = nullptr;
    QString m_graphTitle;
    bool m_graphTitleEquation = false;
    QFont m_graphTitleFont;
    QColor m_graphTitleColour;
    // An axis title: the axis, and whether its mid title (else its end title).
    KwOptionAxis5 *m_axis = nullptr;
    bool m_mid = false;

    KwPageTitleControls m_title;
    QDialogButtonBox *m_buttonBox = nullptr;
};
