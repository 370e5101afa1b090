#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QVariant>

class KwColorButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The drawing program's own options: measurement unit, the two folders, control-point
// size, selection area, bounding rectangles and the working-line colours. Writes them
// straight into the settings file and refreshes the canvas's drawing settings, so they
// take effect at once; revert() puts back what the file held when the page was made.
class KwDrawPreferencesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwDrawPreferencesPage(QWidget *parent = nullptr);

    QComboBox *linear() const { return m_linear; }
    QLineEdit *defaultFileLocation() const { return m_defaultFileLocation; }
    QLineEdit *userGalleryLocation() const { return m_userGalleryLocation; }
    QRadioButton *smallCP() const { return m_smallCP; }
    QRadioButton *medium() const { return m_medium; }
    QRadioButton *large() const { return m_large; }
    QGroupBox *insertIntoWord() const { return m_insertIntoWord; }
    QCheckBox *increaseSelectionArea() const { return m_increaseSelectionArea; }
    QCheckBox *showBoundingRect() const { return m_showBoundingRect; }
    KwColorButton *normalWorkingLines() const { return m_normalWorkingLines; }
    KwColorButton *darkWorkingLines() const { return m_darkWorkingLines; }
    KwColorButton *attractedFigures() const { return m_attractedFigures; }

    // The dialog was cancelled after the page stored its values: the keys it writes get
    // the values the settings file held when the page was made (or none again), and the
    // canvas's drawing settings follow.
    void revert();

public slots:
    void updateWidgets() override;
    void updateOptions();
    void update() override;
    void setDefaultFocus() override;

private:
    void loadFromSettings();

    // Each key the page writes, with its stored value when the page was made (invalid
    // when there was none).
    QList<QPair<QString, QVariant>> m_held;
    bool m_stored = false;

    QComboBox *m_linear = nullptr;
    QLineEdit *m_defaultFileLocation = nullptr;
    QLineEdit *m_userGalleryLocation = nullptr;
    QRadioButton *m_smallCP = nullptr;
    QRadioButton *m_medium = nullptr;
    QRadioButton *m_large = nullptr;
    QGroupBox *m_insertIntoWord = nullptr;
    QRadioButton *m_wrapText = nullptr;
    QRadioButton *m_inFrontOfText = nullptr;
    QRadioButton *m_behindText = nullptr;
    QCheckBox *m_increaseSelectionArea = nullptr;
    QCheckBox *m_showBoundingRect = nullptr;
    KwColorButton *m_normalWorkingLines = nullptr;
    KwColorButton *m_darkWorkingLines = nullptr;
    KwColorButton *m_attractedFigures = nullptr;
};
