#pragma once

#include <QtWidgets/QWidget>

class KwGraphicBase;
class KwSDataGenToolbar;
class KwSDataTable;
class QVBoxLayout;

// The left half of the statistics editor: the data generation toolbar above the data
// table.
class KwSDataPane : public QWidget
{
    Q_OBJECT

public:
    explicit KwSDataPane(QWidget *parent = nullptr);
    ~KwSDataPane() override;

    void setGraphic(KwGraphicBase *graphic);
    KwSDataTable *table() const { return m_table; }
    KwSDataGenToolbar *toolbar() const { return m_toolbar; }

public slots:
    // Evaluates every formula column again, then refreshes the table.
    virtual void update();

private:
    KwSDataTable *m_table = nullptr;
    KwSDataGenToolbar *m_toolbar = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
