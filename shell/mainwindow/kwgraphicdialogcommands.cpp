// The main window's dialogs on stored graphics: the history of the last year, the sharing
// properties of the current graphic, its link, and the cloud user name.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "shell/dialogs/kwcreateusernamedlg.h"
#include "shell/dialogs/kwgraphichistory.h"
#include "shell/dialogs/kwgraphicproperties.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/mainwindow/kwframeservices.h"

#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {
// The history covers this many days back from now, and at most this many graphics (the
// store gives one more, as the history always has).
constexpr int historyDays = 365;
// Passed as the last argument of listIDs() in viewHistory().
constexpr int historyLimit = 1000;

// The same key that cloudUserName() reads, so the comparison in setCloudUserName() sees the name
// last stored here.
const QString cloudUserNameKey = QStringLiteral("cloudUserName");
} // namespace

// Fills the list completely before the dialog is shown. Only an accepted dialog with a selected
// entry loads something; entries deleted inside the dialog go to deleteID() while it is still
// open.
void KwMainWindow::viewHistory()
{
    KwGraphicHistory history;
    connect(&history, &KwGraphicHistory::deleteID, this, &KwMainWindow::deleteID);

    // The clock is read once for both ends of the range, so they lie exactly historyDays apart.
    const QDateTime now = KwClock::now();
    const QStringList ids = m_localStore.listIDs(now.addDays(-historyDays).toMSecsSinceEpoch(),
                                                 now.toMSecsSinceEpoch(), true, historyLimit);
    for (const QString &id : ids) {
        // The picture travels through the member m_thumbImage, which every pass uses again, so
        // this call has to come before addGraphic() for the same id.
        const QString text = fillThumbImage(id);
        history.addGraphic(id, text, &m_thumbImage);
    }
    history.finishList();
    if (KwDialogs::instance()->exec(&history) != QDialog::Accepted)
        return;

    const QString id = history.selectedID();
    if (id.isEmpty())
        return;
    // Ids are compared as QUuid values, not as text, so upper or lower case hex digits make no
    // difference to the choice below.
    KwImageID info;
    info.setId(QUuid(id));
    info.setProduct(m_product.number());
    // Another graphic is loaded over the current one, whose own changes go into the
    // history first; the current one's own entry puts back what it stored.
    const KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (current && QUuid(current->id()) == info.id())
        loadFromID(info);
    else
        loadOverCurrent(info);
}

// Saves a modified current graphic under its own id, then loads info in its place. An unmodified
// one is not saved again.
void KwMainWindow::loadOverCurrent(const KwImageID &info)
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (current && m_collection->isModified()) {
        refreshCurrentThumbnail();
        saveToID(current);
    }
    // The flag holds for this one load. The former value is put back rather than false, so a
    // caller that had already set it still finds it set afterwards.
    const bool kept = std::exchange(m_loadKeepsIdentity, true);
    loadFromID(info);
    m_loadKeepsIdentity = kept;
}

// The dialog works on copies of the values: nothing reaches the graphic until it is accepted, so
// cancelling leaves the graphic, the record and the buttons as they were.
void KwMainWindow::editGraphicProperties()
{
    KwGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic)
        return;

    KwGraphicProperties dialog;
    dialog.owner()->setText(graphic->owner());
    dialog.created()->setText(QLocale().toString(graphic->created().toLocalTime(),
                                                 QLocale::ShortFormat));
    dialog.graphicPublic()->setChecked(graphic->permissions()
                                       == KwGraphicsDatabaseRecord::publicPermission());
    dialog.setThumbnail(graphic->thumbnailFor(&dialog, 150, 100));
    dialog.tags()->setText(graphic->tags());
    dialog.meta()->setText(graphic->meta());
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;

    const bool isPublic = dialog.graphicPublic()->isChecked();
    // Only the public state has a word of its own; a cleared box stores an empty permission.
    const QString permissions = isPublic ? KwGraphicsDatabaseRecord::publicPermission() : QString();
    graphic->setPermissions(permissions);
    graphic->setTags(dialog.topicText());
    graphic->setMeta(dialog.linkText());
    // m_currentRecord is a second copy of the same three values. It is saved below as well, so
    // values left unchanged here would be written back beside the new ones.
    m_currentRecord.permissions = permissions;
    m_currentRecord.tags = dialog.topicText();
    m_currentRecord.meta = dialog.linkText();
    if (m_publicButton)
        m_publicButton->setChecked(isPublic);
    // Follows the same condition as followLink(), which does nothing for an empty link.
    if (m_linkButton)
        m_linkButton->setVisible(!dialog.linkText().isEmpty());

    KwGraphicsDatabaseRecord record = graphic->toGraphicRecord();
    saveGraphicRecord(record);
    saveGraphicRecord(m_currentRecord);
}

void KwMainWindow::followLink()
{
    KwGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic || graphic->meta().isEmpty())
        return;
    // A graphic's link comes with the graphic, perhaps from someone else's store.
    KwUrlOpener::openWeb(QUrl(graphic->meta(), QUrl::TolerantMode));
}

// Offers the stored name, or a suggested one when none is stored. A cancelled dialog or a name of
// blanks only keeps what was there.
void KwMainWindow::changeUsername()
{
    if (m_userNameDialogOpen)
        return;
    // The modal dialog runs an event loop of its own, in which this command can be called again;
    // the flag stops a second dialog from opening over the first.
    m_userNameDialogOpen = true;
    KwCreateUsernameDlg dialog;
    const QString current = cloudUserName();
    dialog.setUserName(current.isEmpty() ? suggestedUserName() : current);
    const bool accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
    m_userNameDialogOpen = false;
    const QString name = dialog.userName().trimmed();
    if (accepted && !name.isEmpty())
        setCloudUserName(name);
}

// Stores the name and tells the services. An unchanged name returns early, which also spares a
// write to the settings file that startUp() watches for changes.
void KwMainWindow::setCloudUserName(const QString &name)
{
    if (name == cloudUserName())
        return;
    QSettings settings;
    settings.setValue(cloudUserNameKey, name);
    // Written out now rather than at some later time, so the file already holds the name when the
    // services get it.
    settings.sync();
    if (m_services)
        m_services->setIdentity(ownerName(), name);
}

// Makes a plain name from the login or owner name and adds a number to make clashes less likely:
// "Ann Lee" becomes "annlee" and then, say, "annlee427".
QString KwMainWindow::suggestedUserName()
{
    // USERNAME counts only when USER is not set at all; a USER that is set but empty leads on to
    // the owner name.
    QString base = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    if (base.isEmpty())
        base = ownerName();
    QString name;
    for (const QChar c : base) {
        // Letters outside ASCII are dropped, not replaced: "José" gives "jos". A name wholly in
        // another script leaves nothing and gets the fallback below.
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += c.toLower();
    }
    if (name.isEmpty())
        name = QStringLiteral("user");
    // The upper bound is exclusive, so the number runs from 100 to 999 and has three digits.
    return name + QString::number(QRandomGenerator::global()->bounded(100, 1000));
}
