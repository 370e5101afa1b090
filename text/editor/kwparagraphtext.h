#pragma once

#include "equation/tokens/kweextent.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class KwEOptions;
class KwRichText;
class QPaintDevice;
class QPainter;
class QTransform;

// The formatted text of a text box, kept paragraph by paragraph: a keystroke changes one
// paragraph of the editor's HTML, and only that paragraph is imported and measured again.
// Each paragraph is a formatted text of its own (KwRichText) under the document's body
// style; the whole is measured as KwRichText measures its lines (the widest line, the
// heights summed) and each line is placed as KwRichText aligns it within that width (an
// equation of a centred line may stand a pixel apart).
//
// Texts whose lines depend on each other are kept whole, as one KwRichText: equals signs
// aligned across lines, equations found by automatic detection, zoomed HTML, HTML that
// is not a plain run of paragraphs, and HTML beyond the rich-text bounds (shown as the
// reason it is not shown).
class KwParagraphRichText
{
public:
    KwParagraphRichText();
    ~KwParagraphRichText();
    KwParagraphRichText(const KwParagraphRichText &) = delete;
    KwParagraphRichText &operator=(const KwParagraphRichText &) = delete;

    // KwRichText::importHtml's arguments; force imports every paragraph again, as does
    // a new zoom (KwRichText::setZoom), which the next import takes.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    void importHtml(const QString &html, const KwEOptions *options, bool detectEquations,
                    bool force, bool htmlZoomed, bool applyScreenRatio);
    // Lays the text out for the painter's device and measures it: all that draw reads.
    KwEExtent measure(QPainter *painter);
    // Whether the last measure was for a device of device's resolution.
    bool isLaidOutFor(const QPaintDevice *device) const;
    // The text as the last measure laid it out, with its top-left corner at (x, y),
    // turned by angle degrees about it.
    void draw(QPainter *painter, int x, int y, double angle) const;

    bool isWhole() const { return m_whole; }
    int paragraphCount() const { return int(m_paragraphs.size()); }
    // Paragraphs imported by the last importHtml.
    int lastImported() const { return m_lastImported; }

private:
    struct Picture;
    struct Paragraph;
    // Draws the paragraph at the painter's origin through a picture of it: the one its
    // measure made when made for this device, scale, pixel fraction and painter state,
    // else one made for this paint; false where the device or the transform takes no
    // picture (the paragraph is then drawn as text).
    static bool drawPicture(QPainter *painter, const Paragraph &p);
    // Where the paragraph's line starts within the text's width.
    static double lineLeft(const Paragraph &p, const KwEExtent &whole);
    // Whether picture was made for a paint on painter at the device transform t.
    static bool pictureFits(const Picture &picture, const QPainter *painter, const QTransform &t);
    // The paragraph drawn for such a paint (a null image where it takes none).
    static void makePicture(const QPainter *painter, const QTransform &t, const Paragraph &p,
                            Picture &picture);
    bool split(const QString &html, QString &head, QStringList &paragraphs) const;

    bool m_whole = true;
    std::unique_ptr<KwRichText> m_wholeText;
    std::vector<std::unique_ptr<Paragraph>> m_paragraphs;
    QString m_head;
    std::unique_ptr<KwEOptions> m_options;
    bool m_screenRatio = false;
    double m_zoom = 1.5;
    double m_importedZoom = 0; // the zoom of the last import
    KwEExtent m_extent;
    int m_lastImported = 0;
    int m_dpiX = 0, m_dpiY = 0; // of the device last measured for
};
