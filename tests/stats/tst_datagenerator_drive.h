#pragma once

// Drives the data generator dialog as a user does, for the '.' and ',' programs: the
// statistics data pane on a graph's data, the dialogs installed into the table, and a
// dialog seam that shows the dialog, clicks a page's list entry and presses a button.
#include "stats/data/kwstatdata3.h"
#include "stats/generate/kwdatageneratordlg.h"
#include "stats/generate/kwsdatagenerate.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatapane.h"
#include "stats/table/kwsdatatable.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwfolders.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace DataGen {

// The list entries of the sixteen generator pages, in the dialog's order.
inline QStringList pageEntries()
{
    return {QStringLiteral("     Equi-Likely Integers"), QStringLiteral("     Bernoulli"),
            QStringLiteral("     Binomial"), QStringLiteral("     Hypergeometric"),
            QStringLiteral("     Geometric"), QStringLiteral("     Negative Binomial"),
            QStringLiteral("     Poisson"), QStringLiteral("     Normal"), QStringLiteral("     Uniform"),
            QStringLiteral("     Exponential"), QStringLiteral("     Log Normal"),
            QStringLiteral("     Chi Squared"), QStringLiteral("Bivariate Data"),
            QStringLiteral("Time Series Data"), QStringLiteral("Sinusoidal Data"), QStringLiteral("Dice")};
}

// Shows each dialog the table runs and hands it to onShown, which answers it.
class ShowingDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> onShown;
    int exec(QDialog *dialog) override
    {
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("the dialog was not exposed");
        const int result = onShown ? onShown(dialog) : QDialog::Rejected;
        dialog->hide();
        return result;
    }
};

// Clicks the list entry of the page as a user does.
inline bool choosePage(KwDataGeneratorDlg *dialog, const QString &entry)
{
    QListWidget *tree = dialog->tree();
    const QList<QListWidgetItem *> items = tree->findItems(entry, Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    tree->scrollToItem(items.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(items.first()).center());
    return tree->currentItem() == items.first();
}

inline int pressButton(QDialogButtonBox *box, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(box->button(which), Qt::LeftButton);
    return qobject_cast<QDialog *>(box->window())->result();
}

// The statistics data pane on a graph's own data, with the dialogs installed.
struct Editor
{
    Editor()
    {
        installDataGeneratorDialogs();
        KwDialogs::setInstance(&dialogs);
        graph = std::make_unique<KwStatWidget>(true, true);
        pane = std::make_unique<KwSDataPane>();
        pane->resize(700, 500);
        pane->setGraphic(graph.get());
        pane->show();
        table = pane->table();
    }
    ~Editor() { KwDialogs::setInstance(nullptr); }
    KwStatData3 &data() { return *graph->statData(); }
    // Values of the column's cells that hold a number, in row order.
    QVector<double> values(int column)
    {
        QVector<double> v;
        const KwStatColumn3 &c = data().column(column);
        for (int r = 0; r < 10000; ++r) {
            const KwCellDataMem *cell = c.cellPointer(r);
            if (cell && !cell->m_raw.isEmpty())
                v << cell->m_value;
        }
        return v;
    }
    // Runs the distributions command, picks the page's entry and presses OK; the formula
    // the page wrote (the table remembers it).
    QString generate(const QString &entry)
    {
        bool chosen = false;
        dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            chosen = dialog && choosePage(dialog, entry);
            return dialog ? pressButton(dialog->buttonBox(), QDialogButtonBox::Ok) : int(QDialog::Rejected);
        };
        table->generatePDF();
        dialogs.onShown = nullptr;
        return chosen ? table->lastFormula() : QStringLiteral("(entry not chosen)");
    }

    ShowingDialogs dialogs;
    std::unique_ptr<KwStatWidget> graph;
    std::unique_ptr<KwSDataPane> pane;
    KwSDataTable *table = nullptr;
};

// Nothing stored: the pages start from their defaults.
inline void forgetStoredValues()
{
    QFile::remove(transientSettingsPath());
}

} // namespace DataGen
