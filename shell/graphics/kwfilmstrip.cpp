/*
 * Puts a row of thumbnails between two flat arrow buttons and passes calls and signals between
 * that row and the outside. Graphics go in through addGraphic(), clear() and selectGraphic(); the
 * arrows call the row's decStart and incStart. The row's signals arrive at two slots and leave as
 * the strip's own signals, so listeners need not know the row. The strip itself keeps no list and
 * no selection.
 */
#include "shell/graphics/kwfilmstrip.h"

#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphicthumbnails.h"

#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace {
QPushButton *arrowButton(QWidget *parent, const QString &icon, int minimumWidth)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    // Together with the maximum of 30 below, a minimum of 30 pins the width, while 20 lets the
    // size hint decide between 20 and 30.
    button->setMinimumWidth(minimumWidth);
    button->setMaximumWidth(30);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(25, 25));
    // Auto fill paints with the widget's background role, which for a button is not Window; the
    // role is therefore changed below, or the white would not show.
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, Qt::white);
    button->setPalette(palette);
    button->setBackgroundRole(QPalette::Window);
    return button;
}
} // namespace

KwFilmStrip::KwFilmStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwFilmStrip"));
    resize(507, 35);
    const QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    setSizePolicy(policy);
    setMinimumSize(200, 16);
    setContextMenuPolicy(Qt::NoContextMenu);

    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(3);
    layout->setContentsMargins(1, 1, 1, 1);

    m_left = arrowButton(this, QStringLiteral(":/KwFilmStrip/FilmStripLeft.png"), 30);
    m_left->setObjectName(QStringLiteral("left"));
    m_thumbs = new KwGraphicThumbnails(this);
    m_thumbs->setObjectName(QStringLiteral("thumbs"));
    m_thumbs->setSizePolicy(policy);
    m_right = arrowButton(this, QStringLiteral(":/KwFilmStrip/FilmStripRight.png"), 20);
    m_right->setObjectName(QStringLiteral("right"));
    layout->addWidget(m_left);
    layout->addWidget(m_thumbs);
    layout->addWidget(m_right);

    // Connected to pressed, so the row moves as the button goes down and not on release.
    connect(m_right, &QPushButton::pressed, m_thumbs, &KwGraphicThumbnails::incStart);
    connect(m_left, &QPushButton::pressed, m_thumbs, &KwGraphicThumbnails::decStart);
    connect(m_thumbs, &KwGraphicThumbnails::selectionChanged, this, &KwFilmStrip::changeSelection);
    connect(m_thumbs, &KwGraphicThumbnails::editSelection, this, &KwFilmStrip::editSelection);
}

void KwFilmStrip::addGraphic(KwGraphicBase *graphic)
{
    m_thumbs->add(graphic);
}

void KwFilmStrip::clear()
{
    m_thumbs->clear();
}

void KwFilmStrip::selectGraphic(KwGraphicBase *graphic)
{
    // Null is ignored, so this call cannot be used to drop a selection.
    if (graphic)
        m_thumbs->select(graphic);
}

void KwFilmStrip::changeSelection(KwGraphicBase *newWidget)
{
    emit selectionChanged(newWidget);
}

void KwFilmStrip::editSelection(KwGraphicBase *newWidget)
{
    emit selectionEdited(newWidget);
}
