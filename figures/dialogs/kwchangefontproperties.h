#pragma once

#include <QtGui/QFont>
#include "foundation/widgets/kwcheckeddialog.h"

class KwFontSizeCombo;
class QCheckBox;
class QDialogButtonBox;
class QFontComboBox;

// Asks for one font family and, when "Modify Font Size" is ticked, one size. It changes
// nothing itself: the caller reads the four answers after exec() accepted.
class KwChangeFontProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwChangeFontProperties(QWidget *parent = nullptr);

    // The family and the integer point size of font.
    void setFont(const QFont &font);
    bool isModifySize() const;
    QString fontName() const;
    // The size box's text, also while it is disabled; callers parse it as a length.
    QString fontSizeText() const;

    QFontComboBox *fontNameBox() const { return m_fontName; }
    KwFontSizeCombo *fontSizeBox() const { return m_fontSize; }
    QCheckBox *modifySizeBox() const { return m_modifySize; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    void modify();

private:
    QFontComboBox *m_fontName = nullptr;
    KwFontSizeCombo *m_fontSize = nullptr;
    QCheckBox *m_modifySize = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
