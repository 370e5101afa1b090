#pragma once

#include <QtWidgets/QProxyStyle>

// The application's style: the style the platform or the user chose, answering as it does,
// save that the icon of a bar's overflow button is made when it is first drawn or asked
// about. Every tool bar and the menu bar make such a button when they are made (the style
// reading its pictures each time), and it shows only when its bar is too short.
class KwApplicationStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes base over; the style is named as base is.
    explicit KwApplicationStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
