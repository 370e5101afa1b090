#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QTextDocument>

class QTextEdit;
class QUrl;

// The text document every rich-text editor and document of both programs uses. Stored
// rich text comes from files, records and the clipboard, so the resources its HTML names
// (<img src>, <table background>, CSS background-image, style sheets, @import) are
// resolved only from "data:" addresses and the program's own "qrc:" (":/") resources;
// any other name (a path, "file:", "http:", a relative name) is never opened. A refused
// or undecodable image resolves to a transparent placeholder, so Qt's own fall-back of
// loading the name as a file never runs either.
class KwRichTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    // Images larger than this are refused as placeholders: a small data address can hold
    // a picture that would take gigabytes to decode.
    static constexpr int maximumImageSide = 8192;
    static constexpr qint64 maximumImagePixels = 16 * 1024 * 1024;

    // What rich text may hold to be laid out and drawn: Qt recurses once per nested table
    // when it writes a document out (5,000 unclosed tables overflow the stack), and every
    // paragraph, cell, run and equation costs layout time on each paint.
    static constexpr int maximumHtmlLength = 2000000;
    static constexpr int maximumTableDepth = 8;
    static constexpr int maximumTags = 10000;
    static constexpr int maximumBlocks = 2000; // paragraphs, list items, rows, line breaks
    static constexpr int maximumCells = 2000;
    static constexpr int maximumEquations = 1000; // underlined runs
    static constexpr int maximumTextLength = 40000;

    // Qt 5's layout of a text taller than 2^23 pixels never ends (its lines stop moving
    // down), and one near that height takes long on every key. An editor's text is kept
    // below this height, estimated from above (laidOutHeightBound).
    static constexpr double maximumLaidOutHeight = 6.0e6;

    explicit KwRichTextDocument(QObject *parent = nullptr);

    // Why html is refused, in a sentence a user can read; empty when it is within the
    // bounds above. One pass over the text, before Qt parses any of it.
    static QString htmlProblem(const QString &html);
    // The most document can take laid out at any width, in pixels: every character on a
    // line of its own in its font's line spacing, each paragraph's margins and an
    // allowance for table and frame borders. Reads the formats only; lays nothing out.
    static double laidOutHeightBound(const QTextDocument &document);
    // Why document is too large for an editor (characters, paragraphs or the height its
    // layout could take), in a sentence a user can read; empty when within the bounds.
    static QString documentProblem(const QTextDocument &document);

    // The shared resolver: what a resource of type (a QTextDocument::ResourceType) named
    // by url resolves to. Images give a QImage (the placeholder when refused), style
    // sheets and other text a QByteArray (empty when refused).
    static QVariant resolveResource(int type, const QUrl &url);
    // Whether url names a resource that may be read: "data:" or "qrc:".
    static bool isResolvable(const QUrl &url);
    // Gives edit a document of this class (in place of its own, which it deletes).
    static void install(QTextEdit *edit);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
