#include "foundation/widgets/kwscrolledform.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {
// Lines of the controls that stay in view however small the window is made.
constexpr int linesKept = 6;

// A layout's cached sizes, and those of the layouts inside it, which its own
// invalidation leaves.
void invalidateAll(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
    layout->invalidate();
}
}

KwScrolledForm::KwScrolledForm(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize KwScrolledForm::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // The controls at their smallest, as the dialog showed them before they could scroll,
    // beside the vertical scroll bar's room.
    const int frame = 2 * frameWidth();
    return content->minimumSizeHint()
           + QSize(verticalScrollBar()->sizeHint().width() + frame, frame);
}

QSize KwScrolledForm::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::minimumSizeHint();
    const int frame = 2 * frameWidth();
    const QSize least = content->minimumSizeHint();
    // As wide as the controls beside the vertical scroll bar, which then never needs a
    // horizontal one.
    const int width = least.width() + verticalScrollBar()->sizeHint().width() + frame;
    const int height = std::min(least.height(), linesKept * fontMetrics().height()) + frame;
    return QSize(width, height);
}

QSize KwScrolledForm::windowArea(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The frame the window manager put round the program's main window, once it has one;
    // before that a title bar and thin borders.
    QSize frame;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && qobject_cast<QMainWindow *>(top)) {
            const QSize framed = top->frameGeometry().size() - top->geometry().size();
            if (framed.height() > 0)
                frame = framed;
            break;
        }
    }
    if (frame.isEmpty()) {
        const QStyle *style = window ? window->style() : QApplication::style();
        frame = QSize(8, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 8);
    }
    return (screen->availableGeometry().size() - frame).expandedTo(QSize(1, 1));
}

void KwScrolledForm::fitToScreen(QWidget *window)
{
    if (!window || !window->layout())
        return;
    // The size the window would need with none of its forms scrolled: their controls
    // taken at their smallest for the time of the question.
    QLayout *layout = window->layout();
    const QList<KwScrolledForm *> forms = window->findChildren<KwScrolledForm *>();
    for (KwScrolledForm *form : forms)
        form->setMinimumSize(form->sizeHint());
    invalidateAll(layout);
    const QSize whole = layout->minimumSize();
    for (KwScrolledForm *form : forms)
        form->setMinimumSize(0, 0);
    invalidateAll(layout);
    const QSize least = layout->minimumSize();
    const QSize fitted = window->size().expandedTo(whole).boundedTo(windowArea(window)).expandedTo(least);
    if (fitted != window->size())
        window->resize(fitted);
}
