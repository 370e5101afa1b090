#pragma once

#include <QtWidgets/QWizardPage>

// The first page of the equation program's style interview: what the interview is for.
class KwEWizardPageIntro : public QWizardPage
{
    Q_OBJECT

public:
    explicit KwEWizardPageIntro(QWidget *parent = nullptr);
};
