#pragma once

#include <QtWidgets/QScrollArea>

// The controls of a dialog that may be taller than a small screen (a laptop's 1280 x 720
// logical pixels at 150 %): shown at their own size where the screen has room, and
// scrolled where it has not, so that the dialog's buttons stay on the screen. Its size
// hint is the controls' smallest size, the size the dialog showed them at before they
// could scroll (a plain scroll area caps its hint at 24 lines); its own smallest size is
// the controls' width and a few lines.
class KwScrolledForm : public QScrollArea
{
    Q_OBJECT

public:
    explicit KwScrolledForm(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The size a window manager lets a window about to be shown take on its screen: the
    // screen's free area less the frame round a window.
    static QSize windowArea(const QWidget *window);
    // Gives a window about to be shown the size it takes with none of its scrolled forms
    // scrolling (or the size it was given when larger), within windowArea, and never
    // below its smallest size.
    static void fitToScreen(QWidget *window);
};
