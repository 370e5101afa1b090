#pragma once

#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QString>

class KwEquationCollection;
class KwGeneralPreferencesPage;

// "Kw Equation Preferences": the general page in the equation program's form and the
// reset page. While it is open the document shows at the saved view zoom; destroying
// it sets the view zoom back to 1.0.
class KwEWidgetPreferencesTree : public KwTreeProperties
{
    Q_OBJECT

public:
    KwEWidgetPreferencesTree(KwEquationCollection *collection, const QString &settingsFile,
                             QWidget *parent = nullptr);
    ~KwEWidgetPreferencesTree() override;

    QString settingsFile() const { return m_settingsFile; }

public slots:
    void setAsDefault() override;
    void accept() override;
    // Cancel: the document keeps the values it had when the dialog opened.
    void reject() override;

private:
    KwGeneralPreferencesPage *m_general = nullptr;
    QString m_settingsFile;
    KwEquationCollection *m_collection = nullptr;
};
