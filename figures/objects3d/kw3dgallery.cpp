/*
 * Loads, saves and lists galleries of 3D objects and supplies their thumbnails. A collection scans
 * a factory and a user folder once and loads each gallery found there; Load passes the file's text
 * through GalleryIni, a small bounded INI reader, and turns its numbered sections into object
 * descriptions. Saving goes through QSettings, so GalleryIni must keep understanding what
 * QSettings writes. Thumbnails come from a cache file beside the gallery or, if that cannot be
 * opened, are rendered from the loaded descriptions. The collection tracks the selection as two
 * indices, gallery and object, which its lookups check against the lists.
 */
#include "figures/objects3d/kw3dgallery.h"

#include "figures/kwfigureslog.h"
#include "figures/objects3d/kwfig3dobject.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <algorithm>
#include <cstring>

namespace {

constexpr int galThumbnailStreamVersion = 12; // QDataStream::Qt_4_6

// The -1 for any other character is what ends a run of hexadecimal digits in unescape.
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// A gallery file is a few kilobytes; one this large is no gallery.
constexpr qint64 maximumGalleryBytes = 4 * 1024 * 1024;
constexpr int maximumGalleryObjects = 1000;

// The INI text of a gallery, read as plain text: keys and values as QSettings writes
// them (quotes, backslash escapes, a list of values at unquoted commas), but nothing
// decoded beyond text, so a value cannot make the reader build a Qt value of a size it
// names. Keys of [General] or of no section are bare; others are "Section/key".
class GalleryIni
{
public:
    bool read(const QByteArray &bytes, QString *problem);
    bool contains(const QString &key) const { return m_values.contains(key); }
    QString text(const QString &key) const { return m_values.value(key); }
    // QVariant's rule for a text: empty, "0" and "false" are false.
    bool flag(const QString &key) const
    {
        const QString t = text(key).trimmed().toLower();
        return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false"));
    }
    // A number in C notation; 0 when there is none or it does not read.
    double number(const QString &key) const
    {
        bool ok = false;
        const double v = QLocale::c().toDouble(text(key).trimmed(), &ok);
        return ok ? v : 0.0;
    }

private:
    static bool unescape(const QString &raw, QString *value);
    QHash<QString, QString> m_values;
};

// Joins continued lines, then sorts each whole line into comment, section or key. The first value
// that cannot be read as text stops the reading with false and a reason in problem, which is left
// untouched on success.
bool GalleryIni::read(const QByteArray &bytes, QString *problem)
{
    // QSettings reads an INI file as Latin-1 and writes other characters as escapes.
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    QString section;
    QString line;
    for (int i = 0; i < lines.size(); ++i) {
        QString piece = lines.at(i);
        // The carriage return has to go first, or a backslash before a Windows line end would not
        // be seen as the last character.
        if (piece.endsWith(QLatin1Char('\r')))
            piece.chop(1);
        // A backslash at the end continues the line.
        if (piece.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            // The next piece is joined without a separator: "points=1,\" followed by "2" reads as
            // "points=1,2". On the very last line there is nothing to join, so its backslash
            // stays.
            piece.chop(1);
            line += piece;
            continue;
        }
        line += piece;
        const QString trimmed = line.trimmed();
        // Cleared before the skips below, so that a comment or section line does not run into the
        // line after it.
        line.clear();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))
            || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const int close = trimmed.indexOf(QLatin1Char(']'));
            // For "[Object0]" the bracket closes at position 8, so 7 characters are taken. Without
            // a closing bracket the length -1 takes the rest of the line.
            section = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            continue;
        }
        const int equals = trimmed.indexOf(QLatin1Char('='));
        // Lines without an equals sign, or with nothing before it, are passed over and do not
        // count as damage.
        if (equals <= 0)
            continue;
        const QString key = trimmed.left(equals).trimmed();
        QString value;
        // The key is cut to 40 characters to keep the message short whatever the file holds.
        if (!unescape(trimmed.mid(equals + 1), &value)) {
            *problem = QStringLiteral("the value of \"%1\" is not text").arg(key.left(40));
            return false;
        }
        // The key guid under [Object0] is stored as "Object0/guid". If a key comes twice, the
        // later value replaces the earlier one.
        m_values.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
    }
    return true;
}

// Splits the raw value at unquoted commas, cleans each item and joins them again with bare commas,
// so "1, 2, 3" becomes "1,2,3". A quoted comma survives as text: the raw value "a, b", c with
// quotes around the first part gives a, b,c. On false, value is not written.
bool GalleryIni::unescape(const QString &raw, QString *value)
{
    QStringList items;
    QString item;
    int kept = 0; // the item's length up to its last character that is not trailing space
    bool quoted = false;
    auto endItem = [&] {
        // Cuts off unquoted spaces at the end of the item; spaces inside quotes or written as
        // escapes were counted in kept and stay.
        item.truncate(kept);
        items << item;
        item.clear();
        kept = 0;
    };
    int i = 0;
    const int n = raw.size();
    while (i < n && (raw.at(i) == QLatin1Char(' ') || raw.at(i) == QLatin1Char('\t')))
        ++i;
    while (i < n) {
        const QChar c = raw.at(i++);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // What stands before a quote is kept whole, including spaces just inside the closing
            // one.
            kept = item.size();
        } else if (c == QLatin1Char(',') && !quoted) {
            endItem();
            while (i < n && (raw.at(i) == QLatin1Char(' ') || raw.at(i) == QLatin1Char('\t')))
                ++i;
        } else if (c == QLatin1Char('\\') && i < n) {
            const QChar e = raw.at(i++);
            // Pairs of an escape letter and the character it stands for. A match counts only at an
            // even position, where the letters are: n is found at 6 and the line feed follows at
            // 7.
            static const char simple[] = "a\ab\bf\fn\nr\rt\tv\v";
            // strchr also finds the terminating zero, so a null character must not reach it;
            // characters beyond ASCII are kept out as well.
            const char *found = e.unicode() < 128 && e != QChar(0)
                    ? std::strchr(simple, e.toLatin1()) : nullptr;
            if (found && (found - simple) % 2 == 0) {
                item += QLatin1Char(found[1]);
            } else if (e == QLatin1Char('x')) {
                uint code = 0;
                // Takes as many hexadecimal digits as follow. The limit of 0xFFFF keeps a long run
                // from overflowing and the result within one QChar; \x41 gives 65, the letter A.
                for (int digit; i < n && (digit = hexDigit(raw.at(i))) >= 0; ++i)
                    code = std::min<uint>(0xFFFF, code * 16 + uint(digit));
                item += QChar(ushort(code));
            } else if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                uint code = uint(e.unicode() - '0');
                // At most two more octal digits, three in all: \101 is 1 * 64 + 0 * 8 + 1 = 65.
                for (int k = 0; k < 2 && i < n && raw.at(i) >= QLatin1Char('0')
                     && raw.at(i) <= QLatin1Char('7'); ++k)
                    code = code * 8 + uint(raw.at(i++).unicode() - '0');
                item += QChar(ushort(code));
            } else {
                // Any other escaped character stands for itself, which is how a quote, backslash
                // or comma gets into a value without its special meaning.
                item += e;
            }
            kept = item.size();
        } else {
            item += c;
            if (quoted || (c != QLatin1Char(' ') && c != QLatin1Char('\t')))
                kept = item.size();
        }
    }
    // The last item has no comma after it to end it. An empty value therefore still gives one
    // empty item.
    endItem();
    // "@@" stands for a text beginning with "@"; "@Type(...)" is a binary Qt value, which
    // a gallery never holds as text.
    for (QString &text : items) {
        if (text.startsWith(QLatin1String("@@"))) {
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('@'))) {
            // A type name needs at least one character between "@" and the bracket, so "@(x)"
            // passes as plain text while "@Size(1 2)" makes read fail.
            const int open = text.indexOf(QLatin1Char('('));
            if (open > 1 && text.endsWith(QLatin1Char(')')))
                return false;
        }
    }
    *value = items.join(QLatin1Char(','));
    return true;
}

// Callers append file names directly to the result, so it must end in a separator; either kind of
// slash is accepted as one.
QString galWithSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

Kw3DGallery::~Kw3DGallery() = default;

QString Kw3DGallery::untitled()
{
    return QStringLiteral("Please add a title to this 3D object gallery");
}

// Reads the file at most once per object. m_loaded is set before anything can fail, so a later
// call does not try again but reports the first outcome through m_problem. On failure no
// descriptions remain.
bool Kw3DGallery::Load()
{
    if (m_fileName.isEmpty() || m_loaded)
        return m_problem.isEmpty();
    m_descriptions.clear();
    m_thumbnailImages.clear();
    m_problem.clear();
    m_loaded = true;
    // Gives false in every case, so each check can return its result directly.
    const auto refuse = [this](const QString &why) {
        m_descriptions.clear();
        m_problem = why;
        qWarning("Kw3DGallery::Load: %s not loaded: %s", qPrintable(m_fileName), qPrintable(why));
        return false;
    };

    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("it cannot be read"));
    // A file of exactly 4194304 bytes still passes. The read below carries the same limit, so
    // memory stays bounded even if the file grows in between.
    if (file.size() > maximumGalleryBytes)
        return refuse(QStringLiteral("it is larger than %1 bytes").arg(maximumGalleryBytes));
    GalleryIni ini;
    QString why;
    if (!ini.read(file.read(maximumGalleryBytes), &why))
        return refuse(why);

    m_title = ini.contains(QStringLiteral("galleryTitle")) ? ini.text(QStringLiteral("galleryTitle"))
                                                         : untitled();
    qCDebug(kwFiguresLog) << "3D gallery" << m_title;
    QList<Kw3DObjectDescription> read;
    // Objects are numbered from 0 without gaps: the first section with a missing or empty guid
    // ends the list. With Object0, Object1 and Object3 only two are read.
    for (int n = 0;; ++n) {
        const QString group = QStringLiteral("Object") + QString::number(n) + QLatin1Char('/');
        Kw3DObjectDescription d;
        d.setGuid(ini.text(group + QStringLiteral("guid")));
        if (d.guid().isEmpty())
            break;
        // Tested after the guid, so exactly 1000 objects are accepted and only a further one
        // refuses the gallery.
        if (n == maximumGalleryObjects)
            return refuse(QStringLiteral("it holds more than %1 objects").arg(maximumGalleryObjects));
        d.setDisplayName(ini.text(group + QStringLiteral("displayName")));
        // A missing or unreadable factor arrives here as 0.
        d.setAxisFactor(ini.number(group + QStringLiteral("axisFactor")));
        d.setPoints(ini.text(group + QStringLiteral("points")));
        d.setCircles(ini.text(group + QStringLiteral("circles")));
        d.setDrawPolygons(ini.text(group + QStringLiteral("drawPolygons")));
        d.setDrawCubes(ini.text(group + QStringLiteral("drawCubes")));
        d.setDrawLines(ini.text(group + QStringLiteral("drawLines")));
        d.setDrawPoints(ini.text(group + QStringLiteral("drawPoints")));
        d.setDrawCircles(ini.text(group + QStringLiteral("drawCircles")));
        d.setColors(ini.text(group + QStringLiteral("colors")));
        // Keys are looked up exactly as written, letter case included, so these spellings must
        // match the ones in save().
        d.setCircleToPoint(ini.text(group + QStringLiteral("circletopoint")));
        d.setCircleToCircle(ini.text(group + QStringLiteral("circletocircle")));
        d.setRotatePoints(ini.text(group + QStringLiteral("rotatePoints")));
        d.setUse4gons(ini.flag(group + QStringLiteral("use4gons")));
        const QString bad = d.problem();
        // One bad object refuses the whole gallery. The guid and reason are filled in by a single
        // arg call, so a "%3" inside the guid is not taken for a placeholder.
        if (!bad.isEmpty())
            return refuse(QStringLiteral("object %1 (%2): %3").arg(n).arg(d.guid().left(40), bad));
        qCDebug(kwFiguresLog) << "3D object" << d.guid() << d.displayName();
        read.append(d);
    }
    // The list is taken over only once every object has passed.
    m_descriptions = read;
    return true;
}

// Built-in galleries and those without a file name are never written. Objects are numbered by
// their place in the list, which gives Load the gapless sequence it relies on.
bool Kw3DGallery::save()
{
    if (m_fileName.isEmpty() || m_builtIn)
        return false;
    QSettings settings(m_fileName, QSettings::IniFormat);
    // Objects of a longer earlier version would stay behind the new list: they go.
    settings.clear();
    // Written outside any group, so QSettings files it under [General], whose keys GalleryIni
    // reads back as bare names.
    settings.setValue(QStringLiteral("galleryTitle"), m_title);
    for (int i = 0; i < m_descriptions.size(); ++i) {
        const Kw3DObjectDescription &d = m_descriptions.at(i);
        settings.beginGroup(QStringLiteral("Object") + QString::number(i));
        settings.setValue(QStringLiteral("guid"), d.guid());
        settings.setValue(QStringLiteral("displayName"), d.displayName());
        settings.setValue(QStringLiteral("axisFactor"), d.axisFactor());
        settings.setValue(QStringLiteral("points"), d.points());
        settings.setValue(QStringLiteral("circles"), d.circles());
        settings.setValue(QStringLiteral("drawPolygons"), d.drawPolygons());
        settings.setValue(QStringLiteral("drawCubes"), d.drawCubes());
        settings.setValue(QStringLiteral("drawLines"), d.drawLines());
        settings.setValue(QStringLiteral("drawPoints"), d.drawPoints());
        settings.setValue(QStringLiteral("drawCircles"), d.drawCircles());
        settings.setValue(QStringLiteral("colors"), d.colors());
        settings.setValue(QStringLiteral("circletopoint"), d.circleToPoint());
        settings.setValue(QStringLiteral("circletocircle"), d.circleToCircle());
        settings.setValue(QStringLiteral("rotatePoints"), d.rotatePoints());
        settings.setValue(QStringLiteral("use4gons"), d.use4gons());
        settings.endGroup();
    }
    // Forces the write now; without it the status below could not yet tell of a failure to write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// Replaces what follows the last dot: shapes.3Dgal gives shapes.3dthumb. A name without a dot gets
// one added.
QString Kw3DGallery::thumbnailFileName() const
{
    const int dot = m_fileName.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? m_fileName.left(dot + 1) : m_fileName + QLatin1Char('.'))
           + QStringLiteral("3dthumb");
}

void Kw3DGallery::loadThumbnails()
{
    if (m_thumbnailsReady)
        return;
    const QString cache = thumbnailFileName();
    qCDebug(kwFiguresLog) << "Thumbnail File: " << cache;
    QFile in(cache);
    if (in.open(QIODevice::ReadOnly)) {
        QDataStream stream(&in);
        // Reading and writing must use the same stream version, since Qt's format for images
        // depends on it. Keeping it fixed lets a cache outlive a change of Qt.
        stream.setVersion(galThumbnailStreamVersion);
        m_thumbnailImages.clear();
        qint32 count = 0;
        // A count of 10 needs at least 40 bytes after it, otherwise no image is read.
        stream >> count;
        // Each image takes at least its four-byte marker: a larger count is damage.
        if (count > 0 && count <= (in.bytesAvailable() / 4)) {
            for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
                QImage image;
                stream >> image;
                // Checked again after reading, so a half-read image is not added; those before it
                // stay.
                if (stream.status() != QDataStream::Ok)
                    break;
                m_thumbnailImages.append(image);
            }
        }
        return;
    }
    m_thumbnailImages.clear();
    // Rendered in the order of the descriptions, so a thumbnail and its object share the same
    // index.
    for (const Kw3DObjectDescription &d : qAsConst(m_descriptions)) {
        KwFig3DObject figure;
        figure.setDescription(d);
        auto record = figure.editStyle();
        KwPen pen;
        pen.setPoints(0.0);
        record->setPen(pen);
        record->setLineThickness(QStringLiteral("0pt"));
        record->setBrush(QBrush(QColor(134, 185, 92, 255), Qt::SolidPattern));
        m_thumbnailImages.append(figure.renderThumbnail());
    }
    QFile out(cache);
    // A cache that cannot be written, as in a read-only folder, is no error: the rendered images
    // are still held in memory.
    if (out.open(QIODevice::WriteOnly)) {
        QDataStream stream(&out);
        stream.setVersion(galThumbnailStreamVersion);
        stream << qint32(m_thumbnailImages.size());
        for (const QImage &image : qAsConst(m_thumbnailImages))
            stream << image;
    }
    m_thumbnailsReady = true;
}

QVector<QImage> Kw3DGallery::thumbnails()
{
    loadThumbnails();
    return m_thumbnailImages;
}

Kw3DGalleryCollection::~Kw3DGalleryCollection() = default;

void Kw3DGalleryCollection::setFolders(const QString &factory, const QString &user)
{
    m_factoryFolder = galWithSeparator(factory);
    m_userFolder = galWithSeparator(user);
}

// Later calls update the folder names but do not scan again. Factory galleries are added before
// the user's, so they take the lower indices.
void Kw3DGalleryCollection::findGalleries(const QString &factory, const QString &user)
{
    setFolders(factory, user);
    if (m_scanned)
        return;
    const QStringList filter{QStringLiteral("*.3Dgal")};
    const QStringList factoryEntries = QDir(m_factoryFolder).entryList(filter, QDir::Files);
    const QStringList userEntries = QDir(m_userFolder).entryList(filter, QDir::Files);
    qCDebug(kwFiguresLog) << "Found 3D Galleries" << factoryEntries;
    // A gallery that does not load is left out with a message; the others load.
    const auto add = [this](const QString &path, bool builtIn) {
        Kw3DGallery g;
        g.setFileName(path);
        g.setBuiltIn(builtIn);
        if (g.Load())
            m_galleries.append(g);
        else
            m_skipped.append(QStringLiteral("The 3D object gallery %1 was not loaded: %2.")
                                   .arg(QFileInfo(path).fileName(), g.problem()));
    };
    for (const QString &entry : factoryEntries)
        add(m_factoryFolder + entry, true);
    for (const QString &entry : userEntries)
        add(m_userFolder + entry, false);
    m_scanned = true;
    // With no gallery loaded the selection keeps its former values.
    if (!m_galleries.isEmpty()) {
        m_currentGallery = 0;
        m_currentObject = 0;
    }
}

// An index out of range in either position leaves the whole selection as it was, so the two never
// change separately here.
void Kw3DGalleryCollection::setCurrent(int g, int o)
{
    if (g < 0 || g >= m_galleries.size() || o < 0 || o >= m_galleries.at(g).descriptions().size())
        return;
    m_currentGallery = g;
    m_currentObject = o;
}

void Kw3DGalleryCollection::selectGallery(int g)
{
    if (g < 0 || g >= m_galleries.size())
        return;
    m_currentGallery = g;
    // An empty gallery can be selected; the object index is then -1, for which description()
    // returns an empty description.
    m_currentObject = m_galleries.at(g).descriptions().isEmpty() ? -1 : 0;
}

void Kw3DGalleryCollection::selectByGuid(const Kw3DObjectDescription &d)
{
    // Gallery 0, object 0 first, as the first gallery may hold no object to find.
    m_currentGallery = 0;
    m_currentObject = 0;
    for (int g = 0; g < m_galleries.size(); ++g)
        for (int o = 0; o < m_galleries.at(g).descriptions().size(); ++o)
            if (m_galleries.at(g).descriptions().at(o).guid() == d.guid()) {
                m_currentGallery = g;
                m_currentObject = o;
                return;
            }
}

// Covers every index pair, including -1 and an empty collection, by returning a default
// description.
Kw3DObjectDescription Kw3DGalleryCollection::description(int g, int o) const
{
    if (g < 0 || g >= m_galleries.size() || o < 0 || o >= m_galleries.at(g).descriptions().size())
        return Kw3DObjectDescription();
    return m_galleries.at(g).descriptions().at(o);
}

Kw3DObjectDescription Kw3DGalleryCollection::currentDescription() const
{
    return description(m_currentGallery, m_currentObject);
}

QString Kw3DGalleryCollection::galleryName(int i) const
{
    if (i < 0 || i >= m_galleries.size())
        return QString();
    const Kw3DGallery &g = m_galleries.at(i);
    return g.isBuiltIn() ? g.title() : QStringLiteral("User - ") + g.title();
}

QVector<QImage> Kw3DGalleryCollection::currentEntry()
{
    if (m_currentGallery < 0 || m_currentGallery >= m_galleries.size())
        return {};
    // Works on the stored gallery itself, not a copy, so that images rendered on demand stay with
    // it for the next call.
    return m_galleries[m_currentGallery].thumbnails();
}

// Stores positions, not guids, so the saved numbers refer to the order in which the galleries were
// loaded.
void Kw3DGalleryCollection::saveSelection() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Galleries"));
    settings.setValue(QStringLiteral("3DGallery"), m_currentGallery);
    settings.setValue(QStringLiteral("3DFigure"), m_currentObject);
    settings.endGroup();
    settings.sync();
}
