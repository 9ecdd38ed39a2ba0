#include "Application.h"
#include "DisplayLoss.h"
#include "ProgramIdentity.h"
#include "QuietRuntimeFolder.h"
#include "SaveAtExit.h"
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
    timer::QuietenMissingRuntimeFolder();
    // The desktop entry's name: docks and task bars find the window's icon and entry by it
    // (on Wayland it is the app id).
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(timer::identity::kAppId.data(), timer::identity::kAppId.size()));
    timer::TApplication application(argc, argv);
    // Before the window: making it loads the settings, which may show an error box.
    timer::EndOnTerminationSignals();
    timer::OnDisplayLoss(timer::SaveArmedSettings);
    timer::TForm1 form;
    return application.Run(form);
}
