#pragma once

#include <QtWidgets/QDialog>

// "Tree Diagram Properties": a built tree is edited by ungrouping it; "Ungroup Now"
// accepts, Cancel rejects.
class KwTreeRightClick : public QDialog
{
    Q_OBJECT

public:
    explicit KwTreeRightClick(QWidget *parent = nullptr);
};
