#include "Application.h"
#include "CommandLine.h"
#include "DesktopReach.h"
#include "DisplayLoss.h"
#include "ProgramIdentity.h"
#include "QuietRuntimeFolder.h"
#include "SaveAtExit.h"
#include "SessionBusAhead.h"
#include "TerminationSignals.h"
#include "TimerUnit.h"
#include "ToolkitArguments.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Before anything needs a desktop: the help, the version and a bad argument need none.
    const timer::CommandLine commandLine = timer::ParseCommandLine(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc), timer::Platform::Linux);
    if (const auto& answer = commandLine.answer) {
        std::fputs(answer->text.c_str(),
                   answer->stream == timer::Answer::Stream::Output ? stdout : stderr);
        return answer->status;
    }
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
    timer::ToolkitArguments toolkitArguments(argc > 0 ? argv[0] : nullptr, commandLine);
    timer::TApplication application(toolkitArguments.Count(), toolkitArguments.Values());
    opening.End();
    const timer::SessionBusAhead sessionBus;
    // Before the window: making it loads the settings, which may show an error box.
    timer::EndOnTerminationSignals();
    timer::OnDisplayLoss(timer::SaveArmedSettings);
    timer::TForm1 form;
    if (commandLine.duration) {
        form.StartFrom(*commandLine.duration);
    }
    return application.Run(form);
}
