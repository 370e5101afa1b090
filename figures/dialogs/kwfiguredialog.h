#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>

#include "foundation/widgets/kwcheckeddialog.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "foundation/widgets/kwpencontrols.h"

class KwEditData;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// What the figure properties dialogs share: the Set As Default request and the button
// column that carries it. The button only sets the request and beeps; the dialog's save
// consumes it after writing its values into the record, so the defaults are exactly the
// values applied. A preview paints a scratch figure through the dialog's values and never
// consumes the request: defaults are written only on OK, and OK stores nothing while a
// number typed into a field cannot be read.
class KwFigureDialog : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwFigureDialog(QWidget *parent = nullptr);

    bool isDefaultRequested() const { return m_SetAsDefault; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    // The deferred request, with a beep; a dialog that saves at once overrides it.
    virtual void setAsDefault();

protected:
    // The right-hand column: a spacer, "Set As Default" (when asked for), a spacer and the
    // vertical OK / Cancel box, connected to accept and reject.
    QVBoxLayout *buttonColumn(bool withDefault);
    // The bottom row: the horizontal OK / Cancel box, a stretch and "Set As Default".
    QHBoxLayout *buttonRow();
    // The record's saveDefaults when Set As Default was pressed; the request is cleared.
    void consumeDefaultRequest(KwEditData *record);

    bool m_SetAsDefault = false;

    // Set As Default (when asked for) and the OK / Cancel box, for a dialog that lays them
    // out itself.
    void makeButtons(bool withDefault, Qt::Orientation orientation);

private:

    QPushButton *m_setAsDefaultButton = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
