/*
 * Prepares scaling and platform before the application object exists, then gives runProgram a
 * factory that creates the equation window on request.
 */
#include "equation/options/kweprogramvariant.h"
#include "equationapp/kwequationwindow.h"
#include "shell/app/kwapplication.h"
#include "shell/app/kwprogramentry.h"

int main(int argc, char **argv)
{
    KwApplication::prepareScaling();
    KwEProgramVariant::setReverseImplies(true);
    KwApplication::preparePlatform();
    KwApplication app(argc, argv);
    return runProgram(app, [] { return std::make_unique<KwEquationWindow>(); });
}
