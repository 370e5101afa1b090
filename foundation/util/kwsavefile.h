#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

// A document written beside itself and put in place only when complete, as QSaveFile
// does, under a temporary name of its own: "<name>.kwsave-<process>-<six letters>". A
// save that is killed midway leaves only such a temporary (the document stays whole),
// and the next save of the same document removes the temporaries of that pattern whose
// process no longer runs. Reading it is the caller's QFile API; commit() ends it.
class KwSaveFile : public QFile
{
    Q_OBJECT

public:
    explicit KwSaveFile(const QString &path, QObject *parent = nullptr);
    // An uncommitted temporary is removed.
    ~KwSaveFile() override;

    // Write modes only: removes the stale temporaries, then creates a fresh one.
    bool open(OpenMode mode) override;
    // Flushes the data to the disk and renames the temporary over the document; false,
    // with the document untouched and the temporary removed, on any failure.
    bool commit();

    QString targetName() const { return m_target; }
    // Removes the temporaries of path's pattern whose writing process is gone; returns
    // how many.
    static int removeStaleTemporaries(const QString &path);
    // The pattern of path's temporaries, as a regular expression on bare file names.
    static QString temporaryPattern(const QString &path);

private:
    QString m_target;
    bool m_committed = false;
};
