#include "Application.h"
#include "ProgramIdentity.h"
#include "TerminationSignals.h"
#include "TimerUnit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("QT_QPA_PLATFORM") == nullptr) {
        std::fputs("Timer needs a desktop: no display was found (DISPLAY and WAYLAND_DISPLAY "
                   "are not set).\n",
                   stderr);
        return 1;
    }
    // The desktop entry's name: docks and task bars find the window's icon and entry by it
    // (the Wayland app id, and the class of its X11 windows).
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(timer::identity::kAppId.data(), timer::identity::kAppId.size()));
    timer::TApplication application(argc, argv);
    timer::TForm1 form;
    timer::CloseOnTerminationSignals(form);
    return application.Run(form);
}
