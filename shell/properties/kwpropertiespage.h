#pragma once

#include <QtWidgets/QWidget>

// One page of an options or properties dialog. The page edits an option record given to
// its constructor: updateWidgets() loads the controls from it, update() writes them back.
class KwPropertiesPage : public QWidget
{
    Q_OBJECT

public:
    explicit KwPropertiesPage(QWidget *parent = nullptr);
    ~KwPropertiesPage() override;

    // QWidget's repaint overloads stay reachable; update() without arguments commits.
    using QWidget::update;

public slots:
    // Writes the controls' values into the edited record.
    virtual void update();
    // Saves the page's values as the user's defaults.
    virtual void updateDefaults();
    // Loads the controls from the edited record.
    virtual void updateWidgets();
    virtual void setDefaultFocus();
};
