#pragma once

#include "shell/properties/kwpropertiespage.h"

class QLabel;

// A page that only shows a heading and a message; used as a group title in a page list.
// The dialog sets both texts directly.
class KwPropertyHeadingPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwPropertyHeadingPage(QWidget *parent = nullptr);

    QLabel *heading() const { return m_heading; }
    QLabel *message() const { return m_message; }

private:
    QLabel *m_heading = nullptr;
    QLabel *m_message = nullptr;
};
