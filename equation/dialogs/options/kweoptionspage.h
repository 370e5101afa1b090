#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwEOptions;

// Base of the equation option pages. Each page edits the KwEOptions record given to it
// (never owned; may be null, and then neither transfer does anything): updateWidgets()
// loads the controls, updateOptions() stores them, update() stores and reloads. Fields
// whose text cannot be read keep their value.
class KwEOptionsPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwEOptionsPage(KwEOptions *options, QWidget *parent = nullptr);

    KwEOptions *options() const { return m_options; }

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

protected:
    // Object name (only when the page has none), design size and window title.
    void setUpForm(const char *className, const QSize &size, const QString &title);

    KwEOptions *m_options = nullptr;
};
