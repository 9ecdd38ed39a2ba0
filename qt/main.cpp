#include "Application.h"
#include "DesktopReach.h"
#include "DisplayLoss.h"
#include "ProgramIdentity.h"
#include "QuietRuntimeFolder.h"
#include "SaveAtExit.h"
#include "TerminationSignals.h"
#include "TimerUnit.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (const std::optional<std::string> missing = timer::NoDesktopNamed()) {
        std::fputs(missing->c_str(), stderr);
        return 1;
    }
    timer::QuietenMissingRuntimeFolder();
    // The desktop entry's name: docks and task bars find the window's icon and entry by it
    // (on Wayland it is the app id).
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(timer::identity::kAppId.data(), timer::identity::kAppId.size()));
    timer::DesktopOpeningWatch opening;
    timer::TApplication application(argc, argv);
    opening.End();
    // Before the window: making it loads the settings, which may show an error box.
    timer::EndOnTerminationSignals();
    timer::OnDisplayLoss(timer::SaveArmedSettings);
    timer::TForm1 form;
    return application.Run(form);
}
