#pragma once

#include "foundation/seams/kwdialogs.h"
#include "shell/mainwindow/kwplaincollection.h"
#include "shell/mainwindow/kwplainpage.h"
#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtTest/QtTest>
#include <QtGui/QPainter>
#include <QtWidgets/QDialog>

#include <functional>

// A page with ink: a blue square in the middle of its page and a red bar at the top left,
// so that pictures of it can be checked by their colours.
class KwTestInkPage : public KwPlainPage
{
public:
    explicit KwTestInkPage(QWidget *parent = nullptr)
        : KwPlainPage(parent)
    {
        updatePageRect();
    }

    // A small page of 400 x 300 units, whatever the resolution, so pictures stay small.
    void updatePageRect() override { setPageRect(QRect(0, 0, 400, 300)); }

    void paintPage(QPainter *painter, const QRect &page) const override
    {
        const int side = page.width() / 4;
        painter->fillRect(QRect(page.center().x() - side / 2, page.center().y() - side / 2, side,
                                side),
                          QColor(0, 0, 255));
        painter->fillRect(QRect(page.width() / 8, page.height() / 8, side, side / 4),
                          QColor(255, 0, 0));
    }
};

class KwTestInkCollection : public KwPlainCollection
{
public:
    using KwPlainCollection::KwPlainCollection;

    KwGraphicBase *createGraphic(const QString &owner, const QString &username) override
    {
        auto *page = new KwTestInkPage(this);
        page->setOwner(owner);
        page->setUsername(username);
        page->hide();
        return page;
    }
};

// The plain window on ink pages. It writes every document in the current form, also under
// the program's older suffix (the related documents beside office files).
class KwTestOfficeWindow : public KwPlainWindow
{
public:
    explicit KwTestOfficeWindow(const QStringList &arguments = {QStringLiteral("KwDraw7")})
    {
        setArguments(arguments);
    }

    void createGraphics() override { m_collection = new KwTestInkCollection(this); }
    bool saveFile(const QString &path) override { return writeFile(path, false); }
};

// The patterns a file dialog lists for filter, read as Qt's file dialog reads it:
// entries split at ";;", each "Description (pattern pattern ...)". An entry that is not
// in that form gives no patterns.
inline QStringList kwFilterPatterns(const QString &filter)
{
    static const QRegularExpression entryForm(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    QStringList patterns;
    for (const QString &entry : filter.split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch match = entryForm.match(entry.trimmed());
        if (!match.hasMatch())
            return {};
        patterns += match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return patterns;
}

// Whether filter lets a file dialog list fileName.
inline bool kwFilterLists(const QString &filter, const QString &fileName)
{
    return QDir::match(kwFilterPatterns(filter), fileName);
}

// Answers dialogs without a person: file and folder names from queues, message boxes with
// a fixed answer (the default button when none is set), and records what was asked. A file
// dialog asked with a filter that is not in Qt's form, or with a pattern that cannot match
// a file name ("*.bmp;*.gif"), fails the running test.
class KwTestDialogs : public KwDialogs
{
public:
    QStringList fileNames;
    QStringList folders;
    QStringList messages; // "title|text"
    QStringList captions; // "caption|dir|filter" of every file and folder dialog
    int answer = -1;      // the button every message box returns; -1: its default
    std::function<int(QDialog *)> onExec;

    int message(QWidget *, Icon, const QString &title, const QString &text, int,
                int defaultButton) override
    {
        messages << title + QLatin1Char('|') + text;
        return answer >= 0 ? answer : defaultButton;
    }
    static void checkFilter(const QString &filter)
    {
        if (filter.isEmpty())
            return;
        const QStringList patterns = kwFilterPatterns(filter);
        static const QRegularExpression patternForm(QStringLiteral("^\\*(\\.[A-Za-z0-9]+)?$"));
        bool sound = !patterns.isEmpty();
        for (const QString &pattern : patterns)
            sound = sound && patternForm.match(pattern).hasMatch();
        if (!sound)
            QTest::qFail(qPrintable(QStringLiteral("file dialog filter not in Qt's form: ") + filter),
                         __FILE__, __LINE__);
    }
    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter, QString *) override
    {
        checkFilter(filter);
        captions << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter, QString *) override
    {
        checkFilter(filter);
        captions << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &dir) override
    {
        captions << caption + QLatin1Char('|') + dir;
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
    int exec(QDialog *dialog) override
    {
        if (onExec)
            return onExec(dialog);
        return QDialog::Rejected;
    }
    void beep() override { messages << QStringLiteral("beep"); }
};
