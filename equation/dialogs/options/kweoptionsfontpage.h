#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

class KwFontSizeCombo;
class QCheckBox;
class QFontComboBox;
class QRadioButton;

// Fonts page: the standard equation font, whether equations use it, and bold and
// italic for each kind of token.
class KwEOptionsFontPage : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsFontPage(KwEOptions *options, QWidget *parent = nullptr);

    QRadioButton *useCurrent() const { return m_useCurrent; }
    QRadioButton *useStandard() const { return m_useStandard; }
    QCheckBox *forceEquationsToStandard() const { return m_forceEquationsToStandard; }
    QCheckBox *useStandardFontSize() const { return m_useStandardFontSize; }
    QFontComboBox *fontName() const { return m_fontName; }
    KwFontSizeCombo *fontSize() const { return m_fontSize; }

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    QRadioButton *m_useCurrent = nullptr;
    QRadioButton *m_useStandard = nullptr;
    QCheckBox *m_forceEquationsToStandard = nullptr;
    QCheckBox *m_useStandardFontSize = nullptr;
    QFontComboBox *m_fontName = nullptr;
    KwFontSizeCombo *m_fontSize = nullptr;
    // The family the list showed after loading: a family that is not installed shows as
    // a substitute, which is stored only when the user picks another.
    QString m_shownFamily;
};
