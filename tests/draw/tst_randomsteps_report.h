#pragma once
// What a random-steps run prints when it ends in a crash or a sanitizer's report: the
// steps so far, kept where a dying process can still write them.
#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

// Called by the sanitizers' runtime before it ends the program; absent without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

char g_report[1 << 17];
volatile size_t g_reportLength = 0;
volatile sig_atomic_t g_reported = 0;
struct sigaction g_previous[32];

void writeReport()
{
    if (g_reported || g_reportLength == 0)
        return;
    g_reported = 1;
    const char head[] = "\n*** The run ended during the last step below ***\n";
    ssize_t ignored = write(2, head, sizeof head - 1);
    ignored = write(2, g_report, g_reportLength);
    (void)ignored;
}

void onFatalSignal(int signal, siginfo_t *info, void *context)
{
    writeReport();
    const struct sigaction &previous = g_previous[signal];
    if (previous.sa_flags & SA_SIGINFO) {
        sigaction(signal, &previous, nullptr);
        previous.sa_sigaction(signal, info, context);
        return;
    }
    sigaction(signal, &previous, nullptr);
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    raise(signal);
}

void installCrashReport()
{
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(&writeReport);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = &onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &g_previous[signal]);
    }
}

void setReport(const QByteArray &text)
{
    const size_t n = std::min(size_t(text.size()), sizeof g_report);
    // The newest steps matter most: a long report keeps its end.
    g_reportLength = 0;
    std::memcpy(g_report, text.constData() + (size_t(text.size()) - n), n);
    g_reportLength = n;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace
