#include "foundation/widgets/kwfileicon.h"

#include <QtCore/QDataStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QIconEngine>
#include <QtGui/QPainter>

#include <functional>
#include <utility>

namespace {

// Holds the way to the icon until the first question, then answers every one from the
// icon made. Without high-density pixmaps QIcon's own functions pass a question to its
// engine unchanged, so the answers are those of that engine.
class LazyFileIconEngine : public QIconEngine
{
public:
    // neverNull: the icon made is known not to be null, so that question makes nothing.
    LazyFileIconEngine(std::function<QIcon()> make, bool neverNull)
        : m_make(std::move(make))
        , m_neverNull(neverNull)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As the pixmap engine paints at a device pixel ratio of 1.
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }

    QString key() const override
    {
        QString engineKey;
        QDataStream in(streamed());
        in >> engineKey;
        return engineKey;
    }

    QIconEngine *clone() const override { return new LazyFileIconEngine(*this); }

    // The loaded icon's own stream form after its engine key (which key() gives).
    bool write(QDataStream &out) const override
    {
        const QByteArray bytes = streamed();
        QDataStream in(bytes);
        QString engineKey;
        in >> engineKey;
        const qint64 keyBytes = in.device()->pos();
        out.writeRawData(bytes.constData() + keyBytes, int(bytes.size() - keyBytes));
        return out.status() == QDataStream::Ok;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return icon().availableSizes(mode, state);
    }

    QString iconName() const override { return icon().name(); }

    void virtual_hook(int id, void *data) override
    {
        switch (id) {
        case QIconEngine::IsNullHook:
            // Qt's icon of a named file is not null whatever the file holds (a missing
            // file included), so for one the question reads nothing.
            *static_cast<bool *>(data) = !m_neverNull && icon().isNull();
            break;
        default:
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    QIcon &icon() const
    {
        if (!m_loaded) {
            m_icon = m_make();
            m_loaded = true;
        }
        return m_icon;
    }

    QByteArray streamed() const
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << icon();
        return bytes;
    }

    std::function<QIcon()> m_make;
    bool m_neverNull;
    mutable QIcon m_icon;
    mutable bool m_loaded = false;
};

} // namespace

namespace KwFileIcon {

QIcon fromFile(const QString &path)
{
    if (path.isEmpty() || QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps))
        return QIcon(path);
    return QIcon(new LazyFileIconEngine([path] { return QIcon(path); }, true));
}

QIcon deferred(std::function<QIcon()> make)
{
    if (QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps))
        return make();
    return QIcon(new LazyFileIconEngine(std::move(make), false));
}

} // namespace KwFileIcon
