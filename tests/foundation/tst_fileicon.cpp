#include "foundation/widgets/kwfileicon.h"
#include "kwtest.h"

#include <QtCore/QDataStream>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// A picture with something in every corner, so that a scaled or shifted copy differs.
QImage picture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 90, 200, 180));
    painter.drawEllipse(QRectF(QPointF(2, 2), QSizeF(size) * 0.6));
    painter.fillRect(QRect(size.width() - 5, size.height() - 5, 5, 5), Qt::red);
    painter.fillRect(QRect(0, size.height() - 3, 3, 3), Qt::green);
    return image;
}

QByteArray streamed(const QIcon &icon)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << icon;
    return bytes;
}

// The icon drawn as a button or a menu draws it: centred in a box, in each mode.
QImage painted(const QIcon &icon, const QRect &box, QIcon::Mode mode)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, box, Qt::AlignCenter, mode, QIcon::Off);
    return image;
}

} // namespace

class TstFileIcon : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString file(const QString &name) const { return m_folder.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(picture(QSize(48, 48)).save(file("square.png")));
        QVERIFY(picture(QSize(110, 38)).save(file("wide.png")));
        QFile text(file("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }

    // What a tool bar, a menu and a combo box ask of an icon: the same answers as the
    // icon Qt makes from the file, picture for picture.
    void sameAsQtIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("square") << "square.png";
        QTest::newRow("wide") << "wide.png";
        QTest::newRow("missing") << "missing.png";
        QTest::newRow("not a picture") << "notes.png";
        QTest::newRow("no name") << "";
    }

    void sameAsQtIcon()
    {
        QFETCH(QString, name);
        const QString path = name.isEmpty() ? QString() : file(name);
        const QIcon lazy = KwFileIcon::fromFile(path);
        const QIcon eager(path);
        QCOMPARE(lazy.isNull(), eager.isNull());
        QCOMPARE(lazy.cacheKey() == 0, eager.cacheKey() == 0);
        QCOMPARE(lazy.availableSizes(), eager.availableSizes());
        QCOMPARE(lazy.name(), eager.name());
        QCOMPARE(streamed(lazy), streamed(eager));
        for (const QSize &size : {QSize(16, 16), QSize(24, 24), QSize(48, 48), QSize(55, 19), QSize(96, 96)}) {
            QCOMPARE(lazy.actualSize(size), eager.actualSize(size));
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                QCOMPARE(lazy.pixmap(size, mode).toImage(), eager.pixmap(size, mode).toImage());
                const QRect box(QPoint(3, 5), size.boundedTo(QSize(58, 58)));
                const QImage drawn = painted(lazy, box, mode);
                QCOMPARE(drawn, painted(eager, box, mode));
                if (name == QLatin1String("square.png") && size == QSize(24, 24) && mode == QIcon::Disabled)
                    KwTest::saveImage(drawn, "fileicon-square-24-disabled");
            }
        }
        if (name == QLatin1String("square.png")) {
            const QImage shown = painted(lazy, QRect(0, 0, 48, 48), QIcon::Normal);
            QCOMPARE(shown.pixelColor(46, 46), QColor(Qt::red));
        }
    }

    // The file is read at the first question about its pictures, not when the icon is
    // made nor when it is asked whether it is null; copies made before share the reading.
    void fileReadWhenFirstAsked()
    {
        const QString path = file("later.png");
        const QIcon icon = KwFileIcon::fromFile(path);
        const QIcon copy = icon;
        QVERIFY(!icon.isNull());
        QVERIFY(picture(QSize(48, 48)).save(path));
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(48, 48)}));
        QVERIFY(QFile::remove(path));
        QCOMPARE(copy.pixmap(48).toImage(), QIcon(file("square.png")).pixmap(48).toImage());
    }

    // A deferred icon is made at the first question, whether it is null included, and
    // answers as the icon made.
    void deferredMadeWhenFirstAsked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("picture") << "square.png";
        QTest::newRow("nothing") << "";
    }

    void deferredMadeWhenFirstAsked()
    {
        QFETCH(QString, name);
        int made = 0;
        const QIcon wanted = name.isEmpty() ? QIcon() : QIcon(file(name));
        const QIcon icon = KwFileIcon::deferred([&] {
            ++made;
            return wanted;
        });
        QCOMPARE(made, 0);
        QCOMPARE(icon.isNull(), name.isEmpty());
        QCOMPARE(made, 1);
        QCOMPARE(icon.availableSizes(), wanted.availableSizes());
        QCOMPARE(icon.pixmap(24).toImage(), wanted.pixmap(24).toImage());
        QCOMPARE(made, 1);
    }

    // A pixmap added to the icon joins the file's, as it does in Qt's own icon.
    void addedPixmapJoins()
    {
        QIcon lazy = KwFileIcon::fromFile(file("square.png"));
        QIcon eager(file("square.png"));
        QPixmap small(16, 16);
        small.fill(Qt::blue);
        lazy.addPixmap(small);
        eager.addPixmap(small);
        QCOMPARE(lazy.availableSizes(), eager.availableSizes());
        QCOMPARE(lazy.pixmap(16).toImage(), eager.pixmap(16).toImage());
        QCOMPARE(lazy.pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    }
};

KW_TEST_MAIN(TstFileIcon)
#include "tst_fileicon.moc"
