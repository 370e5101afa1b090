#pragma once

#include <QtWidgets/QWizardPage>

// The six picture pages of the style interview. Each shows a question and one radio
// button per choice, a picture without text, and registers each button as a wizard field
// (also its object name). None is checked when built; the host sets the fields from the
// options (KwEInterviewFields).
class KwEWizardPicturePage : public QWizardPage
{
protected:
    // Row of the page table in kwewizardpages.cpp.
    explicit KwEWizardPicturePage(int page);
};

class KwEWizardPageCombination : public KwEWizardPicturePage
{
public:
    KwEWizardPageCombination();
};

class KwEWizardPageIntegral : public KwEWizardPicturePage
{
public:
    KwEWizardPageIntegral();
};

class KwEWizardPageDecimal : public KwEWizardPicturePage
{
public:
    KwEWizardPageDecimal();
};

class KwEWizardPageMultiply : public KwEWizardPicturePage
{
public:
    KwEWizardPageMultiply();
};

class KwEWizardPageNegative : public KwEWizardPicturePage
{
public:
    KwEWizardPageNegative();
};

class KwEWizardPageVector : public KwEWizardPicturePage
{
public:
    KwEWizardPageVector();
};
