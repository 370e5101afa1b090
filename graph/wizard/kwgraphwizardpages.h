#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWizardPage>

// The graph and axes pages of the drawing program's first-run interview. Each page asks
// one question answered by clicking one of two to four pictures; each picture is a
// text-less radio button whose checked state is a boolean wizard field. The pages keep
// no option record: the interview presets and reads their fields.

struct KwWizardPicture
{
    const char *resource; // ":/Wizard/Resources/<name>.png", 183 x 183 (pictures/)
    const char *field;
    int row;
    int column;
};

class QRadioButton;

// Builds a picture page: title, word-wrapped question, pale green checked style, the
// buttons in their grid. Returns the buttons in the given order, each named by its
// field, for the page to register.
QList<QRadioButton *> buildPicturePage(QWizardPage &page, const QString &title,
                                       const QString &question, const KwWizardPicture *pictures,
                                       int count);

class KwGWizardPageShading : public QWizardPage
{
public:
    KwGWizardPageShading();
};

class KwGWizardPageDomainJoin : public QWizardPage
{
public:
    KwGWizardPageDomainJoin();
};

class KwGWizardPageDomainSize : public QWizardPage
{
public:
    KwGWizardPageDomainSize();
};

class KwGWizardPageOutOfRange : public QWizardPage
{
public:
    KwGWizardPageOutOfRange();
};

class KwGWizardPageVerticalAsymptotes : public QWizardPage
{
public:
    KwGWizardPageVerticalAsymptotes();
};

class KwGWizardPageOtherAsymptotes : public QWizardPage
{
public:
    KwGWizardPageOtherAsymptotes();
};

class KwGWizardPageFeasibleRegion : public QWizardPage
{
public:
    KwGWizardPageFeasibleRegion();
};

class KwAWizardPageArrows : public QWizardPage
{
public:
    KwAWizardPageArrows();
};

class KwAWizardPageGridEdge : public QWizardPage
{
public:
    KwAWizardPageGridEdge();
};

class KwAWizardPageOrigin : public QWizardPage
{
public:
    KwAWizardPageOrigin();
};

class KwAWizardPageBrokenScales : public QWizardPage
{
public:
    KwAWizardPageBrokenScales();
};
